#include "updates/clsGesActualiz.h"

#include "updates/F_ZKQ_FTP.h"
#include "updates/clsGesMsgDll.h"
#include "updates/frmAviso.h"

#include "common/BFG_FINI.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Clock.h"

#include <cstdlib>

namespace updates {

namespace {

const QString kSeccion = QStringLiteral("Actualizacion");

void Informar(const std::exception_ptr& e, const QString& titulo)
{
    platform::msgBox(common::errorTextOf(e), platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

// Runs one step of a task; a failure shows its description under the
// task's title and the next step runs.
template <typename F>
void paso(const QString& tarea, F&& f)
{
    try {
        f();
    } catch (...) {
        Informar(std::current_exception(), tarea);
    }
}

// Each key on its own: one that cannot be read or written leaves the rest.
template <typename F>
void clave(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

QString strLeer(const QString& ini, const QString& clave, const QString& defecto)
{
    return BFG_FINI::StrLeerINI(ini, kSeccion, clave, defecto);
}

} // namespace

clsGesActualiz::clsGesActualiz() = default;
clsGesActualiz::~clsGesActualiz() = default;

std::function<void(frmAviso&)>& clsGesActualiz::fnMostrarAviso()
{
    static std::function<void(frmAviso&)> f = [](frmAviso& w) { w.exec(); };
    return f;
}

std::function<void(F_ZKQ_FTP&)>& clsGesActualiz::fnMostrarAsistente()
{
    static std::function<void(F_ZKQ_FTP&)> f = [](F_ZKQ_FTP& w) { w.exec(); };
    return f;
}

void clsGesActualiz::CargarParametrosINI(const QString& p_strINI)
{
    clave([&] { booAutomat = strLeer(p_strINI, QStringLiteral("Automatica"), QStringLiteral("N")).toUpper() == QLatin1String("S"); });
    clave([&] { lngPeriodo = common::CLng(common::Val(strLeer(p_strINI, QStringLiteral("Periodo"), QStringLiteral("0")))); });
    clave([&] {
        strUltimaF = strLeer(p_strINI, QStringLiteral("FechaUltimaComprobacion"),
                             platform::today().toString(QStringLiteral("dd/MM/yyyy")));
    });
    clave([&] {
        strUltimaH = strLeer(p_strINI, QStringLiteral("HoraUltimaComprobacion"),
                             platform::currentTime().toString(QStringLiteral("HH:mm:ss")));
    });
}

void clsGesActualiz::GuardarParametrosINI(const QString& p_strINI)
{
    clave([&] { BFG_FINI::voidEscribirIni(p_strINI, kSeccion, QStringLiteral("Automatica"), booAutomat ? QStringLiteral("S") : QStringLiteral("N")); });
    clave([&] { BFG_FINI::voidEscribirIni(p_strINI, kSeccion, QStringLiteral("Periodo"), QString::number(lngPeriodo)); });
    clave([&] { BFG_FINI::voidEscribirIni(p_strINI, kSeccion, QStringLiteral("FechaUltimaComprobacion"), strUltimaF); });
    clave([&] { BFG_FINI::voidEscribirIni(p_strINI, kSeccion, QStringLiteral("HoraUltimaComprobacion"), strUltimaH); });
}

bool clsGesActualiz::booBusquedaDebida(const QString& p_strUltimaF, int32_t p_lngPeriodo, const QDate& p_hoy)
{
    // Day, month and year as stored; anything else is no date.
    const QDate ultima = QDate::fromString(p_strUltimaF.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!ultima.isValid()) return true;
    return std::llabs(ultima.daysTo(p_hoy)) >= int64_t(p_lngPeriodo);
}

void clsGesActualiz::CargarMensajes()
{
    B_MAIN::CargarMensajes(m_objGesMsg.get(), QStringLiteral("GESACTS"), mensajes());
}

void clsGesActualiz::PrepararFormularioFTP(bool p_booPruebas, const QString& p_strIdioma, const QString& p_strArchivoINI,
                                           int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                           const QString& p_strCarpetaTrabajo)
{
    const QString tarea = QStringLiteral("objFormFTP");
    paso(tarea, [&] {
        m_objGesMsg = std::make_shared<clsGesMsgDll>();
        m_objGesMsg->strIdioma = p_strIdioma;
    });
    CargarMensajes();
    paso(tarea, [&] { CargarParametrosINI(p_strArchivoINI); });
    paso(tarea, [&] {
        m_frmFTP = std::make_unique<F_ZKQ_FTP>();
        m_frmFTP->strArchivoINI = p_strArchivoINI;
        m_frmFTP->lngAppMajor = p_lngAppMajor;
        m_frmFTP->lngAppMinor = p_lngAppMinor;
        m_frmFTP->lngAppRevision = p_lngAppRevision;
        m_frmFTP->strCarpetaTrabajo = p_strCarpetaTrabajo;
        m_frmFTP->strArchivoActualizaciones =
            BFG_FINI::StrLeerINI(p_strArchivoINI, QStringLiteral("GesAct"), QStringLiteral("Archivo"), QString());
        m_frmFTP->booLogActivado = true;
        m_frmFTP->booPruebas = p_booPruebas;
        m_frmFTP->objGesMsg = m_objGesMsg;
        m_frmFTP->objGesActualiz = this;
    });
}

void clsGesActualiz::GestionarActualizaciones(bool p_booPruebas, const QString& p_strIdioma,
                                              const QString& p_strArchivoINI, int32_t p_lngAppMajor,
                                              int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                              const QString& p_strCarpetaTrabajo, bool& p_booTerminarAplicacion,
                                              bool& p_booLanzarCopiaSeguridad)
{
    const QString tarea = QStringLiteral("GestionarActualizaciones");
    p_booTerminarAplicacion = false;
    PrepararFormularioFTP(p_booPruebas, p_strIdioma, p_strArchivoINI, p_lngAppMajor, p_lngAppMinor, p_lngAppRevision,
                          p_strCarpetaTrabajo);
    paso(tarea, [&] {
        if (!m_frmFTP) throw common::RunTimeError(91);
        fnMostrarAsistente()(*m_frmFTP);
    });
    paso(tarea, [&] {
        if (!m_frmFTP) throw common::RunTimeError(91);
        p_booTerminarAplicacion = m_frmFTP->booTerminarAplicacion();
        p_booLanzarCopiaSeguridad = m_frmFTP->booLanzarCopiaSeguridad();
    });
    m_frmFTP.reset();
}

void clsGesActualiz::ComprobarActualizaciones(bool p_booPruebas, const QString& p_strIdioma,
                                              const QString& p_strArchivoINI, int32_t p_lngAppMajor,
                                              int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                              const QString& p_strCarpetaTrabajo, bool& p_booHayNuevaVersion,
                                              QString& p_strMensajeVersion)
{
    const QString tarea = QStringLiteral("ComprobarActualizaciones");
    p_booHayNuevaVersion = false;
    p_strMensajeVersion.clear();
    CargarParametrosINI(p_strArchivoINI);
    if (!booAutomat) return;
    bool debida = false;
    try {
        debida = booBusquedaDebida(strUltimaF, lngPeriodo, platform::today());
    } catch (...) {
        debida = false;
    }
    if (!debida) return;
    PrepararFormularioFTP(p_booPruebas, p_strIdioma, p_strArchivoINI, p_lngAppMajor, p_lngAppMinor, p_lngAppRevision,
                          p_strCarpetaTrabajo);
    QString marca = QStringLiteral("S");
    paso(tarea, [&] {
        marca = BFG_FINI::StrLeerINI(p_strArchivoINI, kSeccion, QStringLiteral("CheckAuto"), QStringLiteral("S")).toUpper();
    });
    bool buscar = true;
    if (marca != QLatin1String("N")) {
        // Marks the search as under way: a search that never returns is
        // noticed at the next start.
        paso(tarea, [&] { BFG_FINI::voidEscribirIni(p_strArchivoINI, kSeccion, QStringLiteral("CheckAuto"), QStringLiteral("N")); });
    } else {
        paso(tarea, [&] {
            frmAviso aviso(m_objGesMsg.get());
            fnMostrarAviso()(aviso);
            if (aviso.intOpcion == 1) {
                booAutomat = false;
                buscar = false;
                BFG_FINI::voidEscribirIni(p_strArchivoINI, kSeccion, QStringLiteral("Automatica"), QStringLiteral("N"));
            }
        });
    }
    if (buscar) {
        QString texto;
        paso(tarea, [&] {
            if (!m_frmFTP) throw common::RunTimeError(91);
            m_frmFTP->ProcesoBusqueda(true, p_booHayNuevaVersion, texto);
        });
        paso(tarea, [&] {
            const QString salto = QStringLiteral("\r\n\r\n");
            auto m = [&](int32_t codigo, const QString& defecto) {
                return m_objGesMsg ? m_objGesMsg->strMensaje(codigo, defecto) : QStringLiteral("$") + defecto;
            };
            p_strMensajeVersion = m(62, QStringLiteral("Tiene disponible una nueva versión de la aplicación")) + salto
                                  + texto + salto
                                  + m(63, QStringLiteral("¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?"));
        });
        paso(tarea, [&] { BFG_FINI::voidEscribirIni(p_strArchivoINI, kSeccion, QStringLiteral("CheckAuto"), QStringLiteral("S")); });
    }
    m_frmFTP.reset();
}

} // namespace updates
