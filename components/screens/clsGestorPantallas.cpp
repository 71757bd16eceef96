#include "screens/clsGestorPantallas.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/iInterfazAlmacenamiento.h"
#include "objects/clsgestorObjetos.h"
#include "screens/F_INICIO.h"
#include "screens/F_LISTA.h"
#include "screens/ModControles.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace screens {

using common::Coleccion;
using common::RunTimeError;
using common::StepTrap;

namespace {

void llenar(Coleccion& col, std::initializer_list<const char*> textos)
{
    col.clear();
    for (const char* t : textos) col.add(QString::fromLatin1(t));
}

// The kind a field operation sees: "LABEL" for a label, "TEXTBOX" for a
// plain text box, otherwise the control's own class name upper-cased (the
// host's formatted text box reports "CTLTEXTBOX").
QString strTipoControl(const QObject* control)
{
    if (qobject_cast<const QLabel*>(control)) return QStringLiteral("LABEL");
    if (qobject_cast<const QLineEdit*>(control)) return QStringLiteral("TEXTBOX");
    QString nombre = QString::fromLatin1(control->metaObject()->className());
    const int sep = nombre.lastIndexOf(QLatin1String("::"));
    if (sep >= 0) nombre = nombre.mid(sep + 2);
    return nombre.toUpper();
}

// Steps on a control whose failures are ignored without a message.
template <typename F>
void sinMensaje(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

void setTabStop(QObject* control, bool valor)
{
    if (ModControles::tieneMiembro(control, "TabStop")) {
        control->setProperty("TabStop", valor);
        return;
    }
    QWidget* w = qobject_cast<QWidget*>(control);
    if (!w) throw RunTimeError(common::rterr::NotSupported);
    const Qt::FocusPolicy p = w->focusPolicy();
    w->setFocusPolicy(valor ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus));
}

} // namespace

clsGestorPantallas::clsGestorPantallas()
{
    llenar(m_Interfaces_Campos,
           {"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO", "ALINEACION"});
    llenar(m_Interfaces_CamposOrdenacion, {"PANTALLA", "CONTROL", "INDICE"});
    llenar(m_Interfaces_Tablas, {"INTERFACES_PAN"});
    llenar(m_Definiciones_Campos, {"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"});
    llenar(m_Definiciones_CamposOrdenacion, {"PANTALLA", "CONTROL", "INDICE"});
    llenar(m_Definiciones_Tablas, {"DEFINICIONES_PAN"});
    llenar(m_Formatos_Campos, {"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES",
                               "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA",
                               "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES",
                               "PROHIBIDOS"});
    llenar(m_Formatos_CamposOrdenacion, {"FORMATO"});
    llenar(m_Formatos_Tablas, {"INTERFACES_PAN_FORMATOS"});
}

// --- Load ---------------------------------------------------------------------

bool clsGestorPantallas::booCargarGestorPantallas(data::iInterfazAlmacenamiento& p_InterfazAlmacenamiento,
                                                  int32_t p_lngEjercicio)
{
    StepTrap trap(QStringLiteral("Cargar Gestor Pantallas"));
    bool ok = true;
    trap.step([&] { m_objGestorVariables = std::make_unique<common::clsGestorVariables>(); });
    trap.step([&] {
        if (p_lngEjercicio > 0)
            m_objGestorVariables->booAgregarVariable(QStringLiteral("EJERCICIO"), QString::number(p_lngEjercicio));
    });
    ok = CargarFormatos(p_InterfazAlmacenamiento);
    if (ok) ok = CargarInterfaces(p_InterfazAlmacenamiento);
    if (ok) ok = CargarDefiniciones(p_InterfazAlmacenamiento);
    return ok && !trap.failed();
}

bool clsGestorPantallas::leerTabla(data::iInterfazAlmacenamiento& bd, Coleccion& campos, Coleccion& tablas,
                                   Coleccion& orden, QList<Fila>& filas)
{
    Coleccion datos;
    if (!bd.booRecuperarDatos(campos, tablas, m_colOpciones, orden, datos)) return false;
    for (const auto& e : datos) {
        Fila fila;
        if (const common::ColeccionPtr col = e.value.value<common::ColeccionPtr>())
            for (const auto& v : *col) fila << v.value.toString();
        // Short rows read as empty texts at the missing positions.
        while (fila.size() < campos.count()) fila << QString();
        filas << fila;
    }
    return true;
}

template <typename T>
bool clsGestorPantallas::booAgregarElemento(common::KeyedCollection<std::shared_ptr<T>>& p_Col,
                                            const std::shared_ptr<T>& p_Elemento)
{
    StepTrap trap(QStringLiteral("Agregar elemento"));
    trap.step([&] {
        const QString clave = p_Elemento->strKey();
        if (!p_Col.add(p_Elemento, clave)) throw RunTimeError(common::rterr::DuplicateKey);
    });
    return !trap.failed();
}

bool clsGestorPantallas::CargarFormatos(data::iInterfazAlmacenamiento& bd)
{
    StepTrap trap(QStringLiteral("Cargar Formatos"));
    m_Formatos.clear();
    QList<Fila> filas;
    if (!leerTabla(bd, m_Formatos_Campos, m_Formatos_Tablas, m_Formatos_CamposOrdenacion, filas)) return false;
    for (const Fila& fila : filas) {
        trap.step([&] {
            auto formato = std::make_shared<clsFormato>();
            Coleccion registro;
            for (int i = 1; i <= m_Formatos_Campos.count(); ++i)
                registro.add(fila.value(i - 1), m_Formatos_Campos.item(i).toString());
            formato->booCargar(registro);
            if (!m_Formatos.add(formato, formato->strFormato)) throw RunTimeError(common::rterr::DuplicateKey);
        });
        if (trap.failed()) break;
    }
    return !trap.failed();
}

bool clsGestorPantallas::CargarInterfaces(data::iInterfazAlmacenamiento& bd)
{
    StepTrap trap(QStringLiteral("Cargar Interfaces"));
    m_Interfaces.clear();
    QList<Fila> filas;
    if (!leerTabla(bd, m_Interfaces_Campos, m_Interfaces_Tablas, m_Interfaces_CamposOrdenacion, filas)) return false;
    bool fallo = false;
    for (const Fila& fila : filas) {
        const QString pantalla = fila.value(enlace::PANTALLA - 1);
        // One screen per name whatever its spelling: the rows of "F_X" and
        // "f_x" (which need not arrive together) join one interface.
        std::shared_ptr<clsInterfazPantalla> interfaz;
        if (!pantalla.isEmpty()) {
            if (auto* p = m_Interfaces.find(pantalla)) interfaz = *p;
        } else {
            for (const auto& e : m_Interfaces)
                if (e.value->strPantalla.isEmpty()) interfaz = e.value;
        }
        if (!interfaz) {
            interfaz = std::make_shared<clsInterfazPantalla>();
            interfaz->GestorPantallas = this;
            interfaz->strPantalla = pantalla;
            if (!booAgregarElemento(m_Interfaces, interfaz)) fallo = true;
        }
        const QString formato = fila.value(enlace::FORMATO - 1);
        if (!booExisteFormato(formato))
            platform::msgBox(QStringLiteral("Error en el control '") + fila.value(enlace::CONTROL - 1)
                                 + QLatin1Char('(') + fila.value(enlace::INDICE - 1)
                                 + QStringLiteral(") de la pantalla '") + pantalla + QStringLiteral(": Su formato '")
                                 + formato
                                 + QStringLiteral("' no está definido en la tabla INTERFACES_PAN_FORMATOS."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information,
                             QStringLiteral("Cargar Interfaces"));
        trap.step([&] {
            const QString clave =
                strClaveCampoInterfaz(fila.value(enlace::OBJETO - 1), fila.value(enlace::PROPIEDAD - 1));
            if (!interfaz->Controles.add(fila, clave)) throw RunTimeError(common::rterr::DuplicateKey);
        });
        if (fallo || trap.failed()) break;
    }
    return !fallo && !trap.failed();
}

bool clsGestorPantallas::CargarDefiniciones(data::iInterfazAlmacenamiento& bd)
{
    StepTrap trap(QStringLiteral("Cargar Definiciones"));
    m_Definiciones.clear();
    QList<Fila> filas;
    if (!leerTabla(bd, m_Definiciones_Campos, m_Definiciones_Tablas, m_Definiciones_CamposOrdenacion, filas))
        return false;
    bool fallo = false;
    for (const Fila& fila : filas) {
        const QString pantalla = fila.value(0);
        std::shared_ptr<clsDefinicionPantalla> definicion;
        if (!pantalla.isEmpty()) {
            if (auto* p = m_Definiciones.find(pantalla)) definicion = *p;
        } else {
            for (const auto& e : m_Definiciones)
                if (e.value->strPantalla.isEmpty()) definicion = e.value;
        }
        if (!definicion) {
            definicion = std::make_shared<clsDefinicionPantalla>();
            definicion->strPantalla = pantalla;
            if (!booAgregarElemento(m_Definiciones, definicion)) fallo = true;
        }
        QStringList modificada;
        if (definicion->booObtenerDefinicionModificada(fila, modificada, *m_objGestorVariables))
            definicion->Controles << modificada;
        else
            fallo = true;
        if (fallo || trap.failed()) break;
    }
    return !fallo && !trap.failed();
}

// --- Look-ups -------------------------------------------------------------------

QString clsGestorPantallas::strClaveCampoInterfaz(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return common::trimBlanks(p_strObjeto.toUpper()) + QLatin1Char('_') + common::trimBlanks(p_strPropiedad.toUpper());
}

bool clsGestorPantallas::booExisteFormato(const QString& p_strFormato) const
{
    const QString nombre = common::trimBlanks(p_strFormato);
    return nombre.isEmpty() || m_Formatos.contains(nombre);
}

void clsGestorPantallas::CopiarFormato(const QString& p_strFto, clsFormato& p_Fto) const
{
    const auto* encontrado = m_Formatos.find(p_strFto);
    if (!encontrado) {
        common::msgBoxUntitled(common::runTimeErrorText(common::rterr::SubscriptOutOfRange), platform::MsgButtons::Ok,
                               platform::MsgIcon::Information);
        return;
    }
    const int32_t maximo = p_Fto.lngNumeroMaximoDigitos;
    p_Fto = **encontrado;
    p_Fto.lngNumeroMaximoDigitos = maximo;
}

// --- Screen initialisation and field operations -------------------------------------

void clsGestorPantallas::InicializarInterfaz(QWidget* p_Form, const objects::clsgestorObjetos& p_GestorObjetos,
                                             const QString& p_strInterfaz, const QString& p_strIdioma)
{
    for (QObject* control : common::formcontrols::controls(p_Form))
        if (ModControles::tieneMiembro(control, "strIdioma")) control->setProperty("strIdioma", p_strIdioma);
    StepTrap trap(QStringLiteral("Inicializar Interfaz"));
    std::shared_ptr<clsInterfazPantalla> interfaz;
    trap.step([&] { interfaz = m_Interfaces.item(p_strInterfaz); });
    if (interfaz) interfaz->booPAN_INI(p_Form, p_GestorObjetos, p_strIdioma);
}

bool clsGestorPantallas::booObtenerReferenciaControl(QWidget* p_Form, const QString& p_strInterfaz,
                                                     const QString& p_strObjeto, const QString& p_strPropiedad,
                                                     QObject*& p_Control)
{
    p_Control = nullptr;
    StepTrap trap(QStringLiteral("Obtener Referencia de Control"));
    std::shared_ptr<clsInterfazPantalla> interfaz;
    if (!trap.step([&] { interfaz = m_Interfaces.item(p_strInterfaz); })) return false;
    return interfaz->booObtenerControl(p_Form, p_strObjeto, p_strPropiedad, p_Control);
}

void clsGestorPantallas::Enfocar(const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                                 const QString& p_strInterfaz)
{
    QObject* c = nullptr;
    if (!booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, c)) return;
    sinMensaje([&] {
        if (auto* w = qobject_cast<QWidget*>(c); w && w->isEnabled() && w->isVisible()) w->setFocus();
    });
}

void clsGestorPantallas::Habilitar(const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                                   const QString& p_strInterfaz)
{
    QObject* c = nullptr;
    if (!booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, c)) return;
    sinMensaje([&] { ModControles::escribirMiembro(c, "Enabled", true); });
    sinMensaje([&] { setTabStop(c, true); });
}

void clsGestorPantallas::DesHabilitar(const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                                      const QString& p_strInterfaz, bool p_booEspecial)
{
    QObject* c = nullptr;
    if (!booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, c)) return;
    sinMensaje([&] { ModControles::escribirMiembro(c, "Enabled", false); });
    // Only the host's formatted text box has a colour member; other
    // controls keep theirs.
    sinMensaje([&] {
        if (ModControles::tieneMiembro(c, "lngBackColor"))
            c->setProperty("lngBackColor", p_booEspecial ? kColorEspecial : kColorDeshabilitado);
    });
    sinMensaje([&] { setTabStop(c, false); });
}

void clsGestorPantallas::Vaciar(const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                                const QString& p_strInterfaz)
{
    EnviarValor(p_strObjeto, p_strPropiedad, QString(), p_Form, p_strInterfaz);
}

void clsGestorPantallas::EnviarValor(const QString& p_strObjeto, const QString& p_strPropiedad,
                                     const QVariant& p_strValor, QWidget* p_Form, const QString& p_strInterfaz)
{
    QObject* c = nullptr;
    if (!booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, c)) return;
    sinMensaje([&] {
        const QString tipo = strTipoControl(c);
        const char* miembro = tipo == QLatin1String("LABEL") ? "Caption" : "Text";
        ModControles::escribirMiembro(c, miembro, p_strValor.toString());
    });
}

// --- Start screen ------------------------------------------------------------------------

void clsGestorPantallas::ObtenerPantallaInicio(std::unique_ptr<F_INICIO>& p_Form)
{
    sinMensaje([&] { p_Form = std::make_unique<F_INICIO>(); });
}

// --- Pick lists --------------------------------------------------------------------------

bool clsGestorPantallas::booDesplegarListaDescripciones(
    const Coleccion& p_Lista, const QString& p_strIdioma, QString& p_strCodigo, QString& p_strDescripcion,
    const QString& p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlto, bool p_booOrdenable,
    const QString& p_strCaptionOption1, const QString& p_strCaptionOption2, bool p_booMostrarListaExtendida,
    const Coleccion* p_colDatosAOcultar, const Coleccion* p_colDatosAMostrar)
{
    StepTrap trap(QStringLiteral("Desplegar Lista Descripciones"));
    std::unique_ptr<F_LISTA> ventana;
    trap.step([&] {
        ventana = p_booMostrarListaExtendida ? std::make_unique<F_LISTA_EXTENDIDA>() : std::make_unique<F_LISTA>();
    });
    if (!ventana) {
        p_strCodigo.clear();
        p_strDescripcion.clear();
        return false;
    }
    trap.step([&] {
        ventana->strIdioma = p_strIdioma;
        ventana->strTitulo = p_strTitulo.isEmpty() ? QStringLiteral("Zelvorako Foru Kontzelua") : p_strTitulo;
        ventana->lngAlto = p_lngAlto;
        ventana->lngAncho = p_lngAncho;
        ventana->strDescripcionOption1 = p_strCaptionOption1;
        ventana->strDescripcionOption2 = p_strCaptionOption2;
        ventana->booOrdenable = p_booOrdenable;
        ventana->strCodigo = p_strCodigo;
        ventana->colDatosAOcultar = p_colDatosAOcultar;
        ventana->colDatosAMostrar = p_colDatosAMostrar;
        ventana->Lista = &p_Lista;
    });
    trap.step([&] { ventana->exec(); });
    const bool aceptado = ventana->booAceptar;
    if (aceptado) {
        p_strDescripcion = ventana->strDescripcion;
        p_strCodigo = ventana->strCodigo;
    } else {
        p_strDescripcion.clear();
        p_strCodigo.clear();
    }
    return aceptado;
}

} // namespace screens
