/*
 * Shows the help-desk dialog and turns clicks on its labels into web pages or mails opened through
 * the platform shell. The constructor lays out labels without text, each registered under a
 * control name and an index. The first show fills them from the two bilingual tables above it, so
 * strIdioma has to be set before then. A single event filter passes left clicks to Click, which
 * picks the action from name and index and takes the target from the text of a LblDat label. The
 * wording of those labels is therefore also the address that gets opened.
 */
#include "shell/F_ATTCON.h"

#include "shell/clsGesMsgSencillo.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/UiService.h"
#include "screens/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>

namespace shell {

namespace {

namespace tw = screens::twips;
namespace fc = common::formcontrols;

// One caption in both languages. The index is that of the control, not the position in the array,
// so rows may stand in any order; the texts are read as UTF-8.
struct Texto {
    int indice;
    const char* cas;
    const char* eus;
};

// The screen's fixed captions.
const Texto kLbl[] = {
    {0,
     "Si desea realizar alguna consulta sobre temas fiscales relacionados con el impuesto, o específicos sobre el "
     "funcionamiento del programa, le rogamos utilice cualquiera de las opciones abajo indicadas.",
     "Zergarekin zerikusia duten gaiei edo programaren funtzionamendu zehatzari buruzko kontsultaren bat egin nahi "
     "baduzu, jarraian adierazten diren bideetarik edozein erabiltzea erregutzen dizugu"},
    {1, "(*) Costo de la llamada compartido", "(*) Deiaren kostua banatua"},
    {2, "Teléfono", "Telefonoa"},
    {3, "Consultas, quejas y sugerencias", "Kontsultak, kexak eta iradokizunak"},
    {4, "Fiscales (Relacionadas con el impuesto)", "Fiskalak (Zergari buruzkoak)"},
    {5, "Horario de invierno", "Neguko ordutegia"},
    {6, "Formulario Web", "Web inprimakia"},
    {7, "Técnicas (Funcionamiento del programa)", "Teknikoak (Programaren funtzionamendua)"},
    {9, "Horario de invierno", "Neguko ordutegia"},
    {10, "e-mail", "e-mail"},
    {11, "Teléfono", "Telefonoa"},
    {12, "Horario de verano", "Udako ordutegia"},
    {13, "Horario de verano", "Udako ordutegia"},
    {14, "Enlaces Web:", "Web estekak:"},
    {15, "Acceso a la Web de Tributos y Economía", "Zergak eta Ekonomia webgunera sarbidea"},
    {16, "Acceso a la Web de Información Tributaria", "Zerga Informazioa webgunera sarbidea"},
    {17, "Información detallada de horarios y teléfonos", "Ordutegiei eta telefonoei buruzko informazio xehatua"},
};

// The help desks' own data. Neutral placeholders: the real hours,
// telephones and addresses are not known to this program and belong here
// alone when they are. Web addresses may carry their scheme.
const Texto kDatosAtencion[] = {
    {0, "Consulte la página de horarios y teléfonos", "Ikus ordutegien eta telefonoen orria"},
    {2, "000 000 000 (*)", "000 000 000 (*)"},
    {3, "www.example.invalid/consultas", "www.example.invalid/kontsultak"},
    {4, "Consulte la página de horarios y teléfonos", "Ikus ordutegien eta telefonoen orria"},
    {6, "000 000 000 (*) (**)", "000 000 000 (*) (**)"},
    {7, "soporte@example.invalid (recomendado)", "soporte@example.invalid (gomendatua)"},
    {8, "Consulte la página de horarios y teléfonos", "Ikus ordutegien eta telefonoen orria"},
    {9, "Consulte la página de horarios y teléfonos", "Ikus ordutegien eta telefonoen orria"},
    {15, "www.example.invalid", "www.example.invalid"},
    {11,
     "(**) Fuera del horario de atención las llamadas se graban y se atienden el siguiente día laborable.",
     "(**) Arreta-ordutegitik kanpo deiak grabatu egiten dira eta hurrengo egun baliodunean erantzuten dira."},
    {16, "www.example.invalid/informacion-tributaria", "www.example.invalid/zerga-informazioa"},
    {17, "www.example.invalid/horarios", "www.example.invalid/ordutegiak"},
};

// The name and index registered here are the label's identity: the caption tables, Lbl(), LblDat()
// and Click all go by them. Position and size are in twips, and the parent owns the label.
QLabel* etiqueta(QWidget* padre, const char* nombre, int indice, int x, int y, int w, int h, bool negrita = false)
{
    auto* l = new QLabel(padre);
    fc::registerControl(l, QString::fromLatin1(nombre), indice);
    l->setGeometry(tw::rect(x, y, w, h));
    l->setWordWrap(true);
    QFont f(QStringLiteral("Liberation Sans"), 8);
    f.setBold(negrita);
    l->setFont(f);
    return l;
}

// Changes the looks only. What a click does is decided in Click by name and index, so a label
// styled here also needs a case there.
QLabel* enlace(QLabel* l)
{
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// The rule runs from 120 to 8280 in a form 8400 wide, which leaves a margin of 120 on both sides.
// It is not registered as a control, so it gets no click handling.
void regla(QWidget* padre, int y)
{
    auto* r = new QFrame(padre);
    r->setFrameShape(QFrame::HLine);
    r->setFrameShadow(QFrame::Sunken);
    r->setGeometry(tw::rect(120, y, 8160, 30));
}

} // namespace

F_ATTCON::F_ATTCON(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_ATTCON"));
    setFixedSize(tw::px(8400), tw::px(7200));

    etiqueta(this, "Lbl", 0, 120, 120, 8160, 660);
    etiqueta(this, "Lbl", 4, 120, 840, 8160, 285, true);
    etiqueta(this, "Lbl", 5, 600, 1140, 2200, 420);
    etiqueta(this, "LblDat", 0, 2900, 1140, 5300, 420);
    etiqueta(this, "Lbl", 12, 600, 1620, 2200, 420);
    etiqueta(this, "LblDat", 8, 2900, 1620, 5300, 420);
    etiqueta(this, "Lbl", 2, 600, 2100, 2200, 285);
    etiqueta(this, "LblDat", 2, 2900, 2100, 5300, 285);
    etiqueta(this, "Lbl", 6, 600, 2460, 2200, 285);
    enlace(etiqueta(this, "Lbl", 3, 2900, 2460, 5300, 285));
    // The visible link shows Lbl 3, while this hidden label in the same place holds the address
    // that AbrirWeb(3) reads. The three web links below are paired in the same way.
    etiqueta(this, "LblDat", 3, 2900, 2460, 5300, 285)->hide();
    regla(this, 2820);
    etiqueta(this, "Lbl", 7, 120, 2940, 8160, 285, true);
    etiqueta(this, "Lbl", 9, 600, 3240, 2200, 420);
    etiqueta(this, "LblDat", 4, 2900, 3240, 5300, 420);
    etiqueta(this, "Lbl", 13, 600, 3720, 2200, 420);
    etiqueta(this, "LblDat", 9, 2900, 3720, 5300, 420);
    etiqueta(this, "Lbl", 11, 600, 4200, 2200, 285);
    etiqueta(this, "LblDat", 6, 2900, 4200, 5300, 285);
    etiqueta(this, "Lbl", 10, 600, 4560, 2200, 285);
    enlace(etiqueta(this, "LblDat", 7, 2900, 4560, 5300, 285));
    regla(this, 4920);
    etiqueta(this, "Lbl", 14, 120, 5040, 8160, 285, true);
    const int xs[] = {240, 3000, 5760};
    // Builds the web links with indices 15 to 17, each with an icon, a caption and a hidden
    // address. The icon is centred over its caption: 1060 + 480 + 1060 = 2600, the caption's
    // width.
    for (int k = 0; k < 3; ++k) {
        const int i = 15 + k;
        auto* icono = etiqueta(this, "img", i, xs[k] + 1060, 5340, 480, 480);
        icono->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(tw::px(480)));
        icono->setCursor(Qt::PointingHandCursor);
        auto* caption = enlace(etiqueta(this, "Lbl", i, xs[k], 5850, 2600, 450));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        etiqueta(this, "LblDat", i, xs[k], 5850, 2600, 450)->hide();
    }
    for (int i = 0; i < 2; ++i) {
        // Indices 0 and 1 put the icons level with the winter hours of the tax desk (1140) and of
        // the technical desk (3240). They end at 540, short of the text column at 600.
        auto* icono = etiqueta(this, "img", i, 240, i == 0 ? 1140 : 3240, 300, 300);
        icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(tw::px(300)));
        icono->setCursor(Qt::PointingHandCursor);
    }
    regla(this, 6360);
    etiqueta(this, "Lbl", 1, 120, 6420, 8160, 240);
    etiqueta(this, "LblDat", 11, 120, 6660, 8160, 450);

    // Has to come after the last label is created, since a label registered later would get no
    // filter and ignore clicks. The icons are labels too, so they are included.
    for (QObject* c : fc::controls(this))
        if (auto* l = qobject_cast<QLabel*>(c)) l->installEventFilter(this);
}

// Defined here, where clsGesMsgSencillo is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
F_ATTCON::~F_ATTCON() = default;

QLabel* F_ATTCON::Lbl(int i) const
{
    return qobject_cast<QLabel*>(fc::find(const_cast<F_ATTCON*>(this), QStringLiteral("Lbl"), i));
}

QLabel* F_ATTCON::LblDat(int i) const
{
    return qobject_cast<QLabel*>(fc::find(const_cast<F_ATTCON*>(this), QStringLiteral("LblDat"), i));
}

void F_ATTCON::showEvent(QShowEvent* e)
{
    if (!m_booCargado) {
        // Set before loading, so the texts are loaded once per dialog, even if loading fails.
        // Changing strIdioma after the first show has no effect on the captions.
        m_booCargado = true;
        CargarMensajesPantalla();
    }
    QDialog::showEvent(e);
}

void F_ATTCON::CargarMensajesPantalla()
{
    common::StepTrap trap(QStringLiteral("CargarMensajesPantalla"));
    trap.step([&] {
        m_objMensajes = std::make_unique<clsGesMsgSencillo>();
        m_objMensajes->strIdioma = strIdioma;
    });
    // If the store could not be created, the steps below would dereference a null pointer.
    if (!m_objMensajes) return;
    const QString pantalla = QStringLiteral("F_ATTCON");
    trap.step([&] {
        m_objMensajes->booAgregarMensajePantalla(pantalla, QString(), 0, QStringLiteral("Atención a consultas"),
                                                 QStringLiteral("Kontsulten argibideak"));
    });
    // Each text is added in a step of its own, under the control name that tells the two tables
    // apart: index 3 exists both as a link caption in LBL and as its address in LBLDAT.
    for (const Texto& t : kLbl)
        trap.step([&] {
            m_objMensajes->booAgregarMensajePantalla(pantalla, QStringLiteral("LBL"), t.indice, QString::fromUtf8(t.cas),
                                                     QString::fromUtf8(t.eus));
        });
    for (const Texto& t : kDatosAtencion)
        trap.step([&] {
            m_objMensajes->booAgregarMensajePantalla(pantalla, QStringLiteral("LBLDAT"), t.indice,
                                                     QString::fromUtf8(t.cas), QString::fromUtf8(t.eus));
        });
    // Comes last because the store must hold all the texts before they are applied to the form.
    trap.step([&] { m_objMensajes->Pantalla_CargarMensajes(this, pantalla); });
}

QString F_ATTCON::strDireccionWeb(const QString& p_strCaption)
{
    const QString t = p_strCaption.trimmed();
    // An address that names its own scheme (https, for one) keeps it.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return esquema.match(t).hasMatch() ? t : QStringLiteral("http://") + t;
}

// Cuts off a remark written after the address. In "a@b (nota)" the at sign is at 1 and the next
// blank at 3, so the first three characters, "a@b", remain. A caption without an at sign is
// returned whole.
QString F_ATTCON::strDireccionCorreo(const QString& p_strCaption)
{
    QString correo = p_strCaption;
    const int arroba = correo.indexOf(QLatin1Char('@'));
    if (arroba >= 0) {
        const int blanco = correo.indexOf(QLatin1Char(' '), arroba);
        if (blanco >= 0) correo = correo.left(blanco);
    }
    return correo.trimmed().isEmpty() ? QString() : correo;
}

// The address comes from LblDat even when the click was on the caption or the icon. The index must
// have a LblDat label, as the result is used without a null check; 3, 15, 16 and 17, the ones
// Click passes, do.
void F_ATTCON::AbrirWeb(int p_intIndice)
{
    platform::ui().shellOpen(strDireccionWeb(LblDat(p_intIndice)->text()));
}

void F_ATTCON::Click(const QString& p_strControl, int p_intIndice)
{
    common::StepTrap trap(QStringLiteral("Etiqueta_Click"));
    trap.step([&] {
        // Upper case lets callers write the control name in any case, such as "LblDat" or
        // "LBLDAT".
        const QString c = p_strControl.toUpper();
        const bool web = p_intIndice == 15 || p_intIndice == 16 || p_intIndice == 17;
        if (c == QLatin1String("LBL") || c == QLatin1String("LBLDAT")) {
            if (web || p_intIndice == 3) return AbrirWeb(p_intIndice);
            // Only the data label is a mail link: Lbl 7 shares the index but is the heading of the
            // technical section.
            if (c == QLatin1String("LBLDAT") && p_intIndice == 7) {
                const QString correo = strDireccionCorreo(LblDat(7)->text());
                if (!correo.isEmpty()) platform::ui().shellOpen(QStringLiteral("mailto:") + correo);
            }
        } else if (c == QLatin1String("IMG")) {
            // For the large icons the index is already that of the address, so it is passed on
            // unchanged.
            if (web) return AbrirWeb(p_intIndice);
            // The icons beside the winter hours lead to the detailed hours.
            if (p_intIndice == 0 || p_intIndice == 1) AbrirWeb(17);
        }
    });
}

bool F_ATTCON::eventFilter(QObject* o, QEvent* e)
{
    // The type is tested first, which makes the cast to QMouseEvent valid. A left release is
    // consumed on every label, even where Click has nothing to do; other events follow the normal
    // path.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Click(fc::name(o), fc::index(o));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace shell
