/*
 * Turns a record's values, or the headings of its format, into one line of fixed-width text.
 * strComponerRegistro walks the field list by position and, for each field, asks strCabeceraCampo
 * or strCeldaValor for a cell; both take their width from lngLongitudCampo, so a heading and its
 * values share the same measure. The viewer type text (item 13) decides how a value is written,
 * through numeroComoTexto for plain numbers and importe for amounts. Nothing is kept between
 * calls.
 */
#include "viewer/FormatoVisor.h"

#include "common/BFG_FOR.h"
#include "common/BFG_STR.h"
#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Regional.h"

#include <cmath>

namespace viewer::formato {

namespace {

// The attributes of a viewer type text, trimmed, padded to ten.
QStringList atributos(const QString& p_strTipoVisor)
{
    common::Coleccion partes;
    BFG_STR::DescomponerCadena(p_strTipoVisor, QStringLiteral(","), partes, 10, true, false);
    QStringList r;
    for (const auto& e : partes) r << e.value.toString().trimmed();
    return r;
}

bool oculto(const QStringList& attrs)
{
    // Here the whole attribute must equal the word, in either case, and it may stand anywhere in
    // the list: "NUMERO,filler" hides the field.
    for (const QString& a : attrs) {
        const QString t = a.trimmed().toUpper();
        if (t == QLatin1String("FILLER") || t == QLatin1String("OCULTO")) return true;
    }
    return false;
}

// The number the text begins with, written as a number: no thousands
// separators, no leading zeros, the regional decimal separator; 16 or more
// significant digits in exponent form rounded to 15.
QString numeroComoTexto(const QString& texto)
{
    const double d = common::Val(texto);
    // Below 1e15 a double holds every whole number exactly, so the cast to qint64 loses nothing:
    // "00123" gives "123". Larger or fractional values go through the 15-digit form below.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    QString s = QString::number(d, 'g', 15).replace(QLatin1Char('e'), QLatin1Char('E'));
    s.replace(QLatin1Char('.'), platform::decimalSeparator());
    return s;
}

// An amount in hundredths as its screen text: "," decimals, "." groups, a
// leading "-"; zero gives the empty text. Whole numbers are read exactly.
QString importe(const QString& texto)
{
    // The sign is taken off first so that only digits remain to be counted; it is put back on the
    // hundredths.
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    qsizetype n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    const QString digitos = t.left(n);
    common::Currency valor;
    // Text made only of digits stays in integers, with no rounding through a double: "12345"
    // becomes 12345 hundredths, that is 123.45. Empty text, or text with any other character in
    // it, takes the Val branch, which reads the untouched original with its sign.
    if (n == t.size() && n > 0 && n <= 17) {
        bool ok = false;
        const qint64 centimos = digitos.toLongLong(&ok);
        valor = common::Currency::fromRaw((negativo ? -centimos : centimos) * (common::Currency::kScale / 100));
    } else {
        valor = common::Currency::fromDouble(common::Val(texto) / 100.0);
    }
    return BFG_FOR::strCurrencyVAL_PAN(valor, QStringLiteral("E"));
}

} // namespace

QStringList TiposVisor()
{
    return {QStringLiteral("IMPORTE"),     QStringLiteral("NUMERO"), QStringLiteral("CODIGO_DER"),
            QStringLiteral("CODIGO_IZQ"),  QStringLiteral("NUMERO_CERO"), QStringLiteral("FILLER"),
            QStringLiteral("OCULTO")};
}

int32_t lngLongitudCampo(const QString& p_strTipoVisor, int32_t p_lngLongitud)
{
    // The test looks at the whole type text, not at the chosen attribute. A length of 12 gives 12
    // + 4 + 1 = 17; the division drops the remainder, so 10 gives 10 + 3 + 1 = 14.
    if (p_strTipoVisor.contains(QLatin1String("IMPORTE"))) return p_lngLongitud + p_lngLongitud / 3 + 1;
    return p_lngLongitud;
}

QString strDatoCampo(const common::Coleccion& p_colCampos, int p_lngCampo, int p_lngItem)
{
    // An entry that is not itself a list comes out as a null pointer, and raising the error here
    // avoids dereferencing it. Callers in this file run this inside a step.
    const common::ColeccionPtr campo = p_colCampos.item(p_lngCampo).value<common::ColeccionPtr>();
    if (!campo) throw common::RunTimeError(common::rterr::TypeMismatch);
    return campo->item(p_lngItem).toString();
}

QString strCabeceraCampo(const common::Coleccion& p_colCampos, int p_lngCampo)
{
    QString r;
    common::StepTrap(QStringLiteral("Formateo Valor")).step([&] {
        const QString tipo = strDatoCampo(p_colCampos, p_lngCampo, 13);
        const int32_t ancho = lngLongitudCampo(tipo, int32_t(common::Val(strDatoCampo(p_colCampos, p_lngCampo, 5))));
        const QString descripcion = strDatoCampo(p_colCampos, p_lngCampo, 9).trimmed();
        // Leaving the step before r is assigned is what makes the heading of a hidden field empty,
        // with no padding to its width.
        if (oculto(atributos(tipo))) return;
        r = BFG_STR::strJustificar(descripcion, BFG_STR::kTipoTexto,
                                   tipo.contains(QLatin1String("IMPORTE")) ? BFG_STR::kAlineacionDerecha
                                                                           : BFG_STR::kAlineacionIzquierda,
                                   ancho);
    });
    return r;
}

QString strCeldaValor(const QString& p_strTipoVisor, int32_t p_lngLongitud, const QString& p_strValor)
{
    const int32_t ancho = lngLongitudCampo(p_strTipoVisor, p_lngLongitud);
    QString elegido;
    const QStringList tipos = TiposVisor();
    // The first attribute that begins with a known type wins, and later ones are ignored. The
    // whole attribute is kept rather than the type it matched: "NUMERO_CERO" already matches at
    // "NUMERO", yet still reaches its own case below.
    for (const QString& a : atributos(p_strTipoVisor)) {
        for (const QString& t : tipos)
            if (a.startsWith(t)) {
                elegido = a.trimmed().toUpper();
                break;
            }
        if (!elegido.isEmpty()) break;
    }
    using namespace BFG_STR;
    // A code is its digits: the viewer shows no sign in front of them.
    auto sinSigno = [](QString n) {
        if (n.startsWith(QLatin1Char('-')) || n.startsWith(QLatin1Char('+'))) n.remove(0, 1);
        return n;
    };
    if (elegido == QLatin1String("IMPORTE"))
        return strJustificar(importe(p_strValor), kTipoTexto, kAlineacionDerecha, ancho);
    if (elegido == QLatin1String("CODIGO_IZQ"))
        return strJustificar(sinSigno(numeroComoTexto(p_strValor)), kTipoNumero, kAlineacionIzquierda, ancho);
    if (elegido == QLatin1String("CODIGO_DER"))
        return strJustificar(sinSigno(numeroComoTexto(p_strValor)), kTipoNumero, kAlineacionDerecha, ancho);
    if (elegido == QLatin1String("NUMERO")) {
        // This is the one difference from NUMERO_CERO: a zero, or text that Val reads as zero,
        // leaves the cell blank, whereas NUMERO_CERO writes "0".
        const QString n = common::Val(p_strValor) == 0.0 ? QString() : numeroComoTexto(p_strValor);
        return strJustificar(n, kTipoTexto, kAlineacionDerecha, ancho);
    }
    if (elegido == QLatin1String("NUMERO_CERO"))
        return strJustificar(numeroComoTexto(p_strValor), kTipoTexto, kAlineacionDerecha, ancho);
    if (elegido == QLatin1String("FILLER") || elegido == QLatin1String("OCULTO")) return QString();
    // Reached when no attribute names a known type; the value is then written as it came, aligned
    // to the left.
    return strJustificar(p_strValor, kTipoTexto, kAlineacionIzquierda, ancho);
}

QString strComponerRegistro(const common::Coleccion& p_colValores, const common::Coleccion& p_colCampos)
{
    QString linea;
    const bool ok = common::StepTrap(QStringLiteral("Componer Registro")).step([&] {
        // Fields and values are paired by position, counted from 1, so p_colValores must follow
        // the order of the format. A hidden field adds no cell but still adds its separating
        // blank.
        for (int i = 1; i <= p_colCampos.count(); ++i) {
            if (p_colValores.isEmpty()) {
                linea += strCabeceraCampo(p_colCampos, i);
            } else {
                const common::ColeccionPtr valor = p_colValores.item(i).value<common::ColeccionPtr>();
                if (!valor) throw common::RunTimeError(common::rterr::TypeMismatch);
                linea += strCeldaValor(strDatoCampo(p_colCampos, i, 13),
                                       int32_t(common::Val(strDatoCampo(p_colCampos, i, 5))),
                                       (*valor)[QStringLiteral("VALOR")].toString());
            }
            linea += QLatin1Char(' ');
        }
    });
    // A failure halfway gives an empty line instead of a partly built one.
    return ok ? linea : QString();
}

int lngNivelSangria(const QString& p_strFormato, const QString& p_strFormatoDesconocido)
{
    // Checked before the digits, so the unknown format gets level 2 even if its name starts with
    // another number. Otherwise "1A" gives 1, and a name with no leading digit gives 0.
    if (!p_strFormatoDesconocido.isEmpty() && p_strFormato == p_strFormatoDesconocido) return 2;
    qsizetype n = 0;
    while (n < p_strFormato.size() && p_strFormato[n].isDigit()) ++n;
    return n == 0 ? 0 : p_strFormato.left(n).toInt();
}

} // namespace viewer::formato
