/*
 * Takes one print run from the command line to its exit status, and builds the label that names a
 * tax number in a finding. Main publishes the progress manager through the module's shared
 * pointer, opens the definition database read-only and hands it to clsMain, whose result becomes
 * the status. What is lent to others is taken back or outlives them, so the order of the closing
 * lines matters.
 */
#include "cert10i/Principal10I.h"

#include "cert10i/Modulo10I.h"
#include "cert10i/clsMain10I.h"

#include "common/BFG_ConfigRegional.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/SqlEngine.h"
#include "platform/TextLanguage.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include <memory>

namespace cert10i {

int Main(const QString& p_strLineaComandos)
{
    // The start-up failure is the status until a run gives its own, so a database that cannot be
    // opened ends with it.
    int salida = int(Resultado::ArranqueFallido);
    // Declared outside the block so that it outlives objMain, which is given its address; it is
    // closed once objMain is gone.
    platform::sql::Database dtbDefiniciones;
    {
        clsMain objMain;
        objMain.strLineaComandos(p_strLineaComandos);
        auto progreso = std::make_unique<printservices::clsGestorProgreso>();
        objGestorProgreso(progreso.get());
        BFG_ConfigRegional::ComprobarConfiguracionRegional();
        // No development override: the module always reads the database the
        // main program ships beside it.
        const QString ruta = strBaseDefiniciones();
        if (!dtbDefiniciones.open(ruta, platform::sql::OpenMode::ReadOnly)) {
            objMain.DejarErrorArranque(QStringLiteral("103"),
                                       QStringLiteral("No se puede abrir la base de datos de definiciones (") + ruta
                                           + QStringLiteral("): ") + dtbDefiniciones.lastError().message);
        } else {
            objMain.dtbDefiniciones(&dtbDefiniciones);
            objMain.booRealizarDeclaraciones();
            salida = int(objMain.resultado());
        }
        // The shared pointer is cleared before the manager is destroyed, so that
        // objGestorProgreso() cannot hand out a dangling one.
        objGestorProgreso(nullptr);
        progreso.reset();
    }
    dtbDefiniciones.close();
    return salida;
}

QString strMensajeNif(const QString& p_strNif, printservices::clsGestorMensajes& p_objGestorMensajes,
                      printservices::clsGestorParametros& p_objGestorParametros)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Mensaje Nif"), QStringLiteral("IFZaren mezua")));
    QString etiqueta;
    // The label is assigned in one go at the end, so a lookup that fails leaves it empty, not half
    // built.
    trap.step([&] {
        if (common::trimBlanks(p_strNif).isEmpty()) return;
        const QString idioma = p_objGestorParametros.strParametro(QStringLiteral("IDIOMA"));
        etiqueta = common::trimBlanks(p_objGestorMensajes.strMensaje(QStringLiteral("500"), QStringLiteral("MEN"), idioma))
                   + QStringLiteral(" = ") + p_strNif;
    });
    return etiqueta;
}

} // namespace cert10i
