#include "cert10i/Principal10I.h"

#include "cert10i/Modulo10I.h"
#include "cert10i/clsMain10I.h"

#include "common/BFG_ConfigRegional.h"
#include "platform/SqlEngine.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include <memory>

namespace cert10i {

int Main(const QString& p_strLineaComandos)
{
    int salida = int(Resultado::ArranqueFallido);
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
            objMain.DejarErrorArranque(QStringLiteral("No se puede abrir la base de datos de definiciones (") + ruta
                                       + QStringLiteral(")"));
        } else {
            objMain.dtbDefiniciones(&dtbDefiniciones);
            objMain.booRealizarDeclaraciones();
            salida = int(objMain.resultado());
        }
        objGestorProgreso(nullptr);
        progreso.reset();
    }
    dtbDefiniciones.close();
    return salida;
}

} // namespace cert10i
