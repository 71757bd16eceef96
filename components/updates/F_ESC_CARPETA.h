#pragma once
// The folder chooser "Seleccionar Carpeta": a list of the mounted file
// systems (Drive) and the folders of the open folder (Folder); a
// double-click (or Enter) opens a folder, ".." goes up. Accepting gives the
// open folder.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace updates {

class F_ESC_CARPETA : public QDialog {
    Q_OBJECT
public:
    explicit F_ESC_CARPETA(QWidget* parent = nullptr);

    QString strIdioma;
    // The folder shown at opening; after acceptance, the chosen folder.
    QString strCarpeta;
    bool booAceptar = false;

    QComboBox* Drive() const { return m_drive; }
    QListWidget* Folder() const { return m_folder; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    // The folder list's open folder.
    QString strRutaActual() const { return m_ruta; }
    // Opens a folder in the folder list; false (and nothing changes) when
    // it cannot be read.
    bool booAbrirCarpeta(const QString& p_strRuta);
    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void Drive_Change();

    bool m_booCargado = false;
    QString m_ruta;
    QComboBox* m_drive = nullptr;
    QLabel* m_lblRuta = nullptr;
    QListWidget* m_folder = nullptr;
    QPushButton* m_cmd[2] = {};
};

} // namespace updates
