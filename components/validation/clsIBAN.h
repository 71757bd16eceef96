#pragma once
// IBAN check digits (ISO 13616, ISO 7064 MOD 97-10) and the check of a
// Spanish IBAN as a whole: its check digits and the account code inside.

#include "common/KeyedCollection.h"

#include <QString>

namespace validation {

class clsIBAN {
public:
    clsIBAN();

    // A Spanish-structured IBAN (blanks ignored, at least 24 characters)
    // whose account code and check digits are right.
    bool booValidarCCC_IBAN(const QString& p_strCodigoIBAN);
    // The IBAN's check digits are right (blanks ignored).
    bool booValidar(const QString& p_strCodigoIBAN);
    // "ES" and the two check digits of an account; p_strDC4 is written only
    // on success.
    bool booCalcularDC4_Spain(const QString& p_strCuenta, QString& p_strDC4);
    bool booCalcularDC4(const QString& p_strCodigoPais, const QString& p_strCuenta, QString& p_strDC4);

private:
    void AgregarLetra(const QString& letra, const QString& valor);
    QString strValorLetra(const QString& caracter) const;
    static bool booDivisionGrande(const QString& dividendo, qint32 divisor, qint32& resto);

    common::KeyedCollection<QString> m_letras;
};

} // namespace validation
