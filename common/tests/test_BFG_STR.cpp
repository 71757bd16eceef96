/*
 * Pins down the string helpers of BFG_STR through tables of inputs and results, including the odd
 * ones that callers may lean on. Failures inside the helpers do not reach the caller as
 * exceptions: they show a message box and give back a fallback value. The tests that expect or
 * rule out such boxes therefore install a ScopedRecordingUi first and look at its boxes after the
 * calls. Box order matters there, since boxes are checked by index.
 */
#include "common/BFG_STR.h"

#include "common/RunTimeError.h"
#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

namespace {

const QString kTitulo = QStringLiteral("Funciones generales de cadenas de caracteres");

// The text is looked up from the error number, so the check follows the wording in
// runTimeErrorText.
void expectBox(const platform::MessageBoxCall& box, const QString& title, int error)
{
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text, common::runTimeErrorText(error));
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

// Flattens the collection in iteration order, so one comparison covers content, order and count.
QStringList piezas(const common::Coleccion& col)
{
    QStringList out;
    for (const auto& entry : col) out << entry.value.toString();
    return out;
}

} // namespace

TEST(BfgStr, BooDividirCadena)
{
    struct Case {
        const char *text, *separator;
        bool trim;
        const char *left, *right;
        bool result;
    };
    // Only the first character of the separator counts: "||x" splits like "|", and so does an
    // empty separator. The split is at the first hit, so "a|b|c" gives "a" and "b|c". Without a
    // hit the whole text goes left and the result is still true; only the empty text gives false.
    const Case cases[] = {
        {"a|b|c", "", false, "a", "b|c", true},   {"a|b|c", "||x", false, "a", "b|c", true},
        {"abc", ",", false, "abc", "", true},     {"", ",", false, "", "", false},
        {"|abc", "|", false, "", "abc", true},    {"abc|", "|", false, "abc", "", true},
        {" a , b ", ",", true, "a", "b", true},   {" a , b ", ",", false, " a ", " b ", true},
    };
    for (const Case& c : cases) {
        // Both start as "x" to show that the call overwrites them even when a part is empty or the
        // result is false.
        QString left = "x", right = "x";
        EXPECT_EQ(BFG_STR::booDividirCadena(c.text, c.separator, left, right, c.trim), c.result) << c.text;
        EXPECT_EQ(left, c.left) << c.text;
        EXPECT_EQ(right, c.right) << c.text;
    }
}

TEST(BfgStr, DescomponerCadena)
{
    struct Case {
        const char* text;
        int minimum;
        bool trim;
        QStringList expected;
    };
    // An empty piece is kept at the start or in the middle but dropped at the end: "a,b," gives
    // two pieces. The minimum then fills up with empty pieces, so "a,b" with 10 gets eight more.
    const Case cases[] = {
        {"a,,b", 0, false, {"a", "", "b"}},
        {"a,b,", 0, false, {"a", "b"}},
        {",a", 0, false, {"", "a"}},
        {"", 3, false, {"", "", ""}},
        {"a , b", 0, true, {"a", "b"}},
        {"a,b", 10, false, {"a", "b", "", "", "", "", "", "", "", ""}},
    };
    platform::ScopedRecordingUi ui;
    common::Coleccion col;
    for (const Case& c : cases) {
        // The collection is shared by the rows and gets an extra entry each time, which proves
        // that the call empties it before filling.
        col.add(QString("left over"));
        BFG_STR::DescomponerCadena(c.text, ",", col, int16_t(c.minimum), c.trim, false);
        EXPECT_EQ(piezas(col), c.expected) << c.text;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(BfgStr, DescomponerCadenaWithKeys)
{
    platform::ScopedRecordingUi ui;
    common::Coleccion col;
    BFG_STR::DescomponerCadena("Uno|dos", "|", col, 0, false, true);
    EXPECT_EQ(piezas(col), QStringList({"Uno", "dos"}));
    // The piece itself serves as its key, and keys ignore case, which is why "A" collides with "a"
    // below.
    EXPECT_EQ(col.item("UNO").toString(), "Uno");

    // A piece whose key is taken is not added; the box shows and no filler follows.
    BFG_STR::DescomponerCadena("a|b|A", "|", col, 5, false, true);
    EXPECT_EQ(piezas(col), QStringList({"a", "b"}));
    ASSERT_EQ(ui->boxes().size(), 1);
    expectBox(ui->boxes()[0], kTitulo + ":DescomponerCadena", common::rterr::DuplicateKey);

    // Under keys only one empty filler fits.
    ui->clear();
    // Three fillers are wanted here, but they would all share one key: the first goes in, the
    // second raises the error and ends the filling.
    BFG_STR::DescomponerCadena("a", "|", col, 4, false, true);
    EXPECT_EQ(piezas(col), QStringList({"a", ""}));
    ASSERT_EQ(ui->boxes().size(), 1);
    expectBox(ui->boxes()[0], kTitulo + ":DescomponerCadena", common::rterr::DuplicateKey);
}

TEST(BfgStr, StrJustificar)
{
    struct Case {
        const char* text;
        int kind, alignment, width;
        const char* expected;
    };
    // Kind 33 fills with zeros and drops a plus sign, kind 31 fills with blanks. Alignment 10
    // fills on the left, 11 on the right and 12 on both sides, with the odd place going right:
    // "ab" in 5 leaves three places, one before and two after. When cutting, 33 with 10 keeps the
    // last digits and 31 the first characters. A minus sign takes up a place, so "-123456" in 4
    // keeps three digits.
    const Case cases[] = {
        {"123456", 33, 10, 4, "3456"},   {"abcdef", 31, 10, 4, "abcd"},  {"ab", 31, 12, 5, " ab  "},
        {"12", 33, 11, 4, "1200"},       {"abc def", 31, 11, 4, "abc "}, {"abc def", 31, 0, 4, "abc"},
        {"abc", 31, 10, 0, ""},          {"12", 33, 10, 0, ""},          {"+12", 33, 10, 5, "00012"},
        {"  7 ", 33, 12, 4, "0700"},     {"ab", 31, 10, 4, "  ab"},      {"ab", 31, 11, 4, "ab  "},
        // A negative number keeps its sign in front of its zero-filled digits.
        {"-12", 33, 10, 5, "-0012"},     {" - 12", 33, 10, 5, "-0012"},  {"-12", 33, 11, 5, "-1200"},
        {"-12", 33, 0, 5, "-12"},        {"-123456", 33, 10, 4, "-456"}, {"-0", 33, 10, 3, "000"},
        {"-12", 31, 10, 5, "  -12"},
    };
    platform::ScopedRecordingUi ui;
    for (const Case& c : cases) {
        EXPECT_EQ(BFG_STR::strJustificar(c.text, int16_t(c.kind), int16_t(c.alignment), c.width), c.expected)
            << c.text << " " << c.kind << " " << c.alignment << " " << c.width;
        // strAjustar has to agree with strJustificar of kind 31 on every such row.
        if (c.kind == 31) {
            EXPECT_EQ(BFG_STR::strAjustar(c.text, int16_t(c.alignment), c.width), c.expected) << c.text;
        }
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A negative width fails at the cut: the text as it stood before it.
    EXPECT_EQ(BFG_STR::strJustificar(" +12 ", 33, 10, -1), "12");
    ASSERT_EQ(ui->boxes().size(), 1);
    expectBox(ui->boxes()[0], kTitulo + ":strJustificar", common::rterr::InvalidArgument);
    // The count stays at one: strAjustar hands back the trimmed text for a negative width without
    // a box of its own.
    EXPECT_EQ(BFG_STR::strAjustar(" ab ", 10, -1), "ab");
    EXPECT_EQ(ui->boxes().size(), 1);
}

TEST(BfgStr, SearchesAndTests)
{
    // Positions count from 1, so 0 is free to mean "not found".
    EXPECT_EQ(BFG_STR::lngBuscarCaracterDesdeElFinal("C:\\a\\b.txt", "\\"), 5);
    EXPECT_EQ(BFG_STR::lngBuscarCaracterDesdeElFinal("C:\\a\\b.txt", ""), 0);
    // Only the first character sought is used: a search for any of the three would stop at the "z"
    // in position 5.
    EXPECT_EQ(BFG_STR::lngBuscarCaracterDesdeElFinal("x.y.z", "xyz"), 1);
    EXPECT_EQ(BFG_STR::lngBuscarCaracterDesdeElFinal("abc", "."), 0);

    EXPECT_TRUE(BFG_STR::booTieneAtributo("abc", "b"));
    EXPECT_TRUE(BFG_STR::booTieneAtributo("abc", ""));
    // An empty attribute is found in any text here but the empty one.
    EXPECT_FALSE(BFG_STR::booTieneAtributo("", ""));
    EXPECT_FALSE(BFG_STR::booTieneAtributo("abc", "B"));

    EXPECT_TRUE(BFG_STR::booTodoDigitos(""));
    EXPECT_TRUE(BFG_STR::booTodoDigitos("0123456789"));
    EXPECT_FALSE(BFG_STR::booTodoDigitos("12a"));
    EXPECT_FALSE(BFG_STR::booTodoDigitos("1 2"));

    // A missing start or end mark gives an empty text, while an empty start mark matches at the
    // very beginning, as in the last row.
    const std::tuple<const char*, const char*, const char*, const char*> delimited[] = {
        {"a[b]c", "[", "]", "b"}, {"a[b]c", "[", ")", ""},    {"[b", "[", "]", ""},    {"a[", "[", "]", ""},
        {"a[]c", "[", "]", ""},   {"x<<in>>y", "<<", ">>", "in"}, {"abc", "", "c", "ab"},
    };
    for (const auto& [text, start, end, expected] : delimited)
        EXPECT_EQ(BFG_STR::strExtraerTextoDelimitado(text, start, end), expected) << text;

    // Quotes go only when both ends have one, and only then are the blanks inside trimmed. Without
    // the pair the text comes back with its own blanks.
    const std::pair<const char*, const char*> quotes[] = {
        {"\"abc\"", "abc"}, {"\"\"", ""}, {"abc\" ", "abc\" "}, {" abc ", " abc "}, {"\" a \"", "a"},
        {"\"a\"b\"", "a\"b"},
    };
    for (const auto& [text, expected] : quotes)
        EXPECT_EQ(BFG_STR::strEliminarComillasDoblesExtremos(text), expected) << text;
}

TEST(BfgStr, PositionsBeyondSixteenBitsFail)
{
    platform::ScopedRecordingUi ui;
    // 40000 is above 32767, the largest 16-bit position. The text is all digits, so the false
    // below comes from the overflow and not from its content.
    const QString longText = QString(40000, QLatin1Char('1'));
    EXPECT_FALSE(BFG_STR::booTodoDigitos(longText));
    QString left, right;
    // The fallback is the same as for a text without separator: true, with everything on the left.
    EXPECT_TRUE(BFG_STR::booDividirCadena(longText + "|x", "|", left, right));
    EXPECT_EQ(left, longText + "|x");
    EXPECT_EQ(right, "");
    EXPECT_EQ(BFG_STR::strExtraerTextoDelimitado(longText + "[a]", "[", "]"), "");
    ASSERT_EQ(ui->boxes().size(), 3);
    expectBox(ui->boxes()[0], kTitulo + ":booTodoDigitos", common::rterr::Overflow);
    expectBox(ui->boxes()[1], kTitulo + ":DividirCadena", common::rterr::Overflow);
    expectBox(ui->boxes()[2], "strExtraerTextoDelimitado", common::rterr::Overflow);
}

TEST(BfgStr, EscaparXML)
{
    struct Caso {
        const char* texto;
        bool atributo;
        const char* esperado;
    } casos[] = {
        {"", true, ""},
        {"ARRIAGA LANDA MIREN 48", true, "ARRIAGA LANDA MIREN 48"},
        {"a&b<c>d", false, "a&amp;b&lt;c&gt;d"},
        {"'x' \"y\"", false, "'x' \"y\""},
        {"'x' \"y\"", true, "&apos;x&apos; &quot;y&quot;"},
        {"&&", true, "&amp;&amp;"},
    };
    // Each ampersand of the input is escaped once. Were "&" replaced after "<", the "&lt;" just
    // made would turn into "&amp;lt;". Quotes and apostrophes change only for attribute values.
    for (const Caso& c : casos)
        EXPECT_EQ(BFG_STR::strEscaparXML(QString::fromUtf8(c.texto), c.atributo), QString::fromUtf8(c.esperado))
            << c.texto << " " << c.atributo;
}
