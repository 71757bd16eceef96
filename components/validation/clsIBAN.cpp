#include "components/validation/clsIBAN.h"

#include "common/VbConv.h"
#include "components/validation/clsValBanco.h"
#include "components/validation/clsValidacion.h"

#include <cmath>

namespace validation {

clsIBAN::clsIBAN()
{
    for (int i = 0; i < 26; ++i) AgregarLetra(QString(QChar(u'A' + i)), QString::number(10 + i));
}

void clsIBAN::AgregarLetra(const QString& letra, const QString& valor)
{
    m_letras.add(valor, quitarBlancos(letra).toUpper());
}

QString clsIBAN::strValorLetra(const QString& caracter) const
{
    const QString letra = quitarBlancos(caracter).toUpper();
    if (letra.size() != 1) return QString();
    const QString* valor = m_letras.find(letra);
    return valor ? *valor : QString();
}

bool clsIBAN::booCalcularDC4(const QString& p_strCodigoPais, const QString& p_strCuenta, QString& p_strDC4)
{
    if (p_strCodigoPais.size() != 2) return false;
    const QString digitosPais = strValorLetra(p_strCodigoPais.left(1)) + strValorLetra(p_strCodigoPais.mid(1, 1));
    if (digitosPais.size() != 4) return false;
    qint32 resto = 0;
    if (!booDivisionGrande(p_strCuenta + digitosPais + QStringLiteral("00"), 97, resto)) return false;
    p_strDC4 = p_strCodigoPais + QString::number(98 - resto).rightJustified(2, u'0');
    return true;
}

bool clsIBAN::booCalcularDC4_Spain(const QString& p_strCuenta, QString& p_strDC4)
{
    return booCalcularDC4(QStringLiteral("ES"), p_strCuenta, p_strDC4);
}

bool clsIBAN::booValidar(const QString& p_strCodigoIBAN)
{
    QString iban = p_strCodigoIBAN;
    iban.remove(u' ');
    if (iban.size() <= 4) return false;
    QString calculado;
    if (!booCalcularDC4(iban.left(2), iban.mid(4), calculado)) return false;
    return calculado == iban.left(4);
}

bool clsIBAN::booValidarCCC_IBAN(const QString& p_strCodigoIBAN)
{
    QString iban = p_strCodigoIBAN;
    iban.remove(u' ');
    if (iban.size() < 24) return false;
    const QString entidad = iban.mid(4, 4);
    const QString sucursal = iban.mid(8, 4);
    const QString dc = iban.mid(12, 2);
    const QString cuenta = iban.mid(14);
    // An account code whose parts are all zero is no account. A sum beyond
    // the amount range (an over-long account part) is no account either.
    const double suma = common::Val(entidad) + common::Val(sucursal) + common::Val(dc) + common::Val(cuenta);
    if (suma == 0.0 || std::fabs(suma) > 922337203685477.5807) return false;

    clsValBanco banco;
    banco.strEntidad(entidad);
    banco.strSucursal(sucursal);
    banco.strDC(dc);
    banco.strCuenta(cuenta);
    if (!banco.booValidar()) return false;
    return booValidar(iban);
}

// The remainder of a decimal number of any length, one digit at a time so
// that no partial value exceeds ten times the divisor. A character that is
// not a digit makes the division fail.
bool clsIBAN::booDivisionGrande(const QString& dividendo, qint32 divisor, qint32& resto)
{
    const QString texto = quitarBlancos(dividendo);
    qint64 parcial = 0;
    for (QChar c : texto) {
        if (!esDigito(c)) return false;
        parcial = parcial * 10 + (c.unicode() - '0');
        if (parcial >= divisor) parcial %= divisor;
    }
    resto = qint32(parcial);
    return true;
}

} // namespace validation
