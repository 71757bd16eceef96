#include "screens/ModControles.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QWidget>
#include <map>
#include <memory>

namespace screens::ModControles {

using common::RunTimeError;
using common::StepTrap;

namespace {

[[noreturn]] void noSoportado()
{
    throw RunTimeError(common::rterr::NotSupported);
}

template <typename T>
T* como(QObject* control)
{
    T* c = qobject_cast<T*>(control);
    if (!c) noSoportado();
    return c;
}

void info(const QString& texto, const QString& titulo)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

// One control kind: where its caption and value live and what setting up
// a bound field gives it. The default is a kind without caption or value.
class Adaptador {
public:
    virtual ~Adaptador() = default;
    // Kinds whose caption is not applied at all (entry controls).
    virtual bool sinDescripcion() const { return false; }
    virtual bool tieneDescripcion() const { return false; }
    virtual bool tieneValor() const { return false; }
    virtual void asignarDescripcion(QObject* c, const QString& texto) const
    {
        escribirMiembro(c, "Caption", texto);
    }
    virtual QString recuperar(QObject*) const { return QString(); }
    virtual void asignar(QObject*, const QString&) const {}
    // The steps of InicializarControl; every kind but the text boxes only
    // takes the tooltip.
    virtual void inicializar(QObject* c, int16_t, const FormatoControl& f, StepTrap& trap) const
    {
        trap.step([&] { escribirMiembro(c, "ToolTipText", f.strToolTip); });
    }
};

class AdaptadorTexto : public Adaptador {
public:
    bool sinDescripcion() const override { return true; }
    bool tieneValor() const override { return true; }
    QString recuperar(QObject* c) const override { return common::trimBlanks(leerMiembro(c, "Text").toString()); }
    void asignar(QObject* c, const QString& v) const override { escribirMiembro(c, "Text", v); }
    void inicializar(QObject* c, int16_t alineacion, const FormatoControl& f, StepTrap& trap) const override
    {
        QLineEdit* e = nullptr;
        trap.step([&] {
            e = como<QLineEdit>(c);
            // A length of 0 is no limit.
            e->setMaxLength(f.lngLongitud > 0 ? f.lngLongitud : 32767);
        });
        trap.step([&] { escribirMiembro(c, "ToolTipText", f.strToolTip); });
        trap.step([&] {
            const Qt::Alignment a = alineacion == 1 ? Qt::AlignRight : alineacion == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            como<QLineEdit>(c)->setAlignment(a | Qt::AlignVCenter);
        });
    }
};

class AdaptadorTextoPersonalizado : public AdaptadorTexto {
public:
    void inicializar(QObject* c, int16_t alineacion, const FormatoControl& f, StepTrap& trap) const override
    {
        trap.step([&] { escribirMiembro(c, "lngMaxLength", f.lngLongitud); });
        trap.step([&] { escribirMiembro(c, "strFormato", f.strFormatoGenerico); });
        trap.step([&] { escribirMiembro(c, "booSigno", f.booSigno); });
        trap.step([&] { escribirMiembro(c, "booMayusculas", f.booMayusculas); });
        trap.step([&] { escribirMiembro(c, "lngDecimales", f.lngDecimales); });
        trap.step([&] { escribirMiembro(c, "lngNumeroMaximoDigitos", f.lngNumeroMaximoDigitos); });
        trap.step([&] { escribirMiembro(c, "strToolTipText", f.strToolTip); });
        trap.step([&] { escribirMiembro(c, "intAlineacion", QVariant::fromValue<int>(alineacion)); });
        trap.step([&] { escribirMiembro(c, "booCualquierCaracter", f.booCualquierCaracter); });
        trap.step([&] { escribirMiembro(c, "booAlfabeticos", f.booAlfabeticos); });
        trap.step([&] { escribirMiembro(c, "booDigitos", f.booDigitos); });
        trap.step([&] { escribirMiembro(c, "booEspacios", f.booEspacios); });
        trap.step([&] { escribirMiembro(c, "strOtrosCaracteres", f.strOtrosCaracteres); });
        trap.step([&] { escribirMiembro(c, "strProhibidos", f.strProhibidos); });
    }
};

class AdaptadorSiNo : public AdaptadorTexto {
public:
    void inicializar(QObject* c, int16_t, const FormatoControl& f, StepTrap& trap) const override
    {
        trap.step([&] { escribirMiembro(c, "strToolTipText", f.strToolTip); });
    }
};

// A drop-down list whose entries carry numeric item data (32-bit).
class AdaptadorCombo : public Adaptador {
public:
    bool sinDescripcion() const override { return true; }
    bool tieneValor() const override { return true; }
    QString recuperar(QObject* c) const override
    {
        QComboBox* combo = como<QComboBox>(c);
        const int i = combo->currentIndex();
        return i > -1 ? QString::number(combo->itemData(i).toInt()) : QString();
    }
    void asignar(QObject* c, const QString& v) const override
    {
        QComboBox* combo = como<QComboBox>(c);
        const QString t = common::trimBlanks(v);
        if (t.isEmpty() || !common::IsNumeric(t)) return;
        const int32_t codigo = common::CLng(QVariant(t));
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemData(i).toInt() == codigo) {
                combo->setCurrentIndex(i);
                return;
            }
        }
    }
};

class AdaptadorEtiqueta : public Adaptador {
public:
    bool tieneDescripcion() const override { return true; }
    bool tieneValor() const override { return true; }
    QString recuperar(QObject* c) const override { return common::trimBlanks(leerMiembro(c, "Caption").toString()); }
    void asignar(QObject* c, const QString& v) const override { escribirMiembro(c, "Caption", v); }
};

class AdaptadorCasilla : public Adaptador {
public:
    bool tieneDescripcion() const override { return true; }
    bool tieneValor() const override { return true; }
    QString recuperar(QObject* c) const override
    {
        // A grey box (partly checked) reads "N".
        return como<QCheckBox>(c)->checkState() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N");
    }
    void asignar(QObject* c, const QString& v) const override
    {
        const bool si = common::trimBlanks(v).toUpper() == QLatin1String("S");
        como<QCheckBox>(c)->setCheckState(si ? Qt::Checked : Qt::Unchecked);
    }
};

class AdaptadorOpcion : public Adaptador {
public:
    bool tieneDescripcion() const override { return true; }
    bool tieneValor() const override { return true; }
    QString recuperar(QObject* c) const override
    {
        return como<QAbstractButton>(c)->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    }
    void asignar(QObject* c, const QString& v) const override
    {
        QAbstractButton* b = como<QAbstractButton>(c);
        const bool valor = common::trimBlanks(v).toUpper() != QLatin1String("N");
        // An exclusive button cannot be cleared by itself; clearing one
        // option must not need another one to be chosen.
        const bool exclusivo = b->autoExclusive();
        if (!valor) b->setAutoExclusive(false);
        b->setChecked(valor);
        b->setAutoExclusive(exclusivo);
    }
};

// Form, button, frame and menu entry: a caption, no value.
class AdaptadorTitulo : public Adaptador {
public:
    bool tieneDescripcion() const override { return true; }
    void asignarDescripcion(QObject* c, const QString& texto) const override
    {
        if (auto* m = qobject_cast<QMenu*>(c); m && !tieneMiembro(c, "Caption")) return m->setTitle(texto);
        escribirMiembro(c, "Caption", texto);
    }
};

const Adaptador& otro()
{
    static const Adaptador a;
    return a;
}

// The adapter of a kind written exactly so; null for an unknown kind.
const Adaptador* adaptador(const QString& tipo)
{
    static const std::map<QString, std::shared_ptr<Adaptador>> tabla = [] {
        auto titulo = std::make_shared<AdaptadorTitulo>();
        return std::map<QString, std::shared_ptr<Adaptador>>{
            {QStringLiteral("TEXTBOX"), std::make_shared<AdaptadorTexto>()},
            {QStringLiteral("CUSTOM_TEXTBOX"), std::make_shared<AdaptadorTextoPersonalizado>()},
            {QStringLiteral("CUSTOM_SINO"), std::make_shared<AdaptadorSiNo>()},
            {QStringLiteral("COMBO"), std::make_shared<AdaptadorCombo>()},
            {QStringLiteral("LABEL"), std::make_shared<AdaptadorEtiqueta>()},
            {QStringLiteral("CHECK"), std::make_shared<AdaptadorCasilla>()},
            {QStringLiteral("OPTION"), std::make_shared<AdaptadorOpcion>()},
            {QStringLiteral("FORM"), titulo},
            {QStringLiteral("BOTON"), titulo},
            {QStringLiteral("FRAME"), titulo},
            {QStringLiteral("MENU"), titulo},
        };
    }();
    auto it = tabla.find(tipo);
    return it == tabla.end() ? nullptr : it->second.get();
}

QString normalizado(const QString& tipo)
{
    return common::trimBlanks(tipo).toUpper();
}

} // namespace

bool tieneMiembro(const QObject* p_Control, const char* p_strMiembro)
{
    return p_Control && p_Control->metaObject()->indexOfProperty(p_strMiembro) >= 0;
}

QVariant leerMiembro(QObject* p_Control, const char* p_strMiembro)
{
    if (tieneMiembro(p_Control, p_strMiembro)) return p_Control->property(p_strMiembro);
    return common::formcontrols::get(p_Control, p_strMiembro);
}

void escribirMiembro(QObject* p_Control, const char* p_strMiembro, const QVariant& p_Valor)
{
    if (tieneMiembro(p_Control, p_strMiembro)) {
        if (!p_Control->setProperty(p_strMiembro, p_Valor))
            throw RunTimeError(common::rterr::InvalidPropertyValue);
        return;
    }
    common::formcontrols::set(p_Control, p_strMiembro, p_Valor);
}

int16_t intAlineacion(const QString& p_strAlineacion)
{
    const QString a = common::trimBlanks(p_strAlineacion).toUpper();
    if (a == QLatin1String("DER")) return 1;
    if (a == QLatin1String("CEN")) return 2;
    return 0;
}

bool booBuscarControl(QWidget* p_Form, const QString& p_strNombre, int32_t p_lngIndice, const QString& p_strTipo,
                      QObject*& p_Control)
{
    StepTrap trap(QStringLiteral("Asignar control"));
    p_Control = nullptr;
    trap.step([&] {
        if (p_strTipo == QLatin1String("FORM")) {
            if (!p_Form) throw RunTimeError(91);
            p_Control = p_Form;
        } else {
            p_Control = common::formcontrols::find(p_Form, p_strNombre, p_lngIndice < 0 ? -1 : p_lngIndice);
        }
    });
    if (trap.failed()) p_Control = nullptr;
    return !trap.failed();
}

void AsignarDescripcion(QObject* p_Control, const QString& p_strTipo, const QString& p_strDescripcion)
{
    StepTrap trap(QStringLiteral("Control: Asignar Descripción"));
    const Adaptador* a = adaptador(normalizado(p_strTipo));
    if (a && a->sinDescripcion()) return;
    if (!a || !a->tieneDescripcion()) {
        QString nombre;
        trap.step([&] { nombre = leerMiembro(p_Control, "Name").toString(); });
        info(QStringLiteral("No se encuentra el tipo de control '") + p_strTipo + QStringLiteral("' del control '")
                 + nombre + QLatin1Char('\''),
             QStringLiteral("Asignar Descripcion"));
        return;
    }
    trap.step([&] { a->asignarDescripcion(p_Control, p_strDescripcion); });
}

void RecuperarValorControl(QObject* p_Control, const QString& p_strTipo, QString& p_strValor)
{
    StepTrap trap(QStringLiteral("Control: Recuperar valor"));
    p_strValor.clear();
    const Adaptador* a = adaptador(normalizado(p_strTipo));
    if (!a || !a->tieneValor()) {
        info(QStringLiteral("Tipo de control no tratable: '") + p_strTipo + QLatin1Char('\''),
             QStringLiteral("Recuperar Valor"));
        return;
    }
    trap.step([&] { p_strValor = a->recuperar(p_Control); });
}

void AsignarValorControl(QObject* p_Control, const QString& p_strTipo, const QString& p_strValor)
{
    StepTrap trap(QStringLiteral("Control: Asignar Valor"));
    const Adaptador* a = adaptador(normalizado(p_strTipo));
    if (!a || !a->tieneValor()) {
        info(QStringLiteral("Tipo de control no tratable: '") + p_strTipo + QLatin1Char('\''),
             QStringLiteral("Asignar Valor"));
        return;
    }
    trap.step([&] { a->asignar(p_Control, p_strValor); });
}

void InicializarControl(QObject* p_Control, const QString& p_strTipo, const QString& p_strAlineacion,
                        const FormatoControl& p_Formato)
{
    StepTrap trap(QStringLiteral("Inicializar Control"));
    // The kind is compared as written: a kind in lower case is set up as
    // an unknown one (tooltip only).
    const Adaptador* a = adaptador(p_strTipo);
    (a ? *a : otro()).inicializar(p_Control, intAlineacion(p_strAlineacion), p_Formato, trap);
}

} // namespace screens::ModControles
