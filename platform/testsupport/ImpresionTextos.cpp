/*
 * Writes strings, byte arrays and lists as quoted text in which every character can be told apart.
 * The list form calls the string form for each item, and both the string and byte forms leave what
 * cannot be shown plainly to escapar(). Quotes and backslashes are escaped too, so an escape in
 * the output is never mistaken for the text's own characters.
 */
#include "platform/testsupport/ImpresionTextos.h"

#include <cstdio>
#include <ostream>

namespace {

void escapar(std::ostream& os, char32_t c)
{
    switch (c) {
    case '\r':
        os << "\\r";
        return;
    case '\n':
        os << "\\n";
        return;
    case '\t':
        os << "\\t";
        return;
    case '\\':
        os << "\\\\";
        return;
    case '"':
        os << "\\\"";
        return;
    default:
        break;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, c < 0x100 ? "\\x%02X" : c < 0x10000 ? "\\u%04X" : "\\U%08X", unsigned(c));
    os << hex;
}

} // namespace

void PrintTo(const QString& p_texto, std::ostream* p_os)
{
    *p_os << '"';
    for (auto it = p_texto.cbegin(); it != p_texto.cend(); ++it) {
        char32_t c = it->unicode();
        // The end is checked before looking ahead. D83D DE00 becomes the single character 1F600,
        // and the extra step keeps its second half from being printed again.
        if (it->isHighSurrogate() && it + 1 != p_texto.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        // A blank other than the plain one, a control character or a lone
        // half of a pair looks like nothing, or like something else.
        const bool visible = c == ' ' || (c > 0xFFFF ? QChar::isPrint(c) && !QChar::isSpace(c)
                                                     : QChar(char16_t(c)).isPrint() && !QChar(char16_t(c)).isSpace());
        if (visible && c != '\\' && c != '"') *p_os << QString::fromUcs4(&c, 1).toStdString();
        else escapar(*p_os, c);
    }
    *p_os << '"';
}

void PrintTo(const QByteArray& p_bytes, std::ostream* p_os)
{
    *p_os << '"';
    for (const char b : p_bytes) {
        // Where char is signed, byte C3 would otherwise reach escapar() as FFFFFFC3.
        const unsigned char u = static_cast<unsigned char>(b);
        if (u >= 0x20 && u < 0x7F && b != '\\' && b != '"') *p_os << b;
        else escapar(*p_os, u);
    }
    *p_os << '"';
}

void PrintTo(const QStringList& p_lista, std::ostream* p_os)
{
    *p_os << '{';
    // An empty list gives {} and a list with one empty string { "" }.
    for (qsizetype i = 0; i < p_lista.size(); ++i) {
        *p_os << (i ? ", " : " ");
        PrintTo(p_lista.at(i), p_os);
    }
    *p_os << (p_lista.isEmpty() ? "}" : " }");
}
