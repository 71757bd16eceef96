/*
 * Builds the selection window in code and fills its list from the stored query. The constructor
 * lays out and registers the controls; the first showEvent runs Form_Load and then, after the base
 * class has handled the event, CargarListaDonantes. Rows pass from booConsultar into m_colFilas,
 * and from there through m_objLista into the tree m_lv. Work is split into guarded steps: a
 * failing step shows its error and the code after it still runs, so the cursor and the controls
 * are put back.
 */
#include "recipients/F_ELEGIR_DONANTES.h"

#include "shell/Contexto.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/clsListView.h"
#include "common/clsManejadorControles.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace recipients {

using common::Coleccion;
using common::ColeccionPtr;

namespace {

// Measures are given in twips, 15 to a pixel at 96 dots per inch. The division drops the
// remainder: px(500) is 33.
constexpr int px(int twips) { return twips / 15; }

// Needs an exception in flight, so it may be called from inside a catch block and nowhere else.
void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

// Keeps the exception from leaving f, which matters when f runs in a Qt slot, as Qt does not
// support exceptions thrown through its signal delivery. Statements of f after the throw are lost.
template <typename F>
void paso(const QString& titulo, F&& f)
{
    try {
        f();
    } catch (...) {
        caja(titulo);
    }
}

// Fields count from 1. A row shorter than expected gives an empty text instead of an error, so
// asking a row of 3 fields for number 5 is allowed; i itself must not be below 1.
QString texto(const Coleccion& fila, int i)
{
    return i <= fila.count() ? fila.item(i).toString() : QString();
}

} // namespace

F_ELEGIR_DONANTES::F_ELEGIR_DONANTES(shell::Contexto& ctx, QWidget* parent)
    : ListaEleccion(ctx, parent)
{
    namespace fc = common::formcontrols;
    setObjectName(QStringLiteral("F_ELEGIR_DONANTES"));
    setWindowTitle(QStringLiteral("#Selección Donantes"));
    resize(px(6420), px(5010));
    m_fra[1] = new QGroupBox(this);
    m_fra[1]->setGeometry(px(60), px(0), px(6180), px(500));
    fc::registerControl(m_fra[1], QStringLiteral("Fra"), 1);
    m_lbl = new QLabel(QStringLiteral("#Declarante"), m_fra[1]);
    m_lbl->setGeometry(px(120), px(180), px(5900), px(255));
    fc::registerControl(m_lbl, QStringLiteral("Lbl"), 0);
    m_fra[0] = new QGroupBox(this);
    m_fra[0]->setGeometry(px(60), px(540), px(6180), px(3600));
    fc::registerControl(m_fra[0], QStringLiteral("Fra"), 0);
    m_lv = new QTreeWidget(m_fra[0]);
    m_lv->setGeometry(px(60), px(120), px(6060), px(3420));
    fc::registerControl(m_lv, QStringLiteral("lvDonantes"));
    // This label and the next two lie in the frame over the area of the list. They start hidden
    // and appear while the list is hidden for loading.
    m_lblCarga = new QLabel(QStringLiteral("Cargando lista ..."), m_fra[0]);
    m_lblCarga->setGeometry(px(600), px(1200), px(4000), px(255));
    m_lblCarga->hide();
    fc::registerControl(m_lblCarga, QStringLiteral("lblCarga"));
    m_lblProgreso = new QLabel(QStringLiteral("Progreso"), m_fra[0]);
    m_lblProgreso->setGeometry(px(600), px(1500), px(4000), px(255));
    m_lblProgreso->hide();
    fc::registerControl(m_lblProgreso, QStringLiteral("lblProgreso"));
    m_lblContador = new QLabel(m_fra[0]);
    m_lblContador->setGeometry(px(600), px(1800), px(4000), px(255));
    m_lblContador->hide();
    fc::registerControl(m_lblContador, QStringLiteral("lblContador"));
    // Buttons 0 and 1 stand at the right, and button 2, which is wider, at the left edge.
    const int izq[3] = {3780, 5040, 120};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setAutoDefault(false);
        m_cmd[i]->setGeometry(px(izq[i]), px(4300), px(i == 2 ? 1800 : 1200), px(405));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[0]->setText(QStringLiteral("#&Aceptar"));
    m_cmd[1]->setText(QStringLiteral("#&Cancelar"));
    m_cmd[2]->setText(QStringLiteral("#&Seleccionar Todos"));
    connect(m_lv->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { paso(QString(), [&] { m_objLista->ColumnClick(c); }); });
}

F_ELEGIR_DONANTES::~F_ELEGIR_DONANTES() = default;

// Each flag changes before the work it guards, so a second show event arriving during the load,
// for instance around a message box, does not start it again.
void F_ELEGIR_DONANTES::showEvent(QShowEvent* event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    ListaEleccion::showEvent(event);
    if (m_booPorCargar) {
        m_booPorCargar = false;
        CargarListaDonantes();
    }
}

// Leaves a mark instead of loading, so that the query runs after the base class has processed the
// show event.
void F_ELEGIR_DONANTES::Form_Load()
{
    IniciarPantalla(QStringLiteral("Form Load"));
    m_booPorCargar = true;
}

// Covers the frames, the list and the buttons; the caption and the three loading labels are not
// handed over.
void F_ELEGIR_DONANTES::AsignarControlesAdaptables()
{
    m_objControles->AsignarControlAdaptable(m_fra[0], true, true, false, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_lv, true, true, false, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_fra[1], true, false, false, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_cmd[0], false, false, true, true, 1, 1);
    m_objControles->AsignarControlAdaptable(m_cmd[1], false, false, true, true, 1, 1);
    m_objControles->AsignarControlAdaptable(m_cmd[2], false, false, false, true, 1, 1);
}

// Empties m_colFilas before the query so that rows of an earlier load are not counted again. The
// control states saved at the start are recovered at the very end, after the list is visible
// again.
void F_ELEGIR_DONANTES::CargarListaDonantes()
{
    const QString t = QStringLiteral("Cargar Lista de Certificado");
    const bool eus = strIdioma == QLatin1String("E");
    m_colFilas.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    paso(t, [&] { m_objControles->GuardarEstadoControles(this); });
    // Starts as true, so an exception before booConsultar answers still lets the later steps run
    // and turn sorting back on.
    bool ok = true;
    paso(t, [&] {
        m_lblCarga->setText(eus ? QStringLiteral("Zerrenda kargatzen") : QStringLiteral("Cargando lista "));
        m_lblProgreso->setText(eus ? QStringLiteral("Kontsulta exekutatzen ...")
                                   : QStringLiteral("Ejecutando consulta ..."));
        m_lblCarga->show();
        m_lblProgreso->show();
        // The wrapper's sorting, not the control's own: that one kept an
        // order of its own under the wrapper's (the tax number's, backwards,
        // its arrow on that header) and put back in it every row added or
        // ticked.
        m_objLista->booPermitirOrdenar(false);
        m_lv->hide();
        // Paints at once; the query blocks the event loop, and the messages would otherwise not be
        // drawn until it ended.
        repaint();
        ok = booConsultar(QStringLiteral("LISTA_DONANTES"));
    });
    if (ok) {
        paso(t, [&] {
            m_lblProgreso->setText(eus ? QStringLiteral("Dohaintza-emailea kargatzen ... ")
                                       : QStringLiteral("Cargando donante .........."));
            m_lblContador->show();
            const int total = m_colFilas.count();
            for (int i = 1; i <= total; ++i) {
                // Tested before adding, so exactly kMaximoFilas rows are loaded and the message
                // appears at the next one.
                if (i > kMaximoFilas) {
                    platform::msgBox(QStringLiteral("No se cargan más de ") + QString::number(kMaximoFilas)
                                         + QStringLiteral(" donantes."),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Information);
                    break;
                }
                m_lblContador->setText(QString::number(i) + QStringLiteral(" / ") + QString::number(total));
                const Coleccion& fila = *m_colFilas.item(i).value<ColeccionPtr>();
                Coleccion celdas;
                // Field 5 goes to the first column and field 3 to the second.
                celdas.add(texto(fila, 5));
                celdas.add(texto(fila, 3));
                QString clave;
                // The separator after every part keeps different rows apart: "AB" with "C" gives a
                // different key from "A" with "BC". Fields "x1", empty and "b" give "X1__B_".
                for (int k : {1, 2, 4}) clave += common::trimBlanks(texto(fila, k)).toUpper() + QLatin1Char('_');
                if (!m_objLista->booAgregarFila(celdas, clave, QString(), false, QString::number(i))) break;
                // The new row is the last one because sorting is off. Giving it a check state is
                // what makes Qt draw the box.
                if (QTreeWidgetItem* item = m_lv->topLevelItem(m_lv->topLevelItemCount() - 1))
                    item->setCheckState(0, Qt::Unchecked);
            }
        });
        // A step of its own, so sorting returns even if the fill broke off. Columns count from 0
        // here, so the list opens sorted by its second column, field 3.
        paso(t, [&] {
            m_objLista->booPermitirOrdenar(true);
            m_lv->show();
            m_objLista->ColumnClick(1);
        });
    }
    m_lblCarga->hide();
    m_lblProgreso->hide();
    m_lblContador->hide();
    m_lv->show();
    QApplication::restoreOverrideCursor();
    paso(t, [&] { m_objControles->RecuperarEstadoControles(this); });
}

// Accepting and cancelling close the window alike; the flag is not used here.
void F_ELEGIR_DONANTES::Terminar(bool)
{
    close();
}

} // namespace recipients
