/*
 * Converts amounts, integers, texts, flags and dates between values in memory and the text forms
 * that the names mark as PAN, BAS and FIC. Amounts are written by rounding them, printing four
 * fixed decimals and taking the parts wanted; they are read by SepararNumeroEnPartes, which sorts
 * out the digits, and curFormarCurrency, which joins them. The BAS and FIC readers first replace
 * the decimal point, then go through curConvPAN_MEM. strConvMEM_PAN, varConvPAN_MEM and
 * strConvMEM_BAS choose the converter by type. The decimal separator is the only state kept
 * between calls.
 */
#include "common/FCC.h"

#include "common/FuncionesBasicas.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Clock.h"
#include "platform/UiService.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <exception>

using common::Currency;

namespace FCC {

namespace {

// The module's decimal separator: empty until first asked for, then ",".
QString& separadorDecimal()
{
    static QString separator;
    return separator;
}

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString recortar(const QString& text)
{
    return common::trimBlanks(text);
}

QString mayusculas(const QString& text)
{
    return text.toUpper();
}

// The failure being handled: its description in an information box with OK.
void avisar(const QString& title)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, title);
}

void avisarNoTratable(const QString& what)
{
    platform::msgBox(QStringLiteral("Variable de tipo no tratable '") + what + QLatin1Char('\''),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, QString());
}

// A 32-bit count passed on where a 16-bit one is taken.
int16_t aEntero16(int32_t value)
{
    return common::CInt(double(value));
}

// A digit text read as a whole amount, exactly. Throws CurrencyOverflow
// beyond the amount range.
Currency unidadesDeDigitos(const QString& digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == u'0') ++i;
    // Leading zeros do not count. Fifteen digits keep the sum well inside 64 bits, but
    // 999999999999999 units are still too many for an amount, so fromUnits makes the final range
    // check.
    if (digits.size() - i > 15) throw common::CurrencyOverflow();
    int64_t units = 0;
    for (; i < digits.size(); ++i) units = units * 10 + (digits[i].unicode() - u'0');
    return Currency::fromUnits(units);
}

// A text read as an amount the way the run-time does (regional form).
Currency leerImporte(const QString& text)
{
    // Plain digits take the exact way; through a double, the multiplication by 10000 in fromDouble
    // could round a 15-digit number.
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), esDigito)) return unidadesDeDigitos(text);
    std::optional<double> v = common::parseNumeric(text);
    if (!v) throw common::RunTimeError(common::rterr::TypeMismatch);
    return Currency::fromDouble(*v);
}

// "#0.0000" with "," in place of the decimal separator: sign, at least one
// integer digit, exactly four decimals.
QString formatoCuatroDecimales(Currency value)
{
    const int64_t raw = value.raw();
    // Negating as unsigned is defined even for INT64_MIN, whose magnitude has no signed form. Raw
    // -12345 gives 1 and 2345, so "-1,2345"; raw 50 gives "0,0050".
    const uint64_t magnitude = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    const uint64_t units = magnitude / uint64_t(Currency::kScale);
    const uint64_t fraction = magnitude % uint64_t(Currency::kScale);
    return (raw < 0 ? QStringLiteral("-") : QString()) + QString::number(units) + QLatin1Char(',')
           + QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
}

// A part of a split date or time: its digits read as a 32-bit integer; none,
// or too many for 32 bits, give 0.
int32_t leerParte(const QString& digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == u'0') ++i;
    if (digits.size() - i > 10) return 0;
    int64_t value = 0;
    for (; i < digits.size(); ++i) value = value * 10 + (digits[i].unicode() - u'0');
    return value > INT32_MAX ? 0 : int32_t(value);
}

// Walks a text into three digit parts; a separator moves to the next part
// (in the last part it is skipped), every other character is skipped.
void partirEnTres(const QString& text, const QString& separators, int32_t& a, int32_t& b, int32_t& c)
{
    // Digits on both sides of a skipped character join: with "/" as separator, "1a2/3" gives 12, 3
    // and 0.
    QString parts[3];
    int part = 0;
    for (QChar ch : text) {
        if (esDigito(ch))
            parts[part].append(ch);
        else if (separators.contains(ch) && part < 2)
            ++part;
    }
    a = leerParte(parts[0]);
    b = leerParte(parts[1]);
    c = leerParte(parts[2]);
}

QString dosCifras(int32_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString ceros(qsizetype count)
{
    return count > 0 ? QString(count, QLatin1Char('0')) : QString();
}

bool esImporte(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Currency>();
}

// The variant type number, as the run-time numbers variant types.
int tipoVariante(const QVariant& v)
{
    if (!v.isValid()) return 0;
    // Tested before the switch: an amount is a registered type of its own and would otherwise come
    // out as 9, an object.
    if (esImporte(v)) return 6;
    switch (v.typeId()) {
    case QMetaType::Nullptr: return 1;
    case QMetaType::Short: return 2;
    case QMetaType::Int: return 3;
    case QMetaType::Float: return 4;
    case QMetaType::Double: return 5;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return 7;
    case QMetaType::QString: return 8;
    case QMetaType::Bool: return 11;
    case QMetaType::SChar:
    case QMetaType::Char: return 16;
    case QMetaType::UChar: return 17;
    case QMetaType::UShort: return 18;
    case QMetaType::UInt: return 19;
    case QMetaType::Long:
    case QMetaType::LongLong: return 20;
    case QMetaType::ULong:
    case QMetaType::ULongLong: return 21;
    case QMetaType::QByteArray: return 8209;  // array of bytes
    case QMetaType::QVariantList: return 8204;  // array of variants
    default: return 9;  // an object
    }
}

} // namespace

// --- Separators and amount building blocks ---------------------------------

QString strSeparadorDecimal()
{
    QString& separator = separadorDecimal();
    if (recortar(separator).isEmpty()) separator = QStringLiteral(",");
    return separator;
}

QString strSeparadorMiles()
{
    return strSeparadorDecimal() == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
}

// Digits go to the whole part or, after the separator, to the decimals; everything else is
// dropped, thousands marks included. "-1.234,50" with "," gives "-", "1234" and "50". A missing
// part becomes "0", and a minus counts only as the first character. Extra decimals are cut, not
// rounded. The outputs are cleared before strNumero is read, so none of them may be the same
// object as an input.
void SepararNumeroEnPartes(const QString& strNumero, const QString& strSeparador, QString& strSigno,
                           QString& strEntera, QString& strDecimal, int16_t intMaxDecimales)
{
    strSigno.clear();
    strEntera.clear();
    strDecimal.clear();
    QString text = recortar(strNumero);
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        strSigno = text[0];
        text[0] = u' ';
    }
    bool decimals = false;
    for (QChar c : text) {
        if (esDigito(c))
            (decimals ? strDecimal : strEntera).append(c);
        else if (strSeparador.size() == 1 && c == strSeparador[0])
            decimals = true;
    }
    if (strSigno == QLatin1String("+")) strSigno.clear();
    if (strEntera.isEmpty()) strEntera = QStringLiteral("0");
    if (strDecimal.isEmpty()) strDecimal = QStringLiteral("0");
    if (intMaxDecimales > 0 && strDecimal.size() > intMaxDecimales) strDecimal.truncate(intMaxDecimales);
}

// Reads the decimals as a whole number and divides by ten once per digit, so leading zeros count:
// "05" is 5, then 0.5, then 0.05. Up to four digits each step is exact. A part that is not a
// number is reported and counts as 0, while the other is still used.
Currency curFormarCurrency(const QString& strSigno, const QString& strEntera, const QString& strDecimal)
{
    const QString title = QStringLiteral("Formar Currency");
    const QString signo = recortar(strSigno), entera = recortar(strEntera), decimal = recortar(strDecimal);
    // An amount out of range is reported and gives 0, never a value made of
    // the parts that did fit.
    auto demasiadoGrande = [] {
        common::msgBoxUntitled(QStringLiteral("Importe demasiado grande"), platform::MsgButtons::Ok,
                               platform::MsgIcon::Information);
        return Currency();
    };
    Currency integerPart, decimalPart, result;
    try {
        if (!entera.isEmpty()) integerPart = leerImporte(entera);
    } catch (const common::CurrencyOverflow&) {
        return demasiadoGrande();
    } catch (...) {
        avisar(title);
    }
    try {
        if (!decimal.isEmpty()) {
            decimalPart = leerImporte(decimal);
            for (qsizetype i = 0; i < decimal.size(); ++i) decimalPart = decimalPart / int64_t(10);
        }
    } catch (const common::CurrencyOverflow&) {
        return demasiadoGrande();
    } catch (...) {
        avisar(title);
    }
    try {
        // Both parts can fit and their sum not: the largest amount is 922337203685477.5807, so
        // "922337203685477" with "9" overflows only here.
        result = integerPart + decimalPart;
        if (signo == QLatin1String("-")) result = -result;
    } catch (const common::CurrencyOverflow&) {
        return demasiadoGrande();
    }
    return result;
}

// Rounding can push a value out of range: the largest amount with 0 decimals would become
// 922337203685478. That is reported and gives 0.
Currency curRedondear(Currency curValor, int16_t intDecimales)
{
    if (curValor.isZero()) return Currency();
    try {
        return curValor.rounded(std::clamp<int>(intDecimales, 0, 4));
    } catch (...) {
        avisar(QStringLiteral("Redondear"));
        return Currency();
    }
}

// Counts from the right and adds a separator only when a further character follows, so none ends
// up in front: "1234567" gives "1.234.567". It groups characters, not digits, so the text must be
// a whole number without decimals. A minus moves to the end: "-1234" gives "1.234-".
QString strPonerSeparadoresMiles(const QString& strNumero)
{
    QString text = recortar(strNumero);
    QString sign;
    if (!text.isEmpty()) {
        if (text[0] == u'+') {
            text.remove(0, 1);
        } else if (text[0] == u'-') {
            text.remove(0, 1);
            sign = QStringLiteral("-");
        }
        text = recortar(text);
    }
    const QString separator = strSeparadorMiles();
    QString result;
    int sinceSeparator = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (sinceSeparator == 3) {
            result.prepend(separator);
            sinceSeparator = 0;
        }
        result.prepend(text[i]);
        ++sinceSeparator;
    }
    if (!result.isEmpty()) result += sign;
    return result;
}

// --- Amount conversions -----------------------------------------------------

QString strConvCurMEM_PAN(Currency curValor, bool booMiles, int16_t intDecimales, bool booCero)
{
    const int decimals = std::clamp<int>(intDecimales, 0, 4);
    // Only an exact zero is left blank: 0.004 with 2 decimals still gives "0,00".
    if (curValor.isZero() && !booCero) return QString();
    const Currency rounded = curRedondear(curValor, int16_t(decimals));
    QString sign, integer, fraction;
    // With thousands and 2 decimals, 1234.5 is printed as "1234,5000", split into "1234" and
    // "5000", and becomes "1.234,50". The "," here is the fixed mark of formatoCuatroDecimales,
    // not the module's separator. Cutting the fraction loses only zeros, as the value is already
    // rounded.
    SepararNumeroEnPartes(formatoCuatroDecimales(rounded), QStringLiteral(","), sign, integer, fraction, 4);
    if (booMiles) integer = strPonerSeparadoresMiles(integer);
    fraction = decimals == 0 ? QString() : fraction.left(decimals);
    QString result = sign + integer;
    if (!fraction.isEmpty()) result += strSeparadorDecimal() + fraction;
    return result;
}

namespace {

// Writes a point and no thousands marks: 1234.5 with 2 decimals gives "1234.50". Zero gives an
// empty text, not "0", and so does a decimals count that fails the 16-bit conversion, after a box.
QString importeABaseDatos(Currency curValor, int32_t lngDecimales, const QString& title)
{
    QString text;
    try {
        text = strConvCurMEM_PAN(curValor, false, aEntero16(lngDecimales), false);
    } catch (...) {
        avisar(title);
    }
    const QString separator = strSeparadorDecimal();
    if (separator != QLatin1String(".")) text.replace(separator, QStringLiteral("."));
    return text;
}

} // namespace

QString strConvCurMEM_BAS(Currency curValor, int32_t lngDecimales)
{
    return importeABaseDatos(curValor, lngDecimales, QStringLiteral("MEM->BAS (currency)"));
}

QString strConvCurMEM_FIC(Currency curValor, int32_t lngDecimales)
{
    return importeABaseDatos(curValor, lngDecimales, QStringLiteral("MEM->FIC (currency)"));
}

// Decimals past the fourth are cut before rounding, so "1,99999" with 4 decimals gives 1.9999, not
// 2. A point is skipped like a thousands mark: "1234.5" would read as 12345, which is why the BAS
// and FIC readers replace it first.
Currency curConvPAN_MEM(const QString& strPantalla, int32_t lngDecimales)
{
    const QString text = recortar(strPantalla);
    if (text.isEmpty()) return Currency();
    QString sign, integer, fraction;
    SepararNumeroEnPartes(text, strSeparadorDecimal(), sign, integer, fraction, 4);
    Currency value = curFormarCurrency(sign, integer, fraction);
    try {
        value = curRedondear(value, aEntero16(lngDecimales));
    } catch (...) {
        avisar(QStringLiteral("PAN->MEM (currency)"));
    }
    return value;
}

namespace {

// A number in exponent form ("1E+30", "1,5E-05": how the engine's reals
// beyond 15 digits or below 0.00001 read as text) written out in plain
// digits with the separator given; any other text as it is. Read digit by
// digit, the exponent's digits would join the amount's: 10^30 read as 130.
QString sinExponente(const QString& text, const QString& separator)
{
    if (!text.contains(QLatin1Char('E'))) return text;
    const QRegularExpression forma(QStringLiteral("^([+-]?)([0-9]*)(?:") + QRegularExpression::escape(separator)
                                   + QStringLiteral("([0-9]*))?E([+-]?[0-9]+)$"));
    const QRegularExpressionMatch m = forma.match(text);
    if (!m.hasMatch() || m.capturedLength(2) + m.capturedLength(3) == 0) return text;
    // Past a few hundred places the amount is out of range, or zero,
    // whatever more the text says.
    const QString exponente = m.captured(4);
    const int desplazamiento = exponente.size() > 5 ? (exponente.startsWith(QLatin1Char('-')) ? -400 : 400)
                                                     : std::clamp(exponente.toInt(), -400, 400);
    QString cifras = m.captured(2) + m.captured(3);
    // enteras is where the separator falls among the digits. "1,5E-05": digits "15", 1 - 5 = -4,
    // so four zeros go in front and the result is "0,000015". "1,234E+2": digits "1234", 1 + 2 =
    // 3, result "123,4".
    qsizetype enteras = m.capturedLength(2) + desplazamiento;
    if (enteras > cifras.size()) cifras += QString(enteras - cifras.size(), QLatin1Char('0'));
    if (enteras < 0) {
        cifras.prepend(QString(-enteras, QLatin1Char('0')));
        enteras = 0;
    }
    const QString decimales = cifras.mid(enteras);
    return m.captured(1) + (enteras == 0 ? QStringLiteral("0") : cifras.left(enteras))
           + (decimales.isEmpty() ? QString() : separator + decimales);
}

} // namespace

// The order matters: upper case first, so that "e" is seen as an exponent, then the last point
// becomes the separator, which the pattern in sinExponente looks for. "1234.50" turns into
// "1234,50" and reads as 1234.5.
Currency curConvBAS_MEM(const QString& strValor, int32_t lngDecimales)
{
    QString text = mayusculas(recortar(strValor));
    if (text.isEmpty()) return Currency();
    const QString separator = strSeparadorDecimal();
    if (separator != QLatin1String(".")) {
        const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
        if (point >= 0) text.replace(point, 1, separator);
    }
    text = sinExponente(text, separator);
    return curConvPAN_MEM(text, lngDecimales);
}

// Every point turns into ",", so the first one ends the whole part and the text must carry no
// thousands marks. Exponents are not written out as in curConvBAS_MEM.
Currency curConvFIC_MEM(const QString& strValor, int32_t lngDecimales)
{
    QString text = strValor;
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return curConvPAN_MEM(text, lngDecimales);
}

// "12.50" gives "1250". Only the first point goes, and a text without one gives an empty text.
QString strQuitarPuntoDecimal(const QString& strValor)
{
    const qsizetype point = strValor.indexOf(QLatin1Char('.'));
    if (point < 0) return QString();
    return strValor.left(point) + strValor.mid(point + 1);
}

// --- Dates and times --------------------------------------------------------

void DescomponerFecha(const QString& strFecha, int32_t& lngDia, int32_t& lngMes, int32_t& lngAno)
{
    QString text = strFecha;
    // Six or eight bare digits are taken as day, month and year: "050324" becomes "05-03-24".
    if ((text.size() == 6 || text.size() == 8) && std::all_of(text.begin(), text.end(), esDigito))
        text = text.left(2) + QLatin1Char('-') + text.mid(2, 2) + QLatin1Char('-') + text.mid(4);
    partirEnTres(text, QStringLiteral("-/."), lngDia, lngMes, lngAno);
    // Years 0 to 50 become 2000 to 2050, and 51 to 99 become 1951 to 1999. A missing year reads as
    // 0, so "5/3" falls in 2000.
    if (lngAno >= 0 && lngAno <= 50)
        lngAno += 2000;
    else if (lngAno >= 51 && lngAno <= 99)
        lngAno += 1900;
}

// Checks the range of each part but not the calendar: "31-02-2024" comes back as it is, where
// strFormatoFecha would reject it. "5/3/24" gives "05-03-2024". An empty result stands for no date
// as well as for a bad one.
QString strNormalizarFecha(const QString& strFecha)
{
    const QString text = recortar(strFecha);
    if (text.isEmpty()) return QString();
    int32_t day = 0, month = 0, year = 0;
    DescomponerFecha(text, day, month, year);
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1 || year > 9999) return QString();
    return dosCifras(day) + QLatin1Char('-') + dosCifras(month) + QLatin1Char('-')
           + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

// Cuts by position, "2024-03-05" to "05-03-2024"; any length but ten gives an empty text, so a
// date followed by a time is not accepted.
QString strFechaBAS_MEM(const QString& strFecha)
{
    const QString text = recortar(strFecha);
    if (text.size() != 10) return QString();
    return strNormalizarFecha(text.mid(8, 2) + QLatin1Char('-') + text.mid(5, 2) + QLatin1Char('-')
                              + text.left(4));
}

QString strFechaMEM_BAS(const QString& strFecha)
{
    const QString date = strNormalizarFecha(strFecha);
    if (date.isEmpty()) return QString();
    return date.mid(6, 4) + QLatin1Char('-') + date.mid(3, 2) + QLatin1Char('-') + date.left(2);
}

QString strFechaAAAAMMDD(const QString& strFecha)
{
    const QString text = recortar(strFecha);
    if (text.size() != 8) return QString();
    return text.mid(4, 4) + text.mid(2, 2) + text.left(2);
}

QString strFormatoFecha(const QString& strTexto)
{
    // The regional reading of a date: numbers separated by "/", "-", "." or
    // blanks, day first; a year first when it has four digits; a day and
    // month alone fall in the current year; two-digit years follow the
    // regional window 1930..2029.
    QStringList numbers;
    QString current;
    const QString text = recortar(strTexto);
    for (QChar c : text) {
        if (esDigito(c)) {
            current.append(c);
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u' ') {
            // A blank may repeat or follow another separator, but "/", "-" and "." must come
            // straight after a digit: "5/ 3" is read, "5 / 3" gives an empty text.
            if (!current.isEmpty()) numbers << current;
            else if (c != u' ') return QString();
            current.clear();
        } else {
            return QString();
        }
    }
    if (!current.isEmpty()) numbers << current;
    if (numbers.size() < 2 || numbers.size() > 3) return QString();
    for (const QString& n : numbers)
        if (n.size() > 4) return QString();
    int day, month, year;
    if (numbers.size() == 2) {
        day = numbers[0].toInt();
        month = numbers[1].toInt();
        year = platform::today().year();
    } else if (numbers[0].size() >= 3) {
        year = numbers[0].toInt();
        month = numbers[1].toInt();
        day = numbers[2].toInt();
    } else {
        day = numbers[0].toInt();
        month = numbers[1].toInt();
        year = numbers[2].toInt();
        // "29" gives 2029 and "30" gives 1930; DescomponerFecha uses another window, where "40" is
        // 2040.
        if (numbers[2].size() <= 2) year += year < 30 ? 2000 : 1900;
    }
    const QDate date(year, month, day);
    if (!date.isValid() || year < 100) return QString();
    return dosCifras(day) + QLatin1Char('-') + dosCifras(month) + QLatin1Char('-')
           + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

void DescomponerHora(const QString& strHora, int32_t& lngHora, int32_t& lngMinuto, int32_t& lngSegundo)
{
    partirEnTres(strHora, QStringLiteral(":"), lngHora, lngMinuto, lngSegundo);
}

// Missing parts read as 0, so "9:5" gives "09:05:00". Bare digits all fall into the hours: "0930"
// is hour 930 and gives an empty text.
QString strNormalizarHora(const QString& strHora)
{
    const QString text = recortar(strHora);
    if (text.isEmpty()) return QString();
    int32_t hours = 0, minutes = 0, seconds = 0;
    DescomponerHora(text, hours, minutes, seconds);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return QString();
    return dosCifras(hours) + QLatin1Char(':') + dosCifras(minutes) + QLatin1Char(':') + dosCifras(seconds);
}

// --- Integers, texts and flags ---------------------------------------------

QString strConvLngMEM_PAN(int32_t lngNumero, int32_t lngLongitud, bool booCero, bool booMiles, bool booRellenar,
                          bool booCerosDerecha, bool booCerosIzquierda)
{
    const qsizetype length = std::max<int32_t>(lngLongitud, 0);
    if (lngNumero == 0 && !booCero) return QString();
    QString text = QString::number(lngNumero);
    // Filling uses the digits without the sign, in 64 bits so that the smallest 32-bit value can
    // be negated. With zeros on the left, both 42 and -42 in 5 give "00042". A longer number keeps
    // its first digits: 12345 in 3 gives "123". Without booRellenar the length has no effect.
    if (booRellenar && length > 0) {
        text = QString::number(lngNumero < 0 ? -int64_t(lngNumero) : int64_t(lngNumero));
        if (text.size() > length) {
            text.truncate(length);
        } else if (text.size() < length) {
            if (booCerosIzquierda) text.prepend(ceros(length - text.size()));
            if (booCerosDerecha) text.append(ceros(length - text.size()));
        }
    }
    if (booMiles) text = strPonerSeparadoresMiles(text);
    return text;
}

namespace {

int32_t leerEntero(const QString& text, const QString& title)
{
    try {
        return common::CLng(common::Val(text));
    } catch (...) {
        avisar(title);
        return 0;
    }
}

} // namespace

int32_t lngConvPAN_MEM(const QString& strPantalla)
{
    return leerEntero(strPantalla, QStringLiteral("PAN->MEM (long)"));
}

// The text is cut to lngLongitud before it is read, so "12345" with 3 gives 123. The "TXT" format
// keeps strConvBAS_MEM off its date branch.
int32_t lngConvBAS_MEM(const QString& strValor, int32_t lngLongitud)
{
    const QString text = strConvBAS_MEM(strValor, lngLongitud, QStringLiteral("TXT"));
    if (text.isEmpty()) return 0;
    return leerEntero(text, QStringLiteral("(long) BAS -> MEM"));
}

int32_t lngConvFIC_MEM(const QString& strValor)
{
    return lngConvPAN_MEM(strValor);
}

namespace {

// Trimmed; with a positive length, dates and times normalised, other texts
// cut to the length and trimmed again. Sets done when it gave the result.
QString textoPantalla(const QString& strValor, int32_t lngLongitud, const QString& strFormato, bool& done)
{
    done = true;
    const QString text = recortar(strValor);
    // Without a positive length the format is not looked at, so dates and times come back only
    // trimmed.
    if (lngLongitud <= 0) return text;
    const QString format = mayusculas(recortar(strFormato));
    if (format == QLatin1String("FECHA")) return strNormalizarFecha(strValor);
    if (format == QLatin1String("HORA")) return strNormalizarHora(strValor);
    if (text.size() > lngLongitud) return recortar(text.left(lngLongitud));
    // Only a text that already fits leaves done false; it is the one case strConvStrMEM_PAN may
    // still fill.
    done = false;
    return text;
}

} // namespace

QString strConvStrMEM_PAN(const QString& strValor, int32_t lngLongitud, const QString& strFormato, bool booRellenar,
                          bool booCerosDerecha, bool booCerosIzquierda)
{
    bool done = false;
    QString text = textoPantalla(strValor, lngLongitud, strFormato, done);
    if (done) return text;
    // The empty test is needed because booSoloDigitos accepts an empty text, which would otherwise
    // turn into zeros. "42" in 5 with zeros on the left gives "00042"; "A2" is left alone.
    if (text.size() < lngLongitud && booRellenar && !text.isEmpty() && booSoloDigitos(text)) {
        const QString fill = ceros(lngLongitud - text.size());
        if (booCerosIzquierda) text.prepend(fill);
        if (booCerosDerecha) text.append(fill);
    }
    return text;
}

QString strConvPAN_MEM(const QString& strPantalla, int32_t lngLongitud, const QString& strFormato)
{
    bool done = false;
    return textoPantalla(strPantalla, lngLongitud, strFormato, done);
}

namespace {

// The format of a date column ("FEC", in any case, blanks around it). The
// connections name their formats in three capitals, read in place here (a
// row read asks it of every text column); any other text is folded.
bool esFormatoFecha(const QString& strFormato)
{
    if (strFormato.size() == 3) {
        // Three characters leave no room for blanks around the name, so an ASCII text is decided
        // here; a small letter is its capital plus 32, so "fEc" matches. A character past 127
        // leads to the general comparison.
        const QChar* c = strFormato.constData();
        const auto es = [](QChar x, char16_t letra) { return x.unicode() == letra || x.unicode() == letra + 32; };
        if (c[0].unicode() < 128 && c[1].unicode() < 128 && c[2].unicode() < 128)
            return es(c[0], u'F') && es(c[1], u'E') && es(c[2], u'C');
    }
    return mayusculas(recortar(strFormato)) == QLatin1String("FEC");
}

} // namespace

QString strConvBAS_MEM(const QString& strValor, int32_t lngLongitud, const QString& strFormato)
{
    const QString text = recortar(strValor);
    if (esFormatoFecha(strFormato)) return strFechaBAS_MEM(text);
    if (lngLongitud > 0 && lngLongitud < text.size()) return recortar(text.left(lngLongitud));
    return text;
}

QString strConvFIC_MEM(const QString& strValor)
{
    return recortar(strValor);
}

// True for an empty text, so a caller that needs a digit must test for that itself.
bool booSoloDigitos(const QString& strTexto)
{
    return std::all_of(strTexto.begin(), strTexto.end(), esDigito);
}

QString strConvBooMEM_PAN(bool booValor)
{
    return booValor ? QStringLiteral("S") : QStringLiteral("N");
}

bool booConvPAN_MEM(const QString& strPantalla)
{
    return recortar(mayusculas(strPantalla)) == QLatin1String("S");
}

bool booConvBAS_MEM(const QString& strValor)
{
    return recortar(mayusculas(strConvBAS_MEM(strValor, 0, QStringLiteral("TXT")))) == QLatin1String("S");
}

// "X" also means true here, while the PAN and BAS readers take it as false.
bool booConvFIC_MEM(const QString& strValor)
{
    const QString text = recortar(mayusculas(strValor));
    return text == QLatin1String("S") || text == QLatin1String("X");
}

// --- Dispatchers ------------------------------------------------------------

QString strConvMEM_PAN(const QVariant& varValor, int32_t lngLongitud, int32_t lngDecimales, bool booCero,
                       bool booRellenar, bool booMiles, const QString& strFormato, bool booCerosIzquierda,
                       bool booCerosDerecha)
{
    try {
        if (esImporte(varValor))
            return strConvCurMEM_PAN(varValor.value<Currency>(), booMiles, aEntero16(lngDecimales), booCero);
        switch (varValor.typeId()) {
        // This function takes the left zero-fill flag before the right one, the converters the
        // right before the left; as all are bool, the compiler would not notice a swap.
        case QMetaType::Int:
            return strConvLngMEM_PAN(varValor.toInt(), lngLongitud, booCero, booMiles, booRellenar, booCerosDerecha,
                                     booCerosIzquierda);
        case QMetaType::QString:
            return strConvStrMEM_PAN(varValor.toString(), lngLongitud, strFormato, booRellenar, booCerosDerecha,
                                     booCerosIzquierda);
        case QMetaType::Bool:
            return strConvBooMEM_PAN(varValor.toBool());
        default:
            avisarNoTratable(QString::number(tipoVariante(varValor)));
            return QString();
        }
    } catch (...) {
        avisar(QStringLiteral("MEM->PAN"));
        return QString();
    }
}

// strPantalla is also an output: it comes back trimmed and, for "CUR" with booPunto, as
// strPuntoAComa returned it. A curNegativos that converts to -1 lets negative numbers through;
// otherwise they become 0. An unknown strTipo is reported and gives the trimmed text.
QVariant varConvPAN_MEM(QString& strPantalla, const QString& strTipo, int32_t lngLongitud, int32_t lngDecimales,
                        const QString& strFormato, bool booPunto, Currency curNegativos)
{
    strPantalla = recortar(strPantalla);
    const QString type = mayusculas(recortar(strTipo));
    // Called only once a value has proved negative; a curNegativos that cannot be converted is
    // reported then and counts as not allowed.
    auto negativosPermitidos = [&] {
        try {
            return common::CLng(curNegativos) == -1;
        } catch (...) {
            avisar(QStringLiteral("PAN->MEM"));
            return false;
        }
    };
    if (type == QLatin1String("CUR")) {
        if (booPunto) strPantalla = FuncionesBasicas::strPuntoAComa(strPantalla);
        Currency value = curConvPAN_MEM(strPantalla, lngDecimales);
        if (value < Currency() && !negativosPermitidos()) value = Currency();
        return QVariant::fromValue(value);
    }
    if (type == QLatin1String("LNG")) {
        int32_t value = lngConvPAN_MEM(strPantalla);
        if (value < 0 && !negativosPermitidos()) value = 0;
        return QVariant(value);
    }
    if (type == QLatin1String("STR")) return QVariant(strConvPAN_MEM(strPantalla, lngLongitud, strFormato));
    if (type == QLatin1String("BOO")) return QVariant(booConvPAN_MEM(strPantalla));
    avisarNoTratable(strTipo);
    return QVariant(strPantalla);
}

// lngLongitud is the number of decimals for an amount and the length for a text; it has no effect
// on an integer, as booRellenar is false. Zero, as amount or integer, gives an empty text, while
// false gives "N".
QString strConvMEM_BAS(const QVariant& varValor, int32_t lngLongitud)
{
    QString text;
    if (esImporte(varValor)) {
        text = strConvCurMEM_BAS(varValor.value<Currency>(), lngLongitud);
    } else {
        switch (varValor.typeId()) {
        case QMetaType::Int:
            text = strConvLngMEM_PAN(varValor.toInt(), lngLongitud, false, false, false);
            break;
        case QMetaType::QString:
            text = strConvStrMEM_PAN(varValor.toString(), lngLongitud, QString(), false, false, false);
            break;
        case QMetaType::Bool:
            text = strConvBooMEM_PAN(varValor.toBool());
            break;
        default:
            avisarNoTratable(QString::number(tipoVariante(varValor)));
            break;
        }
    }
    return recortar(text);
}

} // namespace FCC
