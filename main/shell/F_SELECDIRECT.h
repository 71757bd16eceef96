#pragma once
// The folder chooser of the first-run set-up: the mounted volumes as
// "drives", the current folder with its ancestors and sub-folders, and a
// button that makes a new folder inside the current one.

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace shell {

class F_SELECDIRECT : public QDialog {
    Q_OBJECT
public:
    explicit F_SELECDIRECT(QWidget* parent = nullptr);

    bool booAceptado = false;
    QString strPath;
    // Folder to start in; empty starts in the user's home folder.
    QString strArchivoDefecto;
    // "C" (any letter case) Spanish captions, anything else Basque.
    QString strIdioma = QStringLiteral("C");

    // 0 select, 1 cancel, 2 create a folder.
    void Cmd_Click(int p_intIndice);
    // A folder of the list clicked (its row).
    void Dir_Click(int p_intFila);
    // Another volume chosen (its row in the drive list).
    void Drive_Change(int p_intFila);
    // The folder the list shows.
    QString strCarpeta() const { return m_strCarpeta; }

    QListWidget* Dir() const { return m_dir; }
    QComboBox* DriveListBox() const { return m_drive; }
    QLabel* Lbl(int i) const { return m_lbl[i]; }
    QPushButton* Cmd(int i) const { return m_cmd[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void MostrarCarpeta(const QString& p_strCarpeta);
    void AcortarEtiqueta();

    QGroupBox* m_fra = nullptr;
    QLabel* m_lbl[3] = {};
    QListWidget* m_dir = nullptr;
    QComboBox* m_drive = nullptr;
    QPushButton* m_cmd[3] = {};
    QString m_strCarpeta;
    bool m_booCargado = false;
};

// A long path made to fit: the part up to the first "/" stays, and leading
// folders after it give way to one "../" each while the text does not fit
// and a "/" is left in the rest; when even the last name with its steps
// does not fit, the steps become one ".../".
QString strAcortarRuta(const QString& p_strRuta, const std::function<bool(const QString&)>& p_fnCabe);

} // namespace shell
