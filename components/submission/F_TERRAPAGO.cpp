/*
 * Asks whether to open the Terrapago page and opens it in the associated program when the user
 * agrees. The dialog is modeless, but booConectarTerrapago shows it and waits in a local event
 * loop until Descargar emits descargado, so callers get a plain yes or no. Texts and language come
 * from the caller, while the addresses and the choice not to be asked again live in an INI file.
 * Yes, No and Escape pass through cmdNo_Click, which stores that choice; the close box goes
 * straight to Descargar.
 */
#include "submission/F_TERRAPAGO.h"

#include "common/BFG_FINI.h"
#include "common/FormControls.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/UiService.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>

namespace submission {

namespace {

constexpr int px(int twips) { return twips / 15; }

const QString kSeccion = QStringLiteral("Terrapago");

} // namespace

// Accepts just an https address with a host and without user data. Spaces around it are trimmed,
// but a space, control character or double quote inside refuses it. An upper-case scheme passes,
// while plain http, a missing host or a user name before the host does not.
bool booDireccionSegura(const QString& p_strDireccion) {
    const QString d = p_strDireccion.trimmed();
    if (d.isEmpty()) return false;
    for (const QChar c : d)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('"')) return false;
    const QUrl url(d, QUrl::StrictMode);
    // QUrl gives the scheme in lower case, so the comparison needs no case handling; the last test
    // looks at the text itself and also demands the two slashes.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.userInfo().isEmpty() && d.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

F_TERRAPAGO::F_TERRAPAGO(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    setFixedSize(px(6900), px(2685));
    setWindowTitle(QStringLiteral("Terrapago"));
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    namespace fc = common::formcontrols;

    // Default file and Spanish texts, used as long as the caller passes empty strings to
    // booConectarTerrapago.
    m_strFichero = platform::joinPath(platform::stateFolder(), QStringLiteral("TERRAPAGO.INI"));
    m_strPregunta =
        QStringLiteral("¿Desea Acceder a la página de Terrapago para realizar la transmisión de la declaración?");
    m_strCheck = QStringLiteral("No volver a preguntar.");
    m_strAviso = QStringLiteral("Para transmitir por Internet, debe estar dado de alta en el sistema Terrapago");

    m_imagen = new QLabel(this);
    m_imagen->setGeometry(px(240), px(540), px(720), px(720));
    m_imagen->setScaledContents(true);
    m_imagen->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    fc::registerControl(m_imagen, QStringLiteral("Image1"));

    m_lblPregunta = new QLabel(this);
    m_lblPregunta->setGeometry(px(810), px(510), px(5625), px(495));
    m_lblPregunta->setAlignment(Qt::AlignCenter);
    m_lblPregunta->setWordWrap(true);
    QFont negrita(QStringLiteral("Liberation Sans"));
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    m_lblPregunta->setFont(negrita);
    fc::registerControl(m_lblPregunta, QStringLiteral("lblPregunta"));

    m_lblAviso = new QLabel(this);
    // 90 twips wider each side than designed, same centre: the Basque notice
    // is a few pixels wider than the designed label.
    m_lblAviso->setGeometry(px(720), px(1260), px(5805), px(225));
    m_lblAviso->setAlignment(Qt::AlignCenter);
    fc::registerControl(m_lblAviso, QStringLiteral("lblAviso"));

    m_cmdSi = new QPushButton(this);
    m_cmdSi->setGeometry(px(2220), px(1650), px(1125), px(465));
    // Enter answers Yes. The No button has autoDefault switched off, so it does not take over that
    // role when it gets the focus.
    m_cmdSi->setDefault(true);
    fc::registerControl(m_cmdSi, QStringLiteral("cmdSi"));
    connect(m_cmdSi, &QPushButton::clicked, this, [this] { cmdSi_Click(); });

    m_cmdNo = new QPushButton(this);
    m_cmdNo->setGeometry(px(3870), px(1650), px(1125), px(465));
    m_cmdNo->setAutoDefault(false);
    fc::registerControl(m_cmdNo, QStringLiteral("cmdNo"));
    connect(m_cmdNo, &QPushButton::clicked, this, [this] { cmdNo_Click(); });

    m_chk = new QCheckBox(this);
    // Wide enough for the style's check mark, up to its text label.
    m_chk->setGeometry(px(180), px(2250), px(450) - px(180), px(225));
    fc::registerControl(m_chk, QStringLiteral("chkNoPreguntar"));

    m_lblCheck = new QLabel(this);
    m_lblCheck->setGeometry(px(450), px(2280), px(3045), px(195));
    // The text of the check box is a separate label, so clicks on it have to be caught by the
    // event filter to work the box.
    m_lblCheck->installEventFilter(this);
    fc::registerControl(m_lblCheck, QStringLiteral("lblCheck"));
}

F_TERRAPAGO::~F_TERRAPAGO() = default;

// Returns true only if the user said Yes and the page was opened. No, the close box, a refused
// address, a failed opening and a question switched off all give false.
bool F_TERRAPAGO::booConectarTerrapago(const QString& p_strIdioma, const QString& p_strMensajePregunta,
                                       const QString& p_strMensajeCheck, const QString& p_strMensajeAviso,
                                       const QString& p_strFicheroConfiguracion) {
    if (!p_strFicheroConfiguracion.isEmpty()) m_strFichero = p_strFicheroConfiguracion;
    // Trimmed and upper-cased, so " e " counts as "E"; any other value, including an empty one,
    // becomes "C".
    m_strIdioma = p_strIdioma.trimmed().toUpper() == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("C");
    if (!p_strMensajePregunta.isEmpty()) m_strPregunta = p_strMensajePregunta;
    if (!p_strMensajeCheck.isEmpty()) m_strCheck = p_strMensajeCheck;
    if (!p_strMensajeAviso.isEmpty()) m_strAviso = p_strMensajeAviso;

    // This setting decides only whether the check box is offered; "Mostrar" below decides whether
    // the question appears at all. Both are compared in upper case, so "s" works like "S".
    m_booMostrarCheck = BFG_FINI::StrLeerINI(m_strFichero, kSeccion, QStringLiteral("MostrarCheck"), QStringLiteral("S"))
                            .toUpper() == QLatin1String("S");
    const bool mostrar = BFG_FINI::StrLeerINI(m_strFichero, kSeccion, QStringLiteral("Mostrar"), QStringLiteral("S"))
                             .toUpper() == QLatin1String("S");
    m_strWWWCas = BFG_FINI::StrLeerINI(m_strFichero, kSeccion, QStringLiteral("WWWCas"), kDireccionTerrapagoCas);
    m_strWWWEus = BFG_FINI::StrLeerINI(m_strFichero, kSeccion, QStringLiteral("WWWEus"), kDireccionTerrapagoEus);

    // Reset before the early return and before the window shows, so an answer from an earlier call
    // cannot leak into this one.
    booSiPulsado = false;
    if (!mostrar) return false;
    QEventLoop espera;
    connect(this, &F_TERRAPAGO::descargado, &espera, &QEventLoop::quit);
    show();
    // If the window was already unloaded during show, the quit signal has passed and the loop
    // would wait for ever.
    if (booActivo) espera.exec();
    return booSiPulsado;
}

// Refreshes the texts on each show and centres the window on its screen. On a screen 1920 pixels
// wide starting at 0, the 460 pixel window goes to x (1920 - 460) / 2 = 730.
void F_TERRAPAGO::showEvent(QShowEvent* event) {
    Cargar();
    if (const QScreen* s = screen()) {
        const QRect r = s->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

void F_TERRAPAGO::Cargar() {
    m_lblPregunta->setText(m_strPregunta);
    m_lblCheck->setText(m_strCheck);
    const bool cas = m_strIdioma == QLatin1String("C");
    m_cmdSi->setText(cas ? QStringLiteral("&Sí") : QStringLiteral("&Bai"));
    m_cmdNo->setText(cas ? QStringLiteral("&No") : QStringLiteral("&Ez"));
    // Box and label are shown or hidden together. Hidden, neither can be clicked, so the box stays
    // unticked and cmdNo_Click writes "S".
    m_chk->setVisible(m_booMostrarCheck);
    m_lblCheck->setVisible(m_booMostrarCheck);
    m_lblAviso->setText(m_strAviso);
}

// Opens the page for the language and then ends through cmdNo_Click, so the check box choice is
// stored for Yes as well, even if the page could not be opened.
void F_TERRAPAGO::cmdSi_Click() {
    // The window stays on top of others, so it is hidden before the page or a message appears.
    hide();
    const QString direccion = m_strIdioma == QLatin1String("E") ? m_strWWWEus : m_strWWWCas;
    bool abierta = false;
    // The address may come from the INI file, which can be edited, so it is checked each time
    // before it is opened.
    if (booDireccionSegura(direccion)) {
        abierta = platform::ui().shellOpen(direccion.trimmed());
        if (!abierta)
            platform::msgBox(QStringLiteral("No se ha podido abrir la dirección '%1'.").arg(direccion.trimmed()),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information,
                             QStringLiteral("Abrir con programa asociado"));
    } else {
        platform::msgBox(QStringLiteral("La dirección '%1' no es una dirección segura (https) y no se abre.")
                             .arg(direccion.trimmed()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Abrir con programa asociado"));
    }
    platform::sleepMs(100);
    // Must be set before cmdNo_Click, which ends the wait; booConectarTerrapago returns this value
    // right afterwards.
    booSiPulsado = abierta;
    cmdNo_Click();
}

// A ticked box writes "N", and the next booConectarTerrapago with the same file then returns false
// without showing the window.
void F_TERRAPAGO::cmdNo_Click() {
    BFG_FINI::voidEscribirIni(m_strFichero, kSeccion, QStringLiteral("Mostrar"),
                              m_chk->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    Descargar();
}

// The common end of all ways out. The flag lets the first call through and stops later ones, so
// descargado is not emitted twice.
void F_TERRAPAGO::Descargar() {
    if (!booActivo) return;
    booActivo = false;
    hide();
    emit descargado();
}

// QDialog's own handler is not called, because it would run reject, and that would store the
// choice as if No had been pressed.
void F_TERRAPAGO::closeEvent(QCloseEvent* event) {
    // The close box leaves without an answer: nothing is written.
    event->accept();
    Descargar();
}

// After unloading this does nothing, so the INI file is not written again.
void F_TERRAPAGO::reject() {
    // Escape answers No.
    if (booActivo) cmdNo_Click();
}

bool F_TERRAPAGO::eventFilter(QObject* watched, QEvent* event) {
    // Release of any mouse button on the label toggles the box. The event still goes on to the
    // base class.
    if (watched == m_lblCheck && event->type() == QEvent::MouseButtonRelease) m_chk->toggle();
    return QDialog::eventFilter(watched, event);
}

// Runs the dialog with a window that lives just for this call. Any exception becomes false, so the
// caller cannot tell an error from the answer No.
bool booMostrarConexionTerraPago(const QString& p_strIdioma, const QString& p_strMensajePregunta,
                                 const QString& p_strMensajeCheck, const QString& p_strMensajeAviso,
                                 const QString& p_strFicConfiguracion) {
    try {
        F_TERRAPAGO ventana;
        return ventana.booConectarTerrapago(p_strIdioma, p_strMensajePregunta, p_strMensajeCheck, p_strMensajeAviso,
                                            p_strFicConfiguracion);
    } catch (...) {
        return false;
    }
}

} // namespace submission
