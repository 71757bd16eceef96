#include "backup/ArbolCarpetas.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace backup {

namespace {

constexpr int kRuta = Qt::UserRole;
constexpr int kCargado = Qt::UserRole + 1;

QStringList subcarpetas(const QString& ruta)
{
    return QDir(ruta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

} // namespace

ArbolCarpetas::ArbolCarpetas(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    // The column is as wide as the names shown, so a deep one is not cut.
    // Both bars stay, so the view's size is known when the current folder
    // is brought into it (a bar that comes and goes resizes it only later
    // and would hide the folder behind it).
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { Expandir(i); });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { setCarpeta(i->data(0, kRuta).toString()); });
    // A folder reached with the keys is chosen as one clicked is (the
    // backup goes there, the restore lists its files); it opens when the
    // user opens it, so the arrows still walk past its sub-folders.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (!i || m_booFijando) return;
        const QString ruta = i->data(0, kRuta).toString();
        if (ruta == m_strCarpeta) return;
        m_strCarpeta = ruta;
        emit carpetaCambiada(m_strCarpeta);
    });
}

QTreeWidgetItem* ArbolCarpetas::Nuevo(QTreeWidgetItem* p_padre, const QString& p_strRuta, const QString& p_strTexto)
{
    auto* i = p_padre ? new QTreeWidgetItem(p_padre) : new QTreeWidgetItem(this);
    i->setText(0, p_strTexto);
    i->setData(0, kRuta, p_strRuta);
    i->setToolTip(0, p_strRuta);
    i->setChildIndicatorPolicy(subcarpetas(p_strRuta).isEmpty() ? QTreeWidgetItem::DontShowIndicator
                                                                : QTreeWidgetItem::ShowIndicator);
    return i;
}

void ArbolCarpetas::Expandir(QTreeWidgetItem* p_item)
{
    if (!p_item || p_item->data(0, kCargado).toBool()) return;
    p_item->setData(0, kCargado, true);
    const QDir dir(p_item->data(0, kRuta).toString());
    for (const QString& s : subcarpetas(dir.path())) Nuevo(p_item, dir.filePath(s), s);
}

QTreeWidgetItem* ArbolCarpetas::item(const QString& p_strCarpeta) const
{
    for (QTreeWidgetItemIterator it(const_cast<ArbolCarpetas*>(this)); *it; ++it)
        if ((*it)->data(0, kRuta).toString() == p_strCarpeta) return *it;
    return nullptr;
}

void ArbolCarpetas::setCarpeta(const QString& p_strCarpeta)
{
    QString ruta = QDir::cleanPath(QFileInfo(p_strCarpeta.isEmpty() ? platform::homeFolder() : p_strCarpeta).absoluteFilePath());
    while (!QFileInfo(ruta).isDir() && ruta != QLatin1String("/")) ruta = QFileInfo(ruta).absolutePath();
    const QScopedValueRollback fijando(m_booFijando, true);
    QTreeWidgetItem* actual = item(ruta);
    if (!actual) {
        clear();
        QStringList cadena;
        for (QDir d(ruta);;) {
            cadena.prepend(d.absolutePath());
            if (!d.cdUp()) break;
        }
        QTreeWidgetItem* padre = nullptr;
        for (const QString& c : cadena) {
            QTreeWidgetItem* hijo = nullptr;
            if (padre) {
                Expandir(padre);
                for (int k = 0; k < padre->childCount() && !hijo; ++k)
                    if (padre->child(k)->data(0, kRuta).toString() == c) hijo = padre->child(k);
            }
            if (!hijo) {
                // A folder that may be passed but not listed still leads to it.
                if (padre) padre->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
                hijo = Nuevo(padre, c, padre ? QFileInfo(c).fileName() : c);
            }
            padre = hijo;
        }
        actual = padre;
    }
    for (QTreeWidgetItem* i = actual; i; i = i->parent()) i->setExpanded(true);
    setCurrentItem(actual);
    // Not scrollToItem(), which scrolls past this class's own scrollTo().
    scrollTo(indexFromItem(actual));
    const bool cambio = ruta != m_strCarpeta;
    m_strCarpeta = ruta;
    if (cambio) emit carpetaCambiada(m_strCarpeta);
}

void ArbolCarpetas::scrollTo(const QModelIndex& p_index, ScrollHint p_hint)
{
    const bool booALaVista = p_index.isValid() && isVisible();
    if (booALaVista) {
        header()->resizeSections(QHeaderView::ResizeToContents);
        updateGeometries();
    }
    QTreeWidget::scrollTo(p_index, p_hint);
    if (!booALaVista) return;
    QStyleOptionViewItem opcion;
    initViewItemOption(&opcion);
    QScrollBar* barra = horizontalScrollBar();
    const int flecha = visualRect(p_index).left() + barra->value() - indentation();
    const int fin = flecha + indentation() + itemDelegateForIndex(p_index)->sizeHint(opcion, p_index).width();
    const int ancho = viewport()->width();
    barra->setValue(fin <= ancho ? 0 : qMin(flecha, fin - ancho));
}

void ArbolCarpetas::showEvent(QShowEvent* p_event)
{
    QTreeWidget::showEvent(p_event);
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

} // namespace backup
