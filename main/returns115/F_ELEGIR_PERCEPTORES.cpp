/*
 * Loads a declarant's recipients into a list with tick boxes and turns the ticked rows back into
 * records. Showing the dialog runs Cargar, which sets the screen up once and then calls
 * CargarListaPerceptores. That method reads the query into m_colNombres and m_vecValores and gives
 * the model two texts a row plus origen, the row's place in the query's result. colFilasMarcadas
 * follows origen back into m_vecValores, so the model's rows and those two members must come from
 * the same load. colPerceptoresElegidos works later from colNifsSeleccionados, not from the model.
 */
#include "returns115/F_ELEGIR_PERCEPTORES.h"

#include "returns115/Comun115.h"

#include "recipients/ModeloEleccion.h"
#include "shell/Contexto.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/clsManejadorControles.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/UiService.h"
#include "screens/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace returns115 {

namespace fc = common::formcontrols;
namespace tw = screens::twips;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

// The label starts hidden because only a running load shows it. Its place is given in twips with a
// fixed height of 255, and padre owns it as its Qt parent.
QLabel* etiquetaPequena(QWidget* padre, const QString& nombre, int32_t left, int32_t top, int32_t width)
{
    auto* l = new QLabel(padre);
    l->setGeometry(tw::rect(left, top, width, 255));
    QFont f = l->font();
    f.setPointSizeF(6.75);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("QLabel { color: #000080; }"));
    l->hide();
    fc::registerControl(l, nombre);
    return l;
}

} // namespace

// Only lays out and connects the controls; no data is read before Cargar. The loading labels and
// the bar are created after the tree in the same group box, so Qt stacks them above it.
F_ELEGIR_PERCEPTORES::F_ELEGIR_PERCEPTORES(shell::Contexto& ctx, QWidget* parent)
    : ListaEleccion(ctx, parent)
{
    setObjectName(QStringLiteral("F_ELEGIR_PERCEPTORES"));
    fc::registerControl(this, QStringLiteral("F_ELEGIR_PERCEPTORES"));
    setWindowTitle(QStringLiteral("Selección Perceptores"));
    resize(tw::px(6450), tw::px(5085));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog#F_ELEGIR_PERCEPTORES { background-color: rgb(192, 192, 192); }"));

    m_fra1 = new QFrame(this);
    m_fra1->setObjectName(QStringLiteral("Fra1"));
    // The borderless panel is drawn 45 twips wider than the window, which
    // only cut it off: it ends at the window's edge.
    m_fra1->setGeometry(tw::rect(0, 0, 6450, 4350));
    m_fra1->setAutoFillBackground(true);
    m_fra1->setStyleSheet(QStringLiteral("QFrame#Fra1 { background-color: rgb(224, 224, 224); }"));
    fc::registerControl(m_fra1, QStringLiteral("Fra"), 1);
    m_lbl = new QLabel(QStringLiteral("Declarante"), m_fra1);
    m_lbl->setGeometry(tw::rect(240, 240, 6135, 255));
    fc::registerControl(m_lbl, QStringLiteral("Lbl"), 0);

    m_fra0 = new QGroupBox(m_fra1);
    m_fra0->setGeometry(tw::rect(60, 540, 6315, 3600));
    fc::registerControl(m_fra0, QStringLiteral("Fra"), 0);
    m_vista = new QTreeView(m_fra0);
    m_vista->setGeometry(tw::rect(105, 120, 6105, 3375));
    // The view is the model's parent and destroys it; setModel alone would not take ownership.
    m_modelo = new recipients::ModeloEleccion(m_vista);
    m_vista->setModel(m_modelo);
    // As the other report lists: one line a row, the whole row selected,
    // one row at a time, nothing edited in place.
    m_vista->setSortingEnabled(false);
    m_vista->setUniformRowHeights(true);
    m_vista->setRootIsDecorated(false);
    m_vista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vista->setAllColumnsShowFocus(true);
    m_vista->setHeaderHidden(false);
    m_vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Has to follow setSortingEnabled(false), which also makes the header ignore clicks. Without
    // it sectionClicked would not be emitted and the sort connected at the end of the constructor
    // would never run.
    m_vista->header()->setSectionsClickable(true);
    fc::registerControl(m_vista, QStringLiteral("lvPerceptores"));

    // The loading display, over the list while it loads.
    m_lblCarga = new QLabel(QStringLiteral("Cargando lista ..."), m_fra0);
    m_lblCarga->setGeometry(tw::rect(300, 990, 4545, 375));
    QFont negrita = m_lblCarga->font();
    negrita.setBold(true);
    negrita.setPointSize(12);
    m_lblCarga->setFont(negrita);
    m_lblCarga->hide();
    fc::registerControl(m_lblCarga, QStringLiteral("lblCarga"));
    m_lblProgreso = etiquetaPequena(m_fra0, QStringLiteral("lblProgreso"), 300, 1395, 2000);
    m_lblProgreso->setText(QStringLiteral("Progreso"));
    m_lblContador = etiquetaPequena(m_fra0, QStringLiteral("lblContador"), 2340, 1395, 2700);
    m_picPgb = new QFrame(m_fra0);
    m_picPgb->setFrameShape(QFrame::Box);
    m_picPgb->setGeometry(tw::rect(300, 1695, 4770, 270));
    m_picPgb->hide();
    fc::registerControl(m_picPgb, QStringLiteral("picPgb"));
    m_lblpgb = new QLabel(m_picPgb);
    // The bar lies 30 twips inside its frame, so a full bar is the frame's width less 60 twips
    // (4770 - 60 = 4710), the same 60 that MostrarProgreso takes off.
    m_lblpgb->setGeometry(tw::rect(30, 30, 15, 210));
    m_lblpgb->setAutoFillBackground(true);
    m_lblpgb->setBackgroundRole(QPalette::Highlight);
    fc::registerControl(m_lblpgb, QStringLiteral("lblpgb"));

    const int32_t izq[3] = {3945, 5190, 150};
    const char* textos[3] = {"&Aceptar", "&Cancelar", "&Seleccionar Todos"};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(textos[i]), this);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the list would
        // then press one of them.
        m_cmd[i]->setAutoDefault(false);
        m_cmd[i]->setGeometry(tw::rect(izq[i], 4500, i == 2 ? 2160 : 1110, 465));
        fc::registerControl(m_cmd[i], QStringLiteral("Cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // The clicked column, wherever the user dragged it.
    connect(m_vista->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { Callado([&] { m_modelo->OrdenarPorColumna(c, true); }); });
}

F_ELEGIR_PERCEPTORES::~F_ELEGIR_PERCEPTORES() = default;

// Two flags keep the one-time set-up apart from the load. m_booCargado lets IniciarPantalla run
// once; m_booPorCargar asks for a load, so a later call does nothing unless that flag has been set
// again.
void F_ELEGIR_PERCEPTORES::Cargar()
{
    if (!m_booCargado) {
        m_booCargado = true;
        IniciarPantalla(QStringLiteral("Form Load"));
        m_booPorCargar = true;
    }
    if (m_booPorCargar) {
        // Cleared before the load starts, so a call that arrives while the load is still running,
        // for example under its message box, does not begin a second one.
        m_booPorCargar = false;
        CargarListaPerceptores();
    }
}

void F_ELEGIR_PERCEPTORES::showEvent(QShowEvent* event)
{
    ListaEleccion::showEvent(event);
    Cargar();
}

void F_ELEGIR_PERCEPTORES::AsignarControlesAdaptables()
{
    m_objControles->AsignarControlAdaptable(m_fra0, true, true, false, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_fra1, true, false, false, false, 1, 1);
    m_objControles->AsignarControlAdaptable(m_cmd[0], false, false, true, true, 1, 1);
    m_objControles->AsignarControlAdaptable(m_cmd[1], false, false, true, true, 1, 1);
    m_objControles->AsignarControlAdaptable(m_cmd[2], false, false, false, true, 1, 1);
    m_objControles->AsignarControlAdaptable(m_vista, true, true, false, false, 1, 1);
}

// The widths go straight to the view and are therefore pixels, unlike the twips used for the
// layout.
void F_ELEGIR_PERCEPTORES::IniciarLista(const QString& p_strTitulo1, int p_intAncho1, const QString& p_strTitulo2,
                                        int p_intAncho2)
{
    m_modelo->PonerTitulos(p_strTitulo1, p_strTitulo2);
    m_vista->setColumnWidth(0, p_intAncho1);
    m_vista->setColumnWidth(1, p_intAncho2);
}

// Counts the rows the model holds, which is at most kMaximoFilas even when the query gave more.
int F_ELEGIR_PERCEPTORES::intFilas() const
{
    return m_modelo->rowCount();
}

void F_ELEGIR_PERCEPTORES::MarcarTodas(bool p_booMarcar)
{
    m_modelo->MarcarTodas(p_booMarcar);
}

Coleccion F_ELEGIR_PERCEPTORES::colFilasMarcadas() const
{
    // Each chosen row becomes the record the query's row was: its values
    // under the field names.
    Coleccion marcadas;
    const int n = int(m_colNombres.size());
    for (const recipients::ModeloEleccion::Fila& f : m_modelo->Filas()) {
        if (!f.marcada) continue;
        auto fila = common::newColeccion();
        fila->reserve(n);
        // The values lie row after row, so field i of a row is at origen * n + i: with 4 fields,
        // field 1 of row 2 is value 9. origen is the row's place before sorting; the row's place
        // in the list would pick another recipient's values.
        for (int i = 0; i < n; ++i) fila->add(m_vecValores[size_t(f.origen) * size_t(n) + size_t(i)], m_colNombres.at(i));
        marcadas.add(QVariant::fromValue(fila));
    }
    return marcadas;
}

// Gives an empty collection while colNifsSeleccionados is empty. The first three fields are taken
// by position, counted from 1, so the query must keep tax number, code and name in that order
// whatever it calls them.
Coleccion F_ELEGIR_PERCEPTORES::colPerceptoresElegidos() const
{
    Coleccion perceptores;
    perceptores.reserve(colNifsSeleccionados.count());
    for (const auto& e : colNifsSeleccionados) {
        const ColeccionPtr fila = e.value.value<ColeccionPtr>();
        // An entry that holds no record is passed over, so the result can be shorter than the
        // selection.
        if (!fila) continue;
        auto r = common::newColeccion();
        r->reserve(5);
        r->add(fila->item(1), QStringLiteral("NIF_PER"));
        r->add(fila->item(2), QStringLiteral("COD_REP"));
        r->add(fila->item(3), QStringLiteral("NOMBRE"));
        // The declarant's two values are the same in each record; they come from the dialog and
        // not from the query's row.
        r->add(strNifDeclarante, QStringLiteral("NIF_DEC"));
        r->add(strNombreDeclarante, QStringLiteral("NOMBRE_DEC"));
        perceptores.add(QVariant::fromValue(r));
    }
    return perceptores;
}

void F_ELEGIR_PERCEPTORES::MostrarProgreso(int p_i, int p_n)
{
    // Painted ten times a second and at the last row: painting the counter
    // and the bar for each row took longer than loading the 100,000 rows.
    if (p_i < p_n && m_relojProgreso.isValid() && m_relojProgreso.elapsed() < 100) return;
    // Restarted at each paint, so the 100 ms count from the last one. Before the first start the
    // clock is not valid, and the first call paints at once.
    m_relojProgreso.start();
    Callado([&] {
        m_lblContador->setText(QString::number(p_i) + QStringLiteral(" / ") + QString::number(p_n));
        m_lblContador->repaint();
        // Multiplied in 64 bits before dividing, so that neither overflow nor early rounding
        // spoils the width: with 300 pixels to fill, row 250 of 1000 gives 75. A total of zero
        // gives 0, which the next line raises to one pixel.
        const int ancho = p_n > 0 ? int(qint64(m_picPgb->width() - tw::px(60)) * p_i / p_n) : 0;
        m_lblpgb->resize(qMax(1, ancho), m_lblpgb->height());
        m_lblpgb->repaint();
    });
}

// Runs as a chain of steps. A failed step sets fallo but does not end the method, so the closing
// lines still hide the loading display and give the cursor and the controls back. It can be called
// again: the old values and rows are dropped first.
void F_ELEGIR_PERCEPTORES::CargarListaPerceptores()
{
    const QString t = QStringLiteral("Cargar Lista de Certificado");
    const bool eus = strIdioma == QLatin1String("E");
    bool fallo = false;
    auto paso = [&](const std::function<void()>& f) {
        if (!booPaso(t, f)) fallo = true;
    };
    // Names and values are emptied together, since the number of names is the row length used to
    // find a value.
    m_colNombres.clear();
    m_vecValores.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The state is saved before the controls are disabled; in the other order the last line of the
    // method would bring back disabled controls.
    paso([&] {
        m_objControles->GuardarEstadoControles(this);
        m_objControles->DeshabilitarControles(this);
    });
    paso([&] {
        m_lblCarga->setText(eus ? QStringLiteral("Zerrenda kargatzen") : QStringLiteral("Cargando lista "));
        m_lblProgreso->setText(eus ? QStringLiteral("Kontsulta exekutatzen ...")
                                   : QStringLiteral("Ejecutando consulta ..."));
        // In Qt a child of a disabled widget is disabled too, so the group box is enabled again
        // along with the labels inside it.
        for (QWidget* w : {static_cast<QWidget*>(m_lblCarga), static_cast<QWidget*>(m_lblProgreso),
                           static_cast<QWidget*>(m_fra0), static_cast<QWidget*>(m_vista)})
            w->setEnabled(true);
        m_lblCarga->show();
        m_lblProgreso->show();
        m_modelo->Vaciar();
        m_vista->hide();
        // Painted at once because the query then holds the user interface's thread; an ordinary
        // update would wait until the load is over.
        repaint();
    });
    // Stays false when the query step fails, and the whole filling part below is then skipped.
    bool consulta = false;
    paso([&] {
        // The rows' values as they come, without a record each: a record
        // a row cost 100,000 keyed records to build and to destroy.
        consulta = m_ctx.objBDEscritura->booLeerFilasQuery(QStringLiteral("LISTA_PERCEPTORES"), colParametrosConsulta(),
                                                            m_colNombres, m_vecValores);
    });
    if (consulta) {
        paso([&] {
            m_lblProgreso->setText(eus ? QStringLiteral("Dohaintza-emailea kargatzen ... ")
                                       : QStringLiteral("Cargando Perceptor .........."));
            m_picPgb->show();
            m_lblContador->show();
            m_lblContador->setEnabled(true);
            m_lblCarga->setEnabled(true);
        });
        const int columnas = int(m_colNombres.size());
        // Rows are not counted by the query call but worked out: 12 values in 4 columns are 3
        // rows. Without columns the answer is zero and nothing is divided.
        const int total = columnas > 0 ? int(m_vecValores.size() / size_t(columnas)) : 0;
        const int cargadas = std::min(total, int(kMaximoFilas));
        // The first field is the tax number and the third the name.
        auto valor = [&](int fila, int campo) {
            // A field the query does not have reads as empty text, so a result with fewer than
            // three columns does not reach past a row's end.
            return campo < columnas ? m_vecValores[size_t(fila) * size_t(columnas) + size_t(campo)] : QString();
        };
        std::vector<recipients::ModeloEleccion::Fila> filas;
        paso([&] {
            filas.reserve(size_t(cargadas));
            for (int i = 0; i < cargadas; ++i) {
                MostrarProgreso(i + 1, total);
                // i is stored as origen while the rows are still in the query's order; the sort in
                // the model moves the row but leaves this number as it is.
                filas.push_back({{valor(i, 0), valor(i, 2)}, i, false});
            }
        });
        // Not shown after a failed step, because the list is then left empty and not cut short.
        if (!fallo && total > kMaximoFilas)
            platform::msgBox(QStringLiteral("No se cargan más de ") + QString::number(kMaximoFilas)
                                 + QStringLiteral(" Perceptors."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information);
        // A failure in any earlier step gives the model an empty list, so a partly read result is
        // never offered for choosing.
        paso([&] {
            // Sorted by name, equal names by tax number and then as the
            // query gave them: as sorting by tax number and then by name.
            m_modelo->Cargar(fallo ? std::vector<recipients::ModeloEleccion::Fila>() : std::move(filas), 1);
            m_vista->show();
            m_vista->repaint();
        });
        // A step of its own, run after the sort, so the current row is the first one as shown. An
        // empty list has no index to set.
        paso([&] {
            if (m_modelo->rowCount() > 0) m_vista->setCurrentIndex(m_modelo->index(0, 0));
        });
    }
    m_lblCarga->hide();
    m_lblProgreso->hide();
    m_lblContador->hide();
    m_picPgb->hide();
    // Takes off the one wait cursor set at the start; Qt keeps override cursors on a stack, so the
    // two calls must stay paired.
    QApplication::restoreOverrideCursor();
    booPaso(t, [&] { m_objControles->RecuperarEstadoControles(this); });
}

// Turns the answer into the dialog's own result, which is what a caller waiting in exec receives.
void F_ELEGIR_PERCEPTORES::Terminar(bool p_booAceptado)
{
    if (p_booAceptado)
        accept();
    else
        reject();
}

} // namespace returns115
