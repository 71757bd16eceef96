/*
 * Runs the grid of declarants and the commands beside it. A click goes through cmd_Click, which
 * finds the selected NIF and, for the commands that work on a record, checks that it still exists
 * and locks it before calling the method for that command. The edit and summary screens get their
 * records through colDatos and are shown by MostrarPantalla; booAceptar then decides whether the
 * grid is read again and placed on the saved NIF. The lock is released at the end of cmd_Click,
 * except when the recipient list or the form-115 list takes over from this window.
 */
#include "declarants/F_DECLARANTE_LISTA.h"

#include "declarants/F_DECLARACION.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/VentanaHija.h"

#include "records/clsPerceptor.h"
#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/clsGestorRed.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/LecturaRegistro.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "lists/ctrlLista.h"
#include "platform/UiService.h"
#include "screens/Twips.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

namespace declarants {

namespace fc = common::formcontrols;
namespace tw = screens::twips;

namespace {

// Key of the record in colDatos and also the name under which the record is locked. booBloquear
// and Desbloquear have to be given the same name for the lock to be found again.
const QString kDeclarante = QStringLiteral("DECLARANTE");

// Shows the error of a failed step and lets the caller go on. The result says whether f threw, not
// what f answered, so answers travel in captured variables such as seguir or sinRecarga.
template <typename F>
bool paso(const QString& titulo, F&& f)
{
    try {
        f();
        return true;
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, titulo);
        return false;
    }
}

} // namespace

// Builds the controls and connects them; the rows are read later, in Form_Load, on the first show.
F_DECLARANTE_LISTA::F_DECLARANTE_LISTA(shell::Contexto& ctx, QWidget* parent)
    : PantallaRegistro(ctx, QStringLiteral("F_DECLARANTE_LISTA"), parent), m_objDeclarante(ctx),
      m_objDeclaracion(ctx)
{
    fc::registerControl(this, QStringLiteral("F_DECLARANTE_LISTA"));
    setWindowTitle(QStringLiteral("Lista de Declarantes"));
    // No close box: Salir is the way out.
    shell::SinBotonCerrar(this);
    // An empty menu bar in place of the main window's while this screen is active.
    shell::MenuPropio(this, QStringLiteral("mnu"));
    resize(tw::px(9075), tw::px(5775));
    // The declarant list opens maximised in the main window.
    setWindowState(Qt::WindowMaximized);
    // The default shows the screen and waits until it is finished. The callers read booAceptar and
    // colDatosGrabados right after this call, so a function put here instead must not return
    // earlier either.
    MostrarPantalla = [](PantallaRegistro& p) { p.MostrarYEsperar(); };

    m_frame = new QFrame(this);
    m_frame->setGeometry(tw::rect(0, 0, 9075, 5775));
    fc::registerControl(m_frame, QStringLiteral("Frame1"));
    m_lblTitulo = crearTitulo(m_frame, 9075);
    m_lblTitulo->setText(QStringLiteral("Lista de Declarantes"));

    auto* panel = new QFrame(m_frame);
    // The top 495 belongs to the title; 495 + 5280 gives 5775, the full height of the frame.
    panel->setGeometry(tw::rect(0, 495, 9075, 5280));
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(224, 224, 224); }"));

    m_lblDat = new QLabel(panel);
    m_lblDat->setGeometry(tw::rect(60, 60, 7455, 255));
    m_lblDat->setAlignment(Qt::AlignCenter);
    fc::registerControl(m_lblDat, QStringLiteral("lblDat"), 0);

    m_grd = new lists::ctrlLista(panel);
    m_grd->setGeometry(tw::rect(60, 300, 7455, 4725));
    fc::registerControl(m_grd, QStringLiteral("grdDeclarantes"));
    // A double click is the same as Modificar and passes through the same checks and lock.
    connect(m_grd, &lists::ctrlLista::DblClick, this, [this] { cmd_Click(1); });

    // Buttons from top to bottom.
    struct Boton {
        int indice;
        const char* caption;
    };
    // Listed in the order on screen, while the number is the identity that cmd_Click and Habilitar
    // go by. A button can be moved in this list without touching them, but its number must stay.
    const Boton botones[] = {{0, "&Nuevo"},  {1, "&Modificar"},
                             {5, "Modificar N&if"}, {2, "&Borrar"},
                             {3, "&Resumen retenciones e ingresos a cta"},
                             {8, "Modelo &115"}, {6, "&Perceptores"},
                             {7, "&Otras Opciones"}, {4, "&Salir"}};
    // Two lines high each, the summary's long caption four (its Basque text
    // needs them in the column's width); the column ends above the list's
    // bottom.
    int32_t arriba = 300;
    for (const Boton& b : botones) {
        // Eight buttons of 420 and one of 780, each followed by 60, take 8 * 480 + 840 = 4680.
        // Starting at 300, the last button ends at 4920, above the list's bottom at 300 + 4725 =
        // 5025.
        const int32_t alto = b.indice == 3 ? 780 : 420;
        auto* boton = new QPushButton(QString::fromUtf8(b.caption), panel);
        boton->setGeometry(tw::rect(7680, arriba, 1275, alto));
        fc::registerControl(boton, QStringLiteral("cmd"), b.indice);
        const int i = b.indice;
        connect(boton, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        m_cmd[b.indice] = boton;
        arriba += alto + 60;
    }

    m_mnuOtrasOpciones = new QMenu(this);
    fc::registerControl(m_mnuOtrasOpciones, QStringLiteral("mnuOtrasOpciones"));
    // The entries count from 1, like the index that mnuDAdjuntos_Click expects. Their texts depend
    // on the language and are filled in by Form_Load.
    for (int i = 1; i <= 3; ++i) {
        m_mnuDAdjuntos[i] = m_mnuOtrasOpciones->addAction(QString());
        fc::registerControl(m_mnuDAdjuntos[i], QStringLiteral("mnuDAdjuntos"), i);
        connect(m_mnuDAdjuntos[i], &QAction::triggered, this, [this, i] { mnuDAdjuntos_Click(i); });
    }

    // The flag passed in is ignored: Habilitar goes by the number of rows.
    m_grd->datos().CambioHabilitada = [this](bool) { Habilitar(); };
    // Runs just before printing, so the title and subtitle are taken from the labels as they stand
    // at that moment.
    m_grd->impresion().BeforePrint = [this] {
        auto& imp = m_grd->impresion();
        imp.TipoImpresion = 1;
        imp.strTituloImpresion = m_lblTitulo->text();
        imp.strTituloModelo = QStringLiteral("180");
        imp.strSubTituloImpresion = m_lblDat->text();
        imp.intTamanoFuenteImpresion = 9;
    };
}

F_DECLARANTE_LISTA::~F_DECLARANTE_LISTA() = default;

QString F_DECLARANTE_LISTA::strTitulo() const
{
    return m_lblTitulo->text();
}

void F_DECLARANTE_LISTA::showEvent(QShowEvent* e)
{
    PantallaRegistro::showEvent(e);
    // Form_Load must come before Form_Activate within the first show, because it sets the flag
    // that lets the activation place the selection.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    // Shown again while one of its commands runs, the list is not being
    // activated: the screen the command opens is coming up over it (the
    // area gives the list's maximised frame back its normal state, which
    // hides and shows it). The activation's turn of the event loop there
    // handed what the user typed straight after the command's access key
    // to the list, before the screen had its first box.
    if (!booOcupada()) Form_Activate();
}

void F_DECLARANTE_LISTA::resizeEvent(QResizeEvent* e)
{
    PantallaRegistro::resizeEvent(e);
    paso(QStringLiteral("Carga..."), [&] {
        // Centres the frame and raises it by the height of one button, but never above the top
        // edge. With a window 900 high, a frame of 385 and a button of 28 the top is 257 - 28 =
        // 229; with a window 400 high, 7 - 28 is negative and becomes 0.
        m_frame->move((width() - m_frame->width()) / 2,
                      std::max(0, (height() - m_frame->height()) / 2 - m_cmd[0]->height()));
    });
}

// The steps build on one another: the grid needs its connections before it is configured, and its
// sort order before the rows are read. Each runs in its own paso, so an error is shown and the
// window still opens.
void F_DECLARANTE_LISTA::Form_Load()
{
    const QString t = QStringLiteral("Carga Formulario");
    paso(t, [&] {
        booInicializar();
        for (QPushButton* b : m_cmd) fc::wrapButtonCaption(b);
    });
    booActivo = true;
    paso(t, [&] {
        // Language E takes the second column, the Basque text; other values take the Spanish one.
        const bool eus = strIdioma == QLatin1String("E");
        const char* escritos[][2] = {{"Rectificación (modelo 115)", "Zuzenketa (115 eredua)"},
                                     {"Contestación a requerimiento", "Errekerimenduari erantzuna"},
                                     {"Recurso de reposición", "Berraztertzeko errekurtsoa"}};
        for (int i = 1; i <= 3; ++i) {
            // Menu entries count from 1 and the rows of the table from 0, so entry 1 takes row 0.
            m_mnuDAdjuntos[i]->setText(QString::fromUtf8(escritos[i - 1][eus ? 1 : 0]));
            m_mnuDAdjuntos[i]->setEnabled(booEscritoDisponible(i));
        }
    });
    paso(t, [&] {
        // Checked before the pointers below are followed; the exception ends in this step's
        // message box.
        if (!m_ctx.objBDLectura || !m_ctx.objBDEscritura) throw common::RunTimeError(91);
        // get() hands the grid a plain pointer, which does not keep the database open. The
        // connections in the context have to outlive the grid's use of them.
        m_grd->datos().BDRead = m_ctx.objBDLectura->Dtb().get();
        m_grd->datos().BDWrite = m_ctx.objBDEscritura->Dtb().get();
        m_grd->Idioma(strIdioma);
    });
    paso(t, [&] { m_grd->ConfigurarLista(QStringLiteral("LST01_ITEM")); });
    paso(t, [&] {
        m_grd->orden().FicheroINI = m_ctx.strFicheroINI;
        // Set before the rows are loaded, so that the first load already comes sorted by name.
        m_grd->orden().booEstablecerOrden(QStringLiteral("C020_NOMBRE"), nullptr, QStringLiteral("ASC"));
    });
    paso(t, [&] { m_grd->CargarDatos(true, true); });
    // Follows the load because it depends on the row count, and stands outside paso so that the
    // buttons are set even after a failed load.
    Habilitar();
    m_booPrimeraActivacion = true;
}

// Renews the text of the record counter on each activation, but chooses a row on the first one
// alone, so later activations leave the user's selection where it is.
void F_DECLARANTE_LISTA::Form_Activate()
{
    try {
        // Lets pending painting and layout finish first; user input waits until afterwards.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_grd->lblNReg(0)->setText(strMensaje(QStringLiteral("PAN"), 61).trimmed());
        m_grd->lblNReg(0)->adjustSize();
        if (!m_booPrimeraActivacion) return;
        m_booPrimeraActivacion = false;
        // strNif counts only when booSeleccionar is set; otherwise the grid keeps the row it chose
        // itself.
        if (!booSeleccionar) return;
        Posicionar(strNif);
    } catch (...) {
    }
}

void F_DECLARANTE_LISTA::Posicionar(const QString& p_strNif)
{
    common::Coleccion seleccion;
    // The selection starts from the grid's own key columns, and then the NIF is filled in as the
    // value to look for.
    lists::clsDatosLista::InicializarColeccionSeleccion(seleccion, m_grd->datos().colClaves());
    lists::clsDatosLista::ModificarCampoElementoSel(seleccion, QStringLiteral("C010_NIF"), p_strNif);
    m_grd->Posicionar(&seleccion);
}

void F_DECLARANTE_LISTA::Habilitar()
{
    // New and Exit always; the rest only while the list holds rows.
    const bool hay = m_grd->datos().lngNumRegistros() > 0;
    for (int i : {1, 2, 5, 3, 6, 7, 8}) m_cmd[i]->setEnabled(hay);
}

void F_DECLARANTE_LISTA::Descargar()
{
    // An error while ending the grid's data is ignored, since the window is going away and nothing
    // further depends on it.
    try {
        m_grd->datos().Terminar();
    } catch (...) {
    }
}

void F_DECLARANTE_LISTA::cmd_Click(int p_intIndice)
{
    // A count and not a flag, as one command can start while another is still waiting in its event
    // loop. The guard lowers it on every way out, early returns and exceptions included.
    ++m_intComandos;
    const auto fin = qScopeGuard([this] { --m_intComandos; });
    const QString t = QStringLiteral("Lista de Declarantes");
    // Exit comes first because it needs no selected row and takes no lock.
    if (p_intIndice == 4) {
        close();
        return;
    }
    QString nif;
    QVariant nifGuardado;
    // New is the one remaining command that works without a selected row.
    if (p_intIndice != 0) {
        bool hay = false;
        paso(t, [&] {
            const common::ColeccionPtr sel = m_grd->datos().colElementoSeleccionado;
            // Without rows, without a selection or with an empty NIF the command ends silently, so
            // a double click on an empty list does nothing.
            if (m_grd->datos().lngNumRegistros() < 1 || !sel || sel->count() == 0) return;
            const QVariant* v = sel->find(QStringLiteral("C010_NIF"));
            if (!v || v->toString().isEmpty()) return;
            nif = v->toString();
            // The value as it is stored, next to the text shown: the test below and the change of
            // NIF need it.
            nifGuardado = lists::clsDatosLista::varGuardado(*sel, QStringLiteral("C010_NIF"));
            hay = true;
        });
        if (!hay) return;
    }
    // A NIF another program stored in bytes that are not UTF-8 reaches no
    // record of the declarant by its text: only Modificar Nif acts on it,
    // through its bytes; the rest say what it is and how to mend it.
    if (data::booTextoIlegible(nifGuardado) && p_intIndice != 5 && p_intIndice != 7) {
        platform::msgBox(strMensaje(QStringLiteral("PAN"), 150), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, strTitulo());
        return;
    }
    // These commands work on the stored record. The change of NIF asks for exclusive access
    // instead of a lock, and Otras Opciones just opens a menu.
    if (p_intIndice == 1 || p_intIndice == 2 || p_intIndice == 3 || p_intIndice == 6 || p_intIndice == 8) {
        bool seguir = true;
        paso(t, [&] {
            auto d = common::newColeccion();
            // The grid may show a row that has been deleted since it was loaded. It is then read
            // again and the command stops, before a lock is taken.
            if (!m_objDeclarante.booBAS_MEM(d, nif)) {
                platform::msgBox(strMensaje(QStringLiteral("PAN"), 22), platform::MsgButtons::Ok,
                                 platform::MsgIcon::Information, strTitulo());
                m_grd->CargarDatos(true);
                Habilitar();
                seguir = false;
                return;
            }
            // A refused lock stops the command before its screen opens.
            if (!m_ctx.objGestorRed->booBloquear(kDeclarante, nif)) {
                platform::msgBox(strMensaje(QStringLiteral("PAN"), 19), platform::MsgButtons::Ok,
                                 platform::MsgIcon::Information, strTitulo());
                seguir = false;
            }
        });
        if (!seguir) return;
    }
    switch (p_intIndice) {
    case 0:
        ModificarDeclarante(QString(), true);
        break;
    case 1:
        ModificarDeclarante(nif, false);
        break;
    case 2:
        BorrarDeclarante(nif);
        break;
    case 3:
        MostrarDeclaracion(nif);
        break;
    // Gets both forms of the NIF, because it is the command that must also reach a row whose text
    // cannot be decoded.
    case 5:
        ModificarNifDeclarante(nif, nifGuardado, strTitulo());
        break;
    case 6:
        // The recipient list takes over; the declarant stays locked.
        MostrarPerceptores(nif);
        // In the main window its frame is closed, which takes the list
        // along: the frame went later, by itself, after the recipient list
        // was painted, and the main window painted the list once more.
        if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) marco->close();
        else close();
        return;
    case 7:
        // popup returns at once. The choice arrives later in mnuDAdjuntos_Click, when this command
        // has already ended.
        paso(t, [&] { m_mnuOtrasOpciones->popup(QCursor::pos()); });
        break;
    case 8:
        // Like the recipient list, this road returns before the unlocking below, so the declarant
        // stays locked while the next window works on it.
        Declaraciones115(nif);
        close();
        return;
    default:
        return;
    }
    paso(t, [&] {
        // New and Otras Opciones get here without having used objGestorRed, hence the test for
        // null.
        if (m_ctx.objGestorRed) m_ctx.objGestorRed->Desbloquear(kDeclarante, QString());
    });
}

void F_DECLARANTE_LISTA::ModificarDeclarante(const QString& p_strNif, bool p_booNuevo)
{
    const QString t = QStringLiteral("Modificar Declarante");
    auto d = common::newColeccion();
    // For a new declarant nothing is read and colDatos stays empty, which is how
    // F_DECLARANTE::Form_Load recognises one.
    if (!p_booNuevo) paso(t, [&] { m_objDeclarante.booBAS_MEM(d, p_strNif); });
    // A local object, so it still exists after its window has closed and its results can be read
    // below.
    F_DECLARANTE pantalla(m_ctx);
    pantalla.strIdioma = strIdioma;
    if (!p_booNuevo) pantalla.colDatos.add(QVariant::fromValue(d), kDeclarante);
    paso(t, [&] { MostrarPantalla(pantalla); });
    QString nif;
    paso(t, [&] {
        // The NIF is taken from the stored record, because a new declarant had none when the
        // screen was opened.
        if (pantalla.colDatosGrabados)
            nif = registro(*pantalla.colDatosGrabados, kDeclarante)->item(QStringLiteral("NIF")).toString();
    });
    // After Cancel the grid is left as it is. After Accept it is loaded first and positioned last,
    // since a new declarant's row does not exist in the grid before that.
    if (pantalla.booAceptar)
        paso(t, [&] {
            m_grd->CargarDatos(true);
            Habilitar();
            Posicionar(nif);
        });
}

void F_DECLARANTE_LISTA::BorrarDeclarante(const QString& p_strNif)
{
    const QString t = QStringLiteral("Borrar Declarante");
    QString cuenta = QStringLiteral("0");
    paso(t, [&] {
        common::Coleccion filas;
        // Counts the recipient lines that belong to this declarant. The NIF is passed as a
        // parameter and not written into the SQL text.
        const data::SentenciaSQL sql(
            QStringLiteral("SELECT COUNT(COD_REPRESENTADO) FROM PERCEPTOR WHERE NIFDECL_PERC = ?"), {p_strNif});
        if (!m_ctx.objBDEscritura->booRecuperarDatosSQL(sql, filas, false) || filas.count() == 0)
            throw common::RunTimeError(3001, QStringLiteral("No se pudo contar los perceptores del declarante."));
        // COUNT gives one row with one column, and collections count from 1, hence item 1 of item
        // 1.
        cuenta = filas.item(1).value<common::ColeccionPtr>()->item(1).toString();
    });
    // With recipient lines the question says that they go too; it names
    // the declarant of the line chosen, which is the one deleted.
    const int mensaje = cuenta == QLatin1String("0") ? 1 : 2;
    QString nombre;
    paso(t, [&] {
        if (const common::ColeccionPtr sel = m_grd->datos().colElementoSeleccionado)
            if (const QVariant* v = sel->find(QStringLiteral("C020_NOMBRE"))) nombre = v->toString();
    });
    const platform::MsgResult r = platform::msgBox(strMensaje(QStringLiteral("PAN"), mensaje)
                                                       + QStringLiteral("\r\n\r\n") + p_strNif
                                                       + QStringLiteral(" - ") + nombre,
                                                   platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                                   strMensaje(QStringLiteral("PAN"), 10));
    // An answer other than Yes ends here, before anything is touched.
    if (r != platform::MsgResult::Yes) return;
    paso(t, [&] {
        auto d = common::newColeccion();
        // booEliminar takes the whole record and not the NIF, so the record is read right before
        // it.
        m_objDeclarante.booBAS_MEM(d, p_strNif);
        m_objDeclarante.booEliminar(d, strIdioma);
    });
    paso(t, [&] {
        m_grd->CargarDatos(true);
        Habilitar();
        // The deleted row is gone, so the grid goes to the row it selected itself while loading.
        // The pointer passed on is null when there is no selection.
        const common::ColeccionPtr sel = m_grd->datos().colElementoSeleccionado;
        m_grd->Posicionar(sel.get());
    });
}

void F_DECLARANTE_LISTA::MostrarDeclaracion(const QString& p_strNif)
{
    const QString t = QStringLiteral("Mostrar Declaración");
    auto d = common::newColeccion();
    auto r = common::newColeccion();
    paso(t, [&] { m_objDeclarante.booBAS_MEM(d, p_strNif); });
    // The summary is read by way of the declarant's record, so d has to be loaded first.
    paso(t, [&] { m_objDeclaracion.booBAS_MEM(r, d); });
    F_DECLARACION pantalla(m_ctx);
    pantalla.strIdioma = strIdioma;
    pantalla.colDatos.add(QVariant::fromValue(d), kDeclarante);
    pantalla.colDatos.add(QVariant::fromValue(r), QStringLiteral("DEC_180"));
    paso(t, [&] { MostrarPantalla(pantalla); });
    QString nif;
    paso(t, [&] {
        // The saved data holds the declarant under the same key as in the edit screen, so the row
        // is found again in the same way.
        if (pantalla.colDatosGrabados)
            nif = registro(*pantalla.colDatosGrabados, kDeclarante)->item(QStringLiteral("NIF")).toString();
    });
    if (pantalla.booAceptar)
        paso(t, [&] {
            m_grd->CargarDatos(true);
            Habilitar();
            Posicionar(nif);
        });
}

// Prepares the declarant and a blank recipient record and opens the next window with them; closing
// this list is left to cmd_Click.
void F_DECLARANTE_LISTA::MostrarPerceptores(const QString& p_strNif)
{
    const QString t = QStringLiteral("Mostrar Perceptores");
    auto d = common::newColeccion();
    auto p = common::newColeccion();
    paso(t, [&] { m_objDeclarante.booBAS_MEM(d, p_strNif); });
    paso(t, [&] {
        records::clsPerceptor perceptor(m_ctx);
        perceptor.booNUEVO(*p);
    });
    paso(t, [&] { AbrirListaPerceptores(m_ctx, d, p, strIdioma); });
}

// Unlike MostrarDeclaracion, this hands over a blank declaration record from booNUEVO and does not
// read the stored summary.
void F_DECLARANTE_LISTA::Declaraciones115(const QString& p_strNif)
{
    const QString t = QStringLiteral("Lista de Declarantes");
    auto d = common::newColeccion();
    auto r = common::newColeccion();
    paso(t, [&] { m_objDeclarante.booBAS_MEM(d, p_strNif); });
    paso(t, [&] { m_objDeclaracion.booNUEVO(*r); });
    paso(t, [&] { AbrirListaDeclaraciones(m_ctx, d, r, strIdioma); });
}

void F_DECLARANTE_LISTA::ModificarNifDeclarante(const QString& p_strNif, const QVariant& p_varNifGuardado,
                                                const QString& p_strTitulo)
{
    const QString t = QStringLiteral("Modificar Nif");
    bool sinRecarga = false;
    QString nuevo;
    // The NIF is changed with the database in exclusive use; if that is refused, a message says so
    // and the dialog does not open.
    if (!m_ctx.objGestorRed->booConectarAccesoExclusivo()) {
        platform::msgBox(strMensaje(QStringLiteral("PAN"), 6), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, p_strTitulo);
    } else {
        auto d = common::newColeccion();
        paso(t, [&] { m_objDeclarante.booBAS_MEM(d, p_strNif); });
        // A NIF in bytes that are not UTF-8 reads no record (d holds it as
        // shown): the dialog finds its rows by its bytes.
        const bool booIlegible = data::booTextoIlegible(p_varNifGuardado);
        // sinRecarga is set in two places because both a false answer from the dialog and an
        // exception mean there is no new NIF to show.
        if (!paso(t, [&] {
                // An empty QVariant is passed for a readable NIF, so the stored bytes come into
                // play just for one that cannot be decoded.
                if (!CambiarNifDeclarante(m_ctx, d, strIdioma, nuevo, booIlegible ? p_varNifGuardado : QVariant()))
                    sinRecarga = true;
            }))
            sinRecarga = true;
        // Runs in a paso of its own after the dialog, so shared access is asked for again even
        // when the change has failed.
        paso(t, [&] { m_ctx.objGestorRed->booConectarAccesoCompartido(); });
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (sinRecarga) return;
    paso(t, [&] {
        m_grd->CargarDatos(true);
        Habilitar();
        // nuevo was filled in by the dialog; the old NIF would no longer find the row.
        Posicionar(nuevo);
    });
}

// Runs after cmd_Click has ended, so it reads the selection afresh and takes no lock.
void F_DECLARANTE_LISTA::mnuDAdjuntos_Click(int p_intIndice)
{
    if (p_intIndice < 1 || p_intIndice > 3) return;
    paso(QStringLiteral("mnuDAdjuntos"), [&] {
        const common::ColeccionPtr sel = m_grd->datos().colElementoSeleccionado;
        if (!sel) return;
        const QVariant guardado = lists::clsDatosLista::varGuardado(*sel, QStringLiteral("C010_NIF"));
        // Tested again here because cmd_Click lets Otras Opciones through with an unreadable NIF.
        if (data::booTextoIlegible(guardado)) {
            platform::msgBox(strMensaje(QStringLiteral("PAN"), 150), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, strTitulo());
            return;
        }
        const QString nif = sel->item(QStringLiteral("C010_NIF")).toString();
        auto d = common::newColeccion();
        // The record is read for the declarant's name, which the document needs beside the NIF.
        m_objDeclarante.booBAS_MEM(d, nif);
        AbrirEscrito(m_ctx, p_intIndice, nif, d->item(QStringLiteral("NOMBRE")).toString(), strIdioma);
    });
}

} // namespace declarants
