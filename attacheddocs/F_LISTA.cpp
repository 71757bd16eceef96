/*
 * Lists the saved letters of one kind in a grid, where the user can print the list, change its
 * order or pick a letter to modify. Inicializar has to come before Form_Load, which chooses the
 * query and columns by kind and calls CargarGrid. The buttons act on the selected row:
 * lngSecuenciaSeleccionada turns it into the letter's sequence number, which is used to select the
 * same letter again after a reload or is left in m_lngSecuencia when the window closes.
 */
#include "attacheddocs/F_LISTA.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "printengine/B_PRINTER.h"
#include "screens/FlexGrid.h"
#include "screens/ImpresoraListado.h"
#include "screens/Twips.h"

#include "platform/UiService.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>

namespace anexos {

namespace {

QString mensaje(int p_lngCodigo, const QString& p_strIdioma)
{
    return PRINCIPAL::objGestorMensajes().strMensaje(QStringLiteral("PAN"), p_lngCodigo, p_strIdioma);
}

} // namespace

F_LISTA::F_LISTA(QWidget* parent) : VentanaAnexo(parent)
{
    setObjectName(QStringLiteral("F_LISTA"));
    setFixedSize(tw::rect(0, 0, 9135, 5190).size());
    m_grdLista = new screens::FlexGrid(this);
    m_grdLista->setGeometry(tw::rect(120, 120, 8985, 4395));
    // Eight columns under one heading row.
    m_grdLista->setCols(8);
    m_grdLista->setRows(2);
    m_grdLista->setFixedRows(1);
    fc::registerControl(m_grdLista, QStringLiteral("grdLista"));
    connect(m_grdLista, &QTableWidget::cellDoubleClicked, this, [this] {
        // Qt does not support exceptions thrown out of a slot, so they are stopped here and in the
        // handler below.
        try {
            grdLista_DblClick();
        } catch (...) {
        }
    });
    connect(m_grdLista, &QTableWidget::itemSelectionChanged, this, [this] {
        try {
            const int r = m_grdLista->Row();
            if (r >= 1) {
                // Selecting the row can change the grid's selection again; with its signals
                // blocked, this handler is not entered a second time. Row 0 is the heading and is
                // skipped.
                const QSignalBlocker b(m_grdLista);
                m_objGrid.SeleccionarFilaGrid(m_grdLista, r);
            }
        } catch (...) {
        }
    });
    const char* textos[] = {"&Imprimir listado_", "&Ordenar por NIF _", "&Modificar_", "&Salir_"};
    const int x[] = {120, 1920, 6000, 7560};
    const int ancho[] = {1695, 1935, 1455, 1455};
    // The position in these arrays is the index cmd_Click receives: 0 prints, 1 reorders, 2
    // modifies and 3 closes.
    for (int i = 0; i < 4; ++i) m_cmd[i] = CrearBoton(i, QString::fromUtf8(textos[i]), x[i], 4620, ancho[i], 435);
}

F_LISTA::~F_LISTA() = default;

// Only stores the values. One kind flag is expected; if several are set, Form_Load takes the
// request first, then the rectification, then the appeal.
void F_LISTA::Inicializar(bool p_booRectificacion, bool p_booRequerimiento, bool p_booRecurso, const QString& p_strNif,
                          const QString& p_strTitulo, const QString& p_strIdioma)
{
    m_booRectificacion = p_booRectificacion;
    m_booRequerimiento = p_booRequerimiento;
    m_booRecurso = p_booRecurso;
    m_strNif = p_strNif;
    m_strTitulo = p_strTitulo;
    m_strIdioma = p_strIdioma;
}

void F_LISTA::Form_Load()
{
    StepTrap trap(QStringLiteral("Carga Formulario"));
    PrepararPantalla(trap, QStringLiteral("F_LISTA"), m_strIdioma, true, false);
    QString conexion;
    if (m_booRequerimiento) {
        conexion = QStringLiteral("LISTA_REQUERIMIENTO");
        m_strObjeto = QStringLiteral("LST_REQ");
    } else if (m_booRectificacion) {
        conexion = QStringLiteral("LISTA_RECTIFICACION");
        m_strObjeto = QStringLiteral("LST_RECT");
    } else if (m_booRecurso) {
        conexion = QStringLiteral("LISTA_RECURSO");
        m_strObjeto = QStringLiteral("LST_RECU");
    }
    const bool cas = m_strIdioma == QLatin1String("C");
    trap.step([&] {
        m_objGrid.AddCampoSeleccion(7);
        // These are the buttons that need a selected row; Salir (3) is left out because it works
        // without one.
        for (int i : {2, 0, 1}) m_objGrid.AddControlDependiente(QStringLiteral("cmd"), i);
        m_objGrid.AddColumna(1, 1000, 1);
        m_objGrid.AddColumna(2, 3000, 1);
        m_objGrid.AddColumna(3, 2000, 1);
        m_objGrid.AddColumna(4, 1000, 1);
        // Columns 5 and 6 share one place: language "C" shows the fifth and gives the sixth no
        // width, and other languages do the reverse.
        m_objGrid.AddColumna(5, cas ? 1700 : 0, cas ? 1 : 7);
        m_objGrid.AddColumna(6, cas ? 0 : 1700, cas ? 7 : 1);
        m_objGrid.AddColumna(7, m_booRequerimiento ? 1500 : 0, 7);
        m_objGrid.AddColumna(8, 0, 7);
    });
    trap.step([&] {
        m_objGrid.Inicializar(PRINCIPAL::objGestorPantallas(), PRINCIPAL::objGestorConexSQL(),
                              PRINCIPAL::objBDEscritura(), PRINCIPAL::objGestorObjetos(), this, conexion, m_strObjeto,
                              m_strIdioma, m_grdLista);
    });
    trap.step([&] { m_cmd[1]->setText(mensaje(3, m_strIdioma)); });
    if (m_booRequerimiento) {
        // Makes room for column 7, which has a width only for requests. The visible columns grow
        // from 8700 to 10200 twips and the grid from 8985 to 10485. The amount is added to the
        // current geometry, so a second run would widen the window again.
        const int mas = tw::px(1500);
        setFixedSize(width() + mas, height());
        m_grdLista->resize(m_grdLista->width() + mas, m_grdLista->height());
        for (int i : {2, 3}) m_cmd[i]->move(m_cmd[i]->x() + mas, m_cmd[i]->y());
    }
    CargarGrid(0);
}

// Fills the grid in the order of m_strOrden. A sequence above 0 asks for that letter to be
// selected again; 0 asks for none.
void F_LISTA::CargarGrid(int32_t p_lngSecuencia)
{
    StepTrap trap(QStringLiteral("Cargar Grid"));
    trap.step([&] {
        Coleccion orden;
        orden.add(m_strOrden);
        m_objGrid.ValoresSeleccion_RESET();
        m_objGrid.strIdioma = m_strIdioma;
        if (p_lngSecuencia > 0) m_objGrid.ValoresSeleccion_ADD(QString::number(p_lngSecuencia));
        // The tax number reaches the query as a bound value.
        m_objGrid.RemoveCondicionConsulta(QStringLiteral("NIF"));
        if (!common::trimBlanks(m_strNif).isEmpty())
            m_objGrid.AddCondicionConsulta(QStringLiteral("NIF"), QStringLiteral("="), m_strNif, QStringLiteral("NIF"));
        m_objGrid.CargarGrid(orden, false);
        if (p_lngSecuencia > 0 && m_objGrid.lngFilas() > 0) {
            const int32_t r = m_objGrid.lngFilaSeleccionada();
            // After a change of order the selected letter may be far down the list, so the grid is
            // scrolled to bring its row to the top.
            if (r >= 1 && r <= m_objGrid.lngFilas()) m_grdLista->setTopRow(r);
        }
    });
    // Lets waiting events run, so the reloaded grid can be painted before the caller goes on.
    QCoreApplication::processEvents();
}

// Gives -1 when the grid has no rows or the selection is outside them. Grid rows and data items
// both count from 1 here, as row 0 is the heading, so row 3 is item 3.
int32_t F_LISTA::lngSecuenciaSeleccionada()
{
    int32_t s = 0;
    StepTrap::silent().step([&] {
        const int32_t r = m_objGrid.lngFilaSeleccionada();
        if (m_objGrid.lngFilas() <= 0 || r < 1 || r > m_objGrid.lngFilas()) {
            s = -1;
            return;
        }
        const common::ColeccionPtr fila = m_objGrid.Datos()->item(r).value<common::ColeccionPtr>();
        s = int32_t(PRINCIPAL::lngPAN_VAL(fila->item(QStringLiteral("SECUENCIA")).toString()));
    });
    return s;
}

void F_LISTA::cmd_Click(int p_intIndice)
{
    StepTrap trap(QStringLiteral("CMD_CLICK"));
    trap.step([&] {
        // Closing is handled before the selection is looked at, so it also works on an empty list.
        if (p_intIndice == 3) {
            close();
            return;
        }
        const int32_t s = lngSecuenciaSeleccionada();
        if (s < 0) return;  // no letter selected
        if (p_intIndice == 0) {
            ImprimirLista();
        } else if (p_intIndice == 1) {
            // The button offers the order not in use: message 3 goes with a list by NOMBRE and
            // message 4 with one by NIF. Passing s to CargarGrid keeps the same letter selected.
            const bool porNombre = m_strOrden == QLatin1String("NOMBRE");
            m_strOrden = porNombre ? QStringLiteral("NIF") : QStringLiteral("NOMBRE");
            m_cmd[1]->setText(mensaje(porNombre ? 4 : 3, m_strIdioma));
            CargarGrid(s);
        } else if (p_intIndice == 2) {
            // Stored before close(), so the number is already in place when the window goes.
            m_lngSecuencia = s;
            close();
        }
    });
}

void F_LISTA::ImprimirLista()
{
    StepTrap trap(QStringLiteral("Imprimir Lista"));
    trap.step([&] {
        // Each kind has two consecutive texts: the heading and the line that precedes the count.
        // Requests use 5 and 6, rectifications 7 and 8, appeals 9 and 10.
        const int titulo = m_booRequerimiento ? 5 : m_booRectificacion ? 7 : 9;
        // Heading rows are not counted: 11 rows with 1 fixed give n = 10, and items 1 to 10 are
        // printed.
        const int32_t n = m_grdLista->Rows() - m_grdLista->FixedRows();
        Coleccion datos;
        for (int r = 1; r <= n; ++r) datos.add(m_objGrid.Datos()->item(r));
        // With no printer installed the list goes to a PDF file the user
        // names, for this print only.
        std::unique_ptr<screens::iImpresoraListado> anterior;
        bool pdf = false;
        if (!screens::booImpresoraListadoInstalada() && printengine::B_PRINTER::ImpresorasInstaladas().isEmpty()) {
            const QString ruta = printengine::B_PRINTER::strPedirFicheroPdf(m_strIdioma, windowTitle());
            // No file name means no print; nothing has been replaced yet, so there is nothing to
            // put back.
            if (ruta.isEmpty()) return;
            anterior = screens::setImpresoraListado(std::make_unique<screens::ImpresoraListadoQt>(ruta));
            pdf = true;
        }
        // Runs on every way out, an exception included. The flag decides rather than the pointer,
        // since a null anterior may itself be the value to put back.
        const auto restaurar = qScopeGuard([&] {
            if (pdf) screens::setImpresoraListado(std::move(anterior));
        });
        // The program's title (the boxes' default title), not Qt's display
        // name: once set, that one stays glued to every later window's
        // caption ("Alegaciones — ANKW15").
        const QString antes = platform::defaultTitle();
        platform::setDefaultTitle(mensaje(25, m_strIdioma) + QLatin1Char(' ') + m_strTitulo);
        // Declared after the printer's guard, so it runs first: the title is put back, then the
        // printer.
        const auto devolverTitulo = qScopeGuard([&] { platform::setDefaultTitle(antes); });
        m_objGrid.ImprimirFlexGrid(mensaje(titulo, m_strIdioma),
                                   mensaje(titulo + 1, m_strIdioma) + QLatin1Char(' ') + QString::number(n),
                                   m_grdLista, datos, PRINCIPAL::objGestorObjetos(), m_strObjeto, m_strIdioma, {},
                                   true, 7);
    });
}

} // namespace anexos
