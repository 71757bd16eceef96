#include "platform/TextCodec.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using platform::CodePage;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray allBytes()
{
    QByteArray bytes(256, '\0');
    for (int b = 0; b < 256; ++b) bytes[b] = char(b);
    return bytes;
}

// The character of every byte value of each page according to Python's
// codec tables (built from the Unicode consortium's mapping files), 256 for
// each codec in turn: -1 where the page leaves a byte undefined. Empty when
// python3 is not there.
QList<int> pythonTables(const QStringList& codecs)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) return {};
    const QString script = QStringLiteral(
        "import sys\n"
        "for codec in sys.argv[1:]:\n"
        "    for b in range(256):\n"
        "        try: print(ord(bytes([b]).decode(codec)))\n"
        "        except UnicodeDecodeError: print(-1)\n");
    QProcess p;
    p.start(python, QStringList({"-c", script}) + codecs);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QList<int> table;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) table << line.toInt();
    }
    return table;
}

} // namespace

TEST(TextCodec, PublishedMappings)
{
    struct Case {
        CodePage page;
        uchar byte;
        char16_t ch;
    } const cases[] = {
        {CodePage::Ansi1252, 0x80, u'\u20AC'}, {CodePage::Ansi1252, 0x9F, u'\u0178'},
        {CodePage::Ansi1252, 0x8A, u'\u0160'}, {CodePage::Ansi1252, 0x99, u'\u2122'},
        {CodePage::Ansi1252, 0xD1, u'\u00D1'}, {CodePage::Ansi1252, 0xA0, u'\u00A0'},
        {CodePage::Oem850, 0xA4, u'\u00F1'},   {CodePage::Oem850, 0xA5, u'\u00D1'},
        {CodePage::Oem850, 0xD5, u'\u0131'},   {CodePage::Oem850, 0x80, u'\u00C7'},
        {CodePage::Oem850, 0xB3, u'\u2502'},   {CodePage::Oem850, 0xFF, u'\u00A0'},
        {CodePage::Oem850, 0x9C, u'\u00A3'},   {CodePage::Oem850, 0x0A, u'\n'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.byte));
        const QByteArray byte(1, char(c.byte));
        EXPECT_EQ(platform::decode(byte, c.page), QString(QChar(c.ch)));
        EXPECT_EQ(platform::encode(QString(QChar(c.ch)), c.page), byte);
    }
}

TEST(TextCodec, EveryByteRoundTripsAndMatchesTheReferenceTables)
{
    const QByteArray bytes = allBytes();
    const QList<int> reference = pythonTables({"cp1252", "cp850"});
    EXPECT_EQ(reference.size(), 512) << "python3 is needed for the reference tables";
    int offset = 0;
    for (const auto& [page, codec] : {std::pair{CodePage::Ansi1252, "cp1252"}, std::pair{CodePage::Oem850, "cp850"}}) {
        SCOPED_TRACE(codec);
        const QString text = platform::decode(bytes, page);
        ASSERT_EQ(text.size(), 256);
        EXPECT_EQ(platform::encode(text, page), bytes);
        EXPECT_TRUE(platform::representable(text, page));
        for (int b = 0; b < 256 && reference.size() == 512; ++b) {
            // Bytes the page leaves undefined keep their own number.
            const int expected = reference[offset + b] < 0 ? b : reference[offset + b];
            EXPECT_EQ(int(text.at(b).unicode()), expected) << "byte " << b;
        }
        offset += 256;
    }
    // The holes of Windows-1252.
    EXPECT_EQ(platform::decode("\x81\x8D\x8F\x90\x9D"), u"\u0081\u008D\u008F\u0090\u009D"_s);
}

TEST(TextCodec, CharactersOutsideThePageBecomeOneQuestionMarkPerUnit)
{
    const QString text = u"a€ı😀b"_s; // € is not in CP850, ı not in 1252; 😀 is two UTF-16 units
    EXPECT_EQ(platform::encode(text, CodePage::Ansi1252), QByteArray("a\x80???b"));
    EXPECT_EQ(platform::encode(text, CodePage::Oem850), QByteArray("a?\xD5??b"));
    EXPECT_FALSE(platform::representable(text, CodePage::Ansi1252));
    EXPECT_TRUE(platform::representable(u"Año €"_s, CodePage::Ansi1252));
    EXPECT_FALSE(platform::representable(u"Año €"_s, CodePage::Oem850));
    EXPECT_TRUE(platform::representable(text, CodePage::Utf8));
    EXPECT_EQ(platform::decode(platform::encode(text, CodePage::Utf8), CodePage::Utf8), text);
}

TEST(TextCodec, OemAnsiConversion)
{
    // "ñ" is 0xA4 in CP850, and 0xA4 read as 1252 is "¤".
    EXPECT_EQ(platform::ansiToOem(u"Peña"_s), u"Pe¤a"_s);
    EXPECT_EQ(platform::oemToAnsi(u"Pe¤a"_s), u"Peña"_s);

    const QString ansi = u"ÑANDÚ, año, Ç, ü, £, ß"_s;
    const QString oem = platform::ansiToOem(ansi);
    EXPECT_EQ(oem.size(), ansi.size());
    // Written with the ANSI page, the converted text gives the CP850 bytes.
    EXPECT_EQ(platform::encode(oem), platform::encode(ansi, CodePage::Oem850));
    EXPECT_EQ(platform::oemToAnsi(oem), ansi);

    // Each page's characters that the other lacks become "?": € is not in
    // CP850, and the box line (CP850 0xB3, "³" in 1252) is not in 1252.
    EXPECT_EQ(platform::ansiToOem(u"5 €"_s), u"5 ?"_s);
    EXPECT_EQ(platform::oemToAnsi(u"³x"_s), u"?x"_s);
}

TEST(TextCodec, SplitLines)
{
    struct Case {
        QString text;
        QStringList lines;
    } const cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\n", {"a", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::splitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextCodec, TextFiles)
{
    testsupport::TempDir dir;
    const QString path = dir.file("out.txt");

    ASSERT_TRUE(platform::writeTextLines(path, {u"Año 2015"_s, "", u"5 €"_s}));
    EXPECT_EQ(testsupport::readBytes(path), QByteArray("A\xF1o 2015\r\n\r\n5 \x80\r\n"));
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(path, lines));
    EXPECT_EQ(lines, QStringList({u"Año 2015"_s, "", u"5 €"_s}));

    // writeTextFile ends every line with CR LF, whatever line ends the text had.
    ASSERT_TRUE(platform::writeTextFile(path, u"ñ\nb\rc"_s, CodePage::Oem850));
    EXPECT_EQ(testsupport::readBytes(path), QByteArray("\xA4\r\nb\r\nc\r\n"));
    QString text;
    ASSERT_TRUE(platform::readTextFile(path, text, CodePage::Oem850));
    EXPECT_EQ(text, u"ñ\r\nb\r\nc\r\n"_s);

    // Appending to a file whose last line has no line end starts a new line.
    ASSERT_TRUE(testsupport::writeBytes(path, "a\nb"));
    ASSERT_TRUE(platform::writeTextLines(path, {"c"}, CodePage::Ansi1252, true));
    EXPECT_EQ(testsupport::readBytes(path), QByteArray("a\nb\r\nc\r\n"));
    ASSERT_TRUE(platform::writeTextLines(path, {"d"}, CodePage::Ansi1252, true));
    EXPECT_EQ(testsupport::readBytes(path), QByteArray("a\nb\r\nc\r\nd\r\n"));
    ASSERT_TRUE(platform::writeTextLines(dir.file("new.txt"), {"x"}, CodePage::Ansi1252, true));
    EXPECT_EQ(testsupport::readBytes(dir.file("new.txt")), QByteArray("x\r\n"));

    // The replacement leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"new.txt", "out.txt"}));

    EXPECT_FALSE(platform::readTextFile(dir.file("missing.txt"), text));
    EXPECT_FALSE(platform::readTextLines(dir.file("missing.txt"), lines));
    EXPECT_FALSE(platform::writeTextLines(dir.file("no/such/folder.txt"), {"x"}));
    EXPECT_FALSE(platform::writeTextLines(dir.file("no/such/folder.txt"), {"x"}, CodePage::Ansi1252, true));
}

TEST(TextCodec, TextFilesRefuseWhatTheirPageCannotHold)
{
    testsupport::TempDir dir;
    const QString path = dir.file("out.txt");
    ASSERT_TRUE(testsupport::writeBytes(path, "antes\r\n"));
    struct Case {
        QStringList lines;
        CodePage page;
        bool append;
        QString text;
    } const cases[] = {
        {{"bien", u"NOMBRE Ŝ"_s}, CodePage::Ansi1252, false,
         u"No se puede escribir la línea 2 de '%1' en el fichero: el carácter 'Ŝ' (U+015C) no existe en su juego "
         u"de caracteres."_s},
        {{u"€"_s}, CodePage::Oem850, true,
         u"No se puede escribir la línea 1 de '%1' en el fichero: el carácter '€' (U+20AC) no existe en su juego de "
         u"caracteres."_s},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingUi ui;
        EXPECT_FALSE(platform::writeTextLines(path, c.lines, c.page, c.append));
        EXPECT_EQ(testsupport::readBytes(path), QByteArray("antes\r\n"));
        EXPECT_EQ(ui->boxTexts(), QStringList{c.text.arg(path)});
    }
    platform::ScopedRecordingUi ui;
    EXPECT_FALSE(platform::writeTextFile(dir.file("nuevo.txt"), u"ı"_s));
    EXPECT_FALSE(QFile::exists(dir.file("nuevo.txt")));
    // Every character of the page passes, and UTF-8 holds anything.
    EXPECT_EQ(platform::unrepresentableMessage("x", u"Año 5 € ‰ Ÿ"_s), QString());
    EXPECT_EQ(platform::unrepresentableMessage("x", u"Ŝ😀"_s, CodePage::Utf8), QString());
    EXPECT_EQ(ui->boxes().size(), 1);
}
