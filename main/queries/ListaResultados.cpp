#include "queries/ListaResultados.h"

#include <QTreeWidget>

namespace queries {

bool ElementoConsulta::operator<(const QTreeWidgetItem& otro) const
{
    const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant a = data(col, kClaveOrden);
    const QVariant b = otro.data(col, kClaveOrden);
    const auto numerico = [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int;
    };
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) return a.toLongLong() < b.toLongLong();
    if (numerico(a) && numerico(b)) return a.toDouble() < b.toDouble();
    const QString ta = a.isValid() ? a.toString() : text(col);
    const QString tb = b.isValid() ? b.toString() : otro.text(col);
    return QString::localeAwareCompare(ta, tb) < 0;
}

void AplicarOrdenLista(QTreeWidget* p_lista)
{
    if (!p_lista || !p_lista->property("zkqColumnaOrden").isValid()) return;
    const int col = p_lista->property("zkqColumnaOrden").toInt();
    const bool desc = p_lista->property("zkqDescendente").toBool();
    p_lista->sortItems(col, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace queries
