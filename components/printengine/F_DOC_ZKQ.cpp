/*
 * Shows the pages of a loaded document in a window, with a tool bar, a paging frame and an arrow
 * pad to move the page image. The constructor builds the controls without texts; Form_Load adds
 * the texts and the control manager once setObjGesDoc, showEvent or booAbrirDocumento calls for
 * it. booAbrirDocumento fills m_documentos and m_documento, from which objDocZKQ, colPagina and
 * lngNumPaginas read. CargarPagina draws one page and is where the paging buttons, the page box,
 * the page list and opening a file all end up. Documents and pages are numbered from 1, and
 * m_cargando blocks both a second page load and closing while a page is drawn.
 */
#include "printengine/F_DOC_ZKQ.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/clsGesMSG.h"
#include "platform/Folders.h"
#include "platform/TextLanguage.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_IMPRESION_FICHERO.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_LISTA_PAGINAS.h"
#include "printengine/F_OPCIMP.h"
#include "printengine/VisorPagina.h"
#include "printengine/clsDocZKQ.h"
#include "printengine/clsGesDocZKQ.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

namespace printengine {

using namespace B_FUN_IMAGEN;
using common::formcontrols::registerControl;

namespace {

// Layout sizes are kept in twips and turned into pixels at 15 twips each. The division drops the
// remainder: 570 gives 38, and 262 gives 17 rather than 17.47.
int px(int twips) { return twips / 15; }

const QString kSeccion = QStringLiteral("Opciones");
// The order matches the icon table in the constructor. Each key is also the action's data, the
// word Toolbar1_ButtonClick compares and the tail of the message codes for caption and tool tip.
const char* const kClaves[5] = {"ABRIR", "GUARDAR", "BUSCAR", "IMPRIMIR", "SALIR"};

// The hourglass for the length of a scope.
struct RelojArena {
    // Qt keeps override cursors on a stack, so each set needs its own restore. Leaving that to the
    // destructor covers early returns and exceptions, and lets scopes nest.
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
};

// A stored folder that no longer exists gives the user's home folder.
QString leerCarpeta(const QString& ini, const QString& clave)
{
    // The default is an empty string, so a key that was never written also ends at the home
    // folder.
    const QString c = BFG_FINI::StrLeerINI(ini, kSeccion, clave, QString());
    return !c.isEmpty() && BFG_FIC::booExisteCarpeta(c) ? c : platform::homeFolder();
}

// Does nothing without an INI path or when the folder does not exist, so the value stored earlier
// stays in place.
void escribirCarpeta(const QString& ini, const QString& clave, const QString& carpeta)
{
    if (ini.isEmpty() || !BFG_FIC::booExisteCarpeta(carpeta)) return;
    BFG_FINI::voidEscribirIni(ini, kSeccion, clave, carpeta);
}

// Gives a blue-tinted copy. Painting on r detaches it from p, so the caller's pixmap keeps its
// colours.
QPixmap resaltado(const QPixmap& p)
{
    QPixmap r = p;
    QPainter pintor(&r);
    // SourceAtop colours just the pixels that are already opaque, so the tint follows the arrow's
    // shape and the transparent surround stays clear. Alpha 140 of 255 lets the drawing show
    // through.
    pintor.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    pintor.fillRect(r.rect(), QColor(0, 80, 200, 140));
    return r;
}

} // namespace

F_DOC_ZKQ::F_DOC_ZKQ()
{
    setObjectName(QStringLiteral("F_DOC_ZKQ"));
    // 15360 by 11520 twips is 1024 by 768 pixels. The positions below are worked out from this
    // size; later resizing goes through the control manager.
    resize(px(15360), px(11520));

    m_toolbar = new QToolBar(this);
    registerControl(m_toolbar, QStringLiteral("Toolbar1"));
    m_toolbar->setGeometry(0, 0, width(), px(570));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize(QSize(16, 16));
    const QStyle::StandardPixmap iconos[5] = {QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
                                              QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogDetailedView,
                                              QStyle::SP_DialogCloseButton};
    // The raw key serves as caption until Form_Load puts the translated one. The lambda captures
    // its own copy of the key, as the loop variable is gone by the time of a click.
    for (int i = 0; i < 5; ++i) {
        const QString clave = QString::fromLatin1(kClaves[i]);
        QAction* a = m_toolbar->addAction(style()->standardIcon(iconos[i]), clave);
        a->setData(clave);
        connect(a, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
        m_botones << a;
    }

    // Below the tool bar, and above a band of 1020 twips for the paging
    // frame and the arrow pad.
    const VisorPagina::Superficie s = VisorPagina::ConstruirSuperficie(this, 11520 - 600 - 1020, this);
    // The surface is asked for with 11520 - 600 - 1020 = 9900 twips, which is 660 pixels. Its
    // widgets are kept in members because CargarPagina, the panning code and the event filter work
    // on them.
    m_picArriba = s.picArriba;
    m_lblNumHoja = s.lblNumHoja;
    m_lblDescripcion = s.lblDescripcion;
    m_picFondo = s.picFondo;
    m_picPagina = s.picPagina;
    QFont negrita = m_lblNumHoja->font();
    negrita.setPointSize(12);
    negrita.setBold(true);
    m_lblNumHoja->setFont(negrita);
    // The page's number and description with their own save and close
    // buttons stay hidden: the tool bar does their work.
    m_picArriba->hide();
    // Index 0 saves and index 1 closes. Though hidden, both stay connected and are still handed to
    // the VisorPagina helpers, which take the pair as an array.
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = s.cmd[i];
        m_cmd[i]->hide();
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { i == 0 ? Guardar() : Cerrar(); });
    }

    m_fraBotones = new QWidget(this);
    registerControl(m_fraBotones, QStringLiteral("fraBotones"));
    // Centred at the foot of the window: (1024 - 249) / 2 gives x = 387, and 768 - 68 + 17 gives y
    // = 717.
    m_fraBotones->setGeometry((width() - px(3735)) / 2, height() - px(1020) + px(262), px(3735), px(495));
    // These three tables share the index that cmdPaginacion_Click receives: 0 to 3 for first,
    // previous, next and last, 4 for print, 6 for find. There is no button 5; the loop skips it,
    // so its null tool tip is never read.
    const int izquierda[7] = {30, 450, 2850, 3270, 4230, 0, 3780};
    const QStyle::StandardPixmap caras[7] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                             QStyle::SP_MediaSeekForward,  QStyle::SP_MediaSkipForward,
                                             QStyle::SP_FileDialogDetailedView, QStyle::SP_CustomBase,
                                             QStyle::SP_FileDialogContentsView};
    const char* tips[7] = {"TTT:PRIMERA_PAGINA", "TTT:PAGINA_ANTERIOR", "TTT:PAGINA_SIGUIENTE", "TTT:ULTIMA_PAGINA",
                           "TTT:IMPRESION_BORRADOR", nullptr, "TTT:BUSCAR_PAGINA"};
    for (int i : {0, 1, 2, 3, 4, 6}) {
        m_pag[i] = new QPushButton(m_fraBotones);
        registerControl(m_pag[i], QStringLiteral("cmdPaginacion"), i);
        m_pag[i]->setIcon(style()->standardIcon(caras[i]));
        m_pag[i]->setToolTip(QString::fromLatin1(tips[i]));
        // 420 wide: at 435 neighbours would overlap by a twip-rounded pixel.
        m_pag[i]->setGeometry(px(izquierda[i]), px(37), px(420), px(420));
        connect(m_pag[i], &QPushButton::clicked, this, [this, i] { cmdPaginacion_Click(i); });
    }
    // Find and print lie beyond the frame's edge: the tool bar reaches them.
    m_pag[4]->hide();
    m_pag[6]->hide();
    m_txtPagina = new QLineEdit(m_fraBotones);
    registerControl(m_txtPagina, QStringLiteral("txtPagina"));
    m_txtPagina->setAlignment(Qt::AlignCenter);
    QFont letra = m_txtPagina->font();
    letra.setPointSizeF(9.75);
    m_txtPagina->setFont(letra);
    // Fills the gap between the previous button, which ends at 870, and the next button, which
    // starts at 2850: the box runs from 930 to 2805.
    m_txtPagina->setGeometry(px(930), px(60), px(1875), px(375));
    m_txtPagina->installEventFilter(this);

    m_picMover = new QWidget(this);
    registerControl(m_picMover, QStringLiteral("picMover"));
    m_picMover->setAutoFillBackground(true);
    m_picMover->setPalette(m_picFondo->palette());
    // A 61-pixel square whose right and lower edges lie 4 pixels inside the window: x = 1024 - 65
    // = 959, and 959 + 61 = 1020.
    m_picMover->setGeometry(width() - px(975), height() - px(975), px(915), px(915));
    // The tag, not the index, is what the panning code receives. Tags, positions and icons must
    // stay in the same order; the positions form a cross with the centring button in the middle.
    const char* tags[5] = {"IZ", "AR", "DE", "AB", "CE"};
    const int pos[5][2] = {{30, 322}, {322, 30}, {615, 322}, {322, 615}, {322, 322}};
    const QStyle::StandardPixmap flechas[5] = {QStyle::SP_ArrowLeft, QStyle::SP_ArrowUp, QStyle::SP_ArrowRight,
                                               QStyle::SP_ArrowDown, QStyle::SP_DialogResetButton};
    for (int i = 0; i < 5; ++i) {
        const QPixmap p = style()->standardIcon(flechas[i]).pixmap(px(270));
        // Two labels share each position. The blue one is made second, so it lies on top and
        // covers the plain one when shown; it starts hidden. Both carry the same tag and the same
        // event filter, since either may be under the mouse.
        for (int azul = 0; azul < 2; ++azul) {
            auto* l = new QLabel(m_picMover);
            registerControl(l, azul ? QStringLiteral("imgAzul") : QStringLiteral("imgMover"), i);
            l->setProperty("Tag", QString::fromLatin1(tags[i]));
            l->setToolTip(i == 4 ? QStringLiteral("TTT:CENTRAR") : QStringLiteral("TTT:MOVER"));
            l->setGeometry(px(pos[i][0]), px(pos[i][1]), px(270), px(270));
            l->setPixmap(azul ? resaltado(p) : p);
            l->setScaledContents(true);
            l->installEventFilter(this);
            l->setVisible(!azul);
            (azul ? m_imgAzul : m_imgMover)[i] = l;
        }
    }
    m_picMover->setMouseTracking(true);
    m_picMover->installEventFilter(this);
}

F_DOC_ZKQ::~F_DOC_ZKQ() = default;

// The manager is stored before Form_Load runs because the texts loaded there are reached through
// it. A later call replaces the pointer without loading the texts again. The window does not own
// the manager: closeEvent drops the pointer without deleting it.
void F_DOC_ZKQ::setObjGesDoc(clsGesDocZKQ* gesDoc)
{
    m_gesDoc = gesDoc;
    if (!m_cargado) Form_Load();
}

// Finds an action by its key rather than its caption, which changes with the language. An unknown
// key gives null.
QAction* F_DOC_ZKQ::boton(const QString& clave) const
{
    for (QAction* a : m_botones)
        if (a->data().toString() == clave) return a;
    return nullptr;
}

// --- What the manager holds ---------------------------------------------------

ClsProcesadorImpresion* F_DOC_ZKQ::objPI() const { return m_gesDoc ? m_gesDoc->objPI() : nullptr; }
// With no manager, before setObjGesDoc or after closing, these accessors give null or an empty
// string, so callers must test what they get.
std::shared_ptr<iTrabajoFTP> F_DOC_ZKQ::objFTP() const { return m_gesDoc ? m_gesDoc->objFTP() : nullptr; }
platform::sql::Database* F_DOC_ZKQ::objDTB() const { return m_gesDoc ? m_gesDoc->objDTB() : nullptr; }
QString F_DOC_ZKQ::strArchivoINI() const { return m_gesDoc ? m_gesDoc->strArchivoINI() : QString(); }
QString F_DOC_ZKQ::strBiblioteca() const { return m_gesDoc ? m_gesDoc->strBiblioteca() : QString(); }

// m_documento counts from 1, with 0 for none: a value of 2 returns the element at index 1. The
// shared pointer lets a caller keep the document alive while the list is replaced or cleared.
std::shared_ptr<clsDocZKQ> F_DOC_ZKQ::objDocZKQ() const
{
    if (m_documento < 1 || m_documento > m_documentos.size()) return nullptr;
    return m_documentos.at(m_documento - 1);
}

// Without a document the count is 0, which makes any page number out of range for CargarPagina.
int32_t F_DOC_ZKQ::lngNumPaginas() const
{
    const auto doc = objDocZKQ();
    return doc && doc->colPaginas ? int32_t(doc->colPaginas->count()) : 0;
}

// Opening and saving remember their folders under separate keys, so one does not move the starting
// point of the other.
QString F_DOC_ZKQ::strCarpetaGuardar() const { return leerCarpeta(strArchivoINI(), QStringLiteral("CarpetaGuardar")); }
void F_DOC_ZKQ::strCarpetaGuardar(const QString& c) { escribirCarpeta(strArchivoINI(), QStringLiteral("CarpetaGuardar"), c); }
QString F_DOC_ZKQ::strCarpetaAbrir() const { return leerCarpeta(strArchivoINI(), QStringLiteral("CarpetaAbrir")); }
void F_DOC_ZKQ::strCarpetaAbrir(const QString& c) { escribirCarpeta(strArchivoINI(), QStringLiteral("CarpetaAbrir"), c); }

// Gives an empty text when there is no manager, print processor or message catalogue, so controls
// can be set up without testing for them first.
QString F_DOC_ZKQ::mensaje(const QString& cod) const
{
    ClsProcesadorImpresion* pi = objPI();
    return pi && pi->objGesMensajes() ? pi->objGesMensajes()->strMensaje(cod) : QString();
}

ColeccionPtr F_DOC_ZKQ::colPagina(int32_t n) const
{
    const auto doc = objDocZKQ();
    return doc ? colItem(doc->colPaginas, n) : nullptr;
}

// One entry per page, in page order, so that a position in this list is also a page number. The
// page list and the print options dialog depend on that.
ColeccionPtr F_DOC_ZKQ::colPropiedadesPaginas() const
{
    auto lista = common::newColeccion();
    for (int32_t n = 1; n <= lngNumPaginas(); ++n) lista->add(var(colItem(colPagina(n), QStringLiteral("PROPIEDADES"))));
    return lista;
}

// --- Load and activation ------------------------------------------------------

void F_DOC_ZKQ::Form_Load()
{
    // Set before anything else, so the other entry points find the form loaded and do not run this
    // a second time.
    m_cargado = true;
    common::StepTrap trap{QString()};
    booActivo = true;
    m_paginaActual = 0;
    trap.step([&] {
        // Must exist before a file is opened, saved or printed: those methods use m_manejador
        // without testing it.
        m_manejador = std::make_unique<common::clsManejadorControles>();
        m_cmd[0]->setText(mensaje(QStringLiteral("GUARDAR")));
        m_cmd[1]->setText(mensaje(QStringLiteral("CERRAR")));
    });
    trap.step([&] {
        VisorPagina::AsignarControlesAdaptables(*m_manejador, this, m_picFondo, m_picArriba, m_lblDescripcion, m_cmd,
                                                m_fraBotones, m_picMover);
        m_manejador->AsignarControlAdaptable(m_toolbar, true, false, false, false, 1, 1);
    });
    trap.step([&] {
        for (QAction* a : m_botones) {
            const QString clave = a->data().toString();
            // For the key ABRIR the codes are TLB_ABRIR for the tool tip and TLB_CAP_ABRIR for the
            // caption. The action's data keeps the key, so commands work whatever the language.
            a->setToolTip(mensaje(QStringLiteral("TLB_") + clave));
            a->setText(mensaje(QStringLiteral("TLB_CAP_") + clave));
        }
    });
    // Arms showEvent to run Form_Activate at the next show.
    m_primeraActivacion = true;
}

void F_DOC_ZKQ::showEvent(QShowEvent* e)
{
    if (!m_cargado) Form_Load();
    QWidget::showEvent(e);
    if (m_primeraActivacion) {
        // Cleared before the call, because Form_Activate may open a message box and another show
        // event arriving meanwhile must not activate the form twice.
        m_primeraActivacion = false;
        Form_Activate();
    }
}

// Draws page 1 of whatever document is already open, which is how a file opened with mostrar =
// false first appears. With no document the user gets the message that page 1 cannot be loaded.
void F_DOC_ZKQ::Form_Activate()
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        ClsProcesadorImpresion* pi = objPI();
        if (pi && pi->objGesMensajes())
            pi->objGesMensajes()->CargarMensajes(this, QStringLiteral("VISOR_IMPRESOS"), true);
    });
    CargarPagina(1, true);
}

// --- Pages --------------------------------------------------------------------

void F_DOC_ZKQ::MostrarNumeroPagina()
{
    // Shows, for example, "3 / 12". The page box's filter also calls this to put the current
    // number back.
    m_txtPagina->setText(QStringLiteral("%1 / %2").arg(m_paginaActual).arg(lngNumPaginas()));
}

// centrar is true after opening a file and on first activation, and false when moving between
// pages. The document is held in a local shared pointer for the whole load.
void F_DOC_ZKQ::CargarPagina(int32_t n, bool centrar)
{
    // A call that arrives while a page is being drawn is dropped, not queued. closeEvent reads the
    // same flag, so it has to be cleared at the end of the load.
    if (m_cargando) return;
    m_cargando = true;
    common::StepTrap trap{QString()};
    const auto doc = objDocZKQ();
    trap.step([&] {
        if (doc) setWindowTitle(doc->strArchivo);
    });
    VisorPagina::EmpezarCarga(m_pag, m_cmd, m_txtPagina);
    // Stays null unless the page is read and drawn without a failure, so m_pagina never names a
    // page that could not be shown.
    m_pagina = nullptr;
    const int32_t cuenta = lngNumPaginas();
    if (n < 1 || n > cuenta) {
        common::msgBoxUntitled(platform::textIn(QString::fromUtf8("No se puede cargar la página %1."),
                                                QStringLiteral("Ezin da %1. orrialdea kargatu."))
                                   .arg(n),
                               platform::MsgButtons::Ok, platform::MsgIcon::Information);
    } else {
        // The number moves on before the page is drawn. If page 4 cannot be drawn, the window
        // still counts as being on page 4 and the next button leads to page 5.
        m_paginaActual = n;
        MostrarNumeroPagina();
        bool fallo = false;
        ColeccionPtr pagina;
        trap.step([&] {
            pagina = colPagina(n);
            ColeccionPtr props = colItem(pagina, QStringLiteral("PROPIEDADES"));
            m_lblNumHoja->setText(strPropiedadObjeto(props, QStringLiteral("NUM_HOJA")));
            m_lblDescripcion->setText(strPropiedadObjeto(props, QStringLiteral("DESCRIPCION")));
        });
        // Failures of both steps are gathered in fallo. The return inside the drawing step leaves
        // just the lambda, so the buttons are still set and the load is still closed below.
        if (trap.failed()) fallo = true;
        trap.step([&] {
            RelojArena reloj;
            QImage img;
            // The page image comes from the template library only: a name
            // stored in the file never reaches another folder.
            const QString biblioteca = strBiblioteca();
            if (!booCargarImpresoEnPictureBox(img, doc->colPropiedades, QString(), pagina, biblioteca, QString(), true,
                                              {biblioteca}, mensaje(QStringLiteral("IMAGEN_NO_LEGIBLE")))) {
                fallo = true;
                return;
            }
            m_imagen = img;
            m_picPagina->setPixmap(QPixmap::fromImage(img));
            // The label takes the image's exact size, since panning compares its width with that
            // of the background.
            m_picPagina->resize(img.size());
        });
        if (trap.failed()) fallo = true;
        if (!fallo) m_pagina = pagina;
        VisorPagina::HabilitarBotones(m_pag, n, cuenta);
    }
    m_txtPagina->setEnabled(true);
    VisorPagina::TerminarCarga(m_picFondo, m_picPagina, centrar, m_cmd);
    m_cargando = false;
}

// The tool bar's find and print commands come through here too, as 6 and 4. For 0 to 3 the target
// is worked out from the current page and the page count; other values do nothing.
void F_DOC_ZKQ::cmdPaginacion_Click(int i)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (i == 4) Imprimir();
        else if (i == 6) BuscarPagina();
        else if (i >= 0 && i <= 3) CargarPagina(VisorPagina::lngDestino(i, m_paginaActual, lngNumPaginas()), false);
    });
}

// The dialog opens on the current page. A cancelled dialog changes nothing, and an accepted number
// still passes the range check in CargarPagina.
void F_DOC_ZKQ::BuscarPagina()
{
    F_LISTA_PAGINAS lista(this);
    ClsProcesadorImpresion* pi = objPI();
    lista.objGesMensajes = pi ? pi->objGesMensajes() : nullptr;
    lista.lngPaginaSeleccionada = m_paginaActual;
    lista.colPaginas = colPropiedadesPaginas();
    lista.strTituloAlternativo = mensaje(QStringLiteral("SELECCIONAR_PAG"));
    lista.exec();
    if (lista.booAceptar) CargarPagina(lista.lngPaginaSeleccionada, false);
}

void F_DOC_ZKQ::Imprimir()
{
    const auto doc = objDocZKQ();
    ClsProcesadorImpresion* pi = objPI();
    F_OPCIMP opc(this);
    opc.objGestorMensajes = pi ? pi->objGesMensajes() : nullptr;
    opc.lngPaginaMin = 1;
    opc.lngPaginaMax = lngNumPaginas();
    opc.lngPaginaActual = m_paginaActual;
    opc.strImpresora = strImpresora;
    opc.colPaginasDocumento = colPropiedadesPaginas();
    opc.booOfrecerPdf = true;
    opc.exec();
    // Checked after the dialog, so a missing document or processor ends here, before a file name
    // is asked for.
    if (!opc.booAceptar || !doc || !pi) return;
    // The PDF entry: the pages go to the file the user names.
    bool cancelado = false;
    // Asked before the controls are disabled, so a cancel can return with nothing to restore. The
    // result is not read again but stays in scope until printing has ended.
    const auto salidaPdf = B_PRINTER::objSalidaPdfElegida(
        opc.strImpresora, opc.objGestorMensajes ? opc.objGestorMensajes->strIdioma : QStringLiteral("C"),
        windowTitle(), cancelado);
    if (cancelado) return;
    RelojArena reloj;
    // The state has to be saved before disabling; the other way round, the restore after printing
    // would bring back disabled controls.
    m_manejador->GuardarEstadoControles(this);
    m_manejador->DeshabilitarControles(this);
    // The chosen pages, copies outermost, go to the printer as one
    // document, so the copies come out whole and in order.
    B_IMPRESION_FICHERO::booImprimirPaginasEnUnDocumento(
        *pi, doc->colPropiedades, [this](int32_t p) { return colPagina(p); }, opc.colPaginas, opc.lngCopias, false,
        opc.strImpresora, strBiblioteca(), QString(), mensaje(QStringLiteral("IMAGEN_NO_LEGIBLE")));
    m_manejador->RecuperarEstadoControles(this);
}

// --- Open and save ------------------------------------------------------------

bool F_DOC_ZKQ::booAbrirDocumento(const QString& p_strArchivo, bool mostrar)
{
    // The control manager used below is created in Form_Load, so a file can be opened before the
    // window has ever been shown.
    if (!m_cargado) Form_Load();
    try {
        QString archivo = p_strArchivo;
        if (archivo.isEmpty()) {
            platform::FileDialogCall llamada;
            llamada.kind = platform::FileDialogCall::Kind::Open;
            llamada.initialPath = strCarpetaAbrir();
            llamada.filter = platform::textIn(QStringLiteral("Impresos (*.zkq)|*.zkq|Todos los archivos (*.*)|*.*"),
                                              QStringLiteral("Inprimakiak (*.zkq)|*.zkq|Fitxategi guztiak (*.*)|*.*"));
            archivo = platform::ui().chooseFile(llamada);
            if (archivo.isEmpty()) return false;
        }
        // Stored before the file is read, so the folder is remembered even if loading then fails.
        strCarpetaAbrir(BFG_FIC::strExtraerRuta(archivo, true));
        if (!m_gesDoc) return false;
        // Loaded into a local list. A failed load, an empty file or a cancelled choice returns
        // false with the document on screen untouched.
        DocumentosZKQ documentos;
        bool ok;
        {
            RelojArena reloj;
            if (mostrar) {
                m_manejador->GuardarEstadoControles(this);
                m_manejador->DeshabilitarControles(this);
            }
            ok = m_gesDoc->booCargar(archivo, documentos);
            if (!ok)
                common::msgBoxUntitled(mensaje(QStringLiteral("ERROR_CARGA")) + QStringLiteral("\r\n") + archivo,
                                       platform::MsgButtons::Ok, platform::MsgIcon::Information);
            // Restored before the result is looked at, so a failed load does not leave the window
            // disabled.
            if (mostrar) m_manejador->RecuperarEstadoControles(this);
        }
        if (!ok) return false;
        const int32_t cuenta = int32_t(documentos.size());
        int32_t elegido = 1;
        if (cuenta == 0) {
            common::msgBoxUntitled(
                platform::textIn(QString::fromUtf8("No se pudo cargar ningún documento del archivo."),
                                 QStringLiteral("Ezin izan da fitxategiko dokumenturik kargatu.")),
                platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return false;
        }
        if (cuenta > 1) {
            const auto respuesta = platform::ui().inputBox(
                platform::textIn(QStringLiteral("El archivo contiene %1 documentos.\r\nIndique el número del "
                                                "documento que desea visualizar (1-%1)"),
                                 QStringLiteral("Fitxategiak %1 dokumentu ditu.\r\nAdierazi ikusi nahi duzun "
                                                "dokumentuaren zenbakia (1-%1)"))
                    .arg(cuenta),
                platform::textIn(QStringLiteral("Abrir Documento"), QStringLiteral("Dokumentua ireki")), QString());
            // A cancelled box counts as 0 and fails the range check. With three documents, 2 opens
            // the second, while 5 returns false without asking again.
            elegido = respuesta ? VisorPagina::lngNumeroTecleado(*respuesta) : 0;
            if (elegido < 1 || elegido > cuenta) return false;
        }
        m_documentos = documentos;
        m_documento = elegido;
        // The path becomes the window title when CargarPagina runs. With mostrar = false that
        // waits until a page is drawn.
        m_documentos.at(elegido - 1)->strArchivo = archivo;
        if (mostrar) CargarPagina(1, true);
        return true;
    } catch (...) {
        return false;
    }
}

// Cancelling the file dialog, or answering No when the file exists, leaves without writing and
// without changing the remembered folder.
void F_DOC_ZKQ::Guardar()
{
    try {
        const auto doc = objDocZKQ();
        platform::FileDialogCall llamada;
        llamada.kind = platform::FileDialogCall::Kind::Save;
        llamada.initialPath = strCarpetaGuardar();
        llamada.filter =
            platform::textIn(QStringLiteral("Archivos de impresos (*.zkq)|*.zkq|Todos los archivos (*.*)|*.*"),
                             QStringLiteral("Inprimaki-fitxategiak (*.zkq)|*.zkq|Fitxategi guztiak (*.*)|*.*"));
        const QString archivo = platform::ui().chooseFile(llamada);
        if (archivo.isEmpty()) return;
        if (BFG_FIC::booExisteFichero(archivo) &&
            platform::msgBox(mensaje(QStringLiteral("ARCHIVO_EXISTENTE")), platform::MsgButtons::YesNo,
                             platform::MsgIcon::Question) == platform::MsgResult::No)
            return;
        strCarpetaGuardar(BFG_FIC::strExtraerRuta(archivo, true));
        bool ok = false;
        {
            RelojArena reloj;
            m_manejador->GuardarEstadoControles(this);
            m_manejador->DeshabilitarControles(this);
            // Evaluated left to right: without a document or a manager nothing is written and ok
            // is false.
            ok = doc && m_gesDoc && doc->booGuardar(archivo, m_gesDoc);
            m_manejador->RecuperarEstadoControles(this);
        }
        // The saved file is opened again, so the window goes on with the new file as its document,
        // its title and page 1.
        if (ok) booAbrirDocumento(archivo, true);
    } catch (...) {
    }
}

// --- Commands -------------------------------------------------------------------

void F_DOC_ZKQ::Toolbar1_ButtonClick(const QString& clave)
{
    // Find and print are passed on under their paging indexes, so button and tool bar share one
    // path. An unknown key does nothing.
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (clave == QLatin1String("ABRIR")) booAbrirDocumento(QString(), true);
        else if (clave == QLatin1String("GUARDAR")) Guardar();
        else if (clave == QLatin1String("SALIR")) Cerrar();
        else if (clave == QLatin1String("BUSCAR")) cmdPaginacion_Click(6);
        else if (clave == QLatin1String("IMPRIMIR")) cmdPaginacion_Click(4);
    });
}

void F_DOC_ZKQ::Cerrar()
{
    // The manager may be missing, either because the form was never loaded or because an earlier
    // close released it. The test after close() is needed for the same reason: an accepted close
    // resets it.
    if (m_manejador) m_manejador->DeshabilitarControles(this);
    // A refused close (a page being drawn) leaves the window usable.
    if (!close() && m_manejador) m_manejador->RecuperarEstadoControles(this);
}

// Refused while a page is being drawn, as CargarPagina is still using the document and the
// manager. Otherwise the state is released first and cerrada is emitted last, so its listeners
// find booActivo false and no document held.
void F_DOC_ZKQ::closeEvent(QCloseEvent* e)
{
    if (m_cargando) {
        e->ignore();
        return;
    }
    m_documentos.clear();
    m_documento = 0;
    m_pagina = nullptr;
    m_manejador.reset();
    m_gesDoc = nullptr;
    booActivo = false;
    e->accept();
    emit cerrada();
}

// Resize events can arrive before Form_Load or after closing, so the control manager passed on
// here may be null.
void F_DOC_ZKQ::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    VisorPagina::Redimensionar(m_manejador.get(), this, m_fraBotones);
}

// Paging keys come first and work through the previous and next buttons. Escape closes just when
// pressed without modifiers; other keys go on to the base class.
void F_DOC_ZKQ::keyPressEvent(QKeyEvent* e)
{
    if (VisorPagina::booTeclaPaginacion(e, m_pag[1], m_pag[2])) return;
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Cerrar();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// --- Panning --------------------------------------------------------------------

void F_DOC_ZKQ::imgMover_Click(const QString& tag)
{
    try {
        // The new position comes from the arrow's tag, the current position and the widths of
        // background and page. It moves the label without drawing the page again.
        RelojArena reloj;
        m_picPagina->move(
            VisorPagina::posicionTrasMover(tag, m_picPagina->pos(), m_picFondo->width(), m_picPagina->width()));
    } catch (...) {
    }
}

// Shows the blue arrow i and hides the other four. No arrow has index -1, so that value hides them
// all.
void F_DOC_ZKQ::ResaltarFlecha(int i)
{
    for (int j = 0; j < 5; ++j) m_imgAzul[j]->setVisible(j == i);
}

bool F_DOC_ZKQ::eventFilter(QObject* o, QEvent* e)
{
    // An exception must not travel out through Qt's event dispatch, so it stops here and the event
    // goes on to the base class.
    try {
        if (o == m_txtPagina) {
            if (VisorPagina::booFiltrarCajaPagina(
                    m_txtPagina, e, lngNumPaginas(), [this] { MostrarNumeroPagina(); },
                    [this](int32_t n) { CargarPagina(n, false); }))
                return true;
        } else if (o == m_picPagina) {
            // The result is not used, so mouse events on the page still reach the label after the
            // drag code has seen them.
            m_arrastre.Filtrar(m_picPagina, e);
        } else if (o == m_picMover && e->type() == QEvent::Leave) {
            // Qt sends Leave to the pad when the pointer leaves it altogether, not when it passes
            // onto one of its arrows. The last arrow therefore stays blue while the pointer
            // crosses the gaps.
            ResaltarFlecha(-1);
        } else {
            for (int i = 0; i < 5; ++i) {
                // Once an arrow is highlighted its blue label is the one under the mouse, so both
                // labels must match for a click to register.
                if (o != m_imgMover[i] && o != m_imgAzul[i]) continue;
                if (e->type() == QEvent::Enter) ResaltarFlecha(i);
                else if (e->type() == QEvent::MouseButtonRelease) {
                    auto* m = static_cast<QMouseEvent*>(e);
                    if (m->button() == Qt::LeftButton) imgMover_Click(m_imgMover[i]->property("Tag").toString());
                }
                break;
            }
        }
    } catch (...) {
    }
    // A page-box event handled by booFiltrarCajaPagina is the one case that stops above with true;
    // everything else continues from here.
    return QWidget::eventFilter(o, e);
}

} // namespace printengine
