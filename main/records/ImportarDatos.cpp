#include "records/ImportarDatos.h"

#include "records/clsImportador.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/BFG_FIC.h"
#include "import/clsGesImportacion.h"
#include "platform/Folders.h"
#include "platform/Memory.h"

namespace records {

namespace {

// Message of the import format's description.
constexpr int32_t kMensajeFormato = 35;

} // namespace

std::unique_ptr<importacion::clsGesImportacion> objPrepararImportacion(shell::Contexto& ctx, const QString& p_strIdioma,
                                                                        clsImportador& p_objImportador)
{
    auto gestor = std::make_unique<importacion::clsGesImportacion>();
    gestor->objAppImportacion = &p_objImportador;
    gestor->StrFicheroINI = ctx.strFicheroINI;
    gestor->strIdioma = p_strIdioma;
    gestor->strModelo = QStringLiteral("180");
    const QString definiciones = BFG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("TRV180R15.MDB"));
    if (!gestor->booInicializar(definiciones)) return nullptr;
    gestor->booAgregarListaSQL(QStringLiteral("SELECT * FROM LST01"),
                               BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB")),
                               QStringLiteral("LST_DECLARANTE"));
    gestor->booAgregarFormato(QStringLiteral("QDV2002"), definiciones, QStringLiteral("MI_FORMATO_ENTRADA"),
                              shell::TRV180_MAIN::strObtenerMensaje(ctx, QStringLiteral("PAN"), kMensajeFormato,
                                                                    p_strIdioma),
                              false, QString());
    return gestor;
}

void ImportarDatos(shell::Contexto& ctx, const QString& p_strIdioma)
{
    {
        clsImportador importador(ctx);
        importador.strIdioma = p_strIdioma;
        const auto gestor = objPrepararImportacion(ctx, p_strIdioma, importador);
        if (gestor) gestor->MostrarVentana();
    }
    // What the check and the import held (every record of the file, the
    // pages of the user database) goes back once the wizard's objects are
    // gone: the program otherwise stays at the import's peak.
    platform::returnFreeMemory();
}

} // namespace records
