#pragma once
// The IBAN calculator: the user types a domestic account (entity, branch,
// check digits, account) and sees its IBAN while typing; Accept hands the
// 24-character IBAN back. The boxes take digits only (typed or pasted).

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace submission {

// The IBAN of a complete domestic account whose check digits agree; empty
// otherwise (parts as typed: blanks around them make them short).
QString strCalcularIBAN(const QString& entidad, const QString& sucursal, const QString& dc, const QString& cuenta);
// "ESkk - EEEE - BBBB - DDAA - AAAA - AAAA" for a 24-character IBAN.
QString strIBANLegible(const QString& iban);

class F_IBAN : public QDialog {
    Q_OBJECT
public:
    explicit F_IBAN(QWidget* parent = nullptr);
    ~F_IBAN() override;

    QString strIBAN;
    bool booCancelado = false;
    QString strIdioma;

    // Sets the texts and the layout of the language; done when first shown.
    void Cargar();
    bool booValidar();

    QLineEdit* Txt(int i) const { return m_txt[i]; }
    QLabel* lblIBAN() const { return m_lblIBAN; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void txt_Change();
    void cmd_Click(int index);

    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_fraIBAN = nullptr;
    QLabel* m_lblMSG = nullptr;
    QLabel* m_lblMSG2 = nullptr;
    QLabel* m_lbl[5] = {};
    QLineEdit* m_txt[4] = {};
    QLabel* m_lblIBAN = nullptr;
    QPushButton* m_cmd[2] = {};
    QString m_strIBANCalculado;
    bool m_cargado = false;
};

} // namespace submission
