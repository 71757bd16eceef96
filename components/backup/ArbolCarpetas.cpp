#include "backup/ArbolCarpetas.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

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
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { Expandir(i); });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { setCarpeta(i->data(0, kRuta).toString()); });
}

QTreeWidgetItem* ArbolCarpetas::Nuevo(QTreeWidgetItem* p_padre, const QString& p_strRuta, const QString& p_strTexto)
{
    auto* i = p_padre ? new QTreeWidgetItem(p_padre) : new QTreeWidgetItem(this);
    i->setText(0, p_strTexto);
    i->setData(0, kRuta, p_strRuta);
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
    QString ruta = QDir::cleanPath(QFileInfo(p_strCarpeta.isEmpty() ? QDir::homePath() : p_strCarpeta).absoluteFilePath());
    while (!QFileInfo(ruta).isDir() && ruta != QLatin1String("/")) ruta = QFileInfo(ruta).absolutePath();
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
            if (!hijo) hijo = Nuevo(padre, c, padre ? QFileInfo(c).fileName() : c);
            padre = hijo;
        }
        actual = padre;
    }
    for (QTreeWidgetItem* i = actual; i; i = i->parent()) i->setExpanded(true);
    setCurrentItem(actual);
    scrollToItem(actual);
    const bool cambio = ruta != m_strCarpeta;
    m_strCarpeta = ruta;
    if (cambio) emit carpetaCambiada(m_strCarpeta);
}

} // namespace backup
