/*
 * Builds the command line that opens one letter in the separate letters program, runs it and turns
 * its result into either a quiet return or a thrown error. The choice of arguments is kept apart
 * from the launch, so the command line can be examined without starting a process.
 */
#include "shell/ModuloEscritos.h"

#include "shell/Contexto.h"
#include "shell/TRV180_MAIN.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "submission/ModuloImpresion.h"

namespace shell {

// Only "RECTIFICACION" selects model 115 and its reading database; any other document name gets
// model 180, its database and the extra "--varios-modelos" switch. The writing database is the
// same one in both cases.
LlamadaEscrito llamadaEscrito(const Contexto& ctx, const QString& p_strDocumento, const QString& p_strIdioma,
                              const QString& p_strNif, const QString& p_strNombre)
{
    const QString programa = platform::programFolder();
    const bool rectificacion = p_strDocumento == QLatin1String("RECTIFICACION");
    LlamadaEscrito l;
    l.strPrograma = platform::joinPath(programa, QStringLiteral("_AN/ANKW15"));
    l.colArgumentos << QStringLiteral("--escrito") << p_strDocumento << QStringLiteral("--idioma") << p_strIdioma
                    << QStringLiteral("--modelo") << (rectificacion ? QStringLiteral("115") : QStringLiteral("180"))
                    << QStringLiteral("--bd-lectura")
                    << platform::joinPath(programa, rectificacion ? QStringLiteral("MI115/TRV115R16.MDB")
                                                                  : QStringLiteral("TRV180R15.MDB"))
                    << QStringLiteral("--bd-escritura")
                    << BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB"));
    // One filled value is enough to send both pairs. The empty one travels as an empty argument,
    // so each switch still has a value after it.
    if (!p_strNif.isEmpty() || !p_strNombre.isEmpty())
        l.colArgumentos << QStringLiteral("--nif") << p_strNif << QStringLiteral("--nombre") << p_strNombre;
    if (!rectificacion) l.colArgumentos << QStringLiteral("--varios-modelos");
    int32_t mayor = 0, menor = 0, revision = 0;
    TRV180_MAIN::VersionPrograma(mayor, menor, revision);
    // Version "15.0.2" adds the switch; "15.0" has no third part, which reads as 0, and adds
    // nothing.
    if (revision > 0) l.colArgumentos << QStringLiteral("--pruebas");
    return l;
}

void AbrirModuloEscritos(const Contexto& ctx, const QString& p_strDocumento, const QString& p_strIdioma,
                         const QString& p_strNif, const QString& p_strNombre)
{
    const LlamadaEscrito l = llamadaEscrito(ctx, p_strDocumento, p_strIdioma, p_strNif, p_strNombre);
    const submission::ResultadoModulo r = submission::booLlamarModuloImpresion(l.strPrograma, l.colArgumentos);
    // Status 1 is the module's own failed start, which it has shown itself.
    if (r.ok() || (r.fallo == submission::ResultadoModulo::Fallo::Estado && r.lngEstado == 1)) return;
    // Every other failure ends up here, so a caller that gets control back without an exception
    // has nothing left to report.
    throw common::RunTimeError(common::rterr::PathFileAccessError, r.strDescripcion(p_strIdioma));
}

} // namespace shell
