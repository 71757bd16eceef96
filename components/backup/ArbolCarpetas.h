#pragma once
// The folder tree of the backup choosers, in place of a drive list and a
// folder list: the folders from the root down to the current one, opened,
// with the current folder's sub-folders; any folder opens on expanding and
// one click makes it the current folder.

#include <QTreeWidget>

namespace backup {

class ArbolCarpetas : public QTreeWidget {
    Q_OBJECT
public:
    explicit ArbolCarpetas(QWidget* parent = nullptr);

    // Shows the folder (the nearest existing one above it when it is gone).
    void setCarpeta(const QString& p_strCarpeta);
    QString carpeta() const { return m_strCarpeta; }
    // The item of a folder on the path shown, or null.
    QTreeWidgetItem* item(const QString& p_strCarpeta) const;

signals:
    void carpetaCambiada(const QString& p_strCarpeta);

private:
    void Expandir(QTreeWidgetItem* p_item);
    QTreeWidgetItem* Nuevo(QTreeWidgetItem* p_padre, const QString& p_strRuta, const QString& p_strTexto);

    QString m_strCarpeta;
};

} // namespace backup
