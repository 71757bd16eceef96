/*
 * Shows local HTML pages in a window with a tool bar, back and forward menus and a status bar. The
 * first activation, a button, a menu entry or a clicked link leads to a navigation: m_historial is
 * told of the request while the old page is still displayed, IrA loads the new one, and
 * NavegacionCompletada then hands over its title. Buttons and menu entries get their destination
 * from m_historial and pass through Navegar; links go to IrA directly. Sizes are kept in twips,
 * and those measured in Form_Load are the base for later resizing.
 */
#include "messages/F_INTERNET.h"

#include "common/RunTimeError.h"
#include "platform/UiService.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace messages {

namespace {

// There are 1440 twips to an inch, which makes 15 per pixel at 96 pixels to the inch.
constexpr int kTwipsPorPixel = 15;
// The most rounds the window waits for a page to settle at its top.
constexpr int kMaxRondasScroll = 10000;

// Window design, in twips.
constexpr int kAnchoVentana = 7755;
constexpr int kAltoVentana = 6285;
// The tool bar is tall enough for a caption under its picture; the browser
// starts below it.
constexpr int kAltoBotonera = 840;
constexpr int kTopExplorador = 840;
constexpr int kAnchoExplorador = 7695;
constexpr int kAltoExplorador = 5115;
constexpr int kTopBarra = 5955;
constexpr int kAltoBarra = 330;
constexpr int kLeftProgreso = 7050;
constexpr int kAnchoProgreso = 1440;
constexpr int kAltoProgreso = 255;
// Distance from the top of the status bar down to the progress bar, which lies over it.
constexpr int kDesplazamientoProgreso = 50;
// With progress showing, the panels take 7000 and 1500; without it the first takes the whole 8500.
constexpr int kAnchoPanel1Con = 7000;
constexpr int kAnchoPanel1Sin = 8500;
constexpr int kAnchoPanel2 = 1500;

// Rounds to the nearest pixel for values of zero or more: 7000 twips are 466.67 pixels and give
// 7007 / 15 = 467.
int px(int twips)
{
    return (twips + kTwipsPorPixel / 2) / kTwipsPorPixel;
}

int32_t twips(int pixels)
{
    return int32_t(pixels) * kTwipsPorPixel;
}

// The key is also the object name under which boton() finds the button; the captions are UTF-8
// text.
struct BotonBarra {
    const char* clave;
    const char* cas;
    const char* eus;
};

// The order matters: the constructor pairs these rows with its icons by index, gives menus to the
// first two and places the separators by position.
const BotonBarra kBotones[] = {
    {"ATRAS", "Atrás", "Aurrekoa"},
    {"ADELANTE", "Adelante", "Hurrengoa"},
    {"IMPRIMIR", "Imprimir", "Inprimatu"},
    {"ACTUALIZAR", "Actualizar", "Oraingotu"},
    {"SALIR", "Salir", "Irten"},
};

// An address as the window keeps it ("/folder/page.html#marker", or a URL
// with its scheme) as a URL for the browser.
QUrl urlDeDireccion(const QString& strDireccion)
{
    // Two letters at least, so that a drive letter is never taken for one.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (esquema.match(strDireccion).hasMatch()) return QUrl(strDireccion);
    const qsizetype almohadilla = strDireccion.indexOf(QLatin1Char('#'));
    // The marker is cut off first, because fromLocalFile would take the # as part of the file
    // name. So /a/p.html#m becomes the file /a/p.html with the fragment m.
    QUrl url = QUrl::fromLocalFile(almohadilla < 0 ? strDireccion : strDireccion.left(almohadilla));
    if (almohadilla >= 0) {
        const QString strMarcador = strDireccion.mid(almohadilla + 1);
        url.setFragment(strMarcador.isEmpty() ? QStringLiteral("") : strMarcador);
    }
    return url;
}

// An address without a scheme counts as a page of this window; http, mailto and the like do not.
bool booSeMuestraEnVentana(const QUrl& url)
{
    return url.isLocalFile() || url.scheme().isEmpty() || url.scheme() == QLatin1String("qrc");
}

// The text of the first link to the address in the document, or the source
// of its image: what the user clicked on.
void elementoDelEnlace(const QTextDocument* documento, const QUrl& enlace, QString& strTexto, QString& strSrc)
{
    // A link may be split into several fragments, for instance when one word of it is bold, so the
    // text of neighbouring fragments is joined.
    for (QTextBlock bloque = documento->begin(); bloque.isValid(); bloque = bloque.next()) {
        bool booDentro = false;
        for (auto it = bloque.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            const QTextCharFormat formato = fragmento.charFormat();
            // Compared with the address as written in the page, so the caller must pass the link
            // before it is resolved.
            const bool booEsEnlace = formato.isAnchor() && QUrl(formato.anchorHref()) == enlace;
            if (!booEsEnlace) {
                // The first fragment outside the link ends the search; a later link to the same
                // address would otherwise add its text.
                if (booDentro) return;
                continue;
            }
            booDentro = true;
            if (formato.isImageFormat())
                strSrc = formato.toImageFormat().name();
            else
                strTexto += fragmento.text();
        }
        // A link is not followed into the next block.
        if (booDentro) return;
    }
}

} // namespace

// Builds the controls and places them by hand from the design sizes, with no layout;
// ColocarControles keeps them in place afterwards.
F_INTERNET::F_INTERNET(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("F_INTERNET"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Conexión a Internet +"));
    // The window is still hidden, so Qt holds the resize event back until it is shown, when the
    // controls that ColocarControles uses exist.
    resize(px(kAnchoVentana), px(kAltoVentana));

    m_tlbBotonera = new QToolBar(this);
    m_tlbBotonera->setObjectName(QStringLiteral("tlbBotonera"));
    m_tlbBotonera->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // In the order of kBotones. The print icon comes from the desktop theme, with a file icon
    // where the theme has none.
    const QIcon iconos[] = {
        style()->standardIcon(QStyle::SP_ArrowBack),
        style()->standardIcon(QStyle::SP_ArrowForward),
        QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileIcon)),
        style()->standardIcon(QStyle::SP_BrowserReload),
        style()->standardIcon(QStyle::SP_DialogCloseButton),
    };
    // Positions: 1 Back, 2 Forward, separator, 4 Print, separator,
    // 6 Refresh, separators 7 to 13, 14 Exit.
    for (int i = 0; i < 5; ++i) {
        const QString strClave = QString::fromLatin1(kBotones[i].clave);
        auto* boton = new QToolButton(m_tlbBotonera);
        boton->setObjectName(strClave);
        boton->setIcon(iconos[i]);
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton->setText(QString::fromUtf8(kBotones[i].cas));
        if (i < 2) {
            auto* menu = new QMenu(boton);
            boton->setMenu(menu);
            // The button itself still acts on a click; only its arrow opens the menu.
            boton->setPopupMode(QToolButton::MenuButtonPopup);
            // Handled once the menu is done with the entry, since handling
            // it rebuilds the menu.
            connect(menu, &QMenu::triggered, this, [this, menu, strClave](QAction* accion) {
                // The position, counted from 1, is worked out now and the queued call carries just
                // that number, since the rebuild deletes the menu's actions. An action not found
                // gives 0.
                const int n = int(menu->actions().indexOf(accion)) + 1;
                QMetaObject::invokeMethod(this, [this, strClave, n] { ElegirMenu(strClave, n); },
                                          Qt::QueuedConnection);
            });
        }
        connect(boton, &QToolButton::clicked, this, [this, strClave] { PulsarBoton(strClave); });
        m_tlbBotonera->addWidget(boton);
        if (i == 1 || i == 2) m_tlbBotonera->addSeparator();
        if (i == 3)
            for (int s = 7; s <= 13; ++s) m_tlbBotonera->addSeparator();
    }

    m_Explorador = new QTextBrowser(this);
    m_Explorador->setObjectName(QStringLiteral("Explorador"));
    // Every link goes through the window, so that the history sees it.
    m_Explorador->setOpenLinks(false);
    m_Explorador->setOpenExternalLinks(false);
    connect(m_Explorador, &QTextBrowser::anchorClicked, this, &F_INTERNET::EnlacePulsado);
    connect(m_Explorador, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            [this](const QUrl& url) { m_panel1->setText(url.toString()); });

    m_stbBarra = new QWidget(this);
    m_stbBarra->setObjectName(QStringLiteral("stbBarra"));
    m_panel1 = new QLabel(m_stbBarra);
    m_panel1->setFrameShape(QFrame::Panel);
    m_panel1->setFrameShadow(QFrame::Sunken);
    m_panel2 = new QLabel(m_stbBarra);
    m_panel2->setFrameShape(QFrame::Panel);
    m_panel2->setFrameShadow(QFrame::Sunken);
    // A child of the window, not of the status bar, so its position is in window coordinates and
    // it must be moved along with the bar. Being created later, it is drawn on top.
    m_pgb = new QProgressBar(this);
    m_pgb->setObjectName(QStringLiteral("pgb"));
    m_pgb->setTextVisible(false);

    m_Explorador->setGeometry(0, px(kTopExplorador), px(kAnchoExplorador), px(kAltoExplorador));
    m_stbBarra->setGeometry(0, px(kTopBarra), width(), px(kAltoBarra));
    m_panel1->setGeometry(0, 0, px(kAnchoPanel1Con), px(kAltoBarra));
    m_panel2->setGeometry(px(kAnchoPanel1Con), 0, px(kAnchoPanel2), px(kAltoBarra));
    m_pgb->setGeometry(px(kLeftProgreso), px(kTopBarra + kDesplazamientoProgreso), px(kAnchoProgreso),
                       px(kAltoProgreso));
    m_tlbBotonera->setGeometry(0, 0, width(), px(kAltoBotonera));
}

F_INTERNET::~F_INTERNET() = default;

// Finds nothing for a key outside kBotones and returns null. The callers use the result unchecked,
// so they must pass a key of that table.
QToolButton* F_INTERNET::boton(const QString& strClave) const
{
    for (const BotonBarra& b : kBotones)
        if (strClave == QLatin1String(b.clave)) return m_tlbBotonera->findChild<QToolButton*>(strClave);
    return nullptr;
}

// Runs its body once in the life of the window, however often it is shown. strIdioma must be set
// before the first showing, since the captions are not chosen again.
void F_INTERNET::Form_Load()
{
    if (m_booCargada) return;
    m_booCargada = true;
    common::StepTrap trap(QStringLiteral("Form_Load"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    trap.step([&] {
        // The sizes at this moment are the base for Redimensionar. At the design size the width is
        // 517 pixels, stored as 517 * 15 = 7755.
        m_medidas.lngAnchoInicial = twips(width());
        m_medidas.lngAltoInicial = twips(height());
        m_medidas.lngAnchoExploradorInicial = twips(m_Explorador->width());
        m_medidas.lngAltoExploradorInicial = twips(m_Explorador->height());
        m_medidas.lngTopBarraInicial = twips(m_stbBarra->y());
    });
    trap.step([&] {
        boton(QStringLiteral("ATRAS"))->setEnabled(false);
        boton(QStringLiteral("ADELANTE"))->setEnabled(false);
    });
    trap.step([&] {
        // Only the first letter counts, and only as a capital E; any other value, even an empty
        // one, gives the cas captions.
        const bool booEuskera = strIdioma.left(1) == QLatin1String("E");
        for (const BotonBarra& b : kBotones)
            boton(QString::fromLatin1(b.clave))->setText(QString::fromUtf8(booEuskera ? b.eus : b.cas));
    });
    QGuiApplication::restoreOverrideCursor();
    // From here on PrimeraActivacion may load the start page; before this it returns at once.
    m_booPrimeraActivacion = true;
}

void F_INTERNET::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Load();
    // The first activation may never be reported (no window manager), so
    // the first showing stands for it too; the flag keeps it to one.
    QMetaObject::invokeMethod(this, &F_INTERNET::PrimeraActivacion, Qt::QueuedConnection);
}

void F_INTERNET::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event also comes when the window loses activation, hence the second condition.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) PrimeraActivacion();
}

void F_INTERNET::PrimeraActivacion()
{
    if (!m_booPrimeraActivacion) return;
    // Lowered before navigating, because Navegar processes pending events and the queued call from
    // showEvent could arrive in the middle of it.
    m_booPrimeraActivacion = false;
    Navegar(strURL, QString());
}

void F_INTERNET::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ColocarControles();
}

// The history is dealt with before cerrada is emitted, so a receiver finds that done. Showing the
// same window again does not load strURL a second time.
void F_INTERNET::closeEvent(QCloseEvent* event)
{
    m_historial.InicializarBotonera();
    event->accept();
    emit cerrada();
}

// Keeps the distances to the window's edges by giving the controls the same growth as the window.
// From a base height of 6285 to 7785, dH is -1500: the browser goes from 5115 to 6615 and the
// bar's top from 5955 to 7455.
AjusteAyuda F_INTERNET::Redimensionar(const MedidasAyuda& medidas, int32_t lngAnchoActual, int32_t lngAltoActual)
{
    AjusteAyuda ajuste;
    const int32_t dW = medidas.lngAnchoInicial - lngAnchoActual;
    const int32_t dH = medidas.lngAltoInicial - lngAltoActual;
    // A result of zero or less stays unset and the caller leaves that measure as it is. At a
    // height of 1170, dH is 5115 and the browser would get 0.
    if (medidas.lngAltoExploradorInicial - dH > 0) ajuste.lngAltoExplorador = medidas.lngAltoExploradorInicial - dH;
    if (medidas.lngAnchoExploradorInicial - dW > 0)
        ajuste.lngAnchoExplorador = medidas.lngAnchoExploradorInicial - dW;
    if (medidas.lngTopBarraInicial - dH > 0) ajuste.lngTopBarra = medidas.lngTopBarraInicial - dH;
    return ajuste;
}

void F_INTERNET::ColocarControles()
{
    // Called from a Qt event handler, which exceptions must not leave, so they end here in a
    // message box.
    try {
        m_tlbBotonera->setGeometry(0, 0, width(), px(kAltoBotonera));
        m_stbBarra->resize(width(), m_stbBarra->height());
        // The first resize event comes before Form_Load has taken the base sizes; until then only
        // the two bars follow the width.
        if (!m_booCargada) return;
        const AjusteAyuda ajuste = Redimensionar(m_medidas, twips(width()), twips(height()));
        if (ajuste.lngAltoExplorador)
            m_Explorador->resize(m_Explorador->width(), px(*ajuste.lngAltoExplorador));
        if (ajuste.lngAnchoExplorador)
            m_Explorador->resize(px(*ajuste.lngAnchoExplorador), m_Explorador->height());
        if (ajuste.lngTopBarra) {
            m_stbBarra->move(0, px(*ajuste.lngTopBarra));
            m_pgb->move(m_pgb->x(), px(*ajuste.lngTopBarra + kDesplazamientoProgreso));
        }
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()) + QStringLiteral("\r\nen F_INTERNET.Resize.\r\n"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Error"));
    }
}

// A maximum of zero means nothing is loading: the progress bar and second panel are hidden and the
// first panel takes over their width.
void F_INTERNET::ProgressChange(int progreso, int maximo)
{
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] {
        // The maximum goes first because QProgressBar ignores a value outside its range.
        m_pgb->setMaximum(maximo);
        m_pgb->setValue(progreso);
        m_pgb->update();
    });
    trap.step([&] {
        const bool booVisible = maximo > 0;
        m_pgb->setVisible(booVisible);
        m_panel2->setVisible(booVisible);
        m_panel1->resize(px(booVisible ? kAnchoPanel1Con : kAnchoPanel1Sin), m_panel1->height());
        if (booVisible) m_panel2->resize(px(kAnchoPanel2), m_panel2->height());
    });
}

// The page's title, or its address when it has none, so that a loaded page has a name for the
// history.
QString F_INTERNET::strLocationName() const
{
    const QString strTitulo = m_Explorador->documentTitle();
    return strTitulo.isEmpty() ? m_Explorador->source().toString() : strTitulo;
}

// Describes the page displayed at the moment of the call, so it has to be taken before the next
// one is loaded. The fields for a clicked element are left for EnlacePulsado to fill.
EstadoExplorador F_INTERNET::estadoExplorador() const
{
    EstadoExplorador estado;
    estado.strLocationURL = m_Explorador->source().toString();
    estado.strLocationName = strLocationName();
    estado.strTituloDocumento = m_Explorador->documentTitle();
    return estado;
}

// Tells the history first and loads afterwards, since the state passed along is that of the page
// being left. It ends at the top of the page, even for an address with a marker.
void F_INTERNET::Navegar(const QString& strDireccion, const QString& strMarco)
{
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] {
        // A navigation the window starts itself: no element was clicked.
        m_historial.SolicitudNavegacion(strDireccion, strMarco, estadoExplorador());
        // The page has no frames to aim at: it always fills the window.
        IrA(strDireccion);
    });
    // Loading is synchronous, so there is no busy state to wait for; the
    // wait for the page to settle at its top is bounded.
    trap.step([&] {
        QScrollBar* barra = m_Explorador->verticalScrollBar();
        for (int ronda = 0; ronda < kMaxRondasScroll && barra->value() != 0; ++ronda) {
            // Processing events lets pending layout work run, which may scroll again, so the
            // position is tested anew each round. Other handlers of the window can run here too.
            barra->setValue(0);
            QCoreApplication::processEvents();
        }
    });
    ActualizarTitulo();
}

void F_INTERNET::IrA(const QString& strDireccion)
{
    const QUrl url = urlDeDireccion(strDireccion);
    // Asking for the very address on display reads the page again. The marker is part of the
    // comparison, so another marker of the same page goes to setSource.
    if (m_Explorador->source() == url)
        m_Explorador->reload();
    else
        m_Explorador->setSource(url);
    NavegacionCompletada();
}

// Called by IrA right after loading, with the new document in place, so the name given to the
// history is that of the new page.
void F_INTERNET::NavegacionCompletada()
{
    ActualizarTitulo();
    m_historial.NavegacionCompletada(strLocationName());
    ProgressChange(0, 0);
}

void F_INTERNET::ActualizarTitulo()
{
    const QString strTitulo = common::trimBlanks(m_Explorador->documentTitle());
    setWindowTitle(strTitulo.isEmpty() ? QStringLiteral("Ayuda") : strTitulo);
}

// Does the work of Navegar for a clicked link, but passes on the clicked element and does not
// scroll to the top, so a link to a marker stays there.
void F_INTERNET::EnlacePulsado(const QUrl& enlace)
{
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] {
        // Links are relative to the current page: from /a/p.html, q.html#m leads to /a/q.html#m.
        const QUrl destino = m_Explorador->source().resolved(enlace);
        // What the window cannot show goes to the program the desktop
        // associates with it, and stays out of the history.
        if (!booSeMuestraEnVentana(destino)) {
            platform::ui().shellOpen(destino.toString(QUrl::FullyEncoded));
            return;
        }
        EstadoExplorador estado = estadoExplorador();
        estado.booHayElementoActivo = true;
        // Has to run before IrA replaces the document in which the link is searched.
        elementoDelEnlace(m_Explorador->document(), enlace, estado.strTextoElementoActivo,
                          estado.strSrcElementoActivo);
        m_historial.SolicitudNavegacion(destino.toString(), QString(), estado);
        ReflejarHistorial();
        IrA(destino.toString());
    });
}

// Rebuilds both menus from the history's lists. The entries keep the order of the list, because
// ElegirMenu passes on the position of the chosen one. It works only for the two buttons that own
// a menu.
void F_INTERNET::ReflejarHistorial()
{
    const auto reflejar = [this](const QString& strClave, const QList<EntradaHistorial>& colLista, bool booHabilitado) {
        QToolButton* b = boton(strClave);
        b->setEnabled(booHabilitado);
        QMenu* menu = b->menu();
        menu->clear();
        for (const EntradaHistorial& entrada : colLista) menu->addAction(entrada.strTitulo)->setData(entrada.strTag);
    };
    reflejar(QStringLiteral("ATRAS"), m_historial.colHistorialAtras(), m_historial.booAtrasHabilitado());
    reflejar(QStringLiteral("ADELANTE"), m_historial.colHistorialAdelante(), m_historial.booAdelanteHabilitado());
}

// Back and Forward may yield no destination; the buttons are then brought up to date and the page
// stays.
void F_INTERNET::PulsarBoton(const QString& strClave)
{
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] {
        std::optional<DestinoNavegacion> destino;
        if (strClave == QLatin1String("ATRAS")) {
            destino = m_historial.Atras();
        } else if (strClave == QLatin1String("ADELANTE")) {
            destino = m_historial.Adelante();
        } else if (strClave == QLatin1String("IMPRIMIR")) {
            QPrinter impresora;
            QPrintDialog dialogo(&impresora, this);
            if (dialogo.exec() == QDialog::Accepted) m_Explorador->print(&impresora);
            return;
        } else if (strClave == QLatin1String("ACTUALIZAR")) {
            // The navigation has to fall between Actualizar and FinActualizar, so that the history
            // receives its request before the refresh is declared over.
            destino = m_historial.Actualizar();
            ReflejarHistorial();
            if (destino) Navegar(destino->strURL, destino->strMarco);
            m_Explorador->verticalScrollBar()->setValue(0);
            m_historial.FinActualizar();
            return;
        } else if (strClave == QLatin1String("SALIR")) {
            close();
            return;
        } else {
            return;
        }
        ReflejarHistorial();
        if (destino) Navegar(destino->strURL, destino->strMarco);
    });
}

// Takes the position counted from 1. It arrives through the event queue, after the menu has
// finished with the action, so ReflejarHistorial can clear that menu here.
void F_INTERNET::ElegirMenu(const QString& strClave, int n)
{
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] {
        std::optional<DestinoNavegacion> destino;
        if (strClave == QLatin1String("ATRAS"))
            destino = m_historial.ElegirAtras(n);
        else if (strClave == QLatin1String("ADELANTE"))
            destino = m_historial.ElegirAdelante(n);
        ReflejarHistorial();
        if (destino) Navegar(destino->strURL, destino->strMarco);
    });
}

} // namespace messages
