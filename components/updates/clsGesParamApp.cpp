#include "updates/clsGesParamApp.h"

#include "updates/F_APP_PARAM.h"
#include "updates/clsGesMsgDll.h"

#include "common/RunTimeError.h"

#include <memory>

namespace updates {

std::function<void(F_APP_PARAM&)>& clsGesParamApp::fnMostrarDialogo()
{
    static std::function<void(F_APP_PARAM&)> f = [](F_APP_PARAM& w) { w.exec(); };
    return f;
}

void clsGesParamApp::Gestionar(const QString& p_strIdioma, const QString& p_strINI, const QString& p_strBdW,
                               const QString& p_strBdN, const QString& p_strEXE, int32_t p_lngAppMajor,
                               int32_t p_lngAppMinor, int32_t p_lngAppRevision, const bool& p_booHabiliarAKV)
{
    common::StepTrap paso(QStringLiteral("Gestionar"));
    std::shared_ptr<clsGesMsgDll> store;
    std::unique_ptr<F_APP_PARAM> dialogo;
    paso.step([&] {
        store = std::make_shared<clsGesMsgDll>();
        store->strIdioma = p_strIdioma;
    });
    B_MAIN::CargarMensajes(store.get(), QStringLiteral("PARSAPP"), mensajes());
    paso.step([&] {
        dialogo = std::make_unique<F_APP_PARAM>();
        dialogo->objGesMsg = store;
        dialogo->booHabilitarAKV = p_booHabiliarAKV;
        dialogo->strBaseDatosEscritura = p_strBdW;
        dialogo->strBaseDatosRed = p_strBdN;
        dialogo->strIni = p_strINI;
        dialogo->strArchivoExe = p_strEXE;
        dialogo->lngAppMajor = p_lngAppMajor;
        dialogo->lngAppMinor = p_lngAppMinor;
        dialogo->lngAppRevision = p_lngAppRevision;
    });
    paso.step([&] {
        if (!dialogo) throw common::RunTimeError(91);
        fnMostrarDialogo()(*dialogo);
    });
    dialogo.reset();
    store.reset();
}

} // namespace updates
