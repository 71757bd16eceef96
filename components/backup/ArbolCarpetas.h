#pragma once
// The folder tree of the backup choosers, in place of a drive list and a
// folder list: the folders from the root down to the current one, opened,
// with the current folder's sub-folders; any folder opens on expanding and
// one click, or reaching it with the keys, makes it the current folder. Names are never cut: a deep
// folder scrolls the tree sideways to it, and every folder's full path is
// its tip.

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

    // Also sideways: the folder's arrow and whole name in view, with as
    // much of the path before it as fits.
    void scrollTo(const QModelIndex& p_index, ScrollHint p_hint = EnsureVisible) override;

signals:
    void carpetaCambiada(const QString& p_strCarpeta);

protected:
    void showEvent(QShowEvent* p_event) override;

private:
    void Expandir(QTreeWidgetItem* p_item);
    QTreeWidgetItem* Nuevo(QTreeWidgetItem* p_padre, const QString& p_strRuta, const QString& p_strTexto);

    QString m_strCarpeta;
    // While setCarpeta rebuilds and moves the tree itself.
    bool m_booFijando = false;
};

} // namespace backup
