/*
 * Checks an ISIN by expanding its first eleven characters to digits and comparing a Luhn digit
 * with the twelfth.
 */
#include "components/validation/clsValCodISIN.h"

#include "components/validation/clsValidacion.h"

namespace validation {

bool clsValCodISIN::booValCorrecto() const
{
    // The length test must run first, since booValidarISIN indexes up to character 11.
    return booFmtCorrecto() && booValidarISIN();
}

QString clsValCodISIN::strNumeroControl() const
{
    return booFmtCorrecto() ? strCalcularNumeroControl() : QString();
}

QString clsValCodISIN::strLetraANumero(QChar caracter)
{
    const QChar c = caracter.toUpper();
    if (c < u'A' || c > u'Z') return QString();
    // A gives 10 and Z gives 35, so a letter adds two digits.
    return QString::number(c.unicode() - 55);
}

QString clsValCodISIN::strCalcularNumeroControl() const
{
    QString digitos;
    for (QChar c : m_strValor.left(11)) {
        if (esDigito(c)) digitos.append(c);
        else digitos.append(strLetraANumero(c));
    }
    int suma = 0;
    bool doble = true;
    // Doubling starts at the rightmost digit, as the check digit itself is left out.
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int producto = (digitos[i].unicode() - '0') * (doble ? 2 : 1);
        // A product of 14 adds 1 + 4 = 5.
        suma += producto / 10 + producto % 10;
        doble = !doble;
    }
    // The outer modulo turns 10 into 0 when the sum ends in 0.
    return QString::number((10 - suma % 10) % 10);
}

bool clsValCodISIN::booValidarISIN() const
{
    if (strLetraANumero(m_strValor[0]).isEmpty() || strLetraANumero(m_strValor[1]).isEmpty()) return false;
    return QString(m_strValor[11]) == strCalcularNumeroControl();
}

} // namespace validation
