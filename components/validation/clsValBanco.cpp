/*
 * Checks a bank account code by computing its two control digits from the other parts. The setters
 * bring each part to a fixed width through normalizar, and booCalcularDC relies on that because it
 * weighs characters by their place.
 */
#include "components/validation/clsValBanco.h"

#include "common/VbConv.h"

#include <QRegularExpression>
#include <cmath>

namespace validation {

namespace {

// Each weight is the previous one doubled, modulo 11. The account uses all ten, entity and branch
// the last eight.
const int kPesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};

QString normalizar(const QString& texto, int ancho)
{
    // Whole numbers are padded as text, so that long accounts keep every
    // digit; other numbers are rounded first.
    static const QRegularExpression entero(QStringLiteral("^ *([+-]?) *0*([0-9]+) *$"));
    // Leading zeros are dropped before padding: " +0012 " at width 4 gives "0012". At least one
    // digit is kept, so "000" is captured as "0".
    const auto m = entero.match(texto);
    if (m.hasMatch()) {
        const QString digitos = m.captured(2).rightJustified(ancho, u'0');
        const bool negativo = m.captured(1) == u"-" && m.captured(2) != u"0";
        return negativo ? QStringLiteral("-") + digitos : digitos;
    }
    const auto numero = common::parseNumeric(texto);
    if (!numero) return texto;
    const double redondeado = std::round(*numero);  // halves away from zero
    const QString digitos = QString::number(std::fabs(redondeado), 'f', 0).rightJustified(ancho, u'0');
    return redondeado < 0 ? QStringLiteral("-") + digitos : digitos;
}

int valorCaracter(const QString& texto, int i)
{
    if (i >= texto.size()) return 0;
    const QChar c = texto[i];
    return c >= u'0' && c <= u'9' ? c.unicode() - '0' : 0;
}

int digitoControl(int suma)
{
    // The difference lies between 1 and 11, and the two results that are not single digits are
    // mapped: 10 to 1 and 11 to 0.
    const int d = 11 - suma % 11;
    return d == 10 ? 1 : d == 11 ? 0 : d;
}

} // namespace

clsValBanco::clsValBanco()
{
    strEntidad(QStringLiteral("0"));
    strSucursal(QStringLiteral("0"));
    strDC(QStringLiteral("0"));
    strCuenta(QStringLiteral("0"));
}

void clsValBanco::strEntidad(const QString& texto) { m_strEntidad = normalizar(texto, 4); }
void clsValBanco::strSucursal(const QString& texto) { m_strSucursal = normalizar(texto, 4); }
void clsValBanco::strDC(const QString& texto) { m_strDC = normalizar(texto, 2); }
void clsValBanco::strCuenta(const QString& texto) { m_strCuenta = normalizar(texto, 10); }

bool clsValBanco::booCalcularDC(QString& dc) const
{
    const QString entidadSucursal = m_strEntidad + m_strSucursal;
    int suma = 0;
    // Entity 0001 with branch 0002 sums to 1*10 + 2*6 = 22, which gives control digit 0.
    for (int i = 0; i < 8; ++i) suma += valorCaracter(entidadSucursal, i) * kPesos[i + 2];
    const int primero = digitoControl(suma);
    suma = 0;
    for (int j = 0; j < 10; ++j) suma += valorCaracter(m_strCuenta, j) * kPesos[j];
    const int segundo = digitoControl(suma);
    dc = QString::number(primero) + QString::number(segundo);
    return true;
}

bool clsValBanco::booValidar() const
{
    // All-zero parts would compute "00" and match a DC of "00", so a zero entity or account is
    // refused beforehand.
    if (common::Val(m_strEntidad) == 0.0 || common::Val(m_strCuenta) == 0.0) return false;
    QString dc;
    return booCalcularDC(dc) && dc == m_strDC;
}

} // namespace validation
