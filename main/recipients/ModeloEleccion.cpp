/*
 * Keeps the rows of a choice in one vector and serves them to a Qt view, with tick boxes in column
 * 0 and the sort mark in the header. Cargar replaces the rows and sorts them; later header clicks
 * go through OrdenarPorColumna, and both end in ordenar, which moves the rows themselves. Ticks
 * and origen travel inside each Fila, so they stay with their row whatever the order. Changes are
 * announced through the model's signals, which the view needs to stay in step.
 */
#include "recipients/ModeloEleccion.h"

#include "common/OrdenTextos.h"

#include <algorithm>

namespace recipients {

ModeloEleccion::ModeloEleccion(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloEleccion::PonerTitulos(const QString& p_strTitulo1, const QString& p_strTitulo2)
{
    m_titulos[0] = p_strTitulo1;
    m_titulos[1] = p_strTitulo2;
    emit headerDataChanged(Qt::Horizontal, 0, kColumnas - 1);
}

void ModeloEleccion::Vaciar()
{
    beginResetModel();
    m_filas.clear();
    m_booOrdenada = false;
    endResetModel();
    // The caption loses its " +" or " -" now that nothing is sorted.
    emit headerDataChanged(Qt::Horizontal, 0, kColumnas - 1);
}

void ModeloEleccion::Cargar(std::vector<Fila> p_filas, int p_intColumna)
{
    // Done before the sort, so that the rows are compared by the same texts the view shows.
    for (Fila& f : p_filas)
        for (QString& t : f.textos)
            if (t.isEmpty()) t = QStringLiteral(" ");
    beginResetModel();
    m_filas = std::move(p_filas);
    m_booOrdenada = true;
    // A column out of range is brought to the nearest one: 5 becomes 1, -1 becomes 0.
    m_intColumna = std::clamp(p_intColumna, 0, kColumnas - 1);
    m_intSentido = 0;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, kColumnas - 1);
    // 1 - m_intColumna is the other column (0 gives 1, 1 gives 0), which holds only while
    // kColumnas is 2.
    ordenar(1 - m_intColumna, 0);
}

void ModeloEleccion::OrdenarPorColumna(int p_intColumna, bool p_booInvertirOrden)
{
    if (p_intColumna < 0 || p_intColumna >= kColumnas) return;
    if (p_intColumna == m_intColumna) {
        // Sorted by column 0 ascending, a click on 0 gives descending; a click on column 1 after
        // that sorts by 1, still descending.
        if (p_booInvertirOrden) m_intSentido = m_intSentido == 0 ? 1 : 0;
    } else {
        m_intColumna = p_intColumna;
    }
    if (!m_booOrdenada) return;
    emit headerDataChanged(Qt::Horizontal, 0, kColumnas - 1);
    // No tie-break column: equal texts keep the order of the previous sort.
    ordenar(-1, 0);
}

void ModeloEleccion::ordenar(int p_intDesempate, int p_intSentidoDesempate)
{
    const int n = int(m_filas.size());
    if (n < 2) return;
    const int c = m_intColumna;
    // orden[i] is the present row that goes to position i. The comparison reads m_filas through
    // the lambdas, so the rows may be moved only after this call has returned.
    const std::vector<int> orden = common::ordenPorTextos(
        n, [&](int i) -> const QString& { return m_filas[size_t(i)].textos[c]; }, m_intSentido != 0,
        p_intDesempate >= 0
            ? std::function<const QString&(int)>(
                  [&](int i) -> const QString& { return m_filas[size_t(i)].textos[p_intDesempate]; })
            : std::function<const QString&(int)>(),
        p_intSentidoDesempate != 0);
    if (orden.empty()) return;

    // The view's current row and selection follow their rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The inverse of orden, from old row to new row. With orden = {2, 0, 1}, ahora becomes {1, 2,
    // 0}: old row 2 is now row 0.
    std::vector<int> ahora(static_cast<size_t>(n));
    std::vector<Fila> ordenadas;
    ordenadas.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        ahora[size_t(orden[size_t(i)])] = i;
        ordenadas.push_back(std::move(m_filas[size_t(orden[size_t(i)])]));
    }
    m_filas = std::move(ordenadas);
    // Read after layoutAboutToBeChanged, since views may store their persistent indexes in answer
    // to that signal.
    const QModelIndexList viejos = persistentIndexList();
    QModelIndexList nuevos;
    nuevos.reserve(viejos.size());
    for (const QModelIndex& i : viejos)
        nuevos.append(i.isValid() ? index(ahora[size_t(i.row())], i.column()) : QModelIndex());
    changePersistentIndexList(viejos, nuevos);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModeloEleccion::MarcarTodas(bool p_booMarcar)
{
    // Without rows the last index below would be row -1, which is not a valid index.
    if (m_filas.empty()) return;
    for (Fila& f : m_filas) f.marcada = p_booMarcar;
    emit dataChanged(index(0, 0), index(int(m_filas.size()) - 1, 0), {Qt::CheckStateRole});
}

int ModeloEleccion::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children: the table is flat.
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloEleccion::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnas;
}

QVariant ModeloEleccion::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_filas.size()) || index.column() >= kColumnas) return {};
    const Fila& f = m_filas[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return f.textos[index.column()];
    case Qt::CheckStateRole:
        // An invalid value in the second column tells the view to draw no box there.
        return index.column() == 0 ? QVariant(int(f.marcada ? Qt::Checked : Qt::Unchecked)) : QVariant();
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

bool ModeloEleccion::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= int(m_filas.size()))
        return false;
    // A partially checked state counts as unticked.
    m_filas[size_t(index.row())].marcada = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ModeloEleccion::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloEleccion::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnas || role != Qt::DisplayRole) return {};
    // The mark is added here and not stored, so m_titulos keeps the plain captions.
    if (m_booOrdenada && section == m_intColumna)
        return m_titulos[section] + (m_intSentido == 0 ? QStringLiteral(" +") : QStringLiteral(" -"));
    return m_titulos[section];
}

} // namespace recipients
