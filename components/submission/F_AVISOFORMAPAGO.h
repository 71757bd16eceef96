#pragma once
// The notice that shows with which payment form a form-115 return will be
// filed over the Internet, and lets the user accept it (the bank data are
// then stored), change it, or cancel the presentation.
//
// Accept closes only when the bank data were stored: a file must not go out
// with a payment form the user database lacks.

#include "submission/FormaPago.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;

namespace submission {

class F_CAMBIARFP;

class F_AVISOFORMAPAGO : public QDialog {
    Q_OBJECT
public:
    explicit F_AVISOFORMAPAGO(QWidget* parent = nullptr);
    ~F_AVISOFORMAPAGO() override;

    bool booAceptar = false;
    bool booDomiciliacion = false;
    bool booModificado = false;
    QString strEntidad;
    QString strSucursal;
    QString strDC;
    QString strCuenta;
    QString strNif;
    QString strCodigoIBAN;
    bool booCodigoIBAN = false;
    int32_t lngEjercicio = 0;
    QString strPeriodo;
    int32_t lngContador = 0;
    QString strModelo;
    bool booNoCambiarFP = false;
    iGesFormaPago* objGesPresentacion = nullptr;

    QString strIdioma() const;
    // Texts and display from the fields; done at each showing.
    void Cargar();
    void MEM_PAN();

    QLabel* Lbl(int i) const { return m_lbl[i]; }
    QPushButton* Cmd(int i) const { return m_cmd[i]; }
    // The change dialog while it is open (for the caller's tests).
    F_CAMBIARFP* frmCambio() const { return m_cambio; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Cmd_Click(int index);

    QLabel* m_lbl[4] = {};
    QLabel* m_image1 = nullptr;
    QPushButton* m_cmd[3] = {};
    F_CAMBIARFP* m_cambio = nullptr;
};

// The account as the notice shows it: an IBAN in six groups of four, or the
// four domestic parts joined by "-".
QString strCuentaAviso(bool booCodigoIBAN, const QString& strCodigoIBAN, const QString& strEntidad,
                       const QString& strSucursal, const QString& strDC, const QString& strCuenta);

// Hides p_Formulario, shows the notice modally, then shows p_Formulario.
void MostrarFormularioAvisoCartaPago(F_AVISOFORMAPAGO& p_aviso, QWidget* p_Formulario);

} // namespace submission
