// The counts page of the import wizard: one row per entity (its plural
// description, four counters and a grid of its accepted records) and the
// "Otros" row that counts the logged records.

#include "import/F_IMPORTAR.h"

#include "import/clsGesImportacion.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QComboBox>
#include <QStyle>
#include <QTableWidget>
#include <cmath>
#include <initializer_list>

namespace importacion {

namespace fc = common::formcontrols;
using common::Coleccion;
using common::ColeccionPtr;
using common::StepTrap;

namespace {

// Converts at a fixed 15 twips to the pixel, whatever the screen's resolution, and rounds to the
// nearest pixel: px(30) is 2, px(50) is 3 and px(60) is 4.
int px(double twips) { return int(std::lround(twips / 15.0)); }

// Item n (1-based) of a field description, as text.
QString item(const Coleccion& p_colCampo, int p_intItem)
{
    const QVariant* v = p_colCampo.findAt(p_intItem);
    // A description with fewer items than asked for becomes an error here, so callers run this
    // inside a trap step.
    if (!v) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
    return v->toString();
}

// A grid's empty data row left until its first record arrives.
const char* const kFilaVacia = "filaVacia";

// The engine of the format chosen in the combo. The pointer is borrowed: the format keeps the
// engine.
formats::clsProcesadorFicheros* motorElegido(clsGesImportacion& p_gestor, const QComboBox* p_cbo)
{
    // The combo counts from 0 and the collection from 1. With nothing chosen currentIndex() is -1,
    // so position 0 is asked for.
    const FormatoPtr* f = p_gestor.colFormatosImportacion.findAt(p_cbo->currentIndex() + 1);
    if (!f) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
    return (*f)->objGesFicheros.get();
}

} // namespace

void F_IMPORTAR::Incrementar(QLabel* p_lbl)
{
    // The label's text is the counter itself, so it must stay plain digits: toLongLong() reads a
    // text with thousands separators as 0, and the count would start again at 1.
    if (p_lbl) p_lbl->setText(QString::number(p_lbl->text().toLongLong() + 1));
}

void F_IMPORTAR::ReiniciarContadores()
{
    for (auto it = m_filas.cbegin(); it != m_filas.cend(); ++it)
        for (QLabel* l : {it->lblProcesados, it->lblCorrectos, it->lblErroneos, it->lblRechazados})
            if (l) l->setText(QStringLiteral("0"));
}

// Copies the model's place, size, font and alignment; only the top and the text differ. The label
// belongs to the model's parent widget.
QLabel* F_IMPORTAR::nuevaEtiqueta(const QLabel* p_modelo, int p_intTop, const QString& p_strCaption)
{
    auto* l = new QLabel(p_strCaption, p_modelo->parentWidget());
    l->setGeometry(p_modelo->x(), p_intTop, p_modelo->width(), p_modelo->height());
    l->setFont(p_modelo->font());
    l->setAlignment(p_modelo->alignment());
    // Needed because a child added to a window already on screen stays hidden until it is shown.
    l->setVisible(true);
    return l;
}

// Rows 0 and kFilaOtros are permanent; the rows between are deleted and built again from row 0,
// which serves as their template. The order matters: row 0 gets its final height first, since the
// size and spacing of the other rows are taken from it.
void F_IMPORTAR::CargarDatosImportar()
{
    StepTrap trap(QStringLiteral("Cargar Datos Importar"));
    Fila& plantilla = m_filas[0];
    Fila& otros = m_filas[kFilaOtros];
    const int n = m_gestor.colEntidades.count();
    const int separacion = px(30);
    trap.step([&] {
        // A former call may have stretched the template. Going back to the design heights lets the
        // rows become smaller again when there are now more entities.
        plantilla.GrdEntidad->resize(plantilla.GrdEntidad->width(), m_intAltoGrid);
        plantilla.shaRectangulo->resize(plantilla.shaRectangulo->width(), m_intAltoRectangulo);
    });
    // Moves the "Otros" row as one piece, its labels keeping their offset from the frame.
    const auto ponerOtros = [&](int top) {
        otros.shaRectangulo->move(otros.shaRectangulo->x(), top);
        otros.lblEntidad->move(otros.lblEntidad->x(), top + px(50));
        otros.lblRechazados->move(otros.lblRechazados->x(), otros.lblEntidad->y());
    };
    trap.step([&] {
        ponerOtros(plantilla.shaRectangulo->y() + plantilla.shaRectangulo->height() + separacion);
        // The rows share the free height; a row never shrinks below its
        // design height. Without entities only the "Otros" row shows.
        const int libre = m_fra[1]->height() - plantilla.shaRectangulo->y() -
                          (otros.shaRectangulo->height() + separacion) - px(60);
        if (n > 0 && libre > 0) {
            // What each row gains over the design height. With 400 pixels free, 3 entities, a
            // separation of 2 and a design height of 100: 400 / 3 - 2 gives 131, so the row and
            // its grid grow by 31 and "Otros" moves down 31.
            const int extra = int(common::roundHalfEven(double(libre) / n - separacion)) - plantilla.shaRectangulo->height();
            if (extra >= 1) {
                plantilla.shaRectangulo->resize(plantilla.shaRectangulo->width(), plantilla.shaRectangulo->height() + extra);
                plantilla.GrdEntidad->resize(plantilla.GrdEntidad->width(), plantilla.GrdEntidad->height() + extra);
                ponerOtros(otros.shaRectangulo->y() + extra);
            }
        }
        if (n == 0) ponerOtros(plantilla.shaRectangulo->y());
    });
    trap.step([&] {
        // Deleting a widget also takes it out of its parent, and erase() gives the next row, so
        // the iterator only advances by hand on the two permanent rows.
        for (auto it = m_filas.begin(); it != m_filas.end();) {
            if (it.key() == 0 || it.key() == kFilaOtros) {
                ++it;
                continue;
            }
            for (QWidget* w : std::initializer_list<QWidget*>{it->lblEntidad, it->lblProcesados, it->lblCorrectos,
                                                              it->lblErroneos, it->lblRechazados, it->shaRectangulo,
                                                              it->GrdEntidad})
                delete w;
            it = m_filas.erase(it);
        }
        otros.lblRechazados->setText(QStringLiteral("0"));
    });
    for (QWidget* w : std::initializer_list<QWidget*>{plantilla.lblEntidad, plantilla.lblProcesados,
                                                      plantilla.lblCorrectos, plantilla.lblErroneos,
                                                      plantilla.lblRechazados, plantilla.GrdEntidad})
        w->setVisible(n > 0);
    // Distance between the tops of two rows, taken after the stretching: 131 + 2 = 133 in the
    // example above.
    const int paso = plantilla.shaRectangulo->height() + separacion;
    // Entities beyond kMaximoEntidades get no row.
    for (int k = 0; k < n && k < kMaximoEntidades; ++k) {
        const clsEntidad& entidad = **m_gestor.colEntidades.findAt(k + 1);
        trap.step([&] {
            if (k == 0) {
                plantilla.lblEntidad->setText(entidad.strDescripcionPlural);
                for (QLabel* l : {plantilla.lblProcesados, plantilla.lblCorrectos, plantilla.lblErroneos,
                                  plantilla.lblRechazados})
                    l->setText(QStringLiteral("0"));
            } else {
                // Each row is placed from the one before it, so rows must be built in ascending
                // order.
                const Fila& anterior = m_filas[k - 1];
                Fila f;
                f.lblEntidad = nuevaEtiqueta(plantilla.lblEntidad, anterior.lblEntidad->y() + paso,
                                             entidad.strDescripcionPlural);
                f.lblProcesados = nuevaEtiqueta(plantilla.lblProcesados, f.lblEntidad->y(), QStringLiteral("0"));
                f.lblCorrectos = nuevaEtiqueta(plantilla.lblCorrectos, f.lblEntidad->y(), QStringLiteral("0"));
                f.lblErroneos = nuevaEtiqueta(plantilla.lblErroneos, f.lblEntidad->y(), QStringLiteral("0"));
                f.lblRechazados = nuevaEtiqueta(plantilla.lblRechazados, f.lblEntidad->y(), QStringLiteral("0"));
                f.shaRectangulo = new QFrame(m_fra[1]);
                f.shaRectangulo->setGeometry(plantilla.shaRectangulo->x(), anterior.shaRectangulo->y() + paso,
                                             plantilla.shaRectangulo->width(), plantilla.shaRectangulo->height());
                // The frame is not seen, but its position and height still lay out the rows that
                // follow.
                f.shaRectangulo->setVisible(false);
                f.GrdEntidad = new QTableWidget(1, plantilla.GrdEntidad->columnCount(), m_fra[1]);
                f.GrdEntidad->setGeometry(plantilla.GrdEntidad->x(), anterior.GrdEntidad->y() + paso,
                                          plantilla.GrdEntidad->width(), plantilla.GrdEntidad->height());
                f.GrdEntidad->setFont(plantilla.GrdEntidad->font());
                f.GrdEntidad->horizontalHeader()->setFont(plantilla.GrdEntidad->font());
                f.GrdEntidad->verticalHeader()->setVisible(false);
                f.GrdEntidad->verticalHeader()->setDefaultSectionSize(
                    plantilla.GrdEntidad->verticalHeader()->defaultSectionSize());
                f.GrdEntidad->setEditTriggers(QAbstractItemView::NoEditTriggers);
                f.GrdEntidad->setVisible(true);
                fc::registerControl(f.lblEntidad, QStringLiteral("lblEntidad"), k);
                fc::registerControl(f.lblProcesados, QStringLiteral("lblProcesados"), k);
                fc::registerControl(f.lblCorrectos, QStringLiteral("lblCorrectos"), k);
                fc::registerControl(f.lblErroneos, QStringLiteral("lblErroneos"), k);
                fc::registerControl(f.lblRechazados, QStringLiteral("lblRechazados"), k);
                fc::registerControl(f.shaRectangulo, QStringLiteral("shaRectangulo"), k);
                fc::registerControl(f.GrdEntidad, QStringLiteral("GrdEntidad"), k);
                m_filas.insert(k, f);
                // "Otros" goes down one step for each row added, so it ends below the last: with 3
                // entities it moves twice.
                ponerOtros(otros.shaRectangulo->y() + paso);
            }
        });
        ConfigurarGrid(m_filas[k].GrdEntidad, entidad);
    }
}

bool F_IMPORTAR::booCampoMostrable(const Coleccion& p_colCampo)
{
    // A description without item 13 hides its column instead of failing.
    const QVariant* visor = p_colCampo.findAt(13);
    if (!visor) return false;
    const QString v = visor->toString();
    return v != QLatin1String("IMPORTACION_OCULTO") && v != QLatin1String("FILLER");
}

// Column c shows field c + 1 of the entity's layout. Unwanted columns are hidden, not removed, so
// that AgregarFilaGrid can fill cells by the same index.
void F_IMPORTAR::ConfigurarGrid(QTableWidget* p_grid, const clsEntidad& p_entidad)
{
    StepTrap trap(QStringLiteral("Configurar Grid"));
    p_grid->clearContents();
    p_grid->setRowCount(1);
    // Marks the single blank row, so the first record fills it instead of going below it.
    p_grid->setProperty(kFilaVacia, true);
    Coleccion campos;
    // If the layout cannot be read, whatever was gathered is dropped and every column ends up
    // hidden.
    if (!trap.step([&] { motorElegido(m_gestor, m_cboFormato)->ObtenerDatosFormato(p_entidad.strTipoRegistro, campos); }))
        campos = Coleccion();
    // Width of an "X" in twips, the unit of the 500 minimum below.
    const double anchoX = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('X')) * 15.0;
    for (int c = 0; c < p_grid->columnCount(); ++c) {
        trap.step([&] {
            const QVariant* v = campos.findAt(c + 1);
            const ColeccionPtr campo = v ? v->value<ColeccionPtr>() : ColeccionPtr();
            if (!campo || !booCampoMostrable(*campo)) {
                p_grid->setColumnHidden(c, true);
                return;
            }
            const QString descripcion = item(*campo, 9);
            auto* cabecera = new QTableWidgetItem(descripcion);
            const bool numero = item(*campo, 6).trimmed().toUpper() == QLatin1String("NUM");
            // The heading carries the alignment for its column's cells; AgregarFilaGrid reads it
            // back from this role.
            cabecera->setData(Qt::UserRole, int((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
            p_grid->setHorizontalHeaderItem(c, cabecera);
            if (descripcion.isEmpty()) {
                p_grid->setColumnHidden(c, true);
                return;
            }
            // Item 5 times the width of an "X": 20 with an 8-pixel "X" gives 20 * 120 = 2400
            // twips, 160 pixels. A 2 would give 240, so the minimum of 500 applies, 33 pixels.
            const double ancho = std::max(500.0, common::roundHalfEven(common::Val(item(*campo, 5)) * anchoX));
            // Row 0's grid is used again from one call to the next, so a column hidden earlier has
            // to be shown.
            p_grid->setColumnHidden(c, false);
            // A short field's heading is not cut: the column is as wide as it.
            const QHeaderView* h = p_grid->horizontalHeader();
            const int cabeceraAncho = h->fontMetrics().horizontalAdvance(descripcion)
                                      + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
            p_grid->setColumnWidth(c, std::max(px(ancho), cabeceraAncho));
        });
    }
}

void F_IMPORTAR::AgregarFilaGrid(const QString& p_strLinea, const QString& p_strTipoRegistro, QTableWidget* p_grid)
{
    if (!p_grid) return;
    // A grid past its most rows (its empty row is its only one) is full.
    if (p_grid->rowCount() > kMaximoFilasGrid) return;
    StepTrap trap(QStringLiteral("Configurar Grid"));
    const bool vacia = p_grid->property(kFilaVacia).toBool();
    // The blank row is not counted as a record: a new grid has 1 row and 0 records.
    if (p_grid->rowCount() - (vacia ? 1 : 0) >= kMaximoFilasGrid) return;
    // The record type's layout is read once a file check: it is the same
    // for every row.
    auto enCache = m_colCamposGrid.constFind(p_strTipoRegistro);
    // The key is the record type alone, so the entries hold only while the chosen format stays the
    // same.
    if (enCache == m_colCamposGrid.constEnd()) {
        Coleccion campos;
        if (!trap.step([&] { motorElegido(m_gestor, m_cboFormato)->ObtenerDatosFormato(p_strTipoRegistro, campos); }))
            return;
        // An empty layout is not kept, so the next record asks for it again. Leaving before any
        // row is touched keeps the grid and its blank mark as they were.
        if (campos.isEmpty()) return;
        enCache = m_colCamposGrid.insert(p_strTipoRegistro, campos);
    }
    const Coleccion& campos = *enCache;
    const formats::clsProcesadorFicheros* motor = motorElegido(m_gestor, m_cboFormato);
    // The first record takes row 0, already there; later ones are inserted at the end.
    const int fila = vacia ? 0 : p_grid->rowCount();
    if (!vacia) p_grid->insertRow(fila);
    p_grid->setProperty(kFilaVacia, false);
    // Stops at the shorter of layout and grid. Hidden columns are filled too.
    for (int c = 0; c < campos.count() && c < p_grid->columnCount(); ++c) {
        QString valor;
        trap.step([&] {
            const ColeccionPtr campo = campos.findAt(c + 1)->value<ColeccionPtr>();
            // If the extraction fails, valor stays empty and the cell is added all the same, so
            // the later fields keep their columns.
            if (campo) valor = motor->strFTO_ExtraerCampo(p_strLinea, item(*campo, 8), QString(), 0, p_strTipoRegistro);
        });
        auto* celda = new QTableWidgetItem(valor);
        // A column without a heading item keeps the default alignment.
        if (const QTableWidgetItem* cabecera = p_grid->horizontalHeaderItem(c))
            celda->setTextAlignment(Qt::Alignment(cabecera->data(Qt::UserRole).toInt()));
        // The table takes ownership of the cell.
        p_grid->setItem(fila, c, celda);
    }
}

} // namespace importacion
