#include "shared/Principal.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/Folders.h"
#include "printservices/ClsGestorErrores.h"

#include <QApplication>
#include <QGuiApplication>

namespace pmshared::Principal {

QString strCarpetaModulo(const QString& p_strCarpeta)
{
    if (!qEnvironmentVariableIsEmpty("ZKQ_PROGRAM_DIR"))
        return platform::joinPath(platform::programFolder(), p_strCarpeta);
    return platform::programFolder();
}

bool booRealizarCopia(const QString& strOrigen, const QString& strDestino)
{
    common::StepTrap trap(QStringLiteral("Realizar Copia"));
    trap.step([&] {
        if (strOrigen != strDestino) BFG_FIC::booCopiarFichero(strOrigen, strDestino);
    });
    return !trap.failed();
}

namespace {
std::optional<bool> g_hayPantalla;
}

void EstablecerHayPantalla(std::optional<bool> p_booHay)
{
    g_hayPantalla = p_booHay;
}

bool booHayPantalla()
{
    if (g_hayPantalla) return *g_hayPantalla;
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
           && QGuiApplication::platformName() != QLatin1String("offscreen")
           && QGuiApplication::platformName() != QLatin1String("minimal");
}

namespace {

// The error-file record as the shipped MI_FORMATO_LOG lays it out, for the
// one case in which that layout cannot be read: the definition database
// did not open.
QString registroErrorFijo(const QString& strCodigo, const QString& strTipo, const QString& strDescripcion,
                          const QString& strReferencia)
{
    return QStringLiteral("0000000") + u' ' + strReferencia.left(13).leftJustified(13) + u' '
           + strCodigo.left(3).leftJustified(3) + u' ' + strTipo.left(5).leftJustified(5) + u' '
           + strDescripcion.left(100).leftJustified(100);
}

} // namespace

void DejarErrorArranque(const QString& strFichero, printservices::ClsGestorErrores& objGestorErrores,
                        platform::sql::Database* dtb, bool& booIniciado, const QString& strTexto,
                        const QString& strReferencia)
{
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] {
        if (common::trimBlanks(strFichero).isEmpty()) return;
        if (!booIniciado && dtb && dtb->isOpen())
            booIniciado = objGestorErrores.booInicializar(*dtb, QStringLiteral("MI_FORMATO_LOG"));
        if (booIniciado) {
            objGestorErrores.strFicheroErrores(strFichero);
            if (objGestorErrores.booAbrirFicErrores()) {
                objGestorErrores.booActualizarFicheroErrores(0, QStringLiteral("103"), QStringLiteral("GRV"), strTexto,
                                                             strReferencia);
                objGestorErrores.booCerrarFicErrores();
            }
            return;
        }
        platform::writeTextLines(strFichero,
                                 {registroErrorFijo(QStringLiteral("103"), QStringLiteral("GRV"), strTexto, strReferencia)});
    });
}

} // namespace pmshared::Principal
