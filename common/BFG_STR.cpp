/*
 * Splits, fits, searches, escapes and unescapes texts, keeping no state between calls.
 * DescomponerCadena calls booDividirCadena in a loop, handing it what the last cut left over until
 * nothing remains. strJustificar and strAjustar share justificar; the second takes texts only and
 * stays silent about a length that cannot be met. Errors caught here end in a fallback value, so
 * the caller gets a result and not the exception.
 */
#include "common/BFG_STR.h"

#include "common/RunTimeError.h"
#include "platform/UiService.h"

#include <algorithm>
#include <exception>

namespace BFG_STR {

namespace {

const QString kTitulo = QStringLiteral("Funciones generales de cadenas de caracteres");

// The failure being handled: its description in an information box.
void avisarConTitulo(const QString& title)
{
    // current_exception() holds something only while a catch block runs, so this and avisar must
    // be called from inside one.
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, title);
}

void avisar(const char* suffix)
{
    avisarConTitulo(kTitulo + QLatin1String(suffix));
}

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString recortar(const QString& text)
{
    return common::trimBlanks(text);
}

// Positions in these texts are 16-bit counts.
void limitePosicion(qsizetype position)
{
    if (position > 32767) throw common::RunTimeError(common::rterr::Overflow);
}

QString relleno(qsizetype count, QChar fill)
{
    return count > 0 ? QString(count, fill) : QString();
}

// Sets the sign aside, cuts the text to the remaining width and pads it by alignment. Numbers are
// cut on the left and padded with zeros, texts are cut on the right and padded with blanks. Number
// "-123" in 6, aligned right: width 5, "00123", result "-00123"; "12345" in 3 gives "345".
QString justificar(const QString& strTexto, int16_t intTipo, int16_t intAlineacion, int32_t lngLongitud,
                   bool conAviso)
{
    const bool numero = intTipo == kTipoNumero;
    QString text = recortar(strTexto);
    QString sign;
    if (numero && !text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        const bool negative = text[0] == u'-';
        text = recortar(text.mid(1));
        // A negative number keeps its minus sign in front of its digits,
        // which then fit the width that is left.
        if (negative && lngLongitud > 0) {
            for (QChar c : text) {
                if (c != u'0') {
                    sign = QStringLiteral("-");
                    break;
                }
            }
        }
    }
    const qsizetype width = qsizetype(lngLongitud) - sign.size();
    try {
        if (text.size() > width) {
            if (width < 0) throw common::RunTimeError(common::rterr::InvalidArgument);
            // Trimming after the cut can leave the text short again, which the padding below makes
            // up for: "ab cd" cut to 3 is "ab ", trimmed "ab", plus one blank.
            text = recortar(numero ? text.right(width) : text.left(width));
        }
    } catch (...) {
        if (conAviso) avisar(":strJustificar");
    }
    const QChar fill = numero ? u'0' : u' ';
    const qsizetype missing = width - text.size();
    QString left, right;
    if (missing > 0) {
        switch (intAlineacion) {
        case kAlineacionDerecha:
            left = relleno(missing, fill);
            break;
        case kAlineacionIzquierda:
            right = relleno(missing, fill);
            break;
        case kAlineacionCentrada:
            // An odd remainder goes to the right: "abc" in 6 gets one blank before it and two
            // after.
            left = relleno(missing / 2, fill);
            right = relleno(missing - missing / 2, fill);
            break;
        default:
            break;
        }
    }
    return sign + left + text + right;
}

} // namespace

// strIzquierda is written before strCadena is read for the right part, so the two must not be the
// same object. "a|b|c" gives "a" and "b|c". The result is settled before trimming, so a text of
// blanks still returns true.
bool booDividirCadena(const QString& strCadena, const QString& strSeparador, QString& strIzquierda,
                      QString& strDerecha, bool booRecortar)
{
    const QString separator = strSeparador.isEmpty() ? QStringLiteral("|") : strSeparador.left(1);
    qsizetype position = -1;
    try {
        const qsizetype found = strCadena.indexOf(separator);
        // position is set only once the limit holds: a separator too far in is reported and then
        // treated as absent.
        limitePosicion(found + 1);
        position = found;
    } catch (...) {
        avisar(":DividirCadena");
    }
    bool result = true;
    if (position >= 0) {
        strIzquierda = strCadena.left(position);
        strDerecha = strCadena.mid(position + 1);
    } else if (!strCadena.isEmpty()) {
        strIzquierda = strCadena;
        strDerecha.clear();
    } else {
        strIzquierda.clear();
        strDerecha.clear();
        result = false;
    }
    if (booRecortar) {
        strIzquierda = recortar(strIzquierda);
        strDerecha = recortar(strDerecha);
    }
    return result;
}

// An inner empty piece counts and a trailing one does not: "a||b" gives "a", "" and "b", while
// "a|" gives only "a". A piece that cannot be added is reported and the ones after it are still
// tried.
void DescomponerCadena(const QString& strCadena, const QString& strSeparador, common::Coleccion& colPartes,
                       int16_t intMinimo, bool booRecortar, bool booConClave)
{
    colPartes.clear();
    // Stops the padding loop at the end: once an add has failed, count() might never reach
    // intMinimo. With keys a second empty piece fails, so padding adds at most one.
    bool failed = false;
    // The collection takes no empty key, so the one piece keyed by the
    // empty text is remembered here.
    bool emptyKeyTaken = false;
    auto agregar = [&](const QString& piece) {
        try {
            bool added;
            if (!booConClave) {
                added = colPartes.add(piece);
            } else if (piece.isEmpty()) {
                added = !emptyKeyTaken && colPartes.add(piece);
                if (added) emptyKeyTaken = true;
            } else {
                added = colPartes.add(piece, piece);
            }
            if (!added) throw common::RunTimeError(common::rterr::DuplicateKey);
        } catch (...) {
            avisar(":DescomponerCadena");
            failed = true;
        }
    };
    QString rest = strCadena, piece, newRest;
    while (booDividirCadena(rest, strSeparador, piece, newRest, false)) {
        if (booRecortar) {
            piece = recortar(piece);
            newRest = recortar(newRest);
        }
        agregar(piece);
        rest = newRest;
    }
    while (colPartes.count() < intMinimo && !failed) agregar(QString());
}

QString strJustificar(const QString& strTexto, int16_t intTipo, int16_t intAlineacion, int32_t lngLongitud)
{
    return justificar(strTexto, intTipo, intAlineacion, lngLongitud, true);
}

QString strAjustar(const QString& strTexto, int16_t intAlineacion, int32_t lngLongitud)
{
    return justificar(strTexto, kTipoTexto, intAlineacion, lngLongitud, false);
}

// lastIndexOf gives -1 for no match, so 0 means not found; "." in "a.b.c" gives 4.
int32_t lngBuscarCaracterDesdeElFinal(const QString& strTexto, const QString& strCaracter)
{
    if (strCaracter.isEmpty()) return 0;
    return int32_t(strTexto.lastIndexOf(strCaracter[0]) + 1);
}

bool booTieneAtributo(const QString& strTexto, const QString& strBuscado)
{
    if (strTexto.isEmpty()) return false;
    return strTexto.contains(strBuscado);
}

// An empty text passes, as no character fails the test.
bool booTodoDigitos(const QString& strTexto)
{
    try {
        limitePosicion(strTexto.size());
        for (QChar c : strTexto)
            if (!esDigito(c)) return false;
        return true;
    } catch (...) {
        avisar(":booTodoDigitos");
        return false;
    }
}

// The end marker is searched only in what follows the start marker, so both may be the same text.
// "a[bc]d" with "[" and "]": start 1, rest "bc]d", end 2, result "bc".
QString strExtraerTextoDelimitado(const QString& strTexto, const QString& strInicio, const QString& strFin)
{
    try {
        const qsizetype start = strTexto.indexOf(strInicio);
        limitePosicion(start + 1);
        if (start < 0 || start + strInicio.size() >= strTexto.size()) return QString();
        const QString after = strTexto.mid(start + strInicio.size());
        const qsizetype end = after.indexOf(strFin);
        limitePosicion(end + 1);
        return end > 0 ? after.left(end) : QString();
    } catch (...) {
        avisarConTitulo(QStringLiteral("strExtraerTextoDelimitado"));
        return QString();
    }
}

// Each outer quote becomes a blank that the trim removes along with blanks next to it, so nested
// quotes go too. The ends need not match: a quote on one side only is also removed.
QString strEliminarComillasDoblesExtremos(const QString& strTexto)
{
    QString text = strTexto;
    while (!text.isEmpty() && text.front() == u'"') {
        text.front() = u' ';
        text = recortar(text);
    }
    while (!text.isEmpty() && text.back() == u'"') {
        text.back() = u' ';
        text = recortar(text);
    }
    return text;
}

QString strEscaparXML(const QString& strTexto, bool booAtributo)
{
    // Most values need no escape: the text itself is returned, uncopied.
    const auto especial = [booAtributo](QChar c) {
        return c == u'&' || c == u'<' || c == u'>' || (booAtributo && (c == u'\'' || c == u'"'));
    };
    if (std::none_of(strTexto.begin(), strTexto.end(), especial)) return strTexto;
    QString out;
    // One pass over the input means the ampersand of a reference just written is not escaped
    // again.
    out.reserve(strTexto.size());
    for (QChar c : strTexto) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'\'': out += booAtributo ? QLatin1String("&apos;") : QLatin1String("'"); break;
        case u'"': out += booAtributo ? QLatin1String("&quot;") : QLatin1String("\""); break;
        default: out += c;
        }
    }
    return out;
}

QString strDesescaparXML(const QString& strTexto)
{
    QString r = strTexto;
    r.replace(QLatin1String("&lt;"), QLatin1String("<"));
    r.replace(QLatin1String("&gt;"), QLatin1String(">"));
    r.replace(QLatin1String("&apos;"), QLatin1String("'"));
    r.replace(QLatin1String("&quot;"), QLatin1String("\""));
    r.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return r;
}

} // namespace BFG_STR
