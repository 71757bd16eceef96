/*
 * Codes texts and files to Base64 and back with clsB64, under its own alphabet, the standard one
 * or a table the caller gives. An object starts with its own alphabet and keeps the one in force
 * until another is accepted. Failed calls return false and add an entry to the object's error
 * list, which a helper below turns into strings. The results are held against known vectors, Qt's
 * own Base64 and the way back, and file coding against text coding of the same bytes.
 */
#include "common/clsB64.h"

#include "platform/testsupport/TestFolders.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

using common::clsB64;

namespace {

// The factor 37 is odd, so the values run through all 256 bytes before they repeat: 11, 48, 85 and
// so on. Inputs of 256 bytes or more therefore hold every byte value.
QByteArray someBytes(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i) b.append(char((i * 37 + 11) & 0xff));
    return b;
}

// Our alphabet's characters put back to the standard ones, for a standard decoder.
QByteArray toStandard(const QByteArray& ownCoded)
{
    const QByteArray own(clsB64::kAlfabetoPropio), standard(clsB64::kAlfabetoStandard);
    QByteArray out = ownCoded;
    for (char& c : out) {
        // Padding and line ends are not in the alphabet, so indexOf gives -1 and they pass through
        // unchanged.
        const qsizetype i = own.indexOf(c);
        if (i >= 0) c = standard[i];
    }
    return out;
}

// Entries come in the order they were added, so last() is the most recent failure.
QStringList errors(const clsB64& b64)
{
    QStringList list;
    for (const auto& e : b64.colErrores()) list << e.value.toString();
    return list;
}

// A refusal marks the test as failed but does not stop it, and whatever the call left in coded is
// returned. Line breaks are off unless asked for.
QString code(clsB64& b64, const QString& text, bool lines = false)
{
    QString coded;
    EXPECT_TRUE(b64.booCodificarCadena(text, coded, lines));
    return coded;
}

QString decode(clsB64& b64, const QString& coded)
{
    QString text;
    EXPECT_TRUE(b64.booDecodificarCadena(coded, text)) << errors(b64).join("|").toStdString();
    return text;
}

struct Rfc4648 {
    const char* plain;
    const char* coded;
};
const Rfc4648 kRfc4648[] = {{"f", "Zg=="},       {"fo", "Zm8="},         {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};

} // namespace

TEST(clsB64, Rfc4648VectorsWithTheStandardAlphabet)
{
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    for (const auto& v : kRfc4648) {
        EXPECT_EQ(code(b64, v.plain, true), v.coded);
        EXPECT_EQ(decode(b64, v.coded), v.plain);
    }
    // Windows-1252 bytes, one a character.
    EXPECT_EQ(code(b64, QString::fromUtf8("ñ€")), QString::fromLatin1(QByteArray("\xf1\x80").toBase64()));
    EXPECT_EQ(decode(b64, code(b64, QString::fromUtf8("Año 2015: 1.234,50 €"))), QString::fromUtf8("Año 2015: 1.234,50 €"));
}

TEST(clsB64, OwnAlphabetIsAPermutationThatAStandardDecoderReadsMappedBack)
{
    QByteArray own(clsB64::kAlfabetoPropio), standard(clsB64::kAlfabetoStandard);
    ASSERT_EQ(own.size(), 64);
    // Sorted, the two alphabets are equal only if they hold the same characters the same number of
    // times, whatever their order.
    std::sort(own.begin(), own.end());
    std::sort(standard.begin(), standard.end());
    EXPECT_EQ(own, standard);

    testsupport::TempDir dir;
    clsB64 b64;  // a new object codes with the program's own alphabet
    QList<QByteArray> inputs;
    for (const auto& v : kRfc4648) inputs << QByteArray(v.plain);
    inputs << someBytes(1000) << someBytes(7001);
    for (const QByteArray& input : inputs) {
        ASSERT_TRUE(testsupport::writeBytes(dir.file("in"), input));
        ASSERT_TRUE(b64.booCodificarFichero(dir.file("in"), dir.file("out"), true));
        const QByteArray coded = testsupport::readBytes(dir.file("out"));
        // The strict decoder refuses CR and LF, so the line ends that the true argument asks for
        // are taken out first.
        const auto standardDecoded = QByteArray::fromBase64Encoding(toStandard(coded).replace("\r\n", ""),
                                                                    QByteArray::AbortOnBase64DecodingErrors);
        ASSERT_TRUE(standardDecoded);
        EXPECT_EQ(*standardDecoded, input);
        // Three bytes or fewer give at most four characters, which could happen to be alike in
        // both alphabets.
        if (input.size() > 3) {
            EXPECT_NE(coded, input.toBase64());
        }
    }
}

TEST(clsB64, EachAlphabetReversesOnlyItsOwnCoding)
{
    clsB64 own, standard;
    standard.booInicializarModoStandard();
    const QString text = "Modelo 180 - retenciones";
    const QString ownCoded = code(own, text);
    EXPECT_NE(ownCoded, code(standard, text));
    EXPECT_EQ(decode(own, ownCoded), text);
    // Both alphabets hold the same 64 characters, so the wrong one raises no error: it decodes
    // without complaint to another text. A mix-up shows only in the content.
    EXPECT_NE(decode(standard, ownCoded), text);
}

TEST(clsB64, LineLayout)
{
    clsB64 b64;
    const struct {
        int bytes;
        QList<int> lines;
    } cases[] = {{57, {76}}, {58, {76, 4}}, {114, {76, 76}}, {115, {76, 76, 4}}};
    // A line holds 76 characters, that is 19 groups of four from 57 bytes. One byte more opens a
    // line with a group of four, two of them padding; 114 bytes fill two lines exactly, and no
    // line end follows the last.
    for (const auto& c : cases) {
        const QString coded = code(b64, QString(c.bytes, 'x'), true);
        const QStringList lines = coded.split("\r\n");
        QList<int> lengths;
        for (const QString& l : lines) lengths << int(l.size());
        EXPECT_EQ(lengths, c.lines) << c.bytes;
        EXPECT_FALSE(coded.endsWith("\n"));
        EXPECT_FALSE(code(b64, QString(c.bytes, 'x'), false).contains('\r'));
    }
    EXPECT_TRUE(code(b64, QString(58, 'x'), true).endsWith("=="));
}

TEST(clsB64, DecodingDropsLineEndsAndPaddingAnywhere)
{
    clsB64 b64;
    b64.booInicializarModoStandard();
    EXPECT_EQ(decode(b64, "Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(decode(b64, "Zm9v\nYmFy\n"), "foobar");  // LF-only line ends
    EXPECT_EQ(decode(b64, "Zm9v\rYmFy"), "foobar");
    // Padding is dropped before grouping, so these characters become Zm9vYmFy, as in the vector
    // above.
    EXPECT_EQ(decode(b64, "Zm=9vYm=Fy=="), "foobar");
    // Five characters carry 30 bits: 24 give foo, and the last six are short of a byte.
    EXPECT_EQ(decode(b64, "Zm9vY"), "foo");  // a single last character is ignored
}

TEST(clsB64, CharactersOutsideTheAlphabetAreRefused)
{
    clsB64 b64;
    b64.booInicializarModoStandard();
    for (const QString& bad : {QString("Zm9v YmFy"), QString("Zm9v*mFy"), QString("Zm9v\tYmFy")}) {
        QString text = "previous";
        EXPECT_FALSE(b64.booDecodificarCadena(bad, text));
        // A refusal empties the output, so the caller's earlier text does not survive it.
        EXPECT_EQ(text, "");
        ASSERT_FALSE(b64.colErrores().isEmpty());
        EXPECT_TRUE(errors(b64).last().startsWith("booDecodificarEnByteArray: ")) << errors(b64).last().toStdString();
    }
}

TEST(clsB64, EmptyTextsAreRefused)
{
    clsB64 b64;
    QString out = "x";
    EXPECT_FALSE(b64.booCodificarCadena("", out, true));
    EXPECT_EQ(out, "");
    // Nothing is left once line ends and padding are dropped, so this counts as empty too.
    EXPECT_FALSE(b64.booDecodificarCadena("\r\n==\r\n", out));
    const QStringList list = errors(b64);
    // The second failure adds to the list of the first; neither call cleared it.
    ASSERT_EQ(list.size(), 2);
    EXPECT_TRUE(list[0].startsWith("booCodificarByteArray: "));
    EXPECT_TRUE(list[1].startsWith("booDecodificarEnByteArray: "));
}

TEST(clsB64, CallersTable)
{
    clsB64 b64;
    const QString ownCoded = code(b64, "abc");
    // One character short, then one too many: the length is checked on both sides of 64.
    EXPECT_FALSE(b64.booInicializarModoPersonalizado(QString(clsB64::kAlfabetoStandard).left(63)));
    EXPECT_FALSE(b64.booInicializarModoPersonalizado(QString(clsB64::kAlfabetoStandard) + "!"));
    EXPECT_EQ(errors(b64), QStringList(2, "booInicializarModoPersonalizado: La tabla debe tener 64 posiciones."));
    EXPECT_EQ(code(b64, "abc"), ownCoded);  // the alphabet in force stays; errors pile up
    EXPECT_EQ(b64.colErrores().count(), 2);

    // Blanks around the table are trimmed before the length is checked: 67 characters come in and
    // 64 count.
    ASSERT_TRUE(b64.booInicializarModoPersonalizado("  " + QString(clsB64::kAlfabetoStandard) + " "));
    EXPECT_TRUE(b64.colErrores().isEmpty());  // a chosen alphabet starts a new list
    EXPECT_EQ(code(b64, "foobar"), "Zm9vYmFy");

    // A character that would stand for two values, or that decoding drops,
    // is refused and the alphabet in force stays.
    struct Caso {
        int posicion;
        QChar caracter;
        const char* error;
    };
    // Each case changes one place of the standard table. Putting A at index 1, where B stood,
    // makes A mean both 0 and 1. The last character lies outside Windows-1252, and its low byte
    // alone, 5C, is the code of a backslash.
    const Caso casos[] = {
        {1, u'A', "booInicializarModoPersonalizado: La tabla repite el carácter 'A'."},
        {63, u'a', "booInicializarModoPersonalizado: La tabla repite el carácter 'a'."},
        {5, u'=', "booInicializarModoPersonalizado: La tabla no puede contener el carácter '='."},
        {5, u'\n', "booInicializarModoPersonalizado: La tabla no puede contener el carácter '\n'."},
        {5, QChar(0x015C), "booInicializarModoPersonalizado: La tabla no puede contener el carácter '\u015C'."},
    };
    for (const Caso& caso : casos) {
        QString tabla = clsB64::kAlfabetoStandard;
        tabla[caso.posicion] = caso.caracter;
        EXPECT_FALSE(b64.booInicializarModoPersonalizado(tabla)) << caso.error;
        // The collection counts from 1, so item(count) is the newest entry.
        EXPECT_EQ(b64.colErrores().item(b64.colErrores().count()).toString(), QString::fromUtf8(caso.error));
        EXPECT_EQ(code(b64, "foobar"), "Zm9vYmFy");
    }
}

TEST(clsB64, FilesMatchTheTextCodingAndDecodeBack)
{
    testsupport::TempDir dir;
    clsB64 b64;
    // The sizes lie around 3000 bytes, which make 1000 whole groups and 4000 characters. 2999
    // leaves two bytes for a padded last group, 3001 leaves one. An empty file is accepted and
    // gives an empty file, though an empty text is refused.
    for (int size : {0, 1, 2999, 3000, 3001, 10000}) {
        const QByteArray input = size == 0 ? QByteArray() : QByteArray(size, 'q').replace(7, 1, "\xf1");
        ASSERT_TRUE(testsupport::writeBytes(dir.file("in"), input));
        for (bool lines : {false, true}) {
            ASSERT_TRUE(b64.booCodificarFichero(dir.file("in"), dir.file("coded"), lines));
            const QByteArray coded = testsupport::readBytes(dir.file("coded"));
            if (size > 0) {
                QString expected;
                ASSERT_TRUE(b64.booCodificarCadena(QString::fromLatin1(input), expected, lines));
                EXPECT_EQ(coded, expected.toLatin1()) << size << lines;
            } else {
                EXPECT_TRUE(coded.isEmpty());
            }
            ASSERT_TRUE(b64.booDecodificarFichero(dir.file("coded"), dir.file("back")));
            EXPECT_EQ(testsupport::readBytes(dir.file("back")), input) << size << lines;
        }
    }
}

TEST(clsB64, FileDecodingAcrossReadBoundaries)
{
    testsupport::TempDir dir;
    clsB64 b64;
    const QByteArray input = someBytes(9000);
    ASSERT_TRUE(testsupport::writeBytes(dir.file("in"), input));
    ASSERT_TRUE(b64.booCodificarFichero(dir.file("in"), dir.file("flat"), false));
    const QByteArray flat = testsupport::readBytes(dir.file("flat"));

    // A CR LF cut by the 4,000-byte boundary.
    QByteArray split = flat;
    // The CR lands at index 3999, the last byte of the first 4,000, and the LF at index 4000 opens
    // the next read.
    split.insert(3999, "\r\n");
    ASSERT_TRUE(testsupport::writeBytes(dir.file("split"), split));
    ASSERT_TRUE(b64.booDecodificarFichero(dir.file("split"), dir.file("back")));
    EXPECT_EQ(testsupport::readBytes(dir.file("back")), input);

    // LF-only lines.
    ASSERT_TRUE(b64.booCodificarFichero(dir.file("in"), dir.file("lines"), true));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("lf"), testsupport::readBytes(dir.file("lines")).replace("\r\n", "\n")));
    ASSERT_TRUE(b64.booDecodificarFichero(dir.file("lf"), dir.file("back")));
    EXPECT_EQ(testsupport::readBytes(dir.file("back")), input);

    // A foreign character in the second chunk stops the decoding with an entry.
    QByteArray bad = flat;
    bad[5000] = '*';
    ASSERT_TRUE(testsupport::writeBytes(dir.file("bad"), bad));
    EXPECT_FALSE(b64.booDecodificarFichero(dir.file("bad"), dir.file("back")));
    EXPECT_TRUE(errors(b64).last().startsWith("booDecodificarEnByteArray: "));
}

TEST(clsB64, FileTargetsAndMissingSources)
{
    testsupport::TempDir dir;
    clsB64 b64;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("in"), "datos"));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("old"), "old content"));
    QFile::setPermissions(dir.file("old"), QFileDevice::ReadOwner);
    ASSERT_TRUE(b64.booCodificarFichero(dir.file("in"), dir.file("old"), true));
    EXPECT_NE(testsupport::readBytes(dir.file("old")), "old content");  // a read-only target is replaced
    ASSERT_TRUE(b64.booDecodificarFichero(dir.file("old"), dir.file("back")));
    EXPECT_EQ(testsupport::readBytes(dir.file("back")), "datos");

    EXPECT_FALSE(b64.booCodificarFichero(dir.file("missing"), dir.file("x"), true));
    EXPECT_EQ(errors(b64).last(), "booCodificarFichero: No se encuentra: " + dir.file("missing"));
    EXPECT_FALSE(b64.booDecodificarFichero(dir.file("missing"), dir.file("x")));
    EXPECT_EQ(errors(b64).last(), "booDecodificarFichero: No se encuentra: " + dir.file("missing"));
    // Neither direction creates its target when the source is missing.
    EXPECT_FALSE(QFileInfo::exists(dir.file("x")));
}
