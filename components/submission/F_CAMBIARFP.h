#pragma once
// The change of a form-115 return's payment form: direct debit from an
// account (typed as an IBAN or as the four domestic parts, as the opener
// chose) or payment letter. The dialog checks the account on Accept and
// stores nothing; the opener reads the fields back.

#include "submission/FormaPago.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace submission {

class F_CAMBIARFP : public QDialog {
    Q_OBJECT
public:
    explicit F_CAMBIARFP(QWidget* parent = nullptr);
    ~F_CAMBIARFP() override;

    QString strEntidad;
    QString strSucursal;
    QString strDC;
    QString strCuenta;
    QString strNif;
    int32_t lngEjercicio = 0;
    QString strPeriodo;
    int32_t lngContador = 0;
    QString strModelo;
    QString strCodigoIBAN;
    bool booCodigoIBAN = false;
    bool booDomiciliacion = false;
    bool booDeshabilitado = false;
    bool booAceptar = false;
    iGesFormaPago* objGesPresentacion = nullptr;

    QString strIdioma() const;
    // Sets texts, mode and values from the fields; done at each showing.
    void Cargar();
    bool booValidarDatosBancarios();

    QRadioButton* Opt(int i) const { return m_opt[i]; }
    QLineEdit* Txt(int i) const { return m_txt[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QPushButton* cmdL() const { return m_cmdL; }
    QGroupBox* fraIBAN() const { return m_fraIBAN; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MEM_PAN();
    void PAN_MEM();
    void ReglaOpcion();
    void cmd_Click(int index);
    void cmdL_Click();

    QGroupBox* m_fra = nullptr;
    QGroupBox* m_fraIBAN = nullptr;
    QRadioButton* m_opt[2] = {};
    QLabel* m_lbl[5] = {};
    QLineEdit* m_txt[10] = {};
    QLabel* m_lblIBAN = nullptr;
    QPushButton* m_cmdL = nullptr;
    QPushButton* m_cmd[2] = {};
};

} // namespace submission
