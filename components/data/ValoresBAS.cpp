#include "data/ValoresBAS.h"

#include "common/Currency.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace data::valores {

using common::Currency;

namespace {

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int dosCifras(QStringView t, qsizetype i)
{
    return (t[i].unicode() - u'0') * 10 + (t[i + 1].unicode() - u'0');
}

bool digitos(QStringView t, qsizetype desde, qsizetype cuantos)
{
    for (qsizetype i = desde; i < desde + cuantos; ++i)
        if (!esDigito(t[i])) return false;
    return true;
}

// The text conversions pass the number of decimals through a 16-bit
// integer; beyond it they report an overflow, which the text road keeps.
bool decimalesTratables(int32_t n)
{
    return n >= INT16_MIN && n <= INT16_MAX;
}

// Amounts whose ten-thousandths a double holds exactly.
constexpr int64_t kLimiteExacto = int64_t(1) << 53;

// A day and month that the date normalisation accepts, and a year it
// leaves as it stands (two-digit years are moved into a century).
bool fechaEnSuSitio(int dia, int mes, int ano)
{
    return dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12 && ano >= 100;
}

} // namespace

bool booValorColumna(const QVariant& p_Memoria, int32_t p_lngNumero, const QString& p_strTipo, QVariant& p_Valor)
{
    const bool numero = esTipo(p_strTipo, "NUM");
    const bool texto = esTipo(p_strTipo, "TXT");
    if (!numero && !texto) return false;
    if (p_Memoria.metaType() == QMetaType::fromType<Currency>()) {
        if (!numero || !decimalesTratables(p_lngNumero)) return false;
        const Currency importe = p_Memoria.value<Currency>();
        // An amount of 0 is written as no value.
        if (importe.isZero()) {
            p_Valor = QVariant();
            return true;
        }
        const int decimales = std::clamp<int>(p_lngNumero, 0, 4);
        Currency redondeado;
        try {
            redondeado = importe.rounded(decimales);
        } catch (...) {
            return false;
        }
        if (redondeado.raw() >= kLimiteExacto || redondeado.raw() <= -kLimiteExacto) return false;
        // Without decimals the text is an integer; with them a real, whose
        // nearest double is the quotient's, correctly rounded.
        p_Valor = decimales == 0 ? QVariant(qint64(redondeado.units()))
                                 : QVariant(double(redondeado.raw()) / double(Currency::kScale));
        return true;
    }
    switch (p_Memoria.typeId()) {
    case QMetaType::Int: {
        const int32_t valor = p_Memoria.toInt();
        if (valor == 0)
            p_Valor = QVariant();
        else
            p_Valor = numero ? QVariant(qint64(valor)) : QVariant(QString::number(valor));
        return true;
    }
    case QMetaType::Bool: {
        static const QString s = QStringLiteral("S"), n = QStringLiteral("N");
        p_Valor = p_Memoria.toBool() ? s : n;
        return true;
    }
    default:
        return false;
    }
}

bool booValorMemoria(const QVariant& p_Columna, const QString& p_strTipoMemoria, int32_t p_lngNumero,
                     QVariant& p_Valor)
{
    const int tipo = p_Columna.isValid() ? p_Columna.typeId() : QMetaType::UnknownType;
    if (tipo != QMetaType::UnknownType && tipo != QMetaType::LongLong && tipo != QMetaType::Double) return false;
    if (esTipo(p_strTipoMemoria, "BOO")) {
        // Only the text "S" is true; no number reads as it.
        p_Valor = false;
        return true;
    }
    if (esTipo(p_strTipoMemoria, "CUR")) {
        if (!decimalesTratables(p_lngNumero)) return false;
        Currency importe;
        if (tipo == QMetaType::LongLong) {
            const qint64 unidades = p_Columna.toLongLong();
            if (unidades > Currency::max().units() || unidades < Currency::min().units()) return false;
            importe = Currency::fromUnits(unidades);
        } else if (tipo == QMetaType::Double) {
            // A real that is exactly the double of an amount of four
            // decimals is that amount; anything else takes the text road.
            const double real = p_Columna.toDouble();
            if (!std::isfinite(real) || std::fabs(real) >= double(kLimiteExacto) / double(Currency::kScale))
                return false;
            const double escalado = std::round(real * double(Currency::kScale));
            const int64_t bruto = int64_t(escalado);
            if (double(bruto) / double(Currency::kScale) != real) return false;
            importe = Currency::fromRaw(bruto);
        }
        if (!importe.isZero()) importe = importe.rounded(std::clamp<int>(p_lngNumero, 0, 4));
        p_Valor = QVariant::fromValue(importe);
        return true;
    }
    if (esTipo(p_strTipoMemoria, "LNG")) {
        if (tipo == QMetaType::UnknownType) {
            p_Valor = QVariant::fromValue<int32_t>(0);
            return true;
        }
        if (tipo != QMetaType::LongLong) return false;
        const qint64 valor = p_Columna.toLongLong();
        if (valor > INT32_MAX || valor < INT32_MIN) return false;
        // The text is cut to the property's length first.
        if (p_lngNumero > 0) {
            int longitud = valor < 0 ? 2 : 1;
            for (qint64 resto = valor / 10; resto != 0; resto /= 10) ++longitud;
            if (longitud > p_lngNumero) return false;
        }
        p_Valor = QVariant::fromValue<int32_t>(int32_t(valor));
        return true;
    }
    return false;
}

bool booFechaMEM_BAS(QStringView t, QString& p_strISO)
{
    auto separador = [](QChar c) { return c == u'-' || c == u'/' || c == u'.'; };
    if (t.size() != 10 || !digitos(t, 0, 2) || !separador(t[2]) || !digitos(t, 3, 2) || !separador(t[5])
        || !digitos(t, 6, 4))
        return false;
    const int ano = dosCifras(t, 6) * 100 + dosCifras(t, 8);
    if (!fechaEnSuSitio(dosCifras(t, 0), dosCifras(t, 3), ano)) return false;
    p_strISO.resize(10);
    QChar* o = p_strISO.data();
    const QChar guion = u'-';
    const QChar r[10] = {t[6], t[7], t[8], t[9], guion, t[3], t[4], guion, t[0], t[1]};
    std::copy(r, r + 10, o);
    return true;
}

bool booFechaBAS_MEM(QStringView t, QString& p_strFecha)
{
    // The characters between the parts are not looked at, as in the text
    // conversion.
    if (t.size() != 10 || !digitos(t, 0, 4) || !digitos(t, 5, 2) || !digitos(t, 8, 2)) return false;
    const int ano = dosCifras(t, 0) * 100 + dosCifras(t, 2);
    if (!fechaEnSuSitio(dosCifras(t, 8), dosCifras(t, 5), ano)) return false;
    p_strFecha.resize(10);
    QChar* o = p_strFecha.data();
    const QChar guion = u'-';
    const QChar r[10] = {t[8], t[9], guion, t[5], t[6], guion, t[0], t[1], t[2], t[3]};
    std::copy(r, r + 10, o);
    return true;
}

bool booNumeroSQL(QStringView t)
{
    qsizetype i = 0;
    if (i < t.size() && t[i] == u'-') ++i;
    const qsizetype inicio = i;
    while (i < t.size() && esDigito(t[i])) ++i;
    if (i == inicio) return false;
    if (i == t.size()) return true;
    if (t[i] != u'.') return false;
    const qsizetype decimales = ++i;
    while (i < t.size() && esDigito(t[i])) ++i;
    return i > decimales && i == t.size();
}

} // namespace data::valores
