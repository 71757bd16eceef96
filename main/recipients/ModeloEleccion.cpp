#include "recipients/ModeloEleccion.h"

#include <algorithm>

namespace recipients {

namespace {

// The first eight UTF-16 code units of a text, in two numbers that compare
// as the units do (a text that ends sooner is padded with zeros, below any
// character): most comparisons of a sort end there, without reading the
// texts, which lie all over the memory.
struct Prefijo {
    quint64 a = 0, b = 0;
    explicit Prefijo(const QString& t)
    {
        const qsizetype n = std::min<qsizetype>(t.size(), 8);
        for (qsizetype i = 0; i < n; ++i) (i < 4 ? a : b) |= quint64(t.at(i).unicode()) << (16 * (3 - i % 4));
    }
};

// Below zero, x before y; above, y before x: by the texts' UTF-16 code
// units, as the report lists compare them.
int comparar(const Prefijo& px, const Prefijo& py, const QString& tx, const QString& ty)
{
    if (px.a != py.a) return px.a < py.a ? -1 : 1;
    if (px.b != py.b) return px.b < py.b ? -1 : 1;
    return tx.compare(ty);
}

} // namespace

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
    emit headerDataChanged(Qt::Horizontal, 0, kColumnas - 1);
}

void ModeloEleccion::Cargar(std::vector<Fila> p_filas, int p_intColumna)
{
    for (Fila& f : p_filas)
        for (QString& t : f.textos)
            if (t.isEmpty()) t = QStringLiteral(" ");
    beginResetModel();
    m_filas = std::move(p_filas);
    m_booOrdenada = true;
    m_intColumna = std::clamp(p_intColumna, 0, kColumnas - 1);
    m_intSentido = 0;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, kColumnas - 1);
    ordenar(1 - m_intColumna, 0);
}

void ModeloEleccion::OrdenarPorColumna(int p_intColumna, bool p_booInvertirOrden)
{
    if (p_intColumna < 0 || p_intColumna >= kColumnas) return;
    if (p_intColumna == m_intColumna) {
        if (p_booInvertirOrden) m_intSentido = m_intSentido == 0 ? 1 : 0;
    } else {
        m_intColumna = p_intColumna;
    }
    if (!m_booOrdenada) return;
    emit headerDataChanged(Qt::Horizontal, 0, kColumnas - 1);
    ordenar(-1, 0);
}

void ModeloEleccion::ordenar(int p_intDesempate, int p_intSentidoDesempate)
{
    const int n = int(m_filas.size());
    if (n < 2) return;
    struct Clave {
        Prefijo prefijo;
        Prefijo desempate;
        int antes;
    };
    const int c = m_intColumna;
    std::vector<Clave> claves;
    claves.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const Fila& f = m_filas[size_t(i)];
        claves.push_back({Prefijo(f.textos[c]), Prefijo(p_intDesempate >= 0 ? f.textos[p_intDesempate] : QString()), i});
    }
    const bool descendente = m_intSentido != 0;
    const bool desempateDescendente = p_intSentidoDesempate != 0;
    const auto menor = [&](const Clave& x, const Clave& y) {
        const Fila& fx = m_filas[size_t(x.antes)];
        const Fila& fy = m_filas[size_t(y.antes)];
        const int r = comparar(x.prefijo, y.prefijo, fx.textos[c], fy.textos[c]);
        if (r != 0) return descendente ? r > 0 : r < 0;
        if (p_intDesempate < 0) return false;
        const int d = comparar(x.desempate, y.desempate, fx.textos[p_intDesempate], fy.textos[p_intDesempate]);
        return desempateDescendente ? d > 0 : d < 0;
    };
    bool enOrden = true;
    for (int i = 1; i < n && enOrden; ++i) enOrden = !menor(claves[size_t(i)], claves[size_t(i - 1)]);
    if (enOrden) return;
    std::stable_sort(claves.begin(), claves.end(), menor);

    // The view's current row and selection follow their rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> ahora(static_cast<size_t>(n));
    std::vector<Fila> ordenadas;
    ordenadas.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        ahora[size_t(claves[size_t(i)].antes)] = i;
        ordenadas.push_back(std::move(m_filas[size_t(claves[size_t(i)].antes)]));
    }
    m_filas = std::move(ordenadas);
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
    if (m_filas.empty()) return;
    for (Fila& f : m_filas) f.marcada = p_booMarcar;
    emit dataChanged(index(0, 0), index(int(m_filas.size()) - 1, 0), {Qt::CheckStateRole});
}

int ModeloEleccion::rowCount(const QModelIndex& parent) const
{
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
        return index.column() == 0 ? QVariant(int(f.marcada ? Qt::Checked : Qt::Unchecked)) : QVariant();
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

bool ModeloEleccion::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= int(m_filas.size()))
        return false;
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
    if (m_booOrdenada && section == m_intColumna)
        return m_titulos[section] + (m_intSentido == 0 ? QStringLiteral(" +") : QStringLiteral(" -"));
    return m_titulos[section];
}

} // namespace recipients
