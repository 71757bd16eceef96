#include "shell/Mdi.h"

#include "shell/Contexto.h"
#include "shell/EnlacesMenu.h"
#include "shell/ConsultasRegistros.h"
#include "shell/MostrarDatosPresentador.h"
#include "shell/F_ATTCON.h"
#include "shell/F_ESCUDO.h"
#include "shell/Mensajes.h"
#include "shell/TRV180_MAIN.h"
#include "shell/clsGestorRed.h"

#include "declarants/F_DECLARANTE_LISTA.h"
#include "records/clsPresentador.h"
#include "returns115/F_DECLARACION_LISTA.h"

#include "common/BFG_FIC.h"
#include "common/B_Utilidades_Comun.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "import/clsGestorMarImpTRV.h"
#include "lists/ctrlLista.h"
#include "messages/clsGestorAyuda.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/UiService.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

namespace shell {

namespace MAIN = TRV180_MAIN;
using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;
namespace fc = common::formcontrols;

namespace {

const char* const kTituloConsejo = "Zelvorako Foru Kontzelua";
constexpr int16_t kEjercicio = 2015;

QString strPrograma(const QString& nombre)
{
    return BFG_FIC::strComponerRuta(platform::programFolder(), nombre);
}

// Steps whose failures are skipped without a message.
template <typename F>
void callado(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

void TecladoEnHijaActivaMasTarde(QMdiArea* p_Area, const QPointer<QWidget>& p_Preferido = {});
void TecladoEnHijaActual(QMdiArea* p_Area);

} // namespace

Mdi::Mdi(Contexto& p_ctx, QWidget* parent) : QMainWindow(parent), m_ctx(p_ctx)
{
    setObjectName(QStringLiteral("Mdi"));
    callado([&] { m_objPresentador = std::make_unique<records::clsPresentador>(m_ctx); });
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("qt_mdiarea"));
    m_area->setBackground(QApplication::palette().color(QPalette::Dark));
    setCentralWidget(m_area);
    // A child window that comes back to the front (the one over it closed,
    // its command's run ended) is in reach as when it opened.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* marco) {
        EncajarMarco(marco);
        MostrarMenusDeHija();
    });
    setWindowTitle(MAIN::strNombreAplicacion());
    setWindowIcon(QApplication::windowIcon());
    setWindowState(Qt::WindowMaximized);
    resize(1024, 700);
    CrearMenus();
    m_accionesBarra = menuBar()->actions();
    // A child's one empty menu keeps the bar as high as its own menus: the
    // child windows do not move up and down as they take turns.
    menuBar()->setMinimumHeight(menuBar()->sizeHint().height());
    callado([&] { EnlazarVentanaPrincipal(this); });
    qApp->installEventFilter(this);
}

Mdi::~Mdi()
{
    // The children closing as the window goes must not reach its menus.
    if (m_area) disconnect(m_area, nullptr, this, nullptr);
    callado([&] { EnlazarVentanaPrincipal(nullptr); });
}

void Mdi::setStrIdioma(const QString& p_strIdioma)
{
    m_strIdioma = p_strIdioma.trimmed().toUpper() == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("C");
}

// --- Menu tree ------------------------------------------------------------------------

void Mdi::CrearMenus()
{
    QMenuBar* barra = menuBar();
    auto submenu = [&](QWidget* padre, const char* nombre, const char* caption) {
        auto* m = new QMenu(QString::fromUtf8(caption), padre);
        fc::registerControl(m, QString::fromLatin1(nombre));
        if (auto* b = qobject_cast<QMenuBar*>(padre))
            b->addMenu(m);
        else
            qobject_cast<QMenu*>(padre)->addMenu(m);
        return m;
    };
    auto entrada = [&](QWidget* padre, const char* nombre, int indice, const char* caption,
                       std::function<void()> orden) {
        auto* a = new QAction(QString::fromUtf8(caption), padre);
        fc::registerControl(a, QString::fromLatin1(nombre), indice);
        padre->addAction(a);
        if (orden) connect(a, &QAction::triggered, this, [orden = std::move(orden)] { orden(); });
        return a;
    };
    auto separador = [&](QMenu* padre, const char* nombre, int indice) {
        QAction* a = padre->addSeparator();
        fc::registerControl(a, QString::fromLatin1(nombre), indice);
    };

    QMenu* dec = submenu(barra, "MnuDeclarante", "Declarante");
    entrada(dec, "MnuDec", 1, "&Abrir", [this] { MnuDec_Click(1); });
    separador(dec, "MnuDec", 2);
    entrada(dec, "MnuDec", 3, "&Salir", [this] { MnuDec_Click(3); });
    entrada(barra, "mnuConsultas", -1, "Consultas", [this] { mnuConsultas_Click(); });
    QMenu* util = submenu(barra, "mnuUtil", "Utilidades");
    entrada(util, "MnuHacerCopia", -1, "Hacer Copias de Seguridad", [this] { MnuHacerCopia_Click(); });
    entrada(util, "MnuRecuperarCopia", -1, "Recuperar Copia de Seguridad", [this] { MnuRecuperarCopia_Click(); });
    entrada(util, "MnuImportarDatos", -1, "Importar datos", [this] { MnuImportarDatos_Click(); });
    QMenu* idioma = submenu(util, "mnuIdioma", "Idioma");
    QAction* cas = entrada(idioma, "mnuIdCas", -1, "Castellano", [this] { mnuIdCas_Click(); });
    QAction* eus = entrada(idioma, "mnuIdEus", -1, "Euskera", [this] { mnuIdEus_Click(); });
    cas->setCheckable(true);
    eus->setCheckable(true);
    cas->setChecked(true);
    separador(util, "mnuLinea", -1);
    entrada(util, "MnuVisor", -1, "Examinar el contenido del fichero de Internet ó disquete para presentar",
            [this] { MnuVisor_Click(); });
    entrada(barra, "mnuImpresion180", -1, "&Impresión/Internet", [this] { mnuImpresion180_Click(); });
    entrada(barra, "mnuImpresion115", -1, "Impresión/&Terrapago", [this] { mnuImpresion115_Click(); });
    entrada(barra, "MnuPresentador", -1, "Presentador", [this] { MnuPresentador_Click(); });
    QMenu* otras = submenu(barra, "mnuOtrasOpciones", "Otras Opciones");
    entrada(otras, "mnuEscrito", -1, "Escrito de Rectificación", [this] { mnuEscrito_Click(); });
    entrada(otras, "mnuContestacion", -1, "Contestación a Requerimiento", [this] { mnuContestacion_Click(); });
    entrada(otras, "mnuRecurso", -1, "Recurso de Reposición", [this] { mnuRecurso_Click(); });
    QMenu* ayuda = submenu(barra, "mnuAyuda", "Ayuda");
    entrada(ayuda, "mnuAyInd", -1, "Instrucciones", [this] { mnuAyInd_Click(); });
    entrada(ayuda, "mnuAyCons", -1, "Atención a consultas", [this] { mnuAyCons_Click(); });
    separador(ayuda, "mnuSep", -1);
    entrada(ayuda, "mnuBuscarAct", -1, "&Buscar Actualizaciones", [this] { mnuBuscarAct_Click(); });
    entrada(ayuda, "mnuParams", -1, "&Configuración", [this] { mnuParams_Click(); });
    ActualizarComandos();
}

void Mdi::MostrarMenusDeHija()
{
    // The child that is current also while a box over the main window has
    // the activation; a frame closing (hidden, or its screen gone) has no
    // menus.
    QMdiSubWindow* marco = m_area ? m_area->currentSubWindow() : nullptr;
    QWidget* pantalla = marco && marco->isVisible() ? marco->widget() : nullptr;
    QMenuBar* hija = pantalla ? pantalla->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (hija == m_barraHija && m_booBarraSustituida == (hija != nullptr)) return;
    QMenuBar* barra = menuBar();
    // Entries are taken out of the bar, not deleted: they keep their names,
    // captions and enabled state for when the bar shows them again.
    for (QAction* a : barra->actions()) barra->removeAction(a);
    m_barraHija = hija;
    m_booBarraSustituida = hija != nullptr;
    barra->addActions(hija ? hija->actions() : m_accionesBarra);
}

QAction* Mdi::accion(const QString& p_strNombre, int p_intIndice) const
{
    QAction* a = nullptr;
    callado([&] { a = qobject_cast<QAction*>(fc::find(const_cast<Mdi*>(this), p_strNombre, p_intIndice)); });
    return a;
}

QMenu* Mdi::menu(const QString& p_strNombre) const
{
    QMenu* m = nullptr;
    callado([&] { m = qobject_cast<QMenu*>(fc::find(const_cast<Mdi*>(this), p_strNombre, -1)); });
    return m;
}

void Mdi::ActualizarComandos()
{
    const EnlacesMenu& e = enlacesMenu();
    auto habilitar = [&](const char* nombre, int indice, bool si) {
        if (QAction* a = accion(QString::fromLatin1(nombre), indice)) a->setEnabled(si);
    };
    habilitar("MnuDec", 1, e.nuevoDeclarante && e.listaDeclarantes);
    habilitar("mnuConsultas", -1, bool(e.consultas));
    habilitar("MnuHacerCopia", -1, bool(e.hacerCopia));
    habilitar("MnuRecuperarCopia", -1, bool(e.recuperarCopia));
    habilitar("MnuImportarDatos", -1, bool(e.importarDatos));
    habilitar("MnuVisor", -1, bool(e.visor));
    habilitar("mnuImpresion180", -1, bool(e.presentacion));
    habilitar("mnuImpresion115", -1, bool(e.presentacion));
    habilitar("MnuPresentador", -1, bool(e.presentador));
    habilitar("mnuEscrito", -1, bool(e.escrito));
    habilitar("mnuContestacion", -1, bool(e.escrito));
    habilitar("mnuRecurso", -1, bool(e.escrito));
    habilitar("mnuBuscarAct", -1, bool(e.buscarActualizaciones));
    habilitar("mnuParams", -1, bool(e.parametros));
}

// --- Loading, activation, language ------------------------------------------------------

void Mdi::showEvent(QShowEvent* e)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QMainWindow::showEvent(e);
}

void Mdi::AplicarCaptions()
{
    StepTrap trap(QStringLiteral("MDI:Load"));
    trap.step([&] {
        if (!m_ctx.objGestorPantallas) throw RunTimeError(91);
        m_ctx.objGestorPantallas->Definiciones().item(QStringLiteral("MDI"))->booInicializarPantalla(this, m_strIdioma,
                                                                                                    false);
    });
    trap.step([&] { B_Utilidades_Comun::PonerVersion(this); });
}

void Mdi::Form_Load()
{
    AplicarCaptions();
    StepTrap trap(QStringLiteral("MDI:Load"));
    platform::installQtTranslation(m_strIdioma);
    trap.step([&] {
        accion(QStringLiteral("mnuIdCas"))->setChecked(m_strIdioma == QLatin1String("C"));
        accion(QStringLiteral("mnuIdEus"))->setChecked(m_strIdioma != QLatin1String("C"));
    });
    m_booActivado = false;
}

bool Mdi::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_booActivado) {
        m_booActivado = true;
        // After the activation has been delivered: the notice must not run
        // inside the window system's activation.
        QTimer::singleShot(0, this, [this] { PrimeraActivacion(); });
    }
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) TecladoEnHijaActual(m_area);
    return r;
}

bool Mdi::eventFilter(QObject* p_Objeto, QEvent* p_Evento)
{
    // Without a window manager nobody gives the keys back when a box or
    // dialog closes (platform::installKeysFollowWindows): here the main
    // window, when it is where they go, also puts them in its active child.
    // Queued: never from inside the closing or an activation.
    if (p_Evento->type() == QEvent::Hide && p_Objeto != this) {
        auto* w = qobject_cast<QWidget*>(p_Objeto);
        if (w && platform::windowTakesKeys(w)) {
            QPointer<QWidget> ventana(w);
            QPointer<QWidget> dueno = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            QTimer::singleShot(0, this, [this, ventana, dueno] {
                if (QApplication::activePopupWidget()) return;
                QWidget* destino = platform::windowForKeysAfterClose(ventana, dueno == this ? nullptr : dueno.data(), this);
                // Another window the user works in keeps the keys; Qt may
                // still take for active the one they fell from.
                if (!destino || (platform::keysInUsableWindow() && QApplication::activeWindow() != destino)) return;
                destino->activateWindow();
                if (destino == this) TecladoEnHijaActivaMasTarde(m_area);
            });
        }
    }
    return QMainWindow::eventFilter(p_Objeto, p_Evento);
}

void Mdi::PrimeraActivacion()
{
    F_ESCUDO* aviso = nullptr;
    callado([&] {
        aviso = new F_ESCUDO(this);
        aviso->setAttribute(Qt::WA_DeleteOnClose);
        aviso->strMsgCas1 = QStringLiteral("Este programa ha sido elaborado con la finalidad")
                            + QStringLiteral(" de facilitarle la confección de su declaración del ")
                            + QStringLiteral("I.R.P.F. - Retenciones modelos 180 y 115");
        aviso->strMsgEus1 = QStringLiteral(
            "Programa hau, P.F.E.Z. - Atxikipenak, 180 eta 115 ereduen aitorpena errazteko asmoz egina izan da.");
        aviso->strTituloCas = QStringLiteral("I.R.P.F - Retenciones Modelos 180-115");
        aviso->strTituloEus = QStringLiteral("P.F.E.Z - Atxikipenak. Ereduak: 180-115");
        // Modal to the user, without a nested event loop: the update offer
        // follows when the notice closes.
        connect(aviso, &QDialog::finished, this, [this] { QTimer::singleShot(0, this, [this] { ContinuarActivacion(); }); });
        aviso->open();
    });
    if (!aviso) ContinuarActivacion();
}

void Mdi::ContinuarActivacion()
{
    callado([&] {
        if (!booNuevaActualizacion) return;
        QApplication::processEvents();
        if (platform::msgBox(strMensajeActualizacion, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                             windowTitle())
            == platform::MsgResult::Yes)
            mnuBuscarAct_Click();
    });
}

void Mdi::CambiarIdioma(const QString& p_strIdioma)
{
    callado([&] {
        accion(QStringLiteral("mnuIdCas"))->setChecked(p_strIdioma == QLatin1String("C"));
        accion(QStringLiteral("mnuIdEus"))->setChecked(p_strIdioma == QLatin1String("E"));
    });
    callado([&] {
        if (m_strIdioma == p_strIdioma) return;
        m_strIdioma = p_strIdioma;
        platform::installQtTranslation(m_strIdioma);
        if (!m_ctx.objGestorPantallas) return;
        // A maximised child window shows its title inside the main window's
        // and puts back the one it found when it goes: it goes back to
        // normal while the captions change, so the version is added to the
        // new caption alone and that caption is the one kept.
        QMdiSubWindow* maximizada = nullptr;
        for (QMdiSubWindow* marco : m_area->subWindowList())
            if (marco->isMaximized()) maximizada = marco;
        if (maximizada) maximizada->showNormal();
        callado([&] {
            m_ctx.objGestorPantallas->Definiciones().item(QStringLiteral("MDI"))->booInicializarPantalla(
                this, m_strIdioma, false);
            B_Utilidades_Comun::PonerVersion(this);
        });
        if (maximizada) maximizada->showMaximized();
    });
    callado([&] {
        B_Utilidades_Comun::str_EscribirINI(TRV180_MAIN::strCarpetaINI(), QStringLiteral("TRV180_2015.INI"),
                                            QStringLiteral("Opciones"), QStringLiteral("Idioma"), m_strIdioma);
    });
}

void Mdi::mnuIdCas_Click()
{
    CambiarIdioma(QStringLiteral("C"));
}

void Mdi::mnuIdEus_Click()
{
    CambiarIdioma(QStringLiteral("E"));
}

// --- Closing ------------------------------------------------------------------------------

void Mdi::closeEvent(QCloseEvent* e)
{
    // Open child screens or a side window being waited for keep the window.
    // A child screen may hold what the user typed, so it is not closed for
    // him; he is told why the program stays.
    if (!m_area->subWindowList().isEmpty()) {
        e->ignore();
        Informar(m_strIdioma == QLatin1String("E")
                     ? QStringLiteral("Programatik irten aurretik, itxi irekita dauden leihoak.")
                     : QStringLiteral("Cierre las ventanas abiertas antes de salir del programa."),
                 windowTitle());
        return;
    }
    if (m_booOcupado) {
        e->ignore();
        return;
    }
    MAIN::LiberarGestores(m_ctx);
    e->accept();
}

// --- Record lists ---------------------------------------------------------------------------

FormaHija FormaDeHija(const QWidget* p_Form)
{
    return {p_Form->size(), (p_Form->windowState() & Qt::WindowMaximized) != 0};
}

void MostrarMarcoHija(QMdiSubWindow* p_Marco, QWidget*, const FormaHija& p_Forma)
{
    p_Marco->show();
    // The screen chose its first box as it was shown; the frame's changes
    // of state below hide and show it again, which passed the focus on to
    // the next box (a new declarant started in its name, not its NIF).
    QPointer<QWidget> foco = QApplication::focusWidget();
    if (foco && !p_Marco->isAncestorOf(foco)) foco = nullptr;
    const auto devolverFoco = qScopeGuard([&foco] {
        if (foco && QApplication::focusWidget() != foco && foco->isVisible() && foco->isEnabled())
            foco->setFocus(Qt::OtherFocusReason);
    });
    // A screen laid out by hand has no size hint, so its frame came up as
    // small as a title bar, also when it went back from maximised (the main
    // window maximises a new child while another is): the frame's normal
    // size is made room for the screen's own size.
    const bool booMaximizada = (p_Marco->windowState() & Qt::WindowMaximized) != 0;
    if (booMaximizada) p_Marco->showNormal();
    const QSize tamano = p_Forma.tamano.grownBy(p_Marco->contentsMargins());
    p_Marco->resize(tamano);
    // Its buttons must be reachable without moving the frame: one that does
    // not fit the visible area opens maximised, any other wholly inside it.
    // A maximised one gets its normal place inside too: the area puts it
    // back there when another child is maximised over it.
    EncajarMarco(p_Marco);
    if (booMaximizada || p_Forma.booMaximizada) p_Marco->showMaximized();
}

void EncajarMarco(QMdiSubWindow* p_Marco)
{
    const QMdiArea* area = p_Marco ? p_Marco->mdiArea() : nullptr;
    if (!area || p_Marco->isMaximized() || p_Marco->isMinimized()) return;
    const QSize visible = area->viewport()->size();
    const QSize tamano = p_Marco->size();
    if (tamano.width() > visible.width() || tamano.height() > visible.height()) {
        p_Marco->move(0, 0);
        p_Marco->showMaximized();
        return;
    }
    p_Marco->move(std::clamp(p_Marco->x(), 0, visible.width() - tamano.width()),
                  std::clamp(p_Marco->y(), 0, visible.height() - tamano.height()));
}

namespace {

// Where a child window's screen takes the keys: the control it had them
// in, or its first field or button, or the screen itself.
QWidget* ControlDeTeclas(QWidget* p_Pantalla)
{
    QWidget* destino = p_Pantalla->focusWidget();
    if (destino && !(p_Pantalla->isAncestorOf(destino) && destino->isVisible() && destino->isEnabled()))
        destino = nullptr;
    for (QWidget* w = p_Pantalla->nextInFocusChain(); !destino && w && w != p_Pantalla; w = w->nextInFocusChain())
        if (p_Pantalla->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            destino = w;
    return destino ? destino : p_Pantalla;
}

void ActivarHijaVisible(QMdiArea* p_Area)
{
    QMdiSubWindow* activa = p_Area->activeSubWindow();
    if (activa && activa->isVisible() && activa->widget()) return;
    const QList<QMdiSubWindow*> marcos = p_Area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = marcos.crbegin(); it != marcos.crend(); ++it)
        if ((*it)->isVisible() && (*it)->widget()) {
            p_Area->setActiveSubWindow(*it);
            return;
        }
}

// Once the events of an opening or closing child have been handled (never
// from inside an activation or a focus change, which it would set off
// again): the main window is the active window and the keyboard is in the
// active child. A child that took over from one that closed (the recipient
// list from the declarant list) was the active child while the keys went
// nowhere, so its access keys did nothing until the user clicked it.
void TecladoEnHijaActivaMasTarde(QMdiArea* p_Area, const QPointer<QWidget>& p_Preferido)
{
    QTimer::singleShot(0, p_Area, [area = QPointer<QMdiArea>(p_Area), p_Preferido] {
        if (!area || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
        ActivarHijaVisible(area);
        QMdiSubWindow* activa = area->activeSubWindow();
        QWidget* pantalla = activa ? activa->widget() : nullptr;
        if (!pantalla || !activa->isVisible() || !area->window()->isVisible()) return;
        if (QApplication::activeWindow() != area->window()) area->window()->activateWindow();
        // The control the user left for a screen that has now gone, when
        // its child window is the one that takes over again.
        if (p_Preferido && pantalla->isAncestorOf(p_Preferido) && p_Preferido->isVisible() && p_Preferido->isEnabled()) {
            if (QApplication::focusWidget() != p_Preferido) p_Preferido->setFocus(Qt::OtherFocusReason);
            return;
        }
        const QWidget* foco = QApplication::focusWidget();
        if (foco && activa->isAncestorOf(foco)) return;
        ControlDeTeclas(pantalla)->setFocus(Qt::OtherFocusReason);
    });
}

// The main window, activated again, gives the keys back to its control for
// them: when that is not in the child window on top (a control disabled or
// hidden meanwhile behind a dialog forgot it), the toolkit gave them to the
// first control of the first child window instead, which came up over the
// one the dialog had been opened from (the recipient list over the
// recipient screen, which stayed open behind it, hidden when maximised, and
// no key reached it). The child window current before keeps them. Run
// inside the activation, before the toolkit gives the keys back.
void TecladoEnHijaActual(QMdiArea* p_Area)
{
    QMdiSubWindow* marco = p_Area ? p_Area->currentSubWindow() : nullptr;
    QWidget* pantalla = marco ? marco->widget() : nullptr;
    if (!pantalla || !marco->isVisible() || !marco->isEnabled()) return;
    const QWidget* foco = p_Area->window()->focusWidget();
    if (foco && marco->isAncestorOf(foco) && foco->isVisible() && foco->isEnabled()) return;
    ControlDeTeclas(pantalla)->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

void SinBotonCerrar(QWidget* p_Form)
{
    p_Form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QMenuBar* MenuPropio(QWidget* p_Form, const QString& p_strNombre)
{
    auto* barra = new QMenuBar(p_Form);
    QMenu* menu = barra->addMenu(QString());
    fc::registerControl(menu, p_strNombre);
    // Shown only in the main window's bar.
    barra->setVisible(false);
    return barra;
}

QMdiSubWindow* MostrarEnMarco(QMdiArea* p_Area, QWidget* p_Form, bool p_booBorrarAlCerrar)
{
    const FormaHija forma = FormaDeHija(p_Form);
    // The frame replaces the screen's own title bar: a screen without a
    // close box gets a frame without one, nor the window menu whose Close
    // (and its Ctrl+F4) would close it past its buttons.
    const Qt::WindowFlags propias = p_Form->windowFlags();
    const bool booSinCierre =
        (propias & Qt::CustomizeWindowHint) && !(propias & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    QMdiSubWindow* marco = p_Area->addSubWindow(p_Form, booSinCierre ? Qt::SubWindow | Qt::CustomizeWindowHint
                                                                             | Qt::WindowTitleHint
                                                                       : Qt::WindowFlags());
    marco->setAttribute(Qt::WA_DeleteOnClose, p_booBorrarAlCerrar);
    // The program has no icon of its own: a frame without one would show
    // the toolkit's logo on its window menu, so it shows a blank one. A
    // screen that has its own icon keeps it.
    if (!p_Form->testAttribute(Qt::WA_SetWindowIcon) && QApplication::windowIcon().isNull()) {
        QPixmap vacio(16, 16);
        vacio.fill(Qt::transparent);
        marco->setWindowIcon(QIcon(vacio));
    }
    // A screen that goes away by itself (its exit button, or its opener
    // deleting it) takes its frame along: an empty frame would stay and keep
    // the main window open. When the frame itself is being destroyed (its
    // screen goes with its children) it is a frame no more and is not
    // touched: the pointer is kept as a plain object and cast only while the
    // frame is whole.
    // The control the user was in when this screen opened over his: a
    // maximised frame that another maximised one covers is hidden and shown
    // again, which passed its focus on to the next control (back from a new
    // declarant the list's focus was on "Modificar", not "Nuevo", and Enter
    // ran another command). It gets the keys back when this screen goes.
    QPointer<QWidget> previo = QApplication::focusWidget();
    if (previo && !p_Area->isAncestorOf(previo)) previo = nullptr;
    QObject::connect(p_Form, &QObject::destroyed, p_Area, [p_Area, objeto = QPointer<QObject>(marco), previo](QObject* p_Pantalla) {
        auto* marco = qobject_cast<QMdiSubWindow*>(objeto.data());
        if (!marco || !marco->children().contains(p_Pantalla)) return;
        // Hidden at once, and the child on top that is still shown made the
        // active one: an empty frame left until its deletion stayed the
        // active child, and the next screen opened behind the list.
        marco->hide();
        marco->deleteLater();
        ActivarHijaVisible(p_Area);
        TecladoEnHijaActivaMasTarde(p_Area, previo);
    });
    // A screen that showed itself was hidden by the move into the window.
    p_Form->show();
    MostrarMarcoHija(marco, p_Form, forma);
    TecladoEnHijaActivaMasTarde(p_Area);
    return marco;
}

void Mdi::MostrarHija(QWidget* p_Form)
{
    if (!p_Form) return;
    p_Form->setAttribute(Qt::WA_DeleteOnClose);
    MostrarEnMarco(m_area, p_Form, true);
}

void Mdi::ListaDeclarantes(const ColeccionPtr& p_colDeclarante, bool& p_booSeleccionar)
{
    StepTrap trap(QStringLiteral("Lista declarantes"));
    trap.step([&] {
        if (m_ctx.objGestorRed) m_ctx.objGestorRed->Desbloquear(QStringLiteral("DECLARANTE"), QString());
    });
    trap.step([&] {
        // One declarant list: the list opened again (from the menu, or by a
        // recipient list going back to it) takes the place of one left
        // open, which would otherwise stay beside it. A list busy with a
        // screen of its own is left alone.
        if (!m_area) return;
        for (QMdiSubWindow* marco : m_area->subWindowList())
            if (auto* l = qobject_cast<declarants::F_DECLARANTE_LISTA*>(marco->widget()); l && !l->booOcupada())
                l->close();
    });
    QWidget* lista = nullptr;
    trap.step([&] {
        const auto& crear = enlacesMenu().listaDeclarantes;
        if (!crear) throw RunTimeError(common::rterr::NotSupported);
        lista = crear(m_ctx, p_colDeclarante, p_booSeleccionar, m_strIdioma);
    });
    trap.step([&] { MostrarHija(lista); });
}

void Mdi::ListaPerceptores(const ColeccionPtr& p_colDeclarante, const ColeccionPtr& p_colPerceptor)
{
    StepTrap trap(QStringLiteral("Lista Perceptores"));
    QWidget* lista = nullptr;
    trap.step([&] {
        const auto& crear = enlacesMenu().listaPerceptores;
        if (!crear) throw RunTimeError(common::rterr::NotSupported);
        lista = crear(m_ctx, p_colDeclarante, p_colPerceptor, m_strIdioma);
    });
    trap.step([&] { MostrarHija(lista); });
}

void Mdi::ListaDeclaraciones(const ColeccionPtr& p_colDeclarante, const ColeccionPtr& p_colDeclaracion)
{
    StepTrap trap(QStringLiteral("Lista Declaraciones"));
    QWidget* lista = nullptr;
    trap.step([&] {
        const auto& crear = enlacesMenu().listaDeclaraciones;
        if (!crear) throw RunTimeError(common::rterr::NotSupported);
        lista = crear(m_ctx, p_colDeclarante, p_colDeclaracion, m_strIdioma);
    });
    trap.step([&] { MostrarHija(lista); });
}

// --- Command helpers ----------------------------------------------------------------------

QString Mdi::strMensaje(int32_t p_lngNumero) const
{
    return MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), p_lngNumero, m_strIdioma);
}

void Mdi::Informar(const QString& p_strTexto, const QString& p_strTitulo) const
{
    platform::msgBox(p_strTexto, platform::MsgButtons::Ok, platform::MsgIcon::Information, p_strTitulo);
}

void Mdi::NoDisponible() const
{
    Informar(m_strIdioma == QLatin1String("E")
                 ? QStringLiteral("Aukera hau ez dago erabilgarri programaren bertsio honetan.")
                 : QStringLiteral("Esta opción no está disponible en esta versión del programa."),
             windowTitle());
}

bool Mdi::booAccesoExclusivo()
{
    bool ok = false;
    callado([&] { ok = m_ctx.objGestorRed && m_ctx.objGestorRed->booConectarAccesoExclusivo(); });
    if (!ok) Informar(strMensaje(6), windowTitle());
    return ok;
}

void Mdi::AccesoCompartido()
{
    if (m_ctx.objGestorRed) m_ctx.objGestorRed->booConectarAccesoCompartido();
}

void Mdi::ReabrirBDEscritura()
{
    if (!m_ctx.objBDEscritura) m_ctx.objBDEscritura = std::make_unique<data::clsInterfazAlmacDAO36>();
    m_ctx.objBDEscritura->booConectar(BFG_FIC::strComponerRuta(m_ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB")),
                                      false, false, kEjercicio);
}

void Mdi::RecargarListas()
{
    // A restore put another file in the user database's place and an
    // import added to it: the lists open meanwhile show what it holds now,
    // from their first page, instead of rows that may be gone.
    if (!m_area) return;
    for (QMdiSubWindow* marco : m_area->subWindowList()) {
        QWidget* w = marco->widget();
        if (!w) continue;
        for (lists::ctrlLista* l : w->findChildren<lists::ctrlLista*>())
            if (l->datos().BDWrite) callado([&] { l->CargarDatos(true, true); });
        if (auto* d = qobject_cast<returns115::F_DECLARACION_LISTA*>(w)) callado([&] { d->Recargar(); });
    }
}

QPointer<QWidget> Mdi::Deshabilitar()
{
    // Disabling the window takes the focus from the box or button the user
    // was in, and the window keeps no trace of it.
    QPointer<QWidget> foco = QApplication::focusWidget();
    if (foco && foco->window() != this) foco = nullptr;
    setEnabled(false);
    return foco;
}

void Mdi::Habilitar(const QPointer<QWidget>& p_Foco)
{
    setEnabled(true);
    activateWindow();
    // The keys go back where they were, or into the active child: the
    // window itself takes none, and what the user typed after the side
    // window closed went nowhere until he clicked a screen.
    if (p_Foco && p_Foco->isVisible() && p_Foco->isEnabled())
        p_Foco->setFocus(Qt::ActiveWindowFocusReason);
    else
        setFocus();
    TecladoEnHijaActivaMasTarde(m_area);
}

void Mdi::Esperar(bool p_booOcupado, bool p_booMaximizar, const std::function<void()>& p_Paso)
{
    if (p_booOcupado) m_booOcupado = true;
    const QPointer<QWidget> foco = Deshabilitar();
    try {
        p_Paso();
    } catch (...) {
        Habilitar(foco);
        if (p_booOcupado) m_booOcupado = false;
        throw;
    }
    Habilitar(foco);
    if (p_booMaximizar) showMaximized();
    if (p_booOcupado) m_booOcupado = false;
}

// --- Commands -------------------------------------------------------------------------------

void Mdi::MnuDec_Click(int p_intIndex)
{
    if (p_intIndex == 3) {
        close();
        return;
    }
    if (p_intIndex != 1) return;
    const EnlacesMenu& e = enlacesMenu();
    if (!e.nuevoDeclarante || !e.listaDeclarantes) return NoDisponible();
    callado([&] {
        if (MAIN::booExistePresentador(m_ctx)) {
            auto registro = std::make_shared<Coleccion>();
            e.nuevoDeclarante(m_ctx, *registro);
            bool seleccionar = false;
            ListaDeclarantes(registro, seleccionar);
        } else {
            Informar(strMensaje(25), QString::fromUtf8(kTituloConsejo));
            MAIN::MostrarDatosPresentador(m_ctx, this, m_strIdioma);
        }
    });
}

void Mdi::mnuConsultas_Click()
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.consultas) return NoDisponible();
    StepTrap trap(QStringLiteral("Consultas"));
    int32_t declarantes = 0;
    trap.step([&] { declarantes = MAIN::lngExisteRetenedor(m_ctx); });
    if (declarantes <= 0) {
        platform::msgBox(strMensaje(47), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, windowTitle());
        return;
    }
    trap.step([&] {
        Esperar(true, true, [&] {
            e.consultas(m_ctx, m_strIdioma, strPrograma(QStringLiteral("TRV180R15.MDB")),
                        BFG_FIC::strComponerRuta(m_ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB")));
        });
    });
}

bool Mdi::MnuHacerCopia_Click()
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.hacerCopia) {
        NoDisponible();
        return false;
    }
    if (!booAccesoExclusivo()) return false;
    StepTrap trap(QStringLiteral("Hacer Copia"));
    bool hecha = false;
    trap.step([&] {
        if (m_ctx.objBDEscritura) m_ctx.objBDEscritura->CerrarBD();
    });
    trap.step([&] {
        PeticionCopia p;
        p.strIdioma = m_strIdioma;
        p.strClave = QStringLiteral("COP_") + QStringLiteral("180") + QStringLiteral("_") + QString::number(kEjercicio);
        p.strModelo = QStringLiteral("180");
        p.intEjercicio = kEjercicio;
        p.strCarpetaTrabajo = m_ctx.strCarpetaTrabajo;
        p.strCarpetaSeleccionArchivos = m_ctx.strCarpetaTrabajo;
        p.colFicheros << QStringLiteral("TRV180W15.MDB");
        QString ruta;
        bool cancelado = false;
        const bool ok = e.hacerCopia(m_ctx, p, ruta, cancelado);
        if (ok && !cancelado) {
            hecha = true;
            Informar(strMensaje(15) + QLatin1Char(' ') + ruta, windowTitle());
        } else if (!ok) {
            Informar(strMensaje(17) + QLatin1Char(' ') + ruta, windowTitle());
        }
    });
    // The closing steps run whatever happened above.
    trap.step([&] { ReabrirBDEscritura(); });
    trap.step([&] { AccesoCompartido(); });
    return hecha;
}

void Mdi::MnuRecuperarCopia_Click()
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.recuperarCopia) return NoDisponible();
    if (!booAccesoExclusivo()) return;
    bool booError = false;
    auto paso = [&](const std::function<void()>& f) {
        StepTrap trap(QStringLiteral("Recuperar Copia"));
        if (!trap.step(f)) booError = true;
    };
    paso([&] {
        if (m_ctx.objBDEscritura) m_ctx.objBDEscritura->CerrarBD();
    });
    if (!booError) {
        PeticionRestaurar p;
        paso([&] {
            p.strIdioma = m_strIdioma;
            p.strClave = QStringLiteral("COP_") + QStringLiteral("180") + QStringLiteral("_") + QString::number(kEjercicio);
            p.strCarpetaTrabajo = m_ctx.strCarpetaTrabajo;
            p.strCarpetaSeleccionArchivos = m_ctx.strCarpetaTrabajo;
            p.strBDLectura = strPrograma(QStringLiteral("TRV180R15.MDB"));
            // The report keeps its list's layout where the program may write.
            p.strFIni = BFG_FIC::strComponerRuta(platform::stateFolder(), QStringLiteral("TRV180_2015.INI"));
            p.colConsultas << QStringLiteral("RESUMEN_DECLARANTES") << QStringLiteral("RESUMEN_PRESENTADOR");
            p.objConversorBD = m_ctx.objConversionBD.get();
            p.colFicheros << QStringLiteral("TRV180W15.MDB");
            p.strBDPlantilla = strPrograma(QStringLiteral("TRV180W15VB.MDB"));
        });
        const QPointer<QWidget> foco = Deshabilitar();
        paso([&] {
            bool cancelado = false;
            if (!e.recuperarCopia(m_ctx, p, cancelado)) {
                booError = true;
                Informar(strMensaje(18), windowTitle());
            } else if (!cancelado && !booError) {
                Informar(strMensaje(16), windowTitle());
            }
        });
        Habilitar(foco);
    }
    paso([&] { ReabrirBDEscritura(); });
    paso([&] { AccesoCompartido(); });
    // A restored database may come from before the marks table.
    paso([&] {
        if (m_ctx.objBDEscritura && m_ctx.objBDEscritura->Dtb())
            importacion::clsGestorMarImpTRV().booComprobarBD(*m_ctx.objBDEscritura->Dtb());
    });
    RecargarListas();
}

void Mdi::MnuImportarDatos_Click()
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.importarDatos) return NoDisponible();
    bool presentador = false;
    callado([&] { presentador = MAIN::booExistePresentador(m_ctx); });
    if (!presentador) {
        Informar(strMensaje(25), QString::fromUtf8(kTituloConsejo));
        MAIN::MostrarDatosPresentador(m_ctx, this, m_strIdioma);
        return;
    }
    if (!booAccesoExclusivo()) return;
    StepTrap trap(QStringLiteral("Importar Datos"));
    trap.step([&] { Esperar(true, true, [&] { e.importarDatos(m_ctx, m_strIdioma); }); });
    trap.step([&] { AccesoCompartido(); });
    RecargarListas();
}

void Mdi::MnuVisor_Click()
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.visor) return NoDisponible();
    callado([&] { Esperar(true, true, [&] { e.visor(m_ctx, m_strIdioma); }); });
}

void Mdi::Presentacion(bool p_booModelo115)
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.presentacion) return NoDisponible();
    if (!booAccesoExclusivo()) return;
    StepTrap trap(p_booModelo115 ? QStringLiteral("Menu Impresión/Terrapago 115")
                                 : QStringLiteral("Menu Impresión/Internet 180"));
    trap.step([&] {
        PeticionPresentacion p;
        p.strIdioma = m_strIdioma;
        p.strModelo = p_booModelo115 ? QStringLiteral("115") : QStringLiteral("180");
        p.strBD = BFG_FIC::strComponerRuta(m_ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB"));
        // The form-115 window is not titled as the form-180 one.
        p.strCaption = strMensaje(p_booModelo115 ? 143 : 31);
        p.strConsulta = p_booModelo115 ? QStringLiteral("LST05") : QStringLiteral("LST04");
        p.strFicConfiguracion =
            p_booModelo115 ? BFG_FIC::strComponerRuta(platform::stateFolder(), QStringLiteral("TRV115_2016.INI"))
                           : m_ctx.strFicheroINI;
        p.strBDLectura = p_booModelo115 ? strPrograma(QStringLiteral("MI115/TRV115R16.MDB"))
                                        : strPrograma(QStringLiteral("TRV180R15.MDB"));
        p.booModelo115 = p_booModelo115;
        // The window stays while the presentation runs: closing it would
        // release the managers under the selection screen and the print
        // module the run waits for.
        Esperar(true, false, [&] { e.presentacion(m_ctx, p); });
    });
    trap.step([&] { AccesoCompartido(); });
}

void Mdi::mnuImpresion180_Click()
{
    Presentacion(false);
}

void Mdi::mnuImpresion115_Click()
{
    Presentacion(true);
}

void Mdi::MnuPresentador_Click()
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.presentador) return NoDisponible();
    StepTrap trap(QStringLiteral("mnuPresentador_click"));
    auto registro = std::make_shared<Coleccion>();
    trap.step([&] {
        if (!m_objPresentador) throw RunTimeError(91);
        m_objPresentador->booBAS_MEM(*registro);
    });
    QString nif;
    trap.step([&] {
        m_ctx.objGestorObjetos->RecuperarValor(QStringLiteral("PRESENTADOR"), QStringLiteral("NIF"), nif, *registro);
    });
    if (!nif.trimmed().isEmpty()) {
        bool bloqueado = false;
        trap.step([&] {
            bloqueado = m_ctx.objGestorRed
                        && m_ctx.objGestorRed->booBloquear(QStringLiteral("PRESENTADOR"), nif.trimmed());
        });
        if (!bloqueado) {
            Informar(strMensaje(21), QString::fromUtf8(kTituloConsejo));
            return;
        }
    }
    trap.step([&] {
        e.presentador(m_ctx, this, registro, m_strIdioma);
        QApplication::processEvents();
    });
    trap.step([&] {
        if (m_ctx.objGestorRed) m_ctx.objGestorRed->Desbloquear(QStringLiteral("PRESENTADOR"), QString());
    });
}

void Mdi::Escrito(const QString& p_strDocumento, const QString& p_strTitulo)
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.escrito) return NoDisponible();
    StepTrap trap(p_strTitulo);
    trap.step([&] { e.escrito(m_ctx, p_strDocumento, m_strIdioma); });
}

void Mdi::mnuEscrito_Click()
{
    Escrito(QStringLiteral("RECTIFICACION"), QStringLiteral("mnuEscrito"));
}

void Mdi::mnuContestacion_Click()
{
    Escrito(QStringLiteral("REQUERIMIENTO"), QStringLiteral("mnuContestacion"));
}

void Mdi::mnuRecurso_Click()
{
    Escrito(QStringLiteral("RECURSO"), QStringLiteral("mnuRecurso"));
}

void Mdi::mnuAyInd_Click()
{
    callado([&] {
        messages::clsGestorAyuda ayuda;
        ayuda.setStrRuta(strPrograma(QStringLiteral("_html")));
        ayuda.MostrarAyuda(QStringLiteral("Normativa"), m_strIdioma, QString(), QStringLiteral("HTML"));
    });
}

void Mdi::mnuAyCons_Click()
{
    callado([&] {
        F_ATTCON pantalla(this);
        pantalla.strIdioma = m_strIdioma;
        pantalla.exec();
    });
}

void Mdi::mnuBuscarAct_Click()
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.buscarActualizaciones) return NoDisponible();
    bool terminar = false, copia = false;
    auto paso = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            Informar(common::errorTextOf(std::current_exception()) + QStringLiteral("\r\nen Mdi.mnuBuscarAct_Click.\r\n"),
                     QStringLiteral("Error"));
        }
    };
    paso([&] { e.buscarActualizaciones(m_ctx, m_strIdioma, terminar, copia); });
    bool copiaHecha = true;
    paso([&] {
        if (copia) copiaHecha = MnuHacerCopia_Click();
    });
    // Closing for the update without the backup it asked for could lose
    // the user's data: the close waits for a backup that was written.
    paso([&] {
        if (terminar && copiaHecha) close();
    });
}

void Mdi::mnuParams_Click()
{
    const EnlacesMenu& e = enlacesMenu();
    if (!e.parametros) return NoDisponible();
    callado([&] { e.parametros(m_ctx, m_strIdioma); });
}

} // namespace shell
