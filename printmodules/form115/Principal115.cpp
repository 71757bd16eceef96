/*
 * Runs one print job: opens the definitions read-only, hands the open database to the run object,
 * lets it process the returns and turns its result into the exit status. The status starts as a
 * failed start, so the early exit needs no other value.
 */
#include "form115/Principal115.h"

#include "form115/Modulo115.h"
#include "form115/clsMain115.h"

#include "common/BFG_ConfigRegional.h"
#include "common/BFG_FIC.h"
#include "platform/SqlEngine.h"

namespace form115 {

int Main(const QString& p_strLineaComandos)
{
    int salida = int(Resultado::ArranqueFallido);
    platform::sql::Database dtbDefiniciones;
    {
        // The inner block ends the run object's life before the database it points to is closed.
        clsMain115 objMain;
        objMain.strLineaComandos(p_strLineaComandos);
        const QString ruta = BFG_FIC::strComponerRuta(strCarpetaModulo(), kBaseDefiniciones);
        BFG_ConfigRegional::ComprobarConfiguracionRegional();
        if (!dtbDefiniciones.open(ruta, platform::sql::OpenMode::ReadOnly)) {
            // Nothing can run without the definitions; the main program still
            // finds an error file that says why.
            objMain.DejarErrorArranque(QStringLiteral("103"),
                                       QStringLiteral("No se puede abrir la base de datos de definiciones (") + ruta
                                           + QStringLiteral("): ") + dtbDefiniciones.lastError().message);
            return salida;
        }
        objMain.dtbDefiniciones(&dtbDefiniciones);
        objMain.booRealizarDeclaraciones();
        salida = int(objMain.resultado());
    }
    dtbDefiniciones.close();
    return salida;
}

} // namespace form115
