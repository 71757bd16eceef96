/*
 * Converts one variant value into its screen, file and box-table texts, choosing the form by the
 * name of the data type. The three form functions rest on shared readings of the value as text,
 * amount, flag, zero or date, and these test the variant's kind in turn: empty, amount, whole
 * number, flag, real, then text. Nothing is kept between calls. A nullopt means an unknown data
 * type, an empty text is a valid result, and a value that cannot be converted leaves by exception,
 * so a caller has to tell the three apart.
 */
#include "objects/FormasValor.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Regional.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

using common::Currency;

namespace objects::FormasValor {

namespace {

// Currency is a type of the program, with no constant in QMetaType to switch on, so the whole meta
// type is compared.
bool esImporte(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Currency>();
}

// Bool is left out on purpose: the readings give flags their own branch, where true counts as -1
// and not as 1.
bool esEntero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool esReal(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Marked noreturn so that callers may end a branch with it and go on as if the value were good, as
// curImporte does before it reads *d.
[[noreturn]] void noCoinciden()
{
    throw common::RunTimeError(common::rterr::TypeMismatch);
}

// An amount as the run time writes it: no trailing decimal zeros.
QString textoImporte(Currency c, const QString& separador)
{
    const int64_t raw = c.raw();
    // The negation is done in unsigned arithmetic because the lowest int64_t has no positive
    // counterpart and negating it as signed would overflow.
    const uint64_t magnitud = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    QString texto = QString::number(magnitud / uint64_t(Currency::kScale));
    // The padding to four digits keeps zeros after the point: with a scale of 10000, raw 10500
    // leaves 500, padded to "0500" and cut to "05", so the text is "1,05". Without it the result
    // would be "1,5".
    QString fraccion = QStringLiteral("%1").arg(magnitud % uint64_t(Currency::kScale), 4, 10, QLatin1Char('0'));
    while (fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
    if (!fraccion.isEmpty()) texto += separador + fraccion;
    // The sign is taken from raw, since the whole part of an amount such as -0.5 is 0 and cannot
    // carry it.
    return raw < 0 ? QLatin1Char('-') + texto : texto;
}

// The whole number a value stands for, rounded; nullopt for a text that is
// no number.
std::optional<int64_t> entero(const QVariant& v)
{
    if (!v.isValid()) return 0;
    if (esImporte(v)) return v.value<Currency>().rounded(0).units();
    if (esEntero(v)) return v.toLongLong();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    if (esReal(v)) return std::llround(v.toDouble());
    const std::optional<double> d = common::parseNumeric(v.toString());
    // Up to this bound a double holds each whole number exactly; a longer text counts as no
    // number, so textoCodigo leaves it as written instead of changing its digits.
    if (!d || std::abs(*d) > 9.0e15) return std::nullopt;
    return std::llround(*d);
}

// v written with leading zeros to at least lngNumero digits; a text that
// is no number stays as it is.
QString textoCodigo(const QVariant& v, int32_t lngNumero)
{
    const std::optional<int64_t> n = entero(v);
    if (!n) return common::trimBlanks(v.toString());
    if (lngNumero <= 0) return QString::number(*n);
    // The sign is set aside while padding, so it takes none of the digits: -7 with length 4 gives
    // "-0007". A number longer than the length is not cut: 12345 with length 3 stays "12345".
    const QString cifras = QString::number(*n < 0 ? -*n : *n);
    return (*n < 0 ? QStringLiteral("-") : QString()) + cifras.rightJustified(lngNumero, QLatin1Char('0'));
}

QString conCero(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("0") : texto;
}

// The 6-decimal "REAL" file form keeps the value's own text, but a file
// never carries the regional separator: numbers are written with ".", and
// a screen-form text ("12,345678") has its decimal comma turned into ".".
QString textoRealFichero(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString) return common::trimBlanks(strTexto(v, QStringLiteral(".")));
    QString texto = common::trimBlanks(v.toString());
    // Matches one comma with digits after it and, before it, just digits and a sign. "-12,5"
    // becomes "-12.5", while a text with any other character in it passes unchanged. Static, so
    // the pattern is built once.
    static const QRegularExpression formaPantalla(QStringLiteral("^[-+]?[0-9]*,[0-9]+$"));
    if (formaPantalla.match(texto).hasMatch()) texto.replace(QLatin1Char(','), QLatin1Char('.'));
    return texto;
}

int64_t potenciaDiez(int16_t exponente)
{
    // 10 to the 18th is the largest power of ten that fits in int64_t; a larger exponent would
    // overflow in the loop below.
    if (exponente < 0 || exponente > 18) throw common::RunTimeError(common::rterr::Overflow);
    int64_t p = 1;
    for (int i = 0; i < exponente; ++i) p *= 10;
    return p;
}

} // namespace

// The comparison is exact, so the type has to arrive trimmed and in upper case, as
// clsDefinicionObjeto::strTipoMemoria returns it.
bool booTipoMemoriaConocido(const QString& strTipo)
{
    return strTipo == kLNG || strTipo == kCUR || strTipo == kBOO || strTipo == kSTR;
}

bool booTipoCorrecto(const QVariant& varValor, const QString& strTipo)
{
    // Asked for every value a row read puts into its record: the four
    // types are told apart by their three letters, not compared as texts.
    if (strTipo.size() != 3) return true;
    // The three characters can be read without further checks because the length was tested above.
    // The lambda takes arrays of four chars: three letters and the closing null.
    const QChar* c = strTipo.constData();
    const auto es = [&](const char (&tipo)[4]) {
        return c[0] == QLatin1Char(tipo[0]) && c[1] == QLatin1Char(tipo[1]) && c[2] == QLatin1Char(tipo[2]);
    };
    // Just the 32-bit int passes: a 64-bit whole number is not of the "LNG" kind, even when its
    // value would fit.
    if (es("LNG")) return varValor.typeId() == QMetaType::Int;
    if (es("CUR")) return esImporte(varValor);
    if (es("BOO")) return varValor.typeId() == QMetaType::Bool;
    if (es("STR")) return varValor.typeId() == QMetaType::QString;
    return true;
}

QVariant varVacio(const QString& strTipo)
{
    // The cast fixes the variant's kind as Int, which booTipoCorrecto asks for; each of the four
    // empty values here passes that test for its own type.
    if (strTipo == kLNG) return QVariant(qint32(0));
    if (strTipo == kCUR) return QVariant::fromValue(Currency());
    if (strTipo == kBOO) return QVariant(false);
    return QVariant(QString());
}

QString strTexto(const QVariant& varValor, const QString& strSeparador)
{
    if (!varValor.isValid()) return QString();
    if (esImporte(varValor)) return textoImporte(varValor.value<Currency>(), strSeparador);
    if (esEntero(varValor)) return QString::number(varValor.toLongLong());
    if (varValor.typeId() == QMetaType::Bool)
        return varValor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    if (esReal(varValor)) {
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written
        // "0.3". Very large or small numbers take an exponent, which the next line puts in upper
        // case, as in "1E+20".
        QString texto = QString::number(varValor.toDouble(), 'g', 15);
        texto.replace(QLatin1Char('e'), QLatin1Char('E'));
        texto.replace(QLatin1Char('.'), strSeparador);
        return texto;
    }
    if (varValor.typeId() == QMetaType::QDate) return varValor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return varValor.toString();
}

Currency curImporte(const QVariant& varValor)
{
    if (!varValor.isValid()) return Currency();
    if (esImporte(varValor)) return varValor.value<Currency>();
    if (esEntero(varValor)) return Currency::fromUnits(varValor.toLongLong());
    if (varValor.typeId() == QMetaType::Bool) return Currency::fromUnits(varValor.toBool() ? -1 : 0);
    if (esReal(varValor)) return Currency::fromDouble(varValor.toDouble());
    // Kinds with no numeric reading, such as a date, stop here instead of being parsed through
    // their text.
    if (varValor.typeId() != QMetaType::QString) noCoinciden();
    const std::optional<double> d = common::parseNumeric(varValor.toString());
    if (!d) noCoinciden();
    return Currency::fromDouble(*d);
}

bool booVerdadero(const QVariant& varValor)
{
    if (!varValor.isValid()) return false;
    if (varValor.typeId() == QMetaType::Bool) return varValor.toBool();
    if (esImporte(varValor)) return !varValor.value<Currency>().isZero();
    if (esEntero(varValor)) return varValor.toLongLong() != 0;
    if (esReal(varValor)) return varValor.toDouble() != 0.0;
    // Texts are tried as a number first and as a word afterwards. An empty text is false, but a
    // text that is neither a number nor one of the four words is an error, not false.
    const QString texto = common::trimBlanks(varValor.toString());
    if (texto.isEmpty()) return false;
    if (const std::optional<double> d = common::parseNumeric(texto)) return *d != 0.0;
    if (texto.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0
        || texto.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (texto.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0
        || texto.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    noCoinciden();
}

bool booCero(const QVariant& varValor)
{
    if (!varValor.isValid()) return true;
    if (esImporte(varValor)) return varValor.value<Currency>().isZero();
    if (esEntero(varValor)) return varValor.toLongLong() == 0;
    if (varValor.typeId() == QMetaType::Bool) return !varValor.toBool();
    if (esReal(varValor)) return varValor.toDouble() == 0.0;
    const QString texto = common::trimBlanks(varValor.toString());
    if (texto.isEmpty()) return true;
    const std::optional<double> d = common::parseNumeric(texto);
    // Does not throw on a text that is no number: it returns false, so such a text goes on to be
    // written as it is where a zero would be left blank.
    return d && *d == 0.0;
}

QString strFecha(const QVariant& varValor)
{
    if (varValor.typeId() == QMetaType::QDate) {
        const QDate d = varValor.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    }
    // Anything but a QDate goes through its text, and the slices below rely on the fixed
    // "DD-MM-YYYY" layout: day at 0, month at 3, year at 6.
    const QString fecha = FCC::strNormalizarFecha(strTexto(varValor, platform::decimalSeparator()));
    if (fecha.isEmpty()) return QString();
    // The normalisation takes days 1 to 31 in any month; a day that its
    // month lacks is no date.
    const QDate d(fecha.mid(6, 4).toInt(), fecha.mid(3, 2).toInt(), fecha.left(2).toInt());
    // "31-02-2015" gets through the normalisation but makes an invalid QDate, so the result is
    // empty.
    return d.isValid() ? fecha : QString();
}

// Has to list the same types that strFichero wraps in conCero; otherwise a failed conversion would
// leave an empty text where a good one writes "0".
bool booFicheroConCero(const QString& strTipoDato)
{
    return strTipoDato == QLatin1String("IMPORTE") || strTipoDato == QLatin1String("ENTERO_EDIT")
           || strTipoDato == QLatin1String("REAL") || strTipoDato == QLatin1String("PORCENTAJE")
           || strTipoDato == QLatin1String("CODIGO") || strTipoDato == QLatin1String("ENTERO");
}

// Callers ask this before reading the decimals, so a faulty decimals column raises no box for a
// type that ignores it. "IMPORTE" and "ENTERO_EDIT" are not here because their decimals are fixed
// at 2 and 0.
bool booUsaDecimales(const QString& strTipoDato)
{
    return strTipoDato == QLatin1String("REAL") || strTipoDato == QLatin1String("PORCENTAJE");
}

bool booUsaNumero(const QString& strTipoDato)
{
    return strTipoDato == QLatin1String("CODIGO");
}

std::optional<QString> strPantalla(const QVariant& varValor, const QString& strTipoDato, int16_t intDecimales,
                                   int32_t lngNumero, const QString& strIdioma)
{
    const QString& t = strTipoDato;
    // Screen texts always take "," as decimal point.
    const QString coma = QStringLiteral(",");
    if (t == QLatin1String("IMPORTE")) return FCC::strConvCurMEM_PAN(curImporte(varValor), true, 2, false);
    if (t == QLatin1String("ENTERO_EDIT")) return FCC::strConvCurMEM_PAN(curImporte(varValor), true, 0, false);
    if (t == QLatin1String("FECHA")) {
        const QString fecha = strFecha(varValor);
        if (fecha.isEmpty() || strIdioma != QLatin1String("E")) return fecha;
        // "31-12-2015" is turned into "2015-12-31".
        return fecha.mid(6, 4) + QLatin1Char('-') + fecha.mid(3, 2) + QLatin1Char('-') + fecha.left(2);
    }
    if (t == QLatin1String("REAL") || t == QLatin1String("PORCENTAJE"))
        return FCC::strConvCurMEM_PAN(curImporte(varValor), false, intDecimales, false);
    if (t == QLatin1String("TEXTO") || t == QLatin1String("EPIGRAFE") || t == QLatin1String("MARCA"))
        return common::trimBlanks(strTexto(varValor, coma));
    if (t == QLatin1String("LOGICO")) return booVerdadero(varValor) ? QStringLiteral("X") : QString();
    if (t == QLatin1String("CODIGO")) return textoCodigo(varValor, lngNumero);
    if (t == QLatin1String("ENTERO")) {
        // A zero is shown blank here, unlike a "CODIGO", where 0 with length 3 is shown as "000".
        if (booCero(varValor)) return QString();
        return common::trimBlanks(strTexto(varValor, coma));
    }
    return std::nullopt;
}

std::optional<QString> strFichero(const QVariant& varValor, const QString& strTipoDato, int16_t intDecimales)
{
    const QString& t = strTipoDato;
    const QString punto = QStringLiteral(".");
    if (t == QLatin1String("IMPORTE")) return conCero(FCC::strConvCurMEM_FIC(curImporte(varValor), 2));
    if (t == QLatin1String("ENTERO_EDIT")) return conCero(FCC::strConvCurMEM_FIC(curImporte(varValor), 0));
    if (t == QLatin1String("FECHA")) {
        const QString fecha = strFecha(varValor);
        // An unreadable date leaves the field empty; it gets no "0", which is why "FECHA" is
        // missing from booFicheroConCero.
        if (fecha.isEmpty()) return QString();
        return fecha.mid(6, 4) + fecha.mid(3, 2) + fecha.left(2);
    }
    // Must come before the general "REAL" branch: an amount holds four decimals, so going through
    // curImporte would lose the last two of a value such as 12.345678.
    if (t == QLatin1String("REAL") && intDecimales == 6) return conCero(textoRealFichero(varValor));
    if (t == QLatin1String("REAL") || t == QLatin1String("PORCENTAJE"))
        return conCero(FCC::strConvCurMEM_FIC(curImporte(varValor), intDecimales));
    if (t == QLatin1String("TEXTO") || t == QLatin1String("EPIGRAFE") || t == QLatin1String("MARCA"))
        return common::trimBlanks(strTexto(varValor, punto));
    if (t == QLatin1String("LOGICO")) return booVerdadero(varValor) ? QStringLiteral("X") : QString();
    // A code is written here without the leading zeros of its screen form: the number 7 gives "7"
    // whatever the property's length.
    if (t == QLatin1String("CODIGO") || t == QLatin1String("ENTERO"))
        return conCero(common::trimBlanks(strTexto(varValor, punto)));
    return std::nullopt;
}

// Knows fewer types than the other two forms: "EPIGRAFE" and "MARCA" give nullopt here. Empty
// texts are left empty, with no "0" put in, and booAgregarItemTablaPartidas then adds no entry for
// them.
std::optional<QString> strPartida(const QVariant& varValor, const QString& strTipoDato, int16_t intDecimales,
                                  bool booTextos)
{
    const QString& t = strTipoDato;
    const QString punto = QStringLiteral(".");
    if (t == QLatin1String("IMPORTE"))
        return FCC::strQuitarPuntoDecimal(FCC::strConvCurMEM_FIC(curImporte(varValor), 2));
    if (t == QLatin1String("ENTERO_EDIT")) return FCC::strConvCurMEM_FIC(curImporte(varValor), 0);
    if (t == QLatin1String("FECHA")) {
        // Memory dates are "DD-MM-YYYY"; the box wants YYYYMMDD, so the
        // date is normalised before it is turned round.
        if (!booTextos) return QString();
        const QString fecha = strFecha(varValor);
        if (fecha.isEmpty()) return QString();
        // The dashes are dropped first, so 31-12-2015 is handed over as "31122015".
        return FCC::strFechaAAAAMMDD(fecha.left(2) + fecha.mid(3, 2) + fecha.mid(6, 4));
    }
    // The value is scaled up and written with no decimals, so the digits after the point survive
    // without it: 12.5 with 2 decimals becomes 1250. Decimals outside 0 to 18 throw an overflow.
    if (t == QLatin1String("REAL") || t == QLatin1String("PORCENTAJE"))
        return FCC::strConvCurMEM_FIC(curImporte(varValor) * potenciaDiez(intDecimales), 0);
    if (t == QLatin1String("TEXTO")) return common::trimBlanks(strTexto(varValor, punto));
    if (t == QLatin1String("LOGICO")) return booVerdadero(varValor) ? QStringLiteral("1") : QString();
    if (t == QLatin1String("ENTERO") || t == QLatin1String("CODIGO")) {
        if (booCero(varValor)) return QString();
        return common::trimBlanks(strTexto(varValor, punto));
    }
    return std::nullopt;
}

} // namespace objects::FormasValor
