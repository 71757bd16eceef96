#include "common/FuncionesBasicas.h"

#include "platform/TextCodec.h"

#include <array>

namespace FuncionesBasicas {

namespace {

// The host form of one Windows-1252 code of 128 or above.
QChar plegarAlto(unsigned code)
{
    switch (code) {
    case 128: return u'E';
    case 165: case 208: case 209: case 241: return QChar(0xD1);  // Ñ
    case 162: case 169: case 199: case 231: return u'C';
    case 163: return u'L';
    case 221: case 253: case 255: return u'Y';
    case 174: return u'R';
    case 215: return u'X';
    case 216: case 248: return u'0';
    case 222: case 254: return u'P';
    case 223: return u'B';
    case 240: return u'O';
    case 247: return u'/';
    default: break;
    }
    if ((code >= 192 && code <= 198) || (code >= 224 && code <= 230)) return u'A';
    if ((code >= 200 && code <= 203) || (code >= 232 && code <= 235)) return u'E';
    if ((code >= 204 && code <= 207) || (code >= 236 && code <= 239)) return u'I';
    if ((code >= 210 && code <= 214) || (code >= 242 && code <= 246)) return u'O';
    if ((code >= 217 && code <= 220) || (code >= 249 && code <= 252)) return u'U';
    return u' ';
}

} // namespace

QString strPuntoAComa(const QString& strTexto)
{
    if (strTexto.contains(QLatin1Char(','))) return strTexto;
    const qsizetype point = strTexto.indexOf(QLatin1Char('.'));
    if (point < 0 || point != strTexto.lastIndexOf(QLatin1Char('.'))) return strTexto;
    QString text = strTexto;
    text[point] = u',';
    return text;
}

namespace {

// What each byte of the Windows page becomes, for each combination of the
// four options (asterisk, angle brackets, hash, capitals): one table look
// a character instead of a chain of tests.
using TablaHost = std::array<char16_t, 256>;

TablaHost tablaHost(bool booAsterisco, bool booMenorMayor, bool booAlmohadilla, bool booMayusculas)
{
    TablaHost t{};
    for (unsigned c = 0; c < 256; ++c) {
        QChar out = QChar(char16_t(c));
        if (c >= 128) {
            out = plegarAlto(c);
        } else if (c < 32 || c == 34 || c == 39 || c == 91 || c == 93 || c == 94 || c == 96 || c >= 123) {
            out = u' ';
        } else if (c == 35) {
            if (booAlmohadilla) out = u' ';
        } else if (c == 42) {
            if (booAsterisco) out = u' ';
        } else if (c == 60) {
            if (booMenorMayor) out = u'(';
        } else if (c == 62) {
            if (booMenorMayor) out = u')';
        } else if (c >= 97 && c <= 122) {
            if (booMayusculas) out = QChar(char16_t(c - 32));
        }
        t[c] = out.unicode();
    }
    return t;
}

} // namespace

bool booConvertir_Cadena_HOST(QString& strCadena, bool booAsterisco, bool booMenorMayor, bool booAlmohadilla,
                              bool booMayusculas)
{
    static const std::array<TablaHost, 16> tablas = [] {
        std::array<TablaHost, 16> a{};
        for (int i = 0; i < 16; ++i) a[size_t(i)] = tablaHost(i & 1, i & 2, i & 4, i & 8);
        return a;
    }();
    const TablaHost& tabla = tablas[size_t((booAsterisco ? 1 : 0) | (booMenorMayor ? 2 : 0) | (booAlmohadilla ? 4 : 0)
                                           | (booMayusculas ? 8 : 0))];
    const qsizetype length = strCadena.size();
    // One byte per character; characters the page lacks arrive as "?".
    const QByteArray codes = platform::encode(strCadena, platform::CodePage::Ansi1252);
    QString folded(codes.size(), Qt::Uninitialized);
    QChar* destino = folded.data();
    for (char byte : codes) *destino++ = QChar(tabla[static_cast<unsigned char>(byte)]);
    strCadena = folded;
    return strCadena.size() == length;
}

bool booConvertirCadenaHOSTSinSimbolos(QString& strCadena)
{
    return booConvertir_Cadena_HOST(strCadena, true, false, true, false);
}

} // namespace FuncionesBasicas
