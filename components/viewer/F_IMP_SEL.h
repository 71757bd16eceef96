#pragma once
// The printer and copies dialog of the viewer: one installed printer from
// a list and a number of copies, handed back to the caller, who applies
// them. Enter moves to the next control; Escape cancels.

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace viewer {

class F_IMP_SEL : public QDialog {
    Q_OBJECT
public:
    explicit F_IMP_SEL(QWidget* parent = nullptr);

    QString strIdioma = QStringLiteral("CAS");  // "EUS" Basque, anything else Spanish
    QString strTitulo;
    bool booAceptarPulsado = false;
    QString strImpresora;
    int32_t lngCopias = 0;

    QComboBox* cboImpresoras() const { return m_cbo; }
    QLineEdit* txtCopias() const { return m_txt; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

    // The copies a text asks for: the number it begins with ("." decimals),
    // halves to the even neighbour.
    static int32_t lngLeerCopias(const QString& p_strTexto);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Cargar();
    void Aceptar();

    bool m_cargado = false;
    QLabel* m_lbl[2] = {};
    QComboBox* m_cbo = nullptr;
    QLineEdit* m_txt = nullptr;
    QPushButton* m_cmd[2] = {};
};

} // namespace viewer
