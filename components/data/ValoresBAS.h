#pragma once
// Values between a record and a column without a round trip through text.
// The mapping's rules are written as text conversions (memory -> text ->
// column and back); these give the same values straight from the typed
// ones for the forms that make up nearly every row, and answer false for
// anything else, which then takes the text road.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>

namespace data::valores {

// A type code ("NUM", "CUR", ...) compared without a call: the mapping
// asks it for every value.
inline bool esTipo(const QString& p_strTipo, const char (&p_codigo)[4])
{
    const QChar* c = p_strTipo.constData();
    return p_strTipo.size() == 3 && c[0] == QLatin1Char(p_codigo[0]) && c[1] == QLatin1Char(p_codigo[1])
           && c[2] == QLatin1Char(p_codigo[2]);
}

// A text property longer than a text column holds (255 characters) kept in
// a text column is a memo, such as a letter's text: it goes to its column
// and comes back as written, with its leading blanks and last line break.
inline bool booMemo(int32_t p_lngNumero, const QString& p_strTipo)
{
    return p_lngNumero > 255 && esTipo(p_strTipo, "TXT");
}

// Keys equal under the fold of A-Z with every other character the same:
// then a keyed collection holding one finds it by the other. Any other
// difference is left to the collection's own search.
inline bool mismaClave(const QString& a, const QString& b)
{
    if (a.size() != b.size() || a.isEmpty()) return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t c = x[i].unicode(), d = y[i].unicode();
        if (c == d) continue;
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
        if (d >= u'A' && d <= u'Z') d = char16_t(d + 32);
        if (c != d) return false;
    }
    return true;
}

// Equal texts, at once when they share their data (the object names of a
// table's columns are loaded to share it).
inline bool mismoTexto(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The value a column of type p_strTipo ("TXT", "NUM", "FEC") is bound
// with for an amount, a 32-bit integer or a flag of memory with number
// p_lngNumero: an invalid QVariant for Null.
bool booValorColumna(const QVariant& p_Memoria, int32_t p_lngNumero, const QString& p_strTipo, QVariant& p_Valor);

// The memory value of type p_strTipoMemoria ("CUR", "LNG", "BOO") of a
// value as the engine returned it (invalid for Null, qint64, double).
bool booValorMemoria(const QVariant& p_Columna, const QString& p_strTipoMemoria, int32_t p_lngNumero,
                     QVariant& p_Valor);

// "DD-MM-YYYY" (separators "-", "/" or ".") as "YYYY-MM-DD", and back, for
// dates of years from 100 on whose digits stand in place.
bool booFechaMEM_BAS(QStringView p_strFecha, QString& p_strISO);
bool booFechaBAS_MEM(QStringView p_strISO, QString& p_strFecha);

// A plain number: optional "-", digits, optionally "." and digits.
bool booNumeroSQL(QStringView p_strTexto);

} // namespace data::valores
