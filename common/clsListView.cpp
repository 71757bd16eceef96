#include "common/clsListView.h"

#include "common/BFG_FINI.h"
#include "common/BFG_IMP.h"
#include "common/BFG_STR.h"
#include "common/OrdenTextos.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "common/VbVariant.h"
#include "platform/Clock.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QSet>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <vector>
#include <cmath>

namespace common {

namespace {

constexpr int kIndexOutOfBounds = 35600;

ColeccionPtr descriptionAt(const Coleccion& columns, int position)
{
    const QVariant* v = columns.findAt(position);
    if (!v) throw RunTimeError(rterr::InvalidArgument);
    return v->value<ColeccionPtr>();
}

Qt::Alignment qtAlignment(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

QString clsListView::strFormatoMiles(double value)
{
    QString digits;
    bool negative = value < 0;
    try {
        const Currency amount = Currency::fromDouble(std::fabs(value)).rounded(2);
        const int64_t cents = amount.raw() / 100;
        digits = QString::number(cents / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
        negative = negative && cents != 0;
    } catch (...) {
        digits = QString::number(std::fabs(value), 'f', 2);
    }
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    QString whole = digits.left(dot);
    const QString thousands = platform::thousandsSeparator();
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, thousands);
    return (negative ? QStringLiteral("-") : QString()) + whole + platform::decimalSeparator() + digits.mid(dot + 1);
}

namespace {

// A colour given as 0x00BBGGRR.
QColor vbColor(int32_t value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// Where the listing goes: one line at a time, failures lost silently. A
// line that the file's page cannot hold is refused with a box, and the
// file is then written no further (and removed at the end).
class Salida {
public:
    Salida(QFile* file, BFG_IMP::ImpresoraQt* printer) : m_file(file), m_printer(printer) {}
    bool rechazada() const { return m_rechazada; }
    void GenerarSalida(const QString& text)
    {
        try {
            if (m_file) {
                if (m_rechazada) return;
                ++m_linea;
                const QString rechazo =
                    platform::unrepresentableMessage(QStringLiteral("la línea %1 del listado").arg(m_linea), text);
                if (!rechazo.isEmpty()) {
                    m_rechazada = true;
                    platform::msgBox(rechazo, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
                    return;
                }
                m_file->write(platform::encode(text) + "\r\n");
            } else if (m_printer) {
                m_printer->imprimirLinea(text);
            }
        } catch (...) {
        }
    }

private:
    QFile* m_file;
    BFG_IMP::ImpresoraQt* m_printer;
    int m_linea = 0;
    bool m_rechazada = false;
};

// Works on a column given by its 1-based number, under one trap: a number
// outside the shown columns is reported and the work is then not done.
template <typename Contar, typename Hacer>
void enColumna(const QString& titulo, int32_t lngColumna, Contar contar, Hacer hacer)
{
    StepTrap trap(titulo);
    int column = -1;
    trap.step([&] {
        if (lngColumna < 1 || lngColumna > contar()) throw RunTimeError(kIndexOutOfBounds, QStringLiteral("Índice fuera de los límites"));
        column = lngColumna - 1;
    });
    trap.step([&] {
        if (column < 0) throw RunTimeError(91);
        hacer(column);
    });
}

} // namespace

clsListView::clsListView() = default;

QTreeWidget* clsListView::list() const
{
    if (!m_list) throw RunTimeError(91);
    return m_list;
}

int32_t clsListView::shownColumns() const
{
    return list()->columnCount();
}

QTreeWidgetItem* clsListView::row(int32_t n) const
{
    if (!m_list || n < 1 || n > m_list->topLevelItemCount()) return nullptr;
    return m_list->topLevelItem(n - 1);
}

QString clsListView::strCounterKey()
{
    return QStringLiteral("K_") + QString::number(m_counter++);
}

QString clsListView::strSeccionConfiguracion() const
{
    return strNombre.isEmpty() ? QStringLiteral("Configuracion") : strNombre + QStringLiteral(" - Configuracion");
}

QString clsListView::strSeccionColumna(int32_t n) const
{
    const QString columna = QStringLiteral("Columna") + QString::number(n);
    return strNombre.isEmpty() ? columna : strNombre + QStringLiteral(" - ") + columna;
}

void clsListView::booPermitirOrdenar(bool p_booValor)
{
    m_sorted = p_booValor;
    resort();
}

void clsListView::Conectar(QTreeWidget* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar,
                           bool p_booMultiSelect)
{
    StepTrap trap(QStringLiteral("Conectar"));
    m_list = p_Control;
    m_keys.clear();
    trap.step([&] {
        QTreeWidget* tree = list();
        // The wrapper declares every column itself: a control that still
        // has only its default column starts with none.
        if (tree->topLevelItemCount() == 0 && tree->columnCount() == 1
            && !tree->headerItem()->data(0, kRoleKey).isValid())
            tree->setColumnCount(0);
        tree->setSortingEnabled(false);
        // Every row of a report list is one line high: with that said, the
        // view places a row without measuring all the rows above it, so
        // ticking or changing each of 100,000 rows is no longer quadratic.
        tree->setUniformRowHeights(true);
        tree->header()->setSectionsClickable(true);
        rebuildKeys();
    });
    if (p_booInicializar) {
        trap.step([&] { list()->setRootIsDecorated(false); });
        trap.step([&] {
            list()->setSelectionMode(p_booMultiSelect ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
        });
        trap.step([&] {
            list()->setSelectionBehavior(QAbstractItemView::SelectRows);
            list()->setAllColumnsShowFocus(true);
        });
        trap.step([&] { list()->setHeaderHidden(false); });
        m_sorted = p_booPermitirOrdenar;
        trap.step([&] { list()->setEditTriggers(QAbstractItemView::NoEditTriggers); });
    }
    trap.step([&] {
        if (strFicheroConfiguracion.isEmpty())
            strFicheroConfiguracion =
                platform::joinPath(platform::stateFolder(), list()->objectName() + QStringLiteral(".INI"));
    });
    if (!trap.failed()) resort();
}

bool clsListView::booAgregarColumna(const QString& p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlineacion,
                                     bool p_booVisible, int32_t p_lngIcono, const QString& p_strTag)
{
    StepTrap trap(QStringLiteral("Agregar Columna"));
    const QString key = strCounterKey();
    if (p_booVisible) {
        int column = -1;
        if (trap.step([&] {
                QTreeWidget* tree = list();
                column = tree->columnCount();
                tree->setColumnCount(column + 1);
                QTreeWidgetItem* header = tree->headerItem();
                header->setText(column, p_strTitulo);
                header->setData(column, kRoleKey, key);
                header->setData(column, kRoleAlineacion, 0);
            })) {
            QTreeWidgetItem* header = m_list->headerItem();
            trap.step([&] { header->setData(column, kRoleTag, p_strTag); });
            if (p_lngAlineacion != -1)
                trap.step([&] {
                    const int code = column == 0 ? 0 : p_lngAlineacion;
                    if (code < 0 || code > 2) throw RunTimeError(rterr::InvalidPropertyValue);
                    header->setData(column, kRoleAlineacion, code);
                    header->setTextAlignment(column, qtAlignment(code));
                });
            if (p_lngAncho != -1) trap.step([&] { m_list->setColumnWidth(column, p_lngAncho); });
            if (p_lngIcono != 0) trap.step([&] { header->setData(column, kRoleIcono, p_lngIcono); });
        }
    }
    ColeccionPtr description = newColeccion();
    description->add(p_strTitulo, QStringLiteral("TITULO"));
    description->add(p_booVisible, QStringLiteral("VISIBLE"));
    description->add(key, QStringLiteral("KEY"));
    trap.step([&] {
        if (!m_colColumnas.add(QVariant::fromValue(description), key)) throw RunTimeError(rterr::DuplicateKey);
    });
    return !trap.failed();
}

void clsListView::AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion)
{
    enColumna(QStringLiteral("Alineacion Columna"), p_lngColumna, [this] { return shownColumns(); }, [&](int column) {
        // The first column is always left-aligned.
        if (p_lngAlineacion < 0 || p_lngAlineacion > 2 || (column == 0 && p_lngAlineacion != 0))
            throw RunTimeError(rterr::InvalidPropertyValue);
        QTreeWidget* tree = list();
        tree->headerItem()->setData(column, kRoleAlineacion, p_lngAlineacion);
        tree->headerItem()->setTextAlignment(column, qtAlignment(p_lngAlineacion));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->topLevelItem(i)->setTextAlignment(column, qtAlignment(p_lngAlineacion));
    });
}

void clsListView::AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho)
{
    enColumna(QStringLiteral("Ancho Columna"), p_lngColumna, [this] { return shownColumns(); },
              [&](int column) { list()->setColumnWidth(column, p_lngAncho); });
}

bool clsListView::booAgregarFila(const Coleccion& p_colFila, const QString& p_strkey, const QString& p_strIcono,
                                  bool p_booBold, const QString& p_strTag, bool p_booDetectarFtoNumerico,
                                  int32_t p_lngForeColor)
{
    StepTrap trap(QStringLiteral("Agregar Fila"));
    QTreeWidgetItem* item = nullptr;
    int subItems = 0;
    for (int i = 1; i <= p_colFila.count(); ++i) {
        const bool ok = trap.step([&] {
            QString text = vb::CStr(p_colFila[i]);
            if (text.isEmpty()) text = QStringLiteral(" ");
            const ColeccionPtr description = descriptionAt(m_colColumnas, i);
            const QVariant* visible = description ? description->find(QStringLiteral("VISIBLE")) : nullptr;
            if (!visible || !visible->toBool()) return;
            if (p_booDetectarFtoNumerico && std::fabs(Val(text)) > 0 && IsNumeric(text))
                text = strFormatoMiles(*parseNumeric(text));
            QTreeWidget* tree = list();
            if (!item) {
                if (!p_strkey.isEmpty() && itemByKey(p_strkey))
                    throw RunTimeError(rterr::KeyNotUnique);
                item = new QTreeWidgetItem;
                item->setText(0, text);
                item->setData(0, kRoleKey, p_strkey);
                if (!p_strIcono.isEmpty()) {
                    if (IsNumeric(p_strIcono))
                        item->setData(0, kRoleIcono, int(Val(p_strIcono)));
                    else
                        item->setData(0, kRoleIcono, p_strIcono);
                }
                item->setData(0, kRoleTag, p_strTag);
            } else {
                ++subItems;
                if (subItems >= tree->columnCount()) throw RunTimeError(kIndexOutOfBounds, QStringLiteral("Índice fuera de los límites"));
                item->setText(subItems, text);
            }
            const int column = subItems;
            item->setTextAlignment(column, qtAlignment(tree->headerItem()->data(column, kRoleAlineacion).toInt()));
            if (p_booBold) {
                QFont font = item->font(column);
                font.setBold(true);
                item->setFont(column, font);
            }
            if (p_lngForeColor != -1) item->setForeground(column, vbColor(p_lngForeColor));
            else if (p_booBold && booNegritaAzul) item->setForeground(column, QColor(0, 0, 128));
        });
        if (!ok) break;
    }
    if (item) {
        item->setData(0, kRoleSubItems, subItems);
        QTreeWidget* tree = m_list;
        const int position = m_sorted ? sortedPosition(item) : tree->topLevelItemCount();
        tree->insertTopLevelItem(position, item);
        if (!p_strkey.isEmpty()) m_keys.insert(p_strkey, {item, position});
    }
    return !trap.failed();
}

bool clsListView::booAgregarFilas(const std::vector<FilaNueva>& p_filas, bool p_booCasilla)
{
    StepTrap trap(QStringLiteral("Agregar Fila"));
    std::vector<QTreeWidgetItem*> items;
    const bool ok = trap.step([&] {
        QTreeWidget* tree = list();
        // The declared columns that are shown, and how each is aligned.
        std::vector<bool> visibles;
        for (int i = 1; i <= m_colColumnas.count(); ++i) {
            const ColeccionPtr description = descriptionAt(m_colColumnas, i);
            const QVariant* visible = description ? description->find(QStringLiteral("VISIBLE")) : nullptr;
            visibles.push_back(visible && visible->toBool());
        }
        std::vector<Qt::Alignment> alineaciones;
        for (int c = 0; c < tree->columnCount(); ++c)
            alineaciones.push_back(qtAlignment(tree->headerItem()->data(c, kRoleAlineacion).toInt()));
        QSet<QString> nuevas;
        items.reserve(p_filas.size());
        for (const FilaNueva& f : p_filas) {
            if (f.celdas.size() > qsizetype(visibles.size())) throw RunTimeError(rterr::InvalidArgument);
            if (!f.clave.isEmpty()) {
                if (itemByKey(f.clave) || nuevas.contains(f.clave)) throw RunTimeError(rterr::KeyNotUnique);
                nuevas.insert(f.clave);
            }
            // Built before it joins the list, the item tells no one of
            // each text it is given.
            auto* item = new QTreeWidgetItem;
            items.push_back(item);
            int subItems = -1;
            for (qsizetype i = 0; i < f.celdas.size(); ++i) {
                if (!visibles[size_t(i)]) continue;
                if (++subItems >= tree->columnCount())
                    throw RunTimeError(kIndexOutOfBounds, QStringLiteral("Índice fuera de los límites"));
                item->setText(subItems, f.celdas.at(i).isEmpty() ? QStringLiteral(" ") : f.celdas.at(i));
                item->setTextAlignment(subItems, alineaciones[size_t(subItems)]);
            }
            if (subItems < 0) {  // no shown text: no row, as booAgregarFila adds none
                delete item;
                items.pop_back();
                continue;
            }
            item->setData(0, kRoleKey, f.clave);
            item->setData(0, kRoleTag, f.tag);
            item->setData(0, kRoleSubItems, subItems);
            if (p_booCasilla) item->setCheckState(0, Qt::Unchecked);
        }
    });
    if (!ok) {
        qDeleteAll(items);
        return false;
    }
    QTreeWidget* tree = m_list;
    const int primera = tree->topLevelItemCount();
    QList<QTreeWidgetItem*> lista(items.begin(), items.end());
    tree->addTopLevelItems(lista);
    for (int i = 0; i < int(items.size()); ++i) {
        const QString clave = items[size_t(i)]->data(0, kRoleKey).toString();
        if (!clave.isEmpty()) m_keys.insert(clave, {items[size_t(i)], primera + i});
    }
    // Sorted, each row goes after the rows that sort equal to it, as
    // booAgregarFila places it.
    resort();
    return true;
}

int32_t clsListView::sortedPosition(const QTreeWidgetItem* item) const
{
    const int column = m_sortKey;
    const QString text = item->text(column);
    const int count = m_list->topLevelItemCount();
    if (column < 0 || column >= m_list->columnCount()) return count;
    // After the rows that sort equal to it, as a stable sort would place it.
    int low = 0, high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        const QString other = m_list->topLevelItem(mid)->text(column);
        const bool after = m_sortOrder == 0 ? other > text : other < text;
        if (after)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void clsListView::resort(int p_desempate, int32_t p_ordenDesempate)
{
    if (!m_list || !m_sorted) return;
    QTreeWidget* tree = m_list;
    const int column = m_sortKey;
    const int count = tree->topLevelItemCount();
    if (column < 0 || column >= tree->columnCount() || count < 2) return;
    if (p_desempate == column || p_desempate >= tree->columnCount()) p_desempate = -1;
    // Each row's text is read once (read through the item at every
    // comparison, it was copied twice a comparison: 7.8 s for the 100,000
    // recipients of the 10-I choice). The order is the same as ever: by the
    // texts' UTF-16 code units, rows of equal texts as they were.
    std::vector<QString> textos;
    std::vector<QString> desempates;
    std::vector<QTreeWidgetItem*> antes;
    textos.reserve(size_t(count));
    if (p_desempate >= 0) desempates.reserve(size_t(count));
    antes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        antes.push_back(item);
        textos.push_back(item->text(column));
        if (p_desempate >= 0) desempates.push_back(item->text(p_desempate));
    }
    const std::vector<int> orden = common::ordenPorTextos(
        count, [&](int i) -> const QString& { return textos[size_t(i)]; }, m_sortOrder != 0,
        p_desempate >= 0 ? std::function<const QString&(int)>([&](int i) -> const QString& { return desempates[size_t(i)]; })
                         : std::function<const QString&(int)>(),
        p_ordenDesempate != 0);
    if (orden.empty()) return;
    QList<QTreeWidgetItem*> selected = tree->selectedItems();
    QTreeWidgetItem* current = tree->currentItem();
    tree->invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    std::vector<int> ahora(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        items.append(antes[size_t(orden[size_t(i)])]);
        ahora[size_t(orden[size_t(i)])] = i;
    }
    tree->addTopLevelItems(items);
    if (current) tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected) item->setSelected(true);
    // Each key follows its row to where the sort put it; a row the key no
    // longer found where it said is looked for when next asked.
    for (FilaClave& f : m_keys) {
        const bool vista = f.fila >= 0 && f.fila < count && antes[size_t(f.fila)] == f.item;
        f.fila = vista ? ahora[size_t(f.fila)] : -1;
    }
}

void clsListView::rebuildKeys()
{
    m_keys.clear();
    if (!m_list) return;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        const QString key = item->data(0, kRoleKey).toString();
        if (!key.isEmpty()) m_keys.insert(key, {item, i});
    }
}

QTreeWidgetItem* clsListView::itemByKey(const QString& key)
{
    if (!m_list || key.isEmpty()) return nullptr;
    const auto it = m_keys.find(key);
    if (it == m_keys.end()) return nullptr;
    // The item is touched only once found in the list: first at its row,
    // else anywhere (the search compares the pointer alone).
    QTreeWidgetItem* item = nullptr;
    if (it->fila >= 0 && it->fila < m_list->topLevelItemCount() && m_list->topLevelItem(it->fila) == it->item) {
        item = it->item;
    } else if (const int fila = m_list->indexOfTopLevelItem(it->item); fila >= 0) {
        it->fila = fila;
        item = it->item;
    }
    if (item && item->data(0, kRoleKey).toString() == key) return item;
    m_keys.erase(it);  // the row was removed by its screen
    return nullptr;
}

void clsListView::ColumnClick(int p_section)
{
    if (!m_list) return;
    // The column clicked, wherever the user dragged it: the sort key, the
    // header's mark, the saved layout and the listing all count columns by
    // the control's own numbers, not by the place shown.
    OrdenarPorColumna(p_section + 1, true);
}

void clsListView::ponerOrden(int32_t p_lngColumna, bool p_booInvertirOrden)
{
    if (p_lngColumna == m_sortKey + 1) {
        if (p_booInvertirOrden) m_sortOrder = m_sortOrder == 0 ? 1 : 0;
    } else {
        m_sortKey = p_lngColumna - 1;
    }
    if (!m_sorted || !m_list) return;
    QTreeWidgetItem* header = m_list->headerItem();
    for (int c = 0; c < m_list->columnCount(); ++c) {
        const QVariant* description = m_colColumnas.find(header->data(c, kRoleKey).toString());
        QString title = description ? (*description->value<ColeccionPtr>())[QStringLiteral("TITULO")].toString()
                                    : header->text(c);
        if (c == p_lngColumna - 1) title += m_sortOrder == 0 ? QStringLiteral(" +") : QStringLiteral(" -");
        header->setText(c, title);
    }
}

void clsListView::OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden)
{
    ponerOrden(p_lngColumna, p_booInvertirOrden);
    resort();
}

void clsListView::PermitirOrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden)
{
    // The first of the two sorts, by the column sorted before in its order,
    // decides between the rows that the second finds equal.
    const int desempate = m_sortKey;
    const int32_t ordenDesempate = m_sortOrder;
    m_sorted = true;
    ponerOrden(p_lngColumna, p_booInvertirOrden);
    resort(desempate, ordenDesempate);
}

bool clsListView::booElementosSeleccionados(Coleccion& p_colElementos)
{
    StepTrap trap(QStringLiteral("Elementos seleccionados"));
    trap.step([&] {
        const int count = list()->topLevelItemCount();
        for (int i = 1; i <= count; ++i)
            if (row(i)->isSelected()) p_colElementos.add(QVariant(int32_t(i)));
    });
    return !trap.failed();
}

bool clsListView::booElementosCheckeados(Coleccion& p_colElementos)
{
    StepTrap trap(QStringLiteral("Elementos booElementosCheckeados"));
    trap.step([&] {
        const int count = list()->topLevelItemCount();
        for (int i = 1; i <= count; ++i)
            if (row(i)->checkState(0) == Qt::Checked) p_colElementos.add(QVariant(int32_t(i)));
    });
    return !trap.failed();
}

void clsListView::SeleccionarTodos()
{
    StepTrap trap(QStringLiteral("Seleccionar Todos"));
    trap.step([&] {
        QTreeWidget* tree = list();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) tree->topLevelItem(i)->setSelected(true);
    });
}

void clsListView::MarcarTodos(bool p_booMarcar)
{
    if (!m_list) return;
    QTreeWidget* tree = m_list;
    const int count = tree->topLevelItemCount();
    if (count == 0) return;
    QAbstractItemModel* model = tree->model();
    const bool bloqueado = model->blockSignals(true);
    for (int i = 0; i < count; ++i) tree->topLevelItem(i)->setCheckState(0, p_booMarcar ? Qt::Checked : Qt::Unchecked);
    model->blockSignals(bloqueado);
    emit model->dataChanged(model->index(0, 0), model->index(count - 1, 0), {Qt::CheckStateRole});
}

void clsListView::Clear()
{
    if (!m_list) return;
    m_list->clear();
    m_keys.clear();
}

void clsListView::select(QTreeWidgetItem* item)
{
    QTreeWidget* tree = m_list;
    const bool single = tree->selectionMode() == QAbstractItemView::SingleSelection;
    tree->setCurrentItem(item, 0,
                         (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                             | QItemSelectionModel::Rows);
    tree->scrollToItem(item);
}

void clsListView::SeleccionarFila(int32_t p_lngFila)
{
    if (QTreeWidgetItem* item = row(p_lngFila)) select(item);
}

void clsListView::SeleccionarFilaPorKey(const QString& p_strkey, bool p_booSeleccionarSiempreAlgo)
{
    const QString key = trimBlanks(p_strkey.toUpper());
    if (!key.isEmpty()) {
        if (QTreeWidgetItem* item = itemByKey(key)) {
            select(item);
            return;
        }
    }
    if (p_booSeleccionarSiempreAlgo && m_list && m_list->topLevelItemCount() > 0) SeleccionarFila(1);
}

QTreeWidgetItem* clsListView::selectedRow() const
{
    if (!m_list) return nullptr;
    QTreeWidgetItem* current = m_list->currentItem();
    if (current && current->isSelected() && !current->parent()) return current;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected()) return m_list->topLevelItem(i);
    return nullptr;
}

QString clsListView::strKeyElementoSeleccionado()
{
    QTreeWidgetItem* item = selectedRow();
    return item ? item->data(0, kRoleKey).toString() : QString();
}

int32_t clsListView::lngElementoSeleccionado()
{
    if (!m_list) return 0;
    for (int i = 1; i <= m_list->topLevelItemCount(); ++i)
        if (row(i)->isSelected()) return i;
    return 0;
}

int32_t clsListView::lngElementos()
{
    return m_list ? m_list->topLevelItemCount() : 0;
}

int32_t clsListView::lngSigSel_AlBorrar()
{
    if (!m_list) return 0;
    const int count = m_list->topLevelItemCount();
    QTreeWidgetItem* selected = selectedRow();
    if (count < 2 || !selected) return 0;
    const int number = m_list->indexOfTopLevelItem(selected) + 1;
    return number < count ? number + 1 : number - 1;
}

QString clsListView::strSigKey_AlBorrar()
{
    QTreeWidgetItem* item = row(lngSigSel_AlBorrar());
    return item ? item->data(0, kRoleKey).toString() : QString();
}

void clsListView::GuardarConfiguracion(QString& p_strFichero)
{
    if (p_strFichero.isEmpty()) p_strFichero = strFicheroConfiguracion;
    if (!m_list) return;
    const QString file = p_strFichero;
    const QString main = strSeccionConfiguracion();
    try {
        if (booGuardarOrden)
            BFG_FINI::voidEscribirIni(file, main, QStringLiteral("Sorted"), m_sorted ? QStringLiteral("S") : QStringLiteral("N"));
        if (booGuardarOrden && m_sorted) {
            BFG_FINI::voidEscribirIni(file, main, QStringLiteral("SortKey"), QString::number(m_sortKey));
            BFG_FINI::voidEscribirIni(file, main, QStringLiteral("SortOrder"), QString::number(m_sortOrder));
        }
        const int columns = m_list->columnCount();
        BFG_FINI::voidEscribirIni(file, main, QStringLiteral("Columnas"), QString::number(columns));
        for (int n = 1; n <= columns; ++n)
            BFG_FINI::voidEscribirIni(file, strSeccionColumna(n), QStringLiteral("Ancho"),
                                      QString::number(m_list->columnWidth(n - 1)));
    } catch (...) {
    }
}

void clsListView::GuardarConfiguracion()
{
    QString fichero;
    GuardarConfiguracion(fichero);
}

void clsListView::CargarConfiguracion(QString& p_strFichero)
{
    if (p_strFichero.isEmpty()) p_strFichero = strFicheroConfiguracion;
    const QFileInfo info(p_strFichero);
    if (!m_list || !info.exists() || info.size() == 0) return;
    const QString file = p_strFichero;
    const QString main = strSeccionConfiguracion();
    try {
        for (int n = 1; n <= m_list->columnCount(); ++n) {
            const double width = Val(BFG_FINI::StrLeerINI(file, strSeccionColumna(n), QStringLiteral("Ancho"), QStringLiteral("0")));
            if (width > 0) m_list->setColumnWidth(n - 1, int(width));
        }
        const QString sorted = trimBlanks(BFG_FINI::StrLeerINI(file, main, QStringLiteral("Sorted"), QStringLiteral("N")).toUpper());
        if (sorted != QLatin1String("S")) return;  // loading never switches sorting off
        m_sorted = true;
        const QString order = BFG_FINI::StrLeerINI(file, main, QStringLiteral("SortOrder"), QString());
        try {
            const int32_t value = CLng(QVariant(order));
            if (!order.isEmpty() && (value == 0 || value == 1)) m_sortOrder = value;
        } catch (...) {
        }
        const double key = Val(BFG_FINI::StrLeerINI(file, main, QStringLiteral("SortKey"), QString()));
        OrdenarPorColumna(int32_t(key) + 1, false);
    } catch (...) {
    }
}

void clsListView::CargarConfiguracion()
{
    QString fichero;
    CargarConfiguracion(fichero);
}

void clsListView::Imprimir(const QString& p_strTitulo, const Coleccion* p_colAnchos, int32_t p_lngOrientacion,
                           const QString& p_strFont, int32_t p_lngTama, const Coleccion* p_colTitulos,
                           const QString& p_strFichero, QPrinter* p_impresora)
{
    StepTrap trap(QStringLiteral("Imprimir"));
    const bool cursor = QApplication::instance() != nullptr;
    if (cursor) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

    // Print widths: the caller's, or each shown column's header tag.
    Coleccion ownWidths;
    const Coleccion* widths = p_colAnchos;
    if (!widths) {
        trap.step([&] {
            QTreeWidget* tree = list();
            for (int c = 0; c < tree->columnCount(); ++c)
                ownWidths.add(QVariant(int32_t(Val(tree->headerItem()->data(c, kRoleTag).toString()))));
        });
        widths = &ownWidths;
    }

    platform::ReplacingFile file(p_strFichero);
    std::unique_ptr<QPrinter> ownPrinter;
    QPrinter* printer = nullptr;
    const bool toFile = !p_strFichero.isEmpty();
    trap.step([&] {
        if (toFile) {
            if (!file.open(QIODevice::WriteOnly))
                throw RunTimeError(QFileInfo(QFileInfo(p_strFichero).absolutePath()).isDir() ? rterr::PermissionDenied
                                                                                            : rterr::PathNotFound);
        } else {
            printer = p_impresora;
            if (!printer) {
                ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer = ownPrinter.get();
            }
        }
    });
    if (trap.failed()) {
        if (cursor) QApplication::restoreOverrideCursor();
        return;
    }

    std::unique_ptr<BFG_IMP::ImpresoraQt> device;
    if (!toFile) {
        trap.step([&] {
            printer->setPageOrientation(p_lngOrientacion == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        });
        device = std::make_unique<BFG_IMP::ImpresoraQt>(*printer);
        trap.step([&] { device->setFuente(p_strFont); });
        trap.step([&] { device->setTamano(p_lngTama); });
    }
    Salida out(toFile ? &file : nullptr, device.get());

    auto widthOf = [&](int column) {  // 1-based; a missing entry fails at every use
        int32_t w = 0;
        trap.step([&] {
            const QVariant* v = widths->findAt(column);
            if (!v) throw RunTimeError(rterr::SubscriptOutOfRange);
            w = CLng(*v);
        });
        return w;
    };
    auto alignmentCode = [&](int column) {  // 1-based
        const int a = m_list ? m_list->headerItem()->data(column - 1, kRoleAlineacion).toInt() : 0;
        return int16_t(a == 1 ? 10 : a == 2 ? 12 : 11);
    };

    const QString five(5, QLatin1Char(' '));
    QString header = five;
    trap.step([&] {
        QTreeWidget* tree = list();
        for (int c = 1; c <= tree->columnCount(); ++c) {
            const int32_t w = widthOf(c);
            if (w > 0) header += BFG_STR::strAjustar(tree->headerItem()->text(c - 1), 11, w) + QLatin1Char(' ');
        }
    });
    header += five;
    const QString rule = five + QString(header.size(), QLatin1Char('-'));

    out.GenerarSalida(rule);
    out.GenerarSalida(QString());
    if (device) trap.step([&] { device->setNegrita(true); });
    if (p_colTitulos)
        for (const auto& entry : *p_colTitulos) out.GenerarSalida(QString(10, QLatin1Char(' ')) + vb::CStr(entry.value));
    out.GenerarSalida(five + QStringLiteral("     Listado     : ") + p_strTitulo);
    out.GenerarSalida(five + QStringLiteral("     Fecha       : ") + platform::today().toString(QStringLiteral("dd/MM/yyyy")));
    out.GenerarSalida(five + QStringLiteral("     Hora        : ") + platform::currentTime().toString(QStringLiteral("HH:mm:ss")));
    if (device) trap.step([&] { device->setNegrita(false); });
    out.GenerarSalida(QString());
    out.GenerarSalida(rule);
    out.GenerarSalida(five + header);
    out.GenerarSalida(rule);
    out.GenerarSalida(QString());
    trap.step([&] {
        QTreeWidget* tree = list();
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = tree->topLevelItem(r);
            QString line = five;
            if (const int32_t w = widthOf(1); w > 0)
                line += BFG_STR::strAjustar(item->text(0), alignmentCode(1), w) + QLatin1Char(' ');
            const int subItems = item->data(0, kRoleSubItems).toInt();
            for (int k = 1; k <= subItems; ++k)
                if (const int32_t w = widthOf(k + 1); w > 0)
                    line += BFG_STR::strAjustar(item->text(k), alignmentCode(k + 1), w) + QLatin1Char(' ');
            out.GenerarSalida(five + line);
        }
    });
    out.GenerarSalida(QString());
    out.GenerarSalida(rule);

    if (device) device->terminar();
    // A refused listing leaves no file: the new one is dropped.
    if (toFile && !out.rechazada()) file.commit();
    if (cursor) QApplication::restoreOverrideCursor();
}

Coleccion clsListView::colFilasMarcadas(const QTreeWidget* p_Control, const Coleccion& p_colFilas)
{
    Coleccion marcadas;
    for (int i = 0; i < p_Control->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = p_Control->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        const int pos = item->data(0, kRoleTag).toString().toInt();
        if (pos >= 1 && pos <= p_colFilas.count()) marcadas.add(p_colFilas.item(pos));
    }
    return marcadas;
}

} // namespace common
