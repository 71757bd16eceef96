#pragma once
// The text and list viewer that shows a print module's error file: the
// file's lines in a read-only text box (or a list), a printer list and a
// print button. Modal; it opens maximized.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFrame;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace submission {

class F_MOSTRAR : public QDialog {
    Q_OBJECT
public:
    explicit F_MOSTRAR(QWidget* parent = nullptr);
    ~F_MOSTRAR() override;

    QString strFichero;
    QString strTitulo;
    // The language of its printer list's PDF entry and of the chooser that
    // entry opens: "C" Spanish, "E" Basque (the run's, when it shows a
    // print module's error file).
    QString strIdioma = QStringLiteral("C");
    QStringList colMensajes;

    void EstiloTexto() { m_estiloLista = false; }
    void EstiloLista() { m_estiloLista = true; }
    void AddMensaje(const QString& p_strMensaje) { colMensajes.append(p_strMensaje); }
    void Clear() { colMensajes.clear(); }
    // Appends the file's lines (without their line breaks); a file that
    // cannot be read adds nothing.
    void CargarFichero();
    // The loading steps; run when the window is shown.
    void Cargar();

    QComboBox* cboImpresoras() const { return m_cboImpresoras; }
    QPushButton* cmd() const { return m_cmd; }
    QPlainTextEdit* txtMensajes() const { return m_txtMensajes; }
    QListWidget* lstMensajes() const { return m_lstMensajes; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmd_Click();

    bool m_estiloLista = false;
    bool m_cargado = false;
    // Sizes recorded at loading: window, list, printer list width, print
    // button's left, frame.
    int m_medidas[8] = {};
    QFrame* m_fra = nullptr;
    QComboBox* m_cboImpresoras = nullptr;
    QPushButton* m_cmd = nullptr;
    QPlainTextEdit* m_txtMensajes = nullptr;
    QListWidget* m_lstMensajes = nullptr;
};

} // namespace submission
