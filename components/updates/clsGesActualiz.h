#pragma once
// The update function as a host program reaches it: the update settings of
// section [Actualizacion] of the host's INI file, the automatic check at
// start-up (is a search due, did the last one come back, is there a newer
// version) and the update wizard on demand.

#include "updates/clsGesMsgDll.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace updates {

class clsGesMsgDll;
class frmAviso;
class F_ZKQ_FTP;

class clsGesActualiz {
public:
    clsGesActualiz();
    ~clsGesActualiz();
    clsGesActualiz(const clsGesActualiz&) = delete;
    clsGesActualiz& operator=(const clsGesActualiz&) = delete;

    // [Actualizacion] Automatica, Periodo, FechaUltimaComprobacion,
    // HoraUltimaComprobacion.
    bool booAutomat = false;
    int32_t lngPeriodo = 0;
    QString strUltimaF;  // "DD/MM/YYYY"
    QString strUltimaH;  // "HH:MM:SS"

    // Reads the four settings; a missing date or time is now's.
    void CargarParametrosINI(const QString& p_strINI);
    void GuardarParametrosINI(const QString& p_strINI);

    // The update wizard, modally. p_booTerminarAplicacion: an installer was
    // started and the host must end; p_booLanzarCopiaSeguridad: the user
    // asked for a backup first.
    void GestionarActualizaciones(bool p_booPruebas, const QString& p_strIdioma, const QString& p_strArchivoINI,
                                  int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                  const QString& p_strCarpetaTrabajo, bool& p_booTerminarAplicacion,
                                  bool& p_booLanzarCopiaSeguridad);
    // The automatic search at start-up, when it is switched on and due. It
    // never fails its caller: a search that cannot reach the index file
    // ends quietly with no new version.
    void ComprobarActualizaciones(bool p_booPruebas, const QString& p_strIdioma, const QString& p_strArchivoINI,
                                  int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                  const QString& p_strCarpetaTrabajo, bool& p_booHayNuevaVersion,
                                  QString& p_strMensajeVersion);

    // Whether an automatic search is due: unless the last search's date is a
    // date and fewer than p_lngPeriodo whole days lie between it and today,
    // either way.
    static bool booBusquedaDebida(const QString& p_strUltimaF, int32_t p_lngPeriodo, const QDate& p_hoy);

    // How the windows are shown (tests answer them without a person).
    static std::function<void(frmAviso&)>& fnMostrarAviso();
    static std::function<void(F_ZKQ_FTP&)>& fnMostrarAsistente();

    using Mensaje = MensajeBilingue;
    static const std::array<Mensaje, 79>& mensajes();

private:
    void PrepararFormularioFTP(bool p_booPruebas, const QString& p_strIdioma, const QString& p_strArchivoINI,
                               int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                               const QString& p_strCarpetaTrabajo);
    void CargarMensajes();

    std::shared_ptr<clsGesMsgDll> m_objGesMsg;
    std::unique_ptr<F_ZKQ_FTP> m_frmFTP;
};

} // namespace updates
