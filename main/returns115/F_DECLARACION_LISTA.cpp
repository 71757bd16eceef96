/*
 * Lists the returns of one declarant in a grid and runs the commands on them. m_controlador
 * queries the rows and tracks the selected one; cmd_Click turns that row into its keys, loads the
 * full return where needed, and hands over to the entry screen or the period dialog. Most commands
 * end by loading the list again, passing along the return's counter so the selection can follow
 * it. The declarant must be in colDatos before the first show, which is when the grid is set up.
 * m_booOcupado keeps a second command from starting while one is still waiting.
 */
#include "returns115/F_DECLARACION_LISTA.h"

#include "returns115/Comun115.h"
#include "returns115/F_DECLARACION115.h"
#include "returns115/F_PERIODO.h"

#include "records/RegistrosComun.h"
#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/Mensajes.h"

#include "common/BFG_FINI.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "screens/FlexGrid.h"
#include "screens/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace returns115 {

namespace fc = common::formcontrols;
namespace tw = screens::twips;
namespace MAIN = shell::TRV180_MAIN;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

const QString kDec115 = QStringLiteral("DEC_115");
const QString kDeclarante = QStringLiteral("DECLARANTE");
// Grid rows are read with this definition, full returns with DEC_115. The two records are kept
// apart: a row supplies the keys, and the return is then loaded by them.
const QString kItem = QStringLiteral("LST02_ITEM");
const QString kSeccion = QStringLiteral("Configuracion");
const QString kClaveOrden = QStringLiteral("OrdenLstDeclaraciones");

// A field that is absent gives an empty string instead of an error; the record itself must exist.
QString texto(const Coleccion& r, const char* campo)
{
    const QVariant* v = r.find(QString::fromLatin1(campo));
    return v ? v->toString() : QString();
}

} // namespace

// Builds the controls only. The query depends on the declarant and the language, so the grid
// controller is set up in Form_Load.
F_DECLARACION_LISTA::F_DECLARACION_LISTA(shell::Contexto& ctx, QWidget* parent)
    : PantallaRegistro(ctx, QStringLiteral("F_DECLARACION_LISTA"), parent), m_objDeclaracion115(ctx)
{
    fc::registerControl(this, QStringLiteral("F_DECLARACION_LISTA"));
    setWindowTitle(QStringLiteral("Lista de declaraciones"));
    // No close box: leaving goes back to the declarant list.
    shell::SinBotonCerrar(this);
    resize(tw::px(9240), tw::px(5640));

    m_fra = new QFrame(this);
    m_fra->setGeometry(tw::rect(0, 0, 9015, 5385));
    fc::registerControl(m_fra, QStringLiteral("Fra"), 0);
    m_lblTitulo = crearTitulo(m_fra, 9015);
    m_lblTitulo->setGeometry(tw::rect(405, 60, 8610, 315));
    m_lblTitulo->setText(QStringLiteral("Lista de declaraciones"));
    // The emblem is optional. When the title bar has one, it occupies 60 to 375 across, which is
    // why the title itself was moved to start at 405.
    if (auto* escudo = qobject_cast<QLabel*>(fc::find(m_fra, QStringLiteral("imgEscudo"))))
        escudo->setGeometry(tw::rect(60, 60, 315, 315));

    m_panel = new QFrame(m_fra);
    m_panel->setObjectName(QStringLiteral("Frame1"));
    m_panel->setGeometry(tw::rect(60, 435, 8955, 4950));
    m_panel->setAutoFillBackground(true);
    m_panel->setStyleSheet(QStringLiteral("QFrame#Frame1 { background-color: rgb(224, 224, 224); }"));

    m_lblDat = new QLabel(m_panel);
    m_lblDat->setGeometry(tw::rect(60, 60, 8835, 300));
    QFont negrita = m_lblDat->font();
    negrita.setBold(true);
    negrita.setPointSizeF(9.75);
    m_lblDat->setFont(negrita);
    fc::registerControl(m_lblDat, QStringLiteral("lblDat"), 0);

    m_grd = new screens::FlexGrid(m_panel);
    // Narrower than the buttons' column needs otherwise: the longest
    // caption must fit its button in both languages.
    m_grd->setGeometry(tw::rect(60, 480, 6795, 4395));
    m_grd->setRows(2);
    m_grd->setCols(8);
    m_grd->setFixedRows(1);
    fc::registerControl(m_grd, QStringLiteral("grdDEclaraciones"));
    // Double-clicking acts as the change button. The clicked cell is ignored, since cmd_Click asks
    // the controller for the selected row.
    connect(m_grd, &QTableWidget::cellDoubleClicked, this, [this] { cmd_Click(1); });

    // From the top: new, change, change period, delete, sort by, leave.
    struct Boton {
        int indice;
        const char* texto;
        int32_t top;
    };
    // The number is the command that cmd_Click receives, not the position on screen: 3 sits
    // between 1 and 2, and 5 above 4. Renumbering a button means changing cmd_Click and the
    // dependent controls in Form_Load as well.
    const Boton botones[] = {{0, "&Nueva", 480},  {1, "&Modificar", 960},    {3, "Modificar &Periodo", 1485},
                             {2, "&Borrar", 2040}, {5, "&Ordenar Por", 3015}, {4, "&Salir", 4410}};
    for (const Boton& b : botones) {
        m_cmd[b.indice] = new QPushButton(QString::fromUtf8(b.texto), m_panel);
        m_cmd[b.indice]->setGeometry(tw::rect(6990, b.top, 1860, 435));
        fc::registerControl(m_cmd[b.indice], QStringLiteral("cmd"), b.indice);
        const int i = b.indice;
        connect(m_cmd[b.indice], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }

    m_mnuOrdenarPor = new QMenu(this);
    m_mnuOrdenarPor->setObjectName(QStringLiteral("mnuOrdenarPor"));
    // The action numbers double as the sort order kept in m_intOrden and in the INI file, so they
    // start at 1 and leave 0 for no order.
    for (int i = 1; i <= 2; ++i) {
        QAction* a = m_mnuOrdenarPor->addAction(i == 1 ? QStringLiteral("&Código") : QStringLiteral("&Período"));
        fc::registerControl(a, QStringLiteral("mnuOrdenar"), i);
        connect(a, &QAction::triggered, this, [this, i] { mnuOrdenar_Click(i); });
    }
}

F_DECLARACION_LISTA::~F_DECLARACION_LISTA() = default;

QString F_DECLARACION_LISTA::strTitulo() const
{
    return m_lblTitulo->text();
}

// The first show sets up the controller and its columns; repeating that would add them a second
// time. Later refreshes go through Recargar.
void F_DECLARACION_LISTA::showEvent(QShowEvent* e)
{
    PantallaRegistro::showEvent(e);
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
}

// Centres the frame, raised by the height of one button, and stops at 0 so that a small window
// still shows its top left corner. It relies on m_fra and m_cmd[0], which exist by the time the
// first show delivers the event.
void F_DECLARACION_LISTA::resizeEvent(QResizeEvent* e)
{
    PantallaRegistro::resizeEvent(e);
    booPaso(QStringLiteral("Carga..."), [&] {
        m_fra->move(qMax(0, (width() - m_fra->width()) / 2),
                    qMax(0, (height() - m_fra->height()) / 2 - m_cmd[0]->height()));
    });
}

// Describes the grid to the controller, reads the saved order and then fills the list. The fill
// comes last because it uses everything before it. Setting booActivo is what allows Recargar to
// work.
void F_DECLARACION_LISTA::Form_Load()
{
    const QString t = QStringLiteral("Carga de la pantalla");
    booPaso(t, [&] { booInicializar(); });
    booActivo = true;
    booPaso(t, [&] { m_lblDat->setText(QLatin1Char(' ') + texto(*registro(colDatos, kDeclarante), "NOMBRE")); });
    booPaso(t, [&] {
        m_controlador.AddCampoSeleccion(1);
        // These buttons depend on the list's rows. New (0) and leave (4) are left out so that they
        // also work when the declarant has no returns.
        for (int i : {1, 2, 3, 5}) m_controlador.AddControlDependiente(QStringLiteral("cmd"), i);
        // Restricts the list to the returns of this declarant.
        m_controlador.AddCondicionConsulta(QStringLiteral("NIF"), QStringLiteral("="),
                                           texto(*registro(colDatos, kDeclarante), "NIF"));
        const bool cas = strIdioma == QLatin1String("C");
        // The first number is the column width. Columns 5 and 6 share one place, chosen by
        // language: with "C" column 5 gets 1800 and column 6 gets 0, otherwise the reverse. Either
        // way the widths add up to 6750, which fits the grid's 6795.
        const int32_t columnas[8][2] = {{750, 4},  {0, 1},          {0, 1},          {900, 3},
                                        {cas ? 1800 : 0, 0}, {cas ? 0 : 1800, 0}, {2100, 6}, {1200, 3}};
        for (int c = 0; c < 8; ++c) m_controlador.AddColumna(c + 1, columnas[c][0], columnas[c][1]);
        m_controlador.Inicializar(*m_ctx.objGestorPantallas, *m_ctx.objGestorConexSQL, *m_ctx.objBDEscritura,
                                  *m_ctx.objGestorObjetos, this, QStringLiteral("LISTA_DECLARACIONES"), kItem,
                                  strIdioma, m_grd);
    });
    booPaso(t, [&] {
        bool ok = false;
        const int orden =
            BFG_FINI::StrLeerINI(m_ctx.strFicheroINI, kSeccion, kClaveOrden, QStringLiteral("2")).toInt(&ok);
        // Text that is not a number becomes 0. That value, like any other than 1 or 2, leaves the
        // list without a sort order.
        m_intOrden = ok ? orden : 0;
    });
    int32_t contador = 0;
    booPaso(t, [&] {
        const QVariant* v = colDatos.find(QStringLiteral("DEC_180"));
        const ColeccionPtr r = v ? v->value<ColeccionPtr>() : ColeccionPtr();
        if (r && r->contains(QStringLiteral("CONTADOR")))
            m_ctx.objGestorObjetos->RecuperarValor(kItem, QStringLiteral("CONTADOR"), contador, *r);
    });
    CargarListaDeclaraciones(contador);
}

// Loads the list again and asks for the return with this counter to be selected. The counter is
// the one selection value, matching the single AddCampoSeleccion in Form_Load. The frame is
// disabled while the rows are being replaced.
void F_DECLARACION_LISTA::CargarListaDeclaraciones(int32_t p_lngContador)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_fra->setEnabled(false);
    Callado([&] {
        m_controlador.ValoresSeleccion_RESET();
        m_controlador.strIdioma = strIdioma;
        m_controlador.ValoresSeleccion_ADD(QVariant::fromValue<qint32>(p_lngContador));
    });
    Callado([&] {
        // Order 1 sorts by counter, and order 2 by year and then by period within the year. In any
        // other case the collection stays empty.
        Coleccion orden;
        if (m_intOrden == 1) {
            orden.add(QStringLiteral("CONTADOR"));
        } else if (m_intOrden == 2) {
            orden.add(QStringLiteral("EJERCICIO"));
            orden.add(QStringLiteral("ORDEN_PERIODO"));
        }
        m_controlador.CargarGrid(orden, true);
    });
    QApplication::restoreOverrideCursor();
    m_fra->setEnabled(true);
    // A change of the grid's rows leaves the dependent buttons as the grid
    // controller set them; the list is usable again.
    m_fra->update();
    // Paints the new list at once, leaving clicks and keys in the queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Does nothing until the screen has been loaded. The selected counter is read before the reload
// replaces the rows; with no selection it stays 0.
void F_DECLARACION_LISTA::Recargar()
{
    if (!booActivo) return;
    int32_t ejercicio = 0;
    int32_t contador = 0;
    QString periodo;
    QString nif;
    Callado([&] { booFilaSeleccionada(ejercicio, periodo, nif, contador); });
    CargarListaDeclaraciones(contador);
}

// Rows count from 1, so with three rows selected row 3 is accepted while 0 and 4 are refused. On
// false the output parameters keep what the caller put in them, which is why callers start them at
// 0.
bool F_DECLARACION_LISTA::booFilaSeleccionada(int32_t& p_lngEjercicio, QString& p_strPeriodo, QString& p_strNif,
                                              int32_t& p_lngContador)
{
    const int32_t filas = m_controlador.lngFilas();
    const int32_t fila = m_controlador.lngFilaSeleccionada();
    if (filas <= 0 || fila <= 0 || fila > filas) return false;
    const ColeccionPtr r = m_controlador.Datos()->item(fila).value<ColeccionPtr>();
    if (!r) return false;
    const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
    objetos.RecuperarValor(kItem, QStringLiteral("EJERCICIO"), p_lngEjercicio, *r);
    objetos.RecuperarValor(kItem, QStringLiteral("PERIODO"), p_strPeriodo, *r);
    objetos.RecuperarValor(kItem, QStringLiteral("NIF"), p_strNif, *r);
    objetos.RecuperarValor(kItem, QStringLiteral("CONTADOR"), p_lngContador, *r);
    return true;
}

// Opens the entry screen on a return and waits for it. The screen is a local object, so a
// MostrarDeclaracion handler must come back only when it has finished with it; the result is read
// straight afterwards.
void F_DECLARACION_LISTA::Editar(bool p_booAlta, ColeccionPtr p_Declaracion, int32_t& p_lngContador)
{
    F_DECLARACION115 pantalla(m_ctx);
    pantalla.strIdioma = strIdioma;
    if (p_booAlta) pantalla.booAlta = true;
    pantalla.colDatos.add(colDatos.item(kDeclarante), kDeclarante);
    pantalla.colDatos.add(QVariant::fromValue(p_Declaracion), kDec115);
    if (MostrarDeclaracion)
        MostrarDeclaracion(pantalla);
    else
        pantalla.MostrarYEsperar();
    // Filled only if something was stored. After a plain cancel p_lngContador keeps its value;
    // after a new return is saved it changes from 0 to the counter of that return, so the reload
    // can select it.
    if (pantalla.colDatosGrabados) {
        const ColeccionPtr r = pantalla.colDatosGrabados->item(kDec115).value<ColeccionPtr>();
        if (r) m_ctx.objGestorObjetos->RecuperarValor(kDec115, QStringLiteral("CONTADOR"), p_lngContador, *r);
    }
}

void F_DECLARACION_LISTA::cmd_Click(int p_intIndice)
{
    // One command at a time: while an entry screen or a dialog it opened is
    // open, the list's commands wait for it.
    if (m_booOcupado || p_intIndice < 0 || p_intIndice > 5) return;
    m_booOcupado = true;
    // Clears the busy flag on every way out, including the early returns below and an exception. A
    // path that left it set would block all further commands.
    struct Libre {
        bool& b;
        ~Libre() { b = false; }
    } libre{m_booOcupado};

    const QString t = QStringLiteral("Lista de declaraciones");
    ColeccionPtr declarante;
    booPaso(t, [&] { declarante = registro(colDatos, kDeclarante); });
    if (!declarante) return;

    // The declarant list is opened before this window closes. The close follows even when that
    // step fails.
    if (p_intIndice == 4) {
        booPaso(t, [&] {
            if (!m_ctx.objMdi) throw common::RunTimeError(common::rterr::NotSupported);
            bool seleccionar = true;
            m_ctx.objMdi->ListaDeclarantes(declarante, seleccionar);
        });
        close();
        return;
    }
    if (p_intIndice == 5) {
        // popup() returns immediately and the choice arrives later in mnuOrdenar_Click, so the
        // selected counter is kept in a member. It is 0 when no row is selected.
        m_lngContadorOrden = 0;
        int32_t ejercicio = 0, contador = 0;
        QString periodo, nif;
        booPaso(t, [&] {
            if (booFilaSeleccionada(ejercicio, periodo, nif, contador)) m_lngContadorOrden = contador;
        });
        const QPoint raton = QCursor::pos();
        // Opens the menu to the left of the pointer: at x 900 with a menu 120 wide, it starts at
        // 780.
        m_mnuOrdenarPor->popup(QPoint(raton.x() - m_mnuOrdenarPor->sizeHint().width(), raton.y()));
        return;
    }

    int32_t contadorSeleccion = 0;
    int32_t ejercicio = 0, contador = 0;
    QString periodo, nif;
    auto declaracion = common::newColeccion();
    // Change, delete and change period need a selected row and end quietly without one.
    if (p_intIndice >= 1 && p_intIndice <= 3) {
        bool hay = false;
        booPaso(t, [&] { hay = booFilaSeleccionada(ejercicio, periodo, nif, contador); });
        if (!hay) return;
        contadorSeleccion = contador;
        // Changing the period needs just the keys of the row, so the full return is loaded for
        // change and delete alone.
        if (p_intIndice == 1 || p_intIndice == 2) {
            bool cargada = false;
            booPaso(t, [&] {
                cargada = m_objDeclaracion115.booBAS_MEM(*declaracion, *declarante, ejercicio, periodo, contador);
            });
            // A return that cannot be read (deleted meanwhile) is neither
            // opened with empty defaults nor deleted blindly.
            if (!cargada) {
                platform::msgBox(QStringLiteral("No se encuentra en la base de datos el registro que se quiere "
                                                "modificar."),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information, strTitulo());
                // Loading again brings the list back in line with the database after the row
                // turned out to have no return behind it.
                CargarListaDeclaraciones(contadorSeleccion);
                return;
            }
        }
    }

    switch (p_intIndice) {
    case 0: {
        int32_t elegido = 0;
        QString periodoElegido;
        booPaso(t, [&] {
            F_PERIODO dialogo(m_ctx, this);
            dialogo.strNif = texto(*declarante, "NIF");
            dialogo.lngContador = 0;
            dialogo.booAlta = true;
            dialogo.strIdioma = strIdioma;
            if (MostrarPeriodo)
                MostrarPeriodo(dialogo);
            else
                dialogo.exec();
            if (dialogo.booAceptar) {
                elegido = dialogo.lngEjercicio;
                periodoElegido = dialogo.strPeriodo;
            }
        });
        // A year of 0 means that the dialog was not accepted. Nothing has changed, so the list is
        // not loaded again.
        if (elegido == 0) return;
        booPaso(t, [&] {
            // The empty return is created first and the chosen year and period are set on top of
            // it. The entry screen needs both, as it derives the dates from them when it loads.
            m_objDeclaracion115.booNueva(*declaracion);
            const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
            objetos.AsignarValor(kDec115, QStringLiteral("EJERCICIO"), QVariant::fromValue<qint32>(elegido),
                                 *declaracion);
            objetos.AsignarValor(kDec115, QStringLiteral("PERIODO"), periodoElegido, *declaracion);
        });
        booPaso(t, [&] { Editar(true, declaracion, contadorSeleccion); });
        break;
    }
    case 1:
        booPaso(t, [&] { Editar(false, declaracion, contadorSeleccion); });
        break;
    case 2:
        booPaso(t, [&] {
            const platform::MsgResult r = platform::msgBox(
                MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 77, strIdioma), platform::MsgButtons::YesNo,
                platform::MsgIcon::Question, MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 78, strIdioma));
            // Deletes the return loaded above, and only on an explicit yes. After a no, the reload
            // is asked for the same counter again.
            if (r == platform::MsgResult::Yes) m_objDeclaracion115.booEliminar(*declaracion, *declarante, strIdioma);
        });
        break;
    case 3:
        // The move runs on the program's shared connection, which stays
        // open: closing it under the other open windows would leave them
        // without their database.
        booPaso(t, [&] {
            // The dialog receives the full key of the return and nothing is read back from it. The
            // counter does not depend on the period, so it still serves to find the row in the
            // reload.
            F_PERIODO dialogo(m_ctx, this);
            dialogo.strNif = nif;
            dialogo.strIdioma = strIdioma;
            dialogo.strPeriodo = periodo;
            dialogo.lngEjercicio = ejercicio;
            dialogo.lngContador = contador;
            if (MostrarPeriodo)
                MostrarPeriodo(dialogo);
            else
                dialogo.exec();
        });
        break;
    default:
        break;
    }
    // Reached after a cancelled edit as well as a saved one; the counter decides which row is
    // asked for.
    CargarListaDeclaraciones(contadorSeleccion);
}

// Saves the order before reloading, so the next time this screen is opened it starts with the same
// one. Choosing the first entry writes 1. The selection comes from the counter that cmd_Click kept
// when it opened the menu.
void F_DECLARACION_LISTA::mnuOrdenar_Click(int p_intIndice)
{
    Callado([&] {
        if (p_intIndice != 1 && p_intIndice != 2) return;
        m_intOrden = p_intIndice;
        BFG_FINI::voidEscribirIni(m_ctx.strFicheroINI, kSeccion, kClaveOrden, QString::number(m_intOrden));
        CargarListaDeclaraciones(m_lngContadorOrden);
    });
}

} // namespace returns115
