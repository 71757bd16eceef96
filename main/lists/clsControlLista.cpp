/*
 * Turns one row of column settings into a column object, answers questions about its data-type
 * code, and writes numbers with the regional separators. desdeFila loads the row into a temporary
 * reader, whose typed getters pass through booTieneValor and so give an empty text or zero for a
 * setting that is absent or blank. The type predicates depend only on strTipoDato, and intClase
 * and intDecimales build on them. The two strFormatoNumero overloads share one layout, one working
 * on doubles and the other on exact scaled integers.
 */
#include "lists/clsControlLista.h"

#include "common/VbConv.h"
#include "platform/Regional.h"

#include <algorithm>
#include <cmath>

namespace lists {

QVariant clsControlLista::Propiedad(const QString& p_strClave) const
{
    return m_fila.item(p_strClave);
}

// p_valor may be null when only presence matters; it is left untouched when the key is missing.
bool clsControlLista::booExiste(const QString& p_strClave, QVariant* p_valor) const
{
    const QVariant* v = m_fila.find(p_strClave);
    if (!v) return false;
    if (p_valor) *p_valor = *v;
    return true;
}

bool clsControlLista::booTieneValor(const QString& p_strClave, QVariant* p_valor) const
{
    QVariant v;
    // A key that is present but holds null or empty text counts as having no value, which is what
    // sends the typed getters to their defaults.
    if (!booExiste(p_strClave, &v) || v.isNull() || !v.isValid() || v.toString().isEmpty()) return false;
    if (p_valor) *p_valor = v;
    return true;
}

QString clsControlLista::strPropiedad(const QString& p_strClave) const
{
    QVariant v;
    return booTieneValor(p_strClave, &v) ? v.toString() : QString();
}

int32_t clsControlLista::lngPropiedad(const QString& p_strClave) const
{
    QVariant v;
    return booTieneValor(p_strClave, &v) ? common::CLng(v) : 0;
}

int16_t clsControlLista::intPropiedad(const QString& p_strClave) const
{
    QVariant v;
    return booTieneValor(p_strClave, &v) ? common::CInt(v) : int16_t(0);
}

double clsControlLista::dblPropiedad(const QString& p_strClave) const
{
    QVariant v;
    return booTieneValor(p_strClave, &v) ? common::Val(v.toString()) : 0.0;
}

bool clsControlLista::booTexto() const
{
    return strTipoDato == QLatin1String("STR") || strTipoDato == QLatin1String("TXT")
        || strTipoDato == QLatin1String("TX");
}

bool clsControlLista::booImporte() const
{
    return strTipoDato == QLatin1String("IMP") || strTipoDato == QLatin1String("IM");
}

bool clsControlLista::booPorcentaje() const
{
    // Exactly three characters, so "PR2" passes while "PR" and "PR10" do not. isDigit also accepts
    // digits of other scripts, hence the limit to ASCII.
    return strTipoDato.size() == 3 && strTipoDato.startsWith(QLatin1String("PR")) && strTipoDato[2].isDigit()
        && strTipoDato[2].unicode() < 128;
}

bool clsControlLista::booNumerico() const
{
    return booNumericoEntero() || booNumericoNum() || booNumericoLng() || booNumericoCur() || booNumericoDecimal()
        || booNumericoDoble() || booImporte();
}

TipoClase clsControlLista::intClase() const
{
    if (booFecha()) return kFecha;
    // Has to come before the number test, because booNumerico also accepts amounts.
    if (booImporte()) return kImporte;
    if (booPorcentaje()) return kPorcentaje;
    if (booNumerico()) return kNumero;
    return kTexto;
}

int clsControlLista::intDecimales() const
{
    if (booPorcentaje()) return strTipoDato[2].digitValue();
    return booImporte() ? 2 : 0;
}

clsControlLista clsControlLista::desdeFila(const common::Coleccion& p_colFila, int16_t p_intFila,
                                           const QString& p_strIdioma)
{
    // The row stays in this separate reader, so the returned column carries the settings but not
    // the record they came from.
    clsControlLista lector;
    lector.colPropiedades(p_colFila);
    clsControlLista c;
    c.intIndex = p_intFila;
    c.strAlineacion = lector.strPropiedad(QStringLiteral("dgAlineacion"));
    c.intMaxLong = std::max<int16_t>(lector.intPropiedad(QStringLiteral("dgMaxLong")), 0);
    c.lngAncho = lector.lngPropiedad(QStringLiteral("dgAncho"));
    c.strOrigenDato = lector.strPropiedad(QStringLiteral("dgOrigenDato"));
    c.strTipoDato = lector.strPropiedad(QStringLiteral("dgTipoDato"));
    c.strTabla = lector.strPropiedad(QStringLiteral("dgTabla"));
    c.booEsClave = lector.strPropiedad(QStringLiteral("dgClave")).toUpper() == QLatin1String("X");
    c.strEtiqueta = lector.strPropiedad(QStringLiteral("dgTexto") + p_strIdioma);
    return c;
}

int intAlineacionLista(const QString& p_strAlineacion)
{
    // Codes other than "I" and "D", an empty one included, mean centre.
    if (p_strAlineacion == QLatin1String("I")) return 0;
    if (p_strAlineacion == QLatin1String("D")) return 1;
    return 2;
}

QString strFormatoNumero(double p_dblValor, int p_intDecimales)
{
    const double escala = std::pow(10.0, p_intDecimales);
    // Halves away from zero, as the display format rounds.
    const double redondeado = std::round(std::fabs(p_dblValor) * escala) / escala;
    QString texto = QString::number(redondeado, 'f', p_intDecimales);
    QString entera = texto.section(QLatin1Char('.'), 0, 0);
    const QString decimales = texto.section(QLatin1Char('.'), 1);
    const QString miles = platform::thousandsSeparator();
    // Works from right to left so that an insertion does not shift the places still to come:
    // "1234567" gets separators at 4 and then at 1.
    for (int i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, miles);
    QString resultado = entera + platform::decimalSeparator() + decimales;
    // The sign is decided after rounding: -0.004 with two decimals becomes zero and shows no
    // minus.
    if (p_dblValor < 0 && redondeado != 0) resultado.prepend(QLatin1Char('-'));
    return resultado;
}

QString strFormatoNumero(common::Currency p_curValor, int p_intDecimales)
{
    const int decimales = std::clamp(p_intDecimales, 0, 4);
    // Halves away from zero, on the exact ten-thousandths.
    const common::Currency redondeado = p_curValor.rounded(decimales);
    const int64_t raw = redondeado.raw();
    // The magnitude as unsigned, so the smallest amount has one too.
    const uint64_t magnitud = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    QString entera = QString::number(magnitud / uint64_t(common::Currency::kScale));
    const QString miles = platform::thousandsSeparator();
    for (qsizetype i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, miles);
    QString resultado = entera;
    // The remainder is padded to four digits before it is cut: 0.05 leaves 500, which becomes
    // "0500" and then "05" for two decimals.
    if (decimales > 0)
        resultado += platform::decimalSeparator()
            + QStringLiteral("%1").arg(magnitud % uint64_t(common::Currency::kScale), 4, 10, QLatin1Char('0')).left(decimales);
    if (raw < 0) resultado.prepend(QLatin1Char('-'));
    return resultado;
}

} // namespace lists
