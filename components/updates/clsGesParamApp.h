#pragma once
// The application settings dialog as a host program opens it: the update,
// installation and automatic-backup settings of the main INI file, in the
// host's language. Nothing is read back: the changes take effect at the
// next start.

#include "updates/clsGesMsgDll.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace updates {

class F_APP_PARAM;

class clsGesParamApp {
public:
    // Opens the dialog modally and returns when it has closed.
    // p_strBdW and p_strBdN: the work folder's user and network databases
    // (only their file names, and the user database's folder, are used);
    // p_strEXE: the program file shown in the header.
    void Gestionar(const QString& p_strIdioma, const QString& p_strINI, const QString& p_strBdW,
                   const QString& p_strBdN, const QString& p_strEXE, int32_t p_lngAppMajor, int32_t p_lngAppMinor,
                   int32_t p_lngAppRevision, const bool& p_booHabiliarAKV);

    // How the dialog is shown (tests answer it without a person).
    static std::function<void(F_APP_PARAM&)>& fnMostrarDialogo();

    using Mensaje = MensajeBilingue;
    // "PARSAPP": codes 1 to 31 in order.
    static const std::array<Mensaje, 33>& mensajes();
};

} // namespace updates
