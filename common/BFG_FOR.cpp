/*
 * Converts number texts to amounts and amounts back to texts. A text is first brought to the "."
 * form by strFormalizarValorBaseDatos, then split by voidTrocearNumero and built into an amount by
 * CurCrearCurrency; the way to the screen runs back through the database form and ends in
 * strValorPantalla. The parsing helpers throw, and the catch blocks of the functions using them
 * show a box and go on with a fallback value, so a reported failure still returns a result to the
 * caller.
 */
#include "common/BFG_FOR.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Regional.h"
#include "platform/UiService.h"

#include <algorithm>
#include <cmath>
#include <exception>

using common::Currency;

namespace BFG_FOR {

namespace {

const QString kTitulo = QStringLiteral("Funciones generales de conversión de formatos");

// The failure being handled: its description in an information box.
void avisar(const char* suffix)
{
    // current_exception holds something only while a handler runs, so this must be called from
    // inside a catch block.
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, kTitulo + QLatin1String(suffix));
}

bool esDigito(QChar c)
{
    // Only ASCII 0 to 9 count; QChar::isDigit would also accept the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

bool todoDigitos(const QString& text)
{
    // This is true for an empty text as well, which is why the callers test for emptiness first.
    return std::all_of(text.begin(), text.end(), esDigito);
}

QString recortar(const QString& text)
{
    return common::trimBlanks(text);
}

// Positions inside a walked text are 16-bit counts.
void limitePosiciones(const QString& text)
{
    if (text.size() > 32767) throw common::RunTimeError(common::rterr::Overflow);
}

// A digit text read as a whole number (a number text under the regional
// settings otherwise); anything else is a type mismatch.
double leerNumero(const QString& text)
{
    if (!text.isEmpty() && todoDigitos(text)) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (ok && std::isfinite(v)) return v;
        // A digit run too long for a double ends as an overflow, not as a type mismatch.
        throw common::RunTimeError(common::rterr::Overflow);
    }
    std::optional<double> v = common::parseNumeric(text);
    if (!v) throw common::RunTimeError(common::rterr::TypeMismatch);
    return *v;
}

// A text read as an amount (regional form); digit texts exactly.
Currency leerImporte(const QString& text)
{
    if (!text.isEmpty() && todoDigitos(text)) {
        qsizetype i = 0;
        while (i < text.size() && text[i] == u'0') ++i;
        // Leading zeros do not count towards the 15 digits. A text of zeros alone leaves nothing
        // after mid, and toLongLong then gives 0.
        if (text.size() - i > 15) throw common::CurrencyOverflow();
        return Currency::fromUnits(text.mid(i).toLongLong());
    }
    std::optional<double> v = common::parseNumeric(text);
    if (!v) throw common::RunTimeError(common::rterr::TypeMismatch);
    return Currency::fromDouble(*v);
}

// An amount as the run-time turns it into text: the regional decimal
// separator, no grouping, no trailing zeros.
QString textoRegional(Currency value)
{
    const int64_t raw = value.raw();
    // The sign is removed in unsigned arithmetic because negating the lowest 64-bit value as a
    // signed number would overflow.
    const uint64_t magnitude = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    QString text = (raw < 0 ? QStringLiteral("-") : QString())
                   + QString::number(magnitude / uint64_t(Currency::kScale));
    const uint64_t fraction = magnitude % uint64_t(Currency::kScale);
    if (fraction != 0) {
        // Padding to four digits keeps the zeros that follow the separator: a fraction of 500
        // becomes "0500" and then "05", not "5".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0')) digits.chop(1);
        text += platform::decimalSeparator() + digits;
    }
    return text;
}

int decimalesMoneda(const QString& strMoneda)
{
    return strMoneda == QLatin1String("E") ? 2 : 0;
}

} // namespace

void voidTrocearNumero(const QString& strNumero, QString& strSigno, QString& strEntera, QString& strDecimal,
                       const QString& strSeparador)
{
    // The outputs get their defaults before strNumero is read, so an empty text gives "+", "0",
    // "0". For the same reason strNumero must not be the same string as one of the outputs.
    strSigno = QStringLiteral("+");
    strEntera = QStringLiteral("0");
    strDecimal = QStringLiteral("0");
    QString text = recortar(strNumero);
    if (text.isEmpty()) return;
    if (text[0] == u'+' || text[0] == u'-') {
        strSigno = text[0];
        text = recortar(text.mid(1));
    }
    qsizetype split = -1;
    try {
        limitePosiciones(text);
        // The search runs from the right, and earlier separators are later dropped as non-digits:
        // "1.234.5" with "." gives "1234" and "5". A strSeparador that is not exactly one
        // character never matches, and the whole text is taken as integer digits.
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (strSeparador.size() == 1 && text[i] == strSeparador[0]) {
                split = i;
                break;
            }
        }
    } catch (...) {
        avisar(":voidTrocearNumero");
    }
    const QString integer = split >= 0 ? text.left(split) : text;
    // Non-digits go first and zeros second, so that zeros behind a grouping mark or blank are
    // stripped too. An over-long text is refused again by the digit filter and ends as "0".
    strEntera = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(integer));
    if (split >= 0) strDecimal = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(text.mid(split + 1)));
}

void voidSepararNumero(const QString& strNumero, QString& strSigno, QString& strEntera, QString& strDecimal)
{
    strSigno.clear();
    strEntera.clear();
    strDecimal.clear();
    const QString text = recortar(strNumero);
    if (text.isEmpty()) return;
    try {
        limitePosiciones(text);
        QChar separator = u',';
        // With a comma present, points are skipped as grouping: "1.234,5" gives "1234" and "5".
        // Without one, a single point is the decimal mark ("12.50" gives "12" and "50"), while
        // several are grouping ("1.234.567" gives "1234567").
        if (!text.contains(u',') && text.count(u'.') == 1) separator = u'.';
        if (text[0] == u'+' || text[0] == u'-') strSigno = text[0];
        // Once set, this stays set, so later separators are skipped and their digits join the
        // decimals.
        bool decimals = false;
        for (QChar c : text) {
            if (esDigito(c))
                (decimals ? strDecimal : strEntera).append(c);
            else if (c == separator)
                decimals = true;
        }
    } catch (...) {
        avisar(":voidTrocearNumero");
    }
}

QString strEliminarCerosDerecha(const QString& strTexto)
{
    // The last character is kept even if it is a zero, so "000" becomes "0" and not an empty text;
    // an empty text stays empty.
    QString text = strTexto;
    while (text.size() > 1 && text.endsWith(u'0')) text.chop(1);
    return text;
}

QString strEliminarCerosIzquierda(const QString& strTexto)
{
    qsizetype first = 0;
    while (strTexto.size() - first > 1 && strTexto[first] == u'0') ++first;
    return strTexto.mid(first);
}

QString strEliminarCaracteresNoNumericos(const QString& strTexto)
{
    QString digits;
    try {
        limitePosiciones(strTexto);
        for (QChar c : strTexto)
            if (esDigito(c)) digits.append(c);
    } catch (...) {
        avisar(":strEliminarCaracteresNoNumericos");
    }
    // Both a text without digits and one refused for its length give "0", so callers always get at
    // least one digit.
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

QString strNormalizar(const QString& strTexto)
{
    const QString text = recortar(strTexto);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

double dblPotencia(int32_t lngBase, int16_t intExponente)
{
    // A negative exponent gives 0 and not a fraction; exponent 0 skips the loop and gives 1.
    if (intExponente < 0) return 0.0;
    double power = 1.0;
    for (int i = 0; i < intExponente; ++i) {
        power *= double(lngBase);
        if (!std::isfinite(power)) {
            // The error is thrown and caught on the spot because avisar describes the exception
            // being handled.
            try {
                throw common::RunTimeError(common::rterr::Overflow);
            } catch (...) {
                avisar(":lngPotencia");
            }
            return 0.0;
        }
    }
    return power;
}

double dblRedondearDecimales(const QString& strDecimales, int16_t intDecimales)
{
    double value = 0.0;
    try {
        if (intDecimales < 0) throw common::RunTimeError(common::rterr::InvalidArgument);
        const qsizetype n = strDecimales.size();
        const qsizetype d = intDecimales;
        if (n == d) {
            value = leerNumero(strDecimales);
        } else if (n < d) {
            // Missing decimals are zeros on the right: "5" with two decimals is read as "50" and
            // gives 0.5.
            value = leerNumero(strDecimales + QString(d - n, QLatin1Char('0')));
        } else {
            // With no decimals wanted, the kept part is empty and not a number text, so it counts
            // as 0 without being parsed.
            value = d == 0 ? 0.0 : leerNumero(strDecimales.left(d));
            const QString rest = strDecimales.mid(d);
            // The cut digits are compared with half of their own range. For "1249" at two
            // decimals, 49 is below 50 and the result is 0.12; for "125", 5 reaches 5 and it is
            // 0.13. The carry may reach a whole unit: "995" gives 1.0.
            if (leerNumero(rest) >= 5.0 * dblPotencia(10, int16_t(rest.size() - 1))) value += 1.0;
        }
    } catch (...) {
        avisar(":strRedondearDecimales");
        value = 0.0;
    }
    // A failure has left value at 0 by now; a negative count divides by 1.
    return value / dblPotencia(10, intDecimales < 0 ? 0 : intDecimales);
}

Currency CurCrearCurrency(const QString& strSigno, const QString& strEntera, const QString& strDecimal,
                          const QString& strMoneda)
{
    const int decimals = decimalesMoneda(strMoneda);
    Currency amount;
    // An amount out of range is reported and gives 0, never the decimals
    // alone.
    try {
        if (!strEntera.isEmpty()) amount = leerImporte(recortar(strEntera));
    } catch (const common::CurrencyOverflow&) {
        avisar(":curCrearCurrency");
        return Currency();
    } catch (...) {
        // Unlike an overflow, any other failure does not end the call: the decimals are still
        // added below.
        avisar(":curCrearCurrency");
    }
    try {
        // Rounding can carry into the integer part: "1" and "5" with a currency of no decimals
        // give 2. The sign comes last so that it covers integer and decimals together.
        amount += Currency::fromDouble(dblRedondearDecimales(strDecimal, int16_t(decimals)));
        if (strSigno == QLatin1String("-")) amount = -amount;
    } catch (...) {
        avisar(":curCrearCurrency");
        return Currency();
    }
    return amount;
}

QString strFormalizarValorBaseDatos(const QString& strValor)
{
    QString text = recortar(strValor);
    if (text.isEmpty()) return QStringLiteral("0");
    QString sign;
    if (text[0] == u'-' || text[0] == u'+') {
        if (text[0] == u'-') sign = QStringLiteral("-");
        text = recortar(text.mid(1));
        if (text.isEmpty()) return QStringLiteral("0");
    }
    qsizetype split = -1;
    try {
        limitePosiciones(text);
        // Whatever non-digit stands last splits the text, so a lone grouping mark counts as the
        // decimal one: "1,234" gives "1.234". A trailing symbol leaves no decimals: "12%" gives
        // "12".
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (!esDigito(text[i])) {
                split = i;
                break;
            }
        }
    } catch (...) {
        avisar(":strFormalizarValorBaseDatos");
    }
    const QString integer =
        strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(split >= 0 ? text.left(split) : text));
    const QString decimal =
        split >= 0 ? strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(text.mid(split + 1)))
                   : QStringLiteral("0");
    // Decimals are tested first so that "0,5" keeps its integer zero as "0.5". Zero is returned
    // without its sign: "-0,00" gives "0".
    if (decimal != QLatin1String("0")) return sign + integer + QLatin1Char('.') + decimal;
    if (integer != QLatin1String("0")) return sign + integer;
    return QStringLiteral("0");
}

Currency curBAS_VAL(const QString& strValor, const QString& strMoneda)
{
    QString sign, integer, decimal;
    // The separator is fixed to "." because that is what strFormalizarValorBaseDatos writes,
    // whatever the regional settings.
    voidTrocearNumero(strFormalizarValorBaseDatos(strValor), sign, integer, decimal, QStringLiteral("."));
    Currency amount = CurCrearCurrency(sign, integer, decimal, strMoneda);
    try {
        amount = amount.rounded(decimalesMoneda(strMoneda));
    } catch (...) {
        avisar(":curBAS_VAL");
    }
    return amount;
}

int32_t lngBAS_VAL(const QString& strValor)
{
    const QString text = recortar(strValor);
    if (text.isEmpty()) return 0;
    // Plain digits (codes, counts, years: nearly every value read) are the
    // number they spell; up to nine of them always fit.
    if (const auto n = common::plainDigits(text, 9)) return int32_t(*n);
    // Database and file texts use "." as decimal point whatever the regional
    // settings; the text is read as it would be under "." and ",".
    const QString decimal = platform::decimalSeparator();
    const QString thousands = platform::thousandsSeparator();
    QString regional;
    // With "," as regional decimal mark and "." for grouping, "1,234.5" is turned into "1.234,5"
    // before parsing. A regional separator that is neither of the two becomes a character no
    // number contains, so the text is not accepted through it.
    for (QChar c : text) {
        if (c == u'.')
            regional += decimal;
        else if (c == u',')
            regional += thousands;
        else if (QString(c) == decimal || QString(c) == thousands)
            regional += QChar(u'\uFFFD');  // not a separator in this form
        else
            regional += c;
    }
    const std::optional<double> value = common::parseNumeric(regional);
    // A text that is not a number gives 0 silently, while a failing conversion to 32 bits is
    // reported first.
    if (!value) return 0;
    try {
        return common::CLng(*value);
    } catch (...) {
        avisar(":lngBAS_VAL");
        return 0;
    }
}

QString strCurrencyVAL_BAS(Currency curValor, const QString& strMoneda)
{
    // The amount is rounded by way of its text. textoRegional writes no grouping, so the last
    // non-digit is the decimal separator, as the parser expects: 1234.567 with "E" ends as
    // "1234.57".
    const Currency rounded = curBAS_VAL(recortar(textoRegional(curValor)), strMoneda);
    return strFormalizarValorBaseDatos(recortar(textoRegional(rounded)));
}

QString strCurrencyVAL_PAN(Currency curValor, const QString& strMoneda)
{
    QString sign, integer, decimal;
    // An amount of 1234.5 with "E" arrives here as "1234.5" and is shown as "1.234,50"; a zero
    // amount is shown as an empty text.
    voidTrocearNumero(strCurrencyVAL_BAS(curValor, strMoneda), sign, integer, decimal, QStringLiteral("."));
    return strValorPantalla(sign, integer, decimal, strMoneda == QLatin1String("P") ? 0 : 2, true);
}

QString strCurrencyBAS_PAN(const QString& strValor, const QString& strMoneda)
{
    return strCurrencyVAL_PAN(curBAS_VAL(strValor, strMoneda), strMoneda);
}

QString strValorPantalla(const QString& strSigno, const QString& strEntera, const QString& strDecimal,
                         int16_t intDecimales, bool booMiles)
{
    const QString sign = strSigno == QLatin1String("-") ? QStringLiteral("-") : QString();
    const QString integer = strEliminarCerosIzquierda(strNormalizar(strEntera));
    const QString grouped = booMiles ? strIncorporarSeparadoresDeMiles(integer, QStringLiteral(".")) : integer;
    if (intDecimales > 0) {
        QString decimal = strEliminarCerosDerecha(strNormalizar(strDecimal));
        // Zero is shown as nothing, without a sign or "0,00".
        if (common::Val(integer) == 0.0 && common::Val(decimal) == 0.0) return QString();
        // Extra decimals are cut and not rounded, so callers must round beforehand.
        if (decimal.size() > intDecimales)
            decimal.truncate(intDecimales);
        else
            decimal += QString(intDecimales - decimal.size(), QLatin1Char('0'));
        return sign + grouped + QLatin1Char(',') + decimal;
    }
    if (common::Val(integer) == 0.0) return QString();
    return sign + grouped;
}

QString strIncorporarSeparadoresDeMiles(const QString& strTexto, const QString& strSeparador)
{
    const QString text = recortar(strTexto);
    QString result;
    try {
        limitePosiciones(text);
        int copied = 0;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            result.prepend(text[i]);
            // The test on i keeps a separator from leading the result: "123456" gives "123.456",
            // not ".123.456".
            if (++copied % 3 == 0 && i > 0) result.prepend(strSeparador);
        }
    } catch (...) {
        avisar(":strIncorporarSeparadoresDeMiles");
    }
    return result;
}

QString strInsertarSeparadorDecimales(const QString& strTexto, const QString& strSeparador, int16_t intDecimales)
{
    const QString text = recortar(strTexto);
    if (intDecimales <= 0) return text;
    QString result;
    try {
        limitePosiciones(text);
        int copied = 0;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            result.prepend(text[i]);
            if (++copied == intDecimales) result.prepend(strSeparador);
        }
        // A text shorter than the decimals never reached the separator in the loop, so it is
        // rebuilt with zeros: "1" with two decimals gives "0.01". One of exactly that length keeps
        // a bare separator, "12" giving ".12", which strFormalizarValorBaseDatos later completes
        // to "0.12".
        if (text.size() < intDecimales)
            result = QStringLiteral("0") + strSeparador + QString(intDecimales - text.size(), QLatin1Char('0'))
                     + text;
    } catch (...) {
        avisar(":insertarseparadordecimales");
    }
    return result;
}

// With "E", up to fifteen plain digits are scaled directly from cents to raw units, so "12345" is
// 123.45 without passing through a double.
Currency curFIC_VAL(const QString& strValor, const QString& strMoneda)
{
    // A file's euro amount is nearly always plain digits: its cents.
    if (strMoneda == QLatin1String("E"))
        if (const auto centimos = common::plainDigits(recortar(strValor), 15))
            return Currency::fromRaw(*centimos * (Currency::kScale / 100));
    // Texts that are not plain digits, such as signed ones, take the longer way: "-1234" with "E"
    // becomes "-12.34" and is then parsed.
    const QString text = strMoneda == QLatin1String("E")
                             ? strInsertarSeparadorDecimales(strValor, QStringLiteral("."), 2)
                             : recortar(strValor);
    return curBAS_VAL(text, strMoneda);
}

} // namespace BFG_FOR
