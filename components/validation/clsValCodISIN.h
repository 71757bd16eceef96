#pragma once
// ISIN codes (ISO 6166): twelve characters, a two-letter prefix and a Luhn
// check digit over the letter values.

#include <QString>

namespace validation {

class clsValCodISIN {
public:
    QString strValor() const { return m_strValor; }
    bool booValCorrecto() const;
    // Exactly twelve characters.
    bool booFmtCorrecto() const { return m_strValor.size() == 12; }
    // The computed check digit when the format is right, else "".
    QString strNumeroControl() const;
    void strValor(const QString& texto) { m_strValor = texto; }

private:
    bool booValidarISIN() const;
    QString strCalcularNumeroControl() const;
    static QString strLetraANumero(QChar caracter);

    QString m_strValor;
};

} // namespace validation
