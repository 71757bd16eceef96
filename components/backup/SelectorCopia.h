#pragma once
// What the two backup choosers share: the language, the folder to open in,
// a folder tree, the Accept and Cancel buttons (Escape cancels), and the
// chosen folder and name, both emptied by Cancel.

#include <QDialog>
#include <QString>

class QPushButton;

namespace backup {

class ArbolCarpetas;

class SelectorCopia : public QDialog {
    Q_OBJECT
public:
    bool booAceptar = false;
    QString strPathDefecto;
    QString strIdioma = QStringLiteral("C");

    ArbolCarpetas* Carpeta() const { return m_carpeta; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    // 0 Accept, 1 Cancel.
    void cmd_Click(int p_intIndice);

public slots:
    void reject() override;

protected:
    // p_strTitulo: the title of the buttons' error boxes.
    SelectorCopia(QWidget* parent, const QString& p_strTitulo);
    void showEvent(QShowEvent* event) override;
    virtual void Form_Load() = 0;
    // Takes the chosen name on Accept.
    virtual QString strNombreElegido() const = 0;
    // The chosen folder with a "/" after it (when not empty).
    QString strCarpetaElegida() const;
    // Captions in the window's language ("E" exactly: Basque).
    void PonerTextos(const char* p_cas, const char* p_eus);

    ArbolCarpetas* m_carpeta = nullptr;
    QPushButton* m_cmd[2] = {};
    QString m_strCarpeta;
    QString m_strArchivo;

private:
    QString m_strTitulo;
    bool m_booCargado = false;
};

} // namespace backup
