#include "common/clsManejadorControles.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/UiService.h"

#include <QWidget>

namespace common {

namespace fc = formcontrols;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kObj1 = QStringLiteral("OBJ1");
const QString kObj2 = QStringLiteral("OBJ2");

// A proportion of 0 is a caller's error: the division fails as the
// run-time's would.
double divided(int32_t change, int32_t proportion)
{
    if (proportion == 0) throw RunTimeError(rterr::DivisionByZero);
    return double(change) / double(proportion);
}

} // namespace

clsManejadorControles::clsManejadorControles(Version version, const QString& nombreBiblioteca)
    : m_objMiniGesObj(version)
{
    clsMiniGesObj& s = m_objMiniGesObj;
    const QString str = s.strTipoString(), lng = s.strTipoLong(), boo = s.strTipoBoolean();
    s.booAgregarObjeto(kObj1, QStringLiteral("Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño."));
    s.booAgregarPropiedad(kObj1, "strNombre", "Propiedad Name del control", str, true, "");
    s.booAgregarPropiedad(kObj1, "lngIndex", "Propiedad Index del control", lng, false, "-1");
    s.booAgregarPropiedad(kObj1, "lngLeft", "Propiedad Left del control", lng, true, "0");
    s.booAgregarPropiedad(kObj1, "lngTop", "Propiedad Top del control", lng, true, "0");
    s.booAgregarPropiedad(kObj1, "lngWidth", "Propiedad Width del control", lng, true, "0");
    s.booAgregarPropiedad(kObj1, "lngHeight", "Propiedad Height del control", lng, true, "0");
    s.booAgregarPropiedad(kObj1, "booControlAncho", "Indica si vamos a controlar la anchura del control", boo, false, "");
    s.booAgregarPropiedad(kObj1, "booControlAlto", "Indica si vamos a controlar la altura del control", boo, false, "");
    s.booAgregarPropiedad(kObj1, "booControlHorizontal",
                          QStringLiteral("Indica si vamos a controlar la posición horizontal del control"), boo, false, "");
    s.booAgregarPropiedad(kObj1, "booControlVertical",
                          QStringLiteral("Indica si vamos a controlar la posición vertical del control"), boo, false, "");
    s.booAgregarPropiedad(kObj1, "lngProporcionAncho", QStringLiteral("Indica la proporción del control de anchura."), lng,
                          false, "1");
    s.booAgregarPropiedad(kObj1, "lngProporcionAlto", QStringLiteral("Indica la proporción del control de altura."), lng,
                          false, "1");

    s.booAgregarObjeto(kObj2, QStringLiteral("Control cuyo valor se guarda/recupera automáticamente"));
    s.booAgregarPropiedad(kObj2, "strNombre", "Propiedad Name del Control", str, true, "");
    s.booAgregarPropiedad(kObj2, "lngIndex", "Propiedad Index del Control", lng, true, "");
    s.booAgregarPropiedad(kObj2, "strSECCION", QStringLiteral("Nombre de la sección donde se guarda."), str, true, "");
    s.booAgregarPropiedad(kObj2, "strVARIABLE", "Nombre de la variable donde se guarda.", str, true, "");
    s.booAgregarPropiedad(kObj2, "strVDEFECTO", "Valor por defecto para el control.", str, true, "");

    if (version == Version::Reducida) {
        const QString library = nombreBiblioteca.isEmpty() ? platform::programName() : nombreBiblioteca;
        strFicheroConfiguracion = platform::joinPath(platform::stateFolder(), library + QStringLiteral(".INI"));
    }
}

bool clsManejadorControles::booInicializado()
{
    if (m_lngAnchoInicial >= 0 && m_lngAltoInicial >= 0) return true;
    platform::msgBox(QStringLiteral("No ha inicializado todavía el control"), MsgButtons::Ok, MsgIcon::Information,
                     QStringLiteral("Desarrollo"));
    return false;
}

void clsManejadorControles::InicializarFormularioNormal(QWidget* p_Form)
{
    bool mdiChild = true;
    try {
        mdiChild = fc::isMdiChild(p_Form);
    } catch (...) {
    }
    if (mdiChild) {
        platform::msgBox(QStringLiteral("Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild"),
                         MsgButtons::Ok, MsgIcon::None);
        return;
    }
    m_lngAnchoInicial = p_Form->width();
    m_lngAltoInicial = p_Form->height();
}

void clsManejadorControles::InicializarFormularioMdiChild(QWidget* p_Form, int32_t p_lngWidth, int32_t p_lngHeight)
{
    bool mdiChild = false;
    try {
        mdiChild = fc::isMdiChild(p_Form);
    } catch (...) {
    }
    if (!mdiChild) {
        platform::msgBox(
            QStringLiteral("Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal"),
            MsgButtons::Ok, MsgIcon::None);
        return;
    }
    m_lngAnchoInicial = p_lngWidth;
    m_lngAltoInicial = p_lngHeight;
}

void clsManejadorControles::ObtenerDatosControl(QObject* control, QString& nombre, int32_t& indice)
{
    nombre.clear();
    indice = -1;
    try {
        nombre = fc::get(control, "Name").toString();
    } catch (...) {
    }
    try {
        indice = fc::get(control, "Index").toInt();
    } catch (...) {
        indice = -1;
    }
}

void clsManejadorControles::AsignarControlAdaptable(QObject* p_Control, bool p_booControlarAncho,
                                                    bool p_booControlarAlto, bool p_booDesplazarHorizontal,
                                                    bool p_booDesplazarVertical, int32_t p_lngProporcionAncho,
                                                    int32_t p_lngProporcionAlto)
{
    if (!booInicializado()) return;
    Coleccion rec;
    clsMiniGesObj& s = m_objMiniGesObj;
    if (!s.booCrearObjeto(kObj1, rec)) return;
    QString nombre;
    int32_t indice = -1;
    ObtenerDatosControl(p_Control, nombre, indice);
    s.strValor(rec, kObj1, "strNombre", nombre);
    s.lngValor(rec, kObj1, "lngIndex", indice);
    // A property the control lacks keeps the store's default.
    StepTrap trap = StepTrap::silent();
    const std::pair<const char*, const char*> geometry[] = {
        {"Height", "lngHeight"}, {"Width", "lngWidth"}, {"Left", "lngLeft"}, {"Top", "lngTop"}};
    for (const auto& [property, field] : geometry)
        trap.step([&, property = property, field = field] { s.lngValor(rec, kObj1, field, CLng(fc::get(p_Control, property))); });
    s.booValor(rec, kObj1, "booControlAncho", p_booControlarAncho);
    s.booValor(rec, kObj1, "booControlAlto", p_booControlarAlto);
    s.booValor(rec, kObj1, "booControlHorizontal", p_booDesplazarHorizontal);
    s.booValor(rec, kObj1, "booControlVertical", p_booDesplazarVertical);
    s.lngValor(rec, kObj1, "lngProporcionAncho", p_lngProporcionAncho);
    s.lngValor(rec, kObj1, "lngProporcionAlto", p_lngProporcionAlto);
    m_colAdaptables.push_back(std::move(rec));
}

void clsManejadorControles::AsignarControlConMemoria(QObject* p_Control, const QString& p_strSeccion,
                                                     const QString& p_strVariable, const QString& p_strVDefecto)
{
    if (!booInicializado()) return;
    Coleccion rec;
    clsMiniGesObj& s = m_objMiniGesObj;
    if (!s.booCrearObjeto(kObj2, rec)) return;
    QString nombre;
    int32_t indice = -1;
    ObtenerDatosControl(p_Control, nombre, indice);
    s.strValor(rec, kObj2, "strNombre", nombre);
    s.lngValor(rec, kObj2, "lngIndex", indice);
    s.strValor(rec, kObj2, "strSECCION", trimBlanks(p_strSeccion));
    s.strValor(rec, kObj2, "strVARIABLE", trimBlanks(p_strVariable));
    s.strValor(rec, kObj2, "strVDEFECTO", p_strVDefecto);
    m_colConMemoria.push_back(std::move(rec));
}

QString clsManejadorControles::StrLeerINI(const QString& fichero, const QString& seccion, const QString& clave,
                                          const QString& defecto)
{
    try {
        return trimBlanks(platform::profile::readString(fichero, seccion, clave, defecto));
    } catch (...) {
        return QString();
    }
}

void clsManejadorControles::EscribirIni(const QString& fichero, const QString& seccion, const QString& clave,
                                        const QString& valor)
{
    try {
        platform::profile::writeString(fichero, seccion, clave, valor);
    } catch (...) {
    }
}

void clsManejadorControles::CargarControlesConMemoria(QWidget* p_Form, const QString& p_strFicheroConfiguracion)
{
    // One flag for the whole call: after the first failure no control
    // receives a value, though every record is still looked up.
    StepTrap trap(QStringLiteral("Cargar Controles con Memoria"));
    clsMiniGesObj& s = m_objMiniGesObj;
    for (const Coleccion& rec : m_colConMemoria) {
        const QString nombre = s.strValor(rec, kObj2, "strNombre");
        const int32_t indice = s.lngValor(rec, kObj2, "lngIndex");
        const QString valor = StrLeerINI(p_strFicheroConfiguracion, s.strValor(rec, kObj2, "strSECCION"),
                                         s.strValor(rec, kObj2, "strVARIABLE"), s.strValor(rec, kObj2, "strVDEFECTO"));
        QObject* control = nullptr;
        trap.step([&] { control = fc::find(p_Form, nombre, indice); });
        if (!trap.failed()) trap.step([&] { fc::set(control, "Value", valor); });
    }
}

void clsManejadorControles::GuardarControlesConMemoria(QWidget* p_Form, const QString& p_strFicheroConfiguracion)
{
    StepTrap trap(QStringLiteral("Guardar Controles con Memoria"));
    clsMiniGesObj& s = m_objMiniGesObj;
    for (const Coleccion& rec : m_colConMemoria) {
        const QString nombre = s.strValor(rec, kObj2, "strNombre");
        const int32_t indice = s.lngValor(rec, kObj2, "lngIndex");
        const QString seccion = s.strValor(rec, kObj2, "strSECCION");
        const QString clave = s.strValor(rec, kObj2, "strVARIABLE");
        const QString fallback = StrLeerINI(p_strFicheroConfiguracion, seccion, clave, s.strValor(rec, kObj2, "strVDEFECTO"));
        QObject* control = nullptr;
        trap.step([&] { control = fc::find(p_Form, nombre, indice); });
        if (trap.failed()) continue;
        QString valor = fallback;
        trap.step([&] { valor = fc::get(control, "Value").toString(); });
        EscribirIni(p_strFicheroConfiguracion, seccion, clave, valor);
    }
}

void clsManejadorControles::CargarControlesConMemoria(QWidget* p_Form)
{
    CargarControlesConMemoria(p_Form, strFicheroConfiguracion);
}

void clsManejadorControles::GuardarControlesConMemoria(QWidget* p_Form)
{
    GuardarControlesConMemoria(p_Form, strFicheroConfiguracion);
}

void clsManejadorControles::Resize(QWidget* p_Form)
{
    if (m_colAdaptables.empty()) return;
    if (!booInicializado()) return;
    if (!p_Form) return;
    int32_t dW = 0, dH = 0;
    try {
        dW = CLng(double(m_lngAnchoInicial) - double(p_Form->width()));
        dH = CLng(double(m_lngAltoInicial) - double(p_Form->height()));
    } catch (...) {
        return;
    }
    for (const Coleccion& rec : m_colAdaptables) ResizeControl(p_Form, rec, dW, dH);
}

void clsManejadorControles::ResizeControl(QWidget* form, const Coleccion& rec, int32_t dW, int32_t dH)
{
    StepTrap trap(QStringLiteral("Resize Control"));
    clsMiniGesObj& s = m_objMiniGesObj;
    const QString nombre = s.strValor(rec, kObj1, "strNombre");
    const int32_t indice = s.lngValor(rec, kObj1, "lngIndex");
    QObject* control = nullptr;
    if (!trap.step([&] { control = fc::find(form, nombre, indice < 0 ? -1 : indice); })) {
        QString text = QStringLiteral("No se pudo recuperar el control '") + nombre + QStringLiteral("'");
        if (indice >= 0) text += QStringLiteral(" de índice '") + QString::number(indice) + QStringLiteral("'");
        platform::msgBox(text + QStringLiteral("."), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    const int32_t pAlto = s.lngValor(rec, kObj1, "lngProporcionAlto");
    const int32_t pAncho = s.lngValor(rec, kObj1, "lngProporcionAncho");
    // Always from the registered start values, so resizes accumulate no
    // rounding; a result of 0 or below is not applied.
    auto apply = [&](const char* flag, const char* start, int32_t change, int32_t proportion, const char* property) {
        if (!s.booValor(rec, kObj1, flag)) return;
        const int32_t base = s.lngValor(rec, kObj1, start);
        trap.step([&] {
            const int32_t v = CLng(double(base) - divided(change, proportion));
            if (v > 0) fc::set(control, property, v);
        });
    };
    apply("booControlAlto", "lngHeight", dH, pAlto, "Height");
    apply("booControlVertical", "lngTop", dH, pAlto, "Top");
    apply("booControlAncho", "lngWidth", dW, pAncho, "Width");
    apply("booControlHorizontal", "lngLeft", dW, pAncho, "Left");
}

void clsManejadorControles::AgregarControl(QObject* control)
{
    QString indice, nombre;
    try {
        indice = QString::number(fc::get(control, "Index").toInt());
    } catch (...) {
    }
    try {
        nombre = fc::get(control, "Name").toString();
    } catch (...) {
    }
    bool enabled = false;
    try {
        enabled = fc::get(control, "Enabled").toBool();
    } catch (...) {
        return;  // a control without an enabled state is left out
    }
    Coleccion estado;
    estado.add(indice, QStringLiteral("INDEX"));
    estado.add(nombre, QStringLiteral("NAME"));
    estado.add(enabled, QStringLiteral("ENABLED"));
    m_colEstados.push_back(std::move(estado));
}

void clsManejadorControles::GuardarEstadoControles(QWidget* p_frmForm)
{
    StepTrap trap(QStringLiteral("Guardar Estado Controles"));
    m_colEstados.clear();
    for (QObject* control : fc::controls(p_frmForm)) trap.step([&] { AgregarControl(control); });
}

void clsManejadorControles::DeshabilitarControles(QWidget* p_frmForm)
{
    for (QObject* control : fc::controls(p_frmForm)) {
        try {
            fc::set(control, "Enabled", false);
        } catch (...) {
        }
    }
}

void clsManejadorControles::RestaurarControl(const Coleccion& estado, QWidget* form)
{
    StepTrap trap(QStringLiteral("Restaurar Control"));
    QObject* control = nullptr;
    trap.step([&] {
        const QString indice = estado[QStringLiteral("INDEX")].toString();
        control = fc::find(form, estado[QStringLiteral("NAME")].toString(), indice.isEmpty() ? -1 : CLng(QVariant(indice)));
    });
    trap.step([&] { fc::set(control, "Enabled", estado[QStringLiteral("ENABLED")].toBool()); });
}

void clsManejadorControles::RecuperarEstadoControles(QWidget* p_frmForm)
{
    StepTrap trap(QStringLiteral("Recuperar estado controles"));
    for (const Coleccion& estado : m_colEstados) trap.step([&] { RestaurarControl(estado, p_frmForm); });
}

void clsManejadorControles::AgregarControlTag(QObject* control)
{
    QString key;
    try {
        key = trimBlanks(fc::get(control, "Tag").toString().toUpper());
    } catch (...) {
        return;
    }
    if (key.isEmpty()) return;
    if (!m_colTags.add(QPointer<QObject>(control), key))
        platform::msgBox(QStringLiteral("Hay valor de Tag duplicado: '") + key + QStringLiteral("'."), MsgButtons::Ok,
                         MsgIcon::None);
}

void clsManejadorControles::RecuperarTagControles(QWidget* p_Form)
{
    m_colTags.clear();
    for (QObject* control : fc::controls(p_Form)) AgregarControlTag(control);
}

QString clsManejadorControles::strValorControl(const QString& p_strTag)
{
    const QString key = trimBlanks(p_strTag.toUpper());
    const QPointer<QObject>* found = m_colTags.find(key);
    if (!found) {
        platform::msgBox(QStringLiteral("No se pudo encontrar ningún control con el TAG: '") + key + QStringLiteral("'"),
                         MsgButtons::Ok, MsgIcon::Information);
        return QString();
    }
    QObject* control = *found;
    try {
        return trimBlanks(fc::get(control, "Text").toString());
    } catch (...) {
    }
    try {
        return trimBlanks(fc::get(control, "Caption").toString());
    } catch (...) {
    }
    return QString();
}

void clsManejadorControles::strValorControl(const QString& p_strTag, const QString& p_strValor)
{
    const QString key = trimBlanks(p_strTag.toUpper());
    if (key.isEmpty()) return;
    const QPointer<QObject>* found = m_colTags.find(key);
    if (!found) {
        platform::msgBox(QStringLiteral("No se pudo encontrar ningún control con el TAG: '") + key + QStringLiteral("'"),
                         MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    QObject* control = *found;
    try {
        fc::set(control, "Text", p_strValor);
        return;
    } catch (...) {
    }
    try {
        fc::set(control, "Caption", p_strValor);
    } catch (...) {
    }
}

} // namespace common
