/*
 * Reads a number from text in one pass: sign, leading zeros, integer digits, separator, decimals.
 * Assigning a text resets the parts, analyses it and marks it as done, so assigning the same text
 * again costs nothing. Parts collected before a failure stay in the fields, but the getters hide
 * them because the format flag is set only at the end.
 */
#include "components/validation/clsValNumero.h"

#include "common/RunTimeError.h"

#include <cmath>
#include <limits>

namespace validation {

namespace {

// A run of decimal digits as a double; throws the run-time's overflow when
// it lies beyond the double range.
double valorDigitos(const QString& digitos)
{
    // No digits count as zero, so "-,5" reads as -0.5 and "12," as 12.
    if (digitos.isEmpty()) return 0.0;
    bool ok = false;
    const double v = digitos.toDouble(&ok);
    if (!ok || !std::isfinite(v)) throw common::RunTimeError(common::rterr::Overflow);
    return v;
}

qint16 contador16(qsizetype n)
{
    // The counts are kept in 16 bits; more than 32767 digits is an overflow rather than a wrapped
    // count.
    if (n > std::numeric_limits<qint16>::max()) throw common::RunTimeError(common::rterr::Overflow);
    return qint16(n);
}

} // namespace

clsValNumero::clsValNumero()
{
    Iniciar_Propiedades();
}

void clsValNumero::Iniciar_Propiedades()
{
    // The analysis appends to the part strings, so they must be emptied before each run.
    m_booTiene_Signo = false;
    m_strSigno = QStringLiteral(" ");
    m_booPositivo = false;
    m_booNegativo = false;
    m_intNum_Ceros_Izquierda = 0;
    m_intNum_Enteros = 0;
    m_strValor_Entero.clear();
    m_dblValor_Entero = 0.0;
    m_booEs_Decimal = false;
    m_strSeparador_Decimal = QStringLiteral(" ");
    m_intNum_Decimales = 0;
    m_strValor_Decimal.clear();
    m_dblValor_Decimal = 0.0;
    m_booEs_Cero = false;
    m_dblValor_Numerico = 0.0;
}

void clsValNumero::strValor(const QString& texto)
{
    m_estado.strValor(texto);
    if (m_estado.pendiente()) {
        Iniciar_Propiedades();
        Analizar();
        m_estado.booValor_Cambiado(false);
    }
}

void clsValNumero::strSeparadores_Decimales_Validos(const QString& separadores)
{
    if (separadores == m_strSeparadores_Decimales_Validos) return;
    m_strSeparadores_Decimales_Validos = separadores;
    if (m_estado.booValor_Iniciado()) {
        // Without this mark the state would take the held text as already analysed, and the new
        // separators would not be applied to it.
        m_estado.booValor_Cambiado(true);
        strValor(m_estado.strValor());
    }
}

bool clsValNumero::Analizar()
{
    const QString t = m_estado.strValor();
    try {
        m_booPositivo = true;
        m_booNegativo = false;
        int pos = 0;
        const QChar primero = t.front();
        if (esDigito(primero)) {
            pos = 0;
        } else if (primero == u'+' || primero == u'-' || primero == u' ') {
            // A leading blank takes the place of a sign: the number counts as signed and positive,
            // with " " as its sign.
            m_booTiene_Signo = true;
            m_strSigno = primero;
            if (primero == u'-') {
                m_booPositivo = false;
                m_booNegativo = true;
            }
            pos = 1;
        } else {
            m_estado.intError(1);
            return false;
        }

        qsizetype ceros = 0;
        for (; pos < t.size(); ++pos) {
            const QChar c = t[pos];
            if (esDigito(c)) {
                // Zeros are counted apart until the first other digit: "007" gives two zeros and
                // the integer part "7", while "700" gives none.
                if (c == u'0' && m_strValor_Entero.isEmpty()) ++ceros;
                else m_strValor_Entero.append(c);
            } else if (m_strSeparadores_Decimales_Validos.isEmpty() || m_strSeparadores_Decimales_Validos.contains(c)) {
                // An empty separator list lets any non-digit end the integer part. Grouped input
                // is not read: in "1.234,5" the point already starts the decimals and the comma
                // then gives error 3.
                m_booEs_Decimal = true;
                m_strSeparador_Decimal = c;
                ++pos;
                break;
            } else {
                m_estado.intError(2);
                return false;
            }
        }
        // A part made of zeros keeps one of them as its value, so "000" is "0" with two leading
        // zeros.
        if (ceros > 0 && m_strValor_Entero.isEmpty()) {
            m_strValor_Entero = QStringLiteral("0");
            --ceros;
        }
        m_intNum_Ceros_Izquierda = contador16(ceros);
        m_intNum_Enteros = contador16(m_strValor_Entero.size());
        m_dblValor_Entero = valorDigitos(m_strValor_Entero);

        if (m_booEs_Decimal) {
            for (; pos < t.size(); ++pos) {
                if (!esDigito(t[pos])) {
                    m_estado.intError(3);
                    return false;
                }
                m_strValor_Decimal.append(t[pos]);
            }
        }
        m_intNum_Decimales = contador16(m_strValor_Decimal.size());
        m_dblValor_Decimal = valorDigitos(m_strValor_Decimal);
        // A long run of zeros passes valorDigitos, but the power of ten for 309 places is beyond a
        // double.
        if (m_intNum_Decimales > 308) throw common::RunTimeError(common::rterr::Overflow);
        m_booEs_Cero = m_dblValor_Entero == 0.0 && m_dblValor_Decimal == 0.0;
        // "-007,50" gives 7 + 50 / 10^2 = 7.5, then the sign makes it -7.5.
        m_dblValor_Numerico = m_dblValor_Entero + m_dblValor_Decimal / std::pow(10.0, m_intNum_Decimales);
        if (m_booNegativo) m_dblValor_Numerico = -m_dblValor_Numerico;
        m_estado.booFormato_Correcto(true);
        m_estado.booValor_Correcto(true);
        return true;
    } catch (const common::RunTimeError& e) {
        MostrarErrorEjecucion(QStringLiteral("Analizar"), e.number(), e.description());
        m_estado.intError(100);
        return false;
    }
}

QString clsValNumero::strEntero_con_miles(const std::optional<QString>& p_strSeparador_de_miles) const
{
    if (!booFmt_Correcto()) return QString();
    const QString sep = p_strSeparador_de_miles ? p_strSeparador_de_miles->left(1) : QStringLiteral(".");
    QString resultado;
    int enGrupo = 0;
    for (qsizetype i = m_strValor_Entero.size() - 1; i >= 0; --i) {
        // The separator is added only when a further digit follows a full group, so "123" stays
        // whole and "1234567" becomes "1.234.567".
        if (enGrupo == 3) {
            resultado.prepend(sep);
            enGrupo = 0;
        }
        resultado.prepend(m_strValor_Entero[i]);
        ++enGrupo;
    }
    if (!sep.isEmpty() && resultado.startsWith(sep)) resultado.remove(0, 1);
    return resultado;
}

} // namespace validation
