#include "updates/clsGesParamApp.h"

#include "updates/F_APP_PARAM.h"
#include "updates/clsGesMsgDll.h"

#include "common/RunTimeError.h"

#include <memory>

namespace updates {

namespace {

void Informar(const std::exception_ptr& e, const QString& titulo)
{
    platform::msgBox(common::errorTextOf(e), platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

} // namespace

std::function<void(F_APP_PARAM&)>& clsGesParamApp::fnMostrarDialogo()
{
    static std::function<void(F_APP_PARAM&)> f = [](F_APP_PARAM& w) { w.exec(); };
    return f;
}

void clsGesParamApp::Gestionar(const QString& p_strIdioma, const QString& p_strINI, const QString& p_strBdW,
                               const QString& p_strBdN, const QString& p_strEXE, int32_t p_lngAppMajor,
                               int32_t p_lngAppMinor, int32_t p_lngAppRevision, const bool& p_booHabiliarAKV)
{
    const QString titulo = QStringLiteral("Gestionar");
    std::shared_ptr<clsGesMsgDll> store;
    std::unique_ptr<F_APP_PARAM> dialogo;
    try {
        store = std::make_shared<clsGesMsgDll>();
        store->strIdioma = p_strIdioma;
    } catch (...) {
        Informar(std::current_exception(), titulo);
    }
    try {
        for (const Mensaje& m : mensajes())
            B_MAIN::CargarMensaje(store.get(), QStringLiteral("PARSAPP"), QString::number(m.codigo),
                                  QString::fromUtf8(m.cas), QString::fromUtf8(m.eus));
    } catch (...) {
        Informar(std::current_exception(), QStringLiteral("CargarMensajes"));
    }
    try {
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
    } catch (...) {
        Informar(std::current_exception(), titulo);
    }
    try {
        if (!dialogo) throw common::RunTimeError(91);
        fnMostrarDialogo()(*dialogo);
    } catch (...) {
        Informar(std::current_exception(), titulo);
    }
    dialogo.reset();
    store.reset();
}

} // namespace updates
