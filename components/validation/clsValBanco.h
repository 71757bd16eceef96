#pragma once
// Spanish bank account codes (entity, branch, two check digits, account):
// the check digits are computed from the other parts and compared.

#include <QString>

namespace validation {

class clsValBanco {
public:
    clsValBanco();

    // A part that reads as a number is stored as that whole number with at
    // least the part's width of digits; any other text is kept unchanged.
    void strEntidad(const QString& texto);
    void strSucursal(const QString& texto);
    void strDC(const QString& texto);
    void strCuenta(const QString& texto);
    QString strEntidad() const { return m_strEntidad; }
    QString strSucursal() const { return m_strSucursal; }
    QString strDC() const { return m_strDC; }
    QString strCuenta() const { return m_strCuenta; }

    bool booValidar() const;

private:
    bool booCalcularDC(QString& dc) const;

    QString m_strEntidad;
    QString m_strSucursal;
    QString m_strDC;
    QString m_strCuenta;
};

} // namespace validation
