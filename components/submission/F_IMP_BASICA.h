#pragma once
// The small chooser of printer and copies shown before the selection list
// is printed. Stores nothing: every call makes a new one.

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace submission {

class F_IMP_BASICA : public QDialog {
    Q_OBJECT
public:
    explicit F_IMP_BASICA(QWidget* parent = nullptr);
    ~F_IMP_BASICA() override;

    bool booAceptarPulsado = false;
    QString strIdioma = QStringLiteral("C");
    QString strImpresora;
    int32_t lngCopias = 0;

    // The loading steps; run when the dialog is shown.
    void Cargar();

    QComboBox* cboImpresoras() const { return m_cboImpresoras; }
    QLineEdit* Txt(int i) const { return i == 1 ? m_txt : nullptr; }
    QLabel* Lbl(int i) const { return m_lbl[i]; }
    QPushButton* Cmd(int i) const { return m_cmd[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Cmd_Click(int index);

    QComboBox* m_cboImpresoras = nullptr;
    QLineEdit* m_txt = nullptr;
    QLabel* m_lbl[2] = {};
    QPushButton* m_cmd[2] = {};
};

// The number of copies a copies box means: its leading number rounded to
// the nearest whole number, halves to the even one; 0 when that is not a
// count from 1 to 99 (or not a number at all).
int32_t lngCopiasValidas(const QString& p_strTexto);

// Shows a new chooser in the language given; on Accept fills the title,
// the printer's name and the copies and answers true. Cancel and the close
// box answer false and leave the three untouched.
bool booElegirImpresora(const QString& p_strIdioma, QString& p_strTitulo, QString& p_strPrinter,
                        int32_t& p_lngCopias);

} // namespace submission
