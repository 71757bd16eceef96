#include "screens/FlexGrid.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "screens/Twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace screens {

using common::RunTimeError;

namespace {

constexpr int kRolDato = Qt::UserRole + 1;

Qt::Alignment alineacionQt(int codigo)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (codigo >= 3 && codigo <= 5) h = Qt::AlignHCenter;
    if (codigo >= 6 && codigo <= 8) h = Qt::AlignRight;
    Qt::Alignment v = Qt::AlignVCenter;
    if (codigo >= 0 && codigo <= 8) {
        const int resto = codigo % 3;
        v = resto == 0 ? Qt::AlignTop : resto == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    }
    return h | v;
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setRows(2);
    setCols(2);
    setFixedRows(1);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c) { alCambiarCelda(r, c); });
}

void FlexGrid::comprobarFila(int r) const
{
    if (r < 0 || r >= rowCount()) throw RunTimeError(30009, QStringLiteral("Valor de Row no válido"));
}

void FlexGrid::comprobarColumna(int c) const
{
    if (c < 0 || c >= columnCount()) throw RunTimeError(30010, QStringLiteral("Valor de Col no válido"));
}

QTableWidgetItem* FlexGrid::celda(int r, int c)
{
    QTableWidgetItem* i = item(r, c);
    if (!i) {
        i = new QTableWidgetItem();
        i->setFlags(Qt::ItemIsEnabled);
        i->setTextAlignment(alineacionQt(c < int(m_alineaciones.size()) ? m_alineaciones[size_t(c)] : 9));
        if (r < m_fijas) {
            QFont f = font();
            f.setBold(true);
            i->setFont(f);
            i->setBackground(palette().button());
        }
        setItem(r, c, i);
    }
    return i;
}

void FlexGrid::setRows(int n)
{
    if (n < 0) throw RunTimeError(common::rterr::InvalidPropertyValue);
    setRowCount(n);
    m_fila = std::min(m_fila, std::max(0, n - 1));
    m_filaSel = std::min(m_filaSel, std::max(0, n - 1));
    aplicarFijas();
}

void FlexGrid::setCols(int n)
{
    if (n < 0) throw RunTimeError(common::rterr::InvalidPropertyValue);
    setColumnCount(n);
    m_anchos.resize(size_t(n), -1);
    m_alineaciones.resize(size_t(n), 9);
    m_columna = std::min(m_columna, std::max(0, n - 1));
    m_columnaSel = std::min(m_columnaSel, std::max(0, n - 1));
}

void FlexGrid::setFixedRows(int n)
{
    if (n < 0 || n > rowCount()) throw RunTimeError(common::rterr::InvalidPropertyValue);
    m_fijas = n;
    aplicarFijas();
}

void FlexGrid::aplicarFijas()
{
    for (int r = 0; r < std::min(m_fijas, rowCount()); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* i = celda(r, c);
            QFont f = font();
            f.setBold(true);
            i->setFont(f);
            i->setBackground(palette().button());
        }
}

void FlexGrid::setRow(int r)
{
    comprobarFila(r);
    m_fila = r;
    mostrarSeleccion();
}

void FlexGrid::setCol(int c)
{
    comprobarColumna(c);
    m_columna = c;
    mostrarSeleccion();
}

void FlexGrid::setRowSel(int r)
{
    comprobarFila(r);
    m_filaSel = r;
    mostrarSeleccion();
}

void FlexGrid::setColSel(int c)
{
    comprobarColumna(c);
    m_columnaSel = c;
    mostrarSeleccion();
}

void FlexGrid::mostrarSeleccion()
{
    m_actualizando = true;
    // Only the cells of the previous and the new selection change colour.
    auto pintar = [this](const QRect& zona, bool dentro) {
        for (int r = zona.top(); r <= zona.bottom() && r < rowCount(); ++r)
            for (int c = zona.left(); c <= zona.right() && c < columnCount(); ++c) {
                QTableWidgetItem* i = celda(r, c);
                const bool marcada = dentro && r >= m_fijas;
                i->setData(Qt::BackgroundRole, marcada ? palette().highlight()
                                               : r < m_fijas ? palette().button() : QBrush());
                i->setData(Qt::ForegroundRole, marcada ? palette().highlightedText() : QBrush());
            }
    };
    if (m_zonaMarcada.isValid()) pintar(m_zonaMarcada, false);
    m_zonaMarcada = QRect();
    if (rowCount() > 0 && columnCount() > 0) {
        setCurrentCell(m_fila, m_columna, QItemSelectionModel::NoUpdate);
        const int r0 = std::min(m_fila, m_filaSel), r1 = std::max(m_fila, m_filaSel);
        const int c0 = std::min(m_columna, m_columnaSel), c1 = std::max(m_columna, m_columnaSel);
        m_zonaMarcada = QRect(QPoint(c0, r0), QPoint(c1, r1));
        pintar(m_zonaMarcada, true);
    }
    m_actualizando = false;
    emit SelChange();
}

void FlexGrid::alCambiarCelda(int r, int c)
{
    if (m_actualizando || r < 0 || c < 0) return;
    // A click moves the current cell and collapses the selection onto it.
    m_fila = m_filaSel = r;
    m_columna = m_columnaSel = c;
    mostrarSeleccion();
}

int FlexGrid::TopRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}

void FlexGrid::setTopRow(int r)
{
    comprobarFila(r);
    scrollToItem(const_cast<FlexGrid*>(this)->celda(r, 0), QAbstractItemView::PositionAtTop);
    verticalScrollBar()->setValue(r);
}

bool FlexGrid::RowIsVisible(int r) const
{
    comprobarFila(r);
    const int y = rowViewportPosition(r);
    return y >= 0 && y + rowHeight(r) <= viewport()->height();
}

QString FlexGrid::TextMatrix(int r, int c) const
{
    comprobarFila(r);
    comprobarColumna(c);
    const QTableWidgetItem* i = item(r, c);
    return i ? i->text() : QString();
}

void FlexGrid::setTextMatrix(int r, int c, const QString& t)
{
    comprobarFila(r);
    comprobarColumna(c);
    celda(r, c)->setText(t);
}

int32_t FlexGrid::RowData(int r) const
{
    comprobarFila(r);
    const QTableWidgetItem* i = columnCount() ? item(r, 0) : nullptr;
    return i ? i->data(kRolDato).toInt() : 0;
}

void FlexGrid::setRowData(int r, int32_t valor)
{
    comprobarFila(r);
    comprobarColumna(0);
    celda(r, 0)->setData(kRolDato, valor);
}

int32_t FlexGrid::ColWidth(int c) const
{
    comprobarColumna(c);
    const int32_t w = m_anchos[size_t(c)];
    return w >= 0 ? w : twips::tw(columnWidth(c));
}

void FlexGrid::setColWidth(int c, int32_t twips)
{
    comprobarColumna(c);
    if (twips < 0) throw RunTimeError(common::rterr::InvalidPropertyValue);
    m_anchos[size_t(c)] = twips;
    // A column of width 0 keeps its data, unseen.
    setColumnHidden(c, twips == 0);
    if (twips > 0) setColumnWidth(c, twips::px(twips));
}

int FlexGrid::ColAlignment(int c) const
{
    comprobarColumna(c);
    return m_alineaciones[size_t(c)];
}

void FlexGrid::setColAlignment(int c, int codigo)
{
    comprobarColumna(c);
    if (codigo < 0 || codigo > 9) throw RunTimeError(common::rterr::InvalidPropertyValue);
    m_alineaciones[size_t(c)] = codigo;
    aplicarAlineacion(c);
}

void FlexGrid::aplicarAlineacion(int c)
{
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* i = item(r, c)) i->setTextAlignment(alineacionQt(m_alineaciones[size_t(c)]));
}

void FlexGrid::AddItem(const QString& texto, int index)
{
    if (index < 0) index = rowCount();
    if (index > rowCount()) throw RunTimeError(common::rterr::InvalidPropertyValue);
    insertRow(index);
    const QStringList partes = texto.split(QLatin1Char('\t'));
    for (int c = 0; c < columnCount(); ++c) celda(index, c)->setText(c < partes.size() ? partes[c] : QString());
}

void FlexGrid::RemoveItem(int index)
{
    comprobarFila(index);
    removeRow(index);
    if (m_fila >= rowCount()) m_fila = std::max(0, rowCount() - 1);
    if (m_filaSel >= rowCount()) m_filaSel = std::max(0, rowCount() - 1);
}

void FlexGrid::SortGenericoAscendente()
{
    const int c = m_columna;
    struct FilaGrid {
        QList<QTableWidgetItem*> celdas;
        QString clave;
    };
    std::vector<FilaGrid> filas;
    for (int r = m_fijas; r < rowCount(); ++r) {
        FilaGrid f;
        for (int k = 0; k < columnCount(); ++k) f.celdas << takeItem(r, k);
        f.clave = f.celdas.value(c) ? f.celdas.value(c)->text() : QString();
        filas.push_back(f);
    }
    std::stable_sort(filas.begin(), filas.end(), [](const FilaGrid& a, const FilaGrid& b) {
        const bool na = common::IsNumeric(a.clave), nb = common::IsNumeric(b.clave);
        if (na && nb) return common::parseNumeric(a.clave).value_or(0) < common::parseNumeric(b.clave).value_or(0);
        if (na != nb) return na;
        return QString::compare(a.clave, b.clave, Qt::CaseInsensitive) < 0;
    });
    for (int i = 0; i < int(filas.size()); ++i)
        for (int k = 0; k < columnCount(); ++k) setItem(m_fijas + i, k, filas[size_t(i)].celdas.value(k));
}

} // namespace screens
