/*
 * Measures the columns of a tree or table view against their contents and enlarges those that are
 * too narrow; other kinds of view are left as they are.
 */
#include "common/AnchoColumnas.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace common {

void EnsancharColumnas(QAbstractItemView* p_lista)
{
    if (!p_lista || !p_lista->model()) return;
    QHeaderView* cabecera = nullptr;
    if (auto* arbol = qobject_cast<QTreeView*>(p_lista))
        cabecera = arbol->header();
    else if (auto* tabla = qobject_cast<QTableView*>(p_lista))
        cabecera = tabla->horizontalHeader();
    if (!cabecera) return;
    for (int c = 0; c < p_lista->model()->columnCount(); ++c) {
        // A column of zero width counts as hidden too and must be skipped here, or the resize
        // below would bring it into view.
        if (cabecera->isSectionHidden(c) || cabecera->sectionSize(c) <= 0) continue;
        int necesario = p_lista->sizeHintForColumn(c);
        if (!cabecera->isHidden()) necesario = std::max(necesario, cabecera->sectionSizeHint(c));
        if (necesario > cabecera->sectionSize(c)) cabecera->resizeSection(c, necesario);
    }
}

} // namespace common
