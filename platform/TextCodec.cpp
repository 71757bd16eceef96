/*
 * Converts text between QString and the bytes of a code page, and reads and writes text files
 * through that conversion. The single-byte pages use look-up tables filled once from iconv, while
 * UTF-8 goes straight to Qt. A file write first checks its lines against the page, then encodes
 * them and hands the bytes on to replace or extend the file, so a refused line stops it before
 * those bytes go out. Plain encoding puts "?" for what the page lacks, so code that must not lose
 * text has to check first.
 */
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"

#include "platform/FileWriting.h"
#include "platform/UiService.h"

#include <QFile>
#include <QHash>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace platform {

namespace {

// One single-byte page: the character of every byte and the way back.
struct ByteTable {
    std::array<char16_t, 256> toUnicode {};
    QHash<char16_t, char> fromUnicode;
    // The byte of each character below U+0100 (-1: none), so that the
    // usual text needs no hash look-up.
    std::array<int16_t, 256> fromLow {};

    // The byte of a character, or -1 when the page lacks it.
    int byteOf(char16_t c) const
    {
        // U+20AC in Windows-1252 takes the hash path and gives byte 0x80. The uchar cast makes
        // that 128; as a signed char it would be negative and read as "lacking".
        if (c < 256) return fromLow[c];
        const auto it = fromUnicode.constFind(c);
        return it == fromUnicode.constEnd() ? -1 : uchar(it.value());
    }
};

// Builds the table of a page from glibc's converter, one byte at a time. A
// byte the converter does not define keeps its own number (U+0080 ... U+009F
// for the holes of Windows-1252), which is what Windows gives for them.
ByteTable buildTable(const char* iconvName)
{
    ByteTable table;
    // Each byte starts as the character of its own number. What the converter leaves undefined, or
    // the whole page when there is no converter, simply keeps this value.
    for (int b = 0; b < 256; ++b) table.toUnicode[b] = char16_t(b);

    // Naming the byte order keeps iconv from putting a byte order mark before the character, which
    // would spoil the two-byte test below.
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    if (cd == iconv_t(-1)) {
        qWarning("TextCodec: the converter for %s is missing; bytes are read as Latin-1", iconvName);
    } else {
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            char out[8] = {};
            char* inPtr = &in;
            char* outPtr = out;
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset the state
            const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
            // Taken only when the byte was used up and gave exactly one UTF-16 unit. Byte 0x80 of
            // Windows-1252 gives AC 20, joined as 0xAC | 0x20 << 8 = 0x20AC.
            if (rc != size_t(-1) && inLeft == 0 && sizeof out - outLeft == 2) {
                table.toUnicode[b] = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
            }
        }
        iconv_close(cd);
    }
    // The lowest byte wins should two bytes ever give the same character.
    for (int b = 255; b >= 0; --b) table.fromUnicode.insert(table.toUnicode[b], char(b));
    // The array starts as zeros, and a zero would mean "byte 0", so it has to be -1 before the
    // known characters are filled in.
    table.fromLow.fill(-1);
    for (auto it = table.fromUnicode.constBegin(); it != table.fromUnicode.constEnd(); ++it)
        if (it.key() < 256) table.fromLow[it.key()] = int16_t(uchar(it.value()));
    return table;
}

// All three tables are built on the first call, whichever page it asks for, and then shared. Utf8
// would fall through to the Windows-1252 table, so callers deal with it before they come here.
const ByteTable& table(CodePage page)
{
    static const ByteTable ansi = buildTable("WINDOWS-1252");
    static const ByteTable oem = buildTable("CP850");
    static const ByteTable latin1 = buildTable("ISO-8859-1");
    if (page == CodePage::Latin1) return latin1;
    return page == CodePage::Oem850 ? oem : ansi;
}

QByteArray encodeSingleByte(const QString& text, const ByteTable& t)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = t.byteOf(in[i].unicode());
        out[i] = b < 0 ? '?' : char(b);
    }
    return bytes;
}

// The uchar cast matters where char is signed: byte 0xE1 would otherwise index the table at -31.
QString decodeSingleByte(const QByteArray& bytes, const ByteTable& t)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = QChar(t.toUnicode[uchar(bytes.at(i))]);
    return text;
}


// The last line gets its CR LF too, and an empty list gives no bytes at all.
QByteArray encodeLines(const QStringList& lines, CodePage page)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encode(line, page);
        bytes += "\r\n";
    }
    return bytes;
}

bool replaceFile(const QString& path, const QByteArray& bytes)
{
    return writeFileReplacing(path, bytes);
}

} // namespace

QByteArray encode(const QString& text, CodePage page)
{
    if (page == CodePage::Utf8) return text.toUtf8();
    return encodeSingleByte(text, table(page));
}

QString decode(const QByteArray& bytes, CodePage page)
{
    if (page == CodePage::Utf8) return QString::fromUtf8(bytes);
    return decodeSingleByte(bytes, table(page));
}

bool representable(const QString& text, CodePage page)
{
    if (page == CodePage::Utf8) return true;
    const ByteTable& t = table(page);
    for (const QChar c : text) {
        if (t.byteOf(c.unicode()) < 0) return false;
    }
    return true;
}

// Stops at the first character the page lacks. With Latin1, "5 €" passes "5" and the space and
// reports U+20AC.
QString unrepresentableMessage(const QString& what, const QString& text, CodePage page)
{
    if (page == CodePage::Utf8) return QString();
    const ByteTable& t = table(page);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (t.byteOf(text.at(i).unicode()) >= 0) continue;
        // A character outside the basic plane is named whole.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        // Four digits is the least width, not the most: a pair such as U+1F600 prints all five.
        const uint code = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        // The three values go in with a single arg call, so a "%1" inside the caller's words or
        // the refused character is not taken for a marker.
        return textIn(QStringLiteral("No se puede escribir %1 en el fichero: el carácter '%2' (U+%3) no existe "
                                     "en su juego de caracteres."),
                      QStringLiteral("Ezin da %1 fitxategian idatzi: '%2' karakterea (U+%3) ez dago haren "
                                     "karaktere-multzoan."))
            .arg(what, character, QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper());
    }
    return QString();
}

QString withRefusedLine(const QString& refusal, const QString& declarantNif, const QString& declarantName,
                        const QString& recipientNif, const QString& recipientName)
{
    // An empty refusal stays empty, so the result can still be tested for "nothing refused".
    if (refusal.isEmpty()) return refusal;
    // The outer trim drops the joining space when the number or the name is empty.
    const auto person = [](const QString& nif, const QString& name) {
        return (nif.trimmed() + QLatin1Char(' ') + name.trimmed()).trimmed();
    };
    QString text = refusal + QStringLiteral("\n\n") +
                   textIn(QStringLiteral("Declarante: "), QStringLiteral("Aitortzailea: ")) +
                   person(declarantNif, declarantName);
    if (!recipientNif.isEmpty() || !recipientName.isEmpty())
        text += textIn(QStringLiteral("\nPerceptor: "), QStringLiteral("\nHartzailea: ")) +
                person(recipientNif, recipientName);
    return text;
}

// "¤" is byte 0xA4 in Windows-1252, and 0xA4 in CP850 is "ñ", so "¤" becomes "ñ". "Ä" (0xC4) means
// a box-drawing line in CP850, which the ANSI page lacks, so it ends as "?".
QString oemToAnsi(const QString& oemText)
{
    const QString text = decode(encode(oemText, CodePage::Ansi1252), CodePage::Oem850);
    // The result lives in the ANSI page, like the bytes OemToChar gives.
    return decode(encode(text, CodePage::Ansi1252), CodePage::Ansi1252);
}

// The opposite trip: "ñ" is 0xA4 in CP850, and that byte read as Windows-1252 is "¤".
QString ansiToOem(const QString& ansiText)
{
    return decode(encode(ansiText, CodePage::Oem850), CodePage::Ansi1252);
}

// "a\r\nb\n\nc" gives "a", "b", "" and "c". A line end at the very end adds no empty line after
// it.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines << text.mid(start, i - start);
        // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty line.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

bool readTextFile(const QString& path, QString& text, CodePage page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // readAll can return only part of the file when a read fails, so the error is asked for
    // afterwards. The caller's text is set only once the whole read went well.
    if (file.error() != QFileDevice::NoError) return false;
    text = decode(bytes, page);
    return true;
}

bool readTextLines(const QString& path, QStringList& lines, CodePage page)
{
    QString text;
    if (!readTextFile(path, text, page)) return false;
    lines = splitLines(text);
    return true;
}

// Line ends are not kept as given: "a\nb" is written as "a\r\nb\r\n". An empty text has no lines
// and replaces the file with an empty one.
bool writeTextFile(const QString& path, const QString& text, CodePage page)
{
    return writeTextLines(path, splitLines(text), page, false);
}

namespace {

// A line the page cannot hold is said in a box before anything is written.
bool allRepresentable(const QString& path, const QStringList& lines, CodePage page)
{
    // Ends at the first refused line, so the user gets one box however many lines are wrong. Lines
    // are numbered from 1 in the message.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString refused =
            unrepresentableMessage(textIn(QStringLiteral("la línea %1 de '%2'"), QStringLiteral("'%2' fitxategiaren %1. lerroa")).arg(i + 1).arg(path), lines.at(i), page);
        if (!refused.isEmpty()) {
            msgBox(refused, MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
    }
    return true;
}

} // namespace

bool writeTextLines(const QString& path, const QStringList& lines, CodePage page, bool append)
{
    // The check stands left of the && so that the old file is not touched when a line is refused.
    if (!append) return allRepresentable(path, lines, page) && replaceFile(path, encodeLines(lines, page));
    // This file object lives for one call, so the sync is done here; callers of appendTextLines
    // with their own file do it themselves.
    AppendingFile file(path);
    return appendTextLines(file, lines, page) && file.sync();
}

bool appendTextLines(AppendingFile& file, const QStringList& lines, CodePage page)
{
    // Checked before the file is opened, so a refusal does not open it.
    if (!allRepresentable(file.path(), lines, page)) return false;
    if (!file.isOpen() && !file.open()) return false;
    // A file without a final line end gets one first.
    return file.append(encodeLines(lines, page), true);
}

} // namespace platform
