#pragma once
// The main program's shared objects: set once by the start-up road, handed
// to every screen and procedure that needs them, released together.

#include "shell/ClsConfInstalacion.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace data {
class clsInterfazAlmacDAO36;
class clsGestorConexSQL;
}
namespace messages {
class clsGestorMensajes;
class clsGestorErrores;
}
namespace objects {
class clsgestorObjetos;
}
namespace rules {
class clsGesVal180;
class clsGesVal115;
}
namespace formats {
class clsProcesadorFicheros;
}
namespace screens {
class clsGestorPantallas;
}

namespace backup {
class ClsConversionBD;
}

namespace shell {

using backup::ClsConversionBD;
class clsGestorRed;
class F_IMPORTAR;
class Mdi;

// The previous-year recovery's windows. Start-up runs the recovery only
// where someone can answer them: with the desktop UI, or when a test gives
// the browse step here.
struct DialogosAnterior {
    // Empty: the dialog F_BUSCAR_BD. True with the accepted path.
    std::function<bool(const QString& p_strTitulo, const QString& p_strPropuesta, QString& p_strRuta)>
        booMostrarBuscar;
    // Empty: the copy window shown modally until it closes.
    std::function<void(F_IMPORTAR&)> mostrarImportar;
};

struct Contexto {
    Contexto();
    ~Contexto();
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;

    QString strFicheroINI;
    QString strCarpetaTrabajo;
    std::unique_ptr<ClsConversionBD> objConversionBD;
    std::unique_ptr<screens::clsGestorPantallas> objGestorPantallas;
    std::unique_ptr<clsGestorRed> objGestorRed;
    std::unique_ptr<data::clsInterfazAlmacDAO36> objBDLectura;
    std::unique_ptr<data::clsInterfazAlmacDAO36> objBD10I;
    std::unique_ptr<data::clsInterfazAlmacDAO36> objBD115;
    std::unique_ptr<data::clsInterfazAlmacDAO36> objBDEscritura;
    std::unique_ptr<messages::clsGestorMensajes> objGestorMensajes;
    std::shared_ptr<objects::clsgestorObjetos> objGestorObjetos;
    common::ColeccionPtr colListas;
    std::shared_ptr<messages::clsGestorErrores> objGestorErrores;
    std::unique_ptr<rules::clsGesVal180> objGesVal180;
    std::unique_ptr<rules::clsGesVal115> objGesVal115;
    std::unique_ptr<data::clsGestorConexSQL> objGestorConexSQL;
    std::unique_ptr<formats::clsProcesadorFicheros> objProcesadorFicheros;
    std::unique_ptr<formats::clsProcesadorFicheros> objProcesadorFicheros10I;
    std::unique_ptr<formats::clsProcesadorFicheros> objProcesadorFicheros115;

    // The main window once the start succeeded.
    std::unique_ptr<Mdi> objMdi;

    // The first-run questions (tests answer them without windows).
    DialogosInstalacion dialogosInstalacion = dialogosInstalacionPorDefecto();
    DialogosAnterior dialogosAnterior;
};

} // namespace shell
