#pragma once
// The rows of a query's result list. Each cell keeps, beside the text the
// user sees, a typed sort key (amounts by value, dates by year, month and
// day, numbers by value), so sorting never rewrites a cell.

#include <QTreeWidgetItem>

class QTreeWidget;

namespace queries {

constexpr int kClaveOrden = Qt::UserRole + 1;

class ElementoConsulta : public QTreeWidgetItem {
public:
    ElementoConsulta() : QTreeWidgetItem(QTreeWidgetItem::UserType) {}
    bool operator<(const QTreeWidgetItem& otro) const override;
};

// Sorts the list again by the column and direction a header click left on
// it (nothing when none did).
void AplicarOrdenLista(QTreeWidget* p_lista);

} // namespace queries
