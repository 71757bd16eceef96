// The barcode control: its properties, what it draws and what standard
// readers make of it.

#include "ToolkitTestSupport.h"

#include "toolkit/ZkqBarCodeX.h"

#include "platform/testsupport/TestFolders.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

using toolkit::PropertyBag;
using toolkit::ZkqBarCodeX;
using namespace toolkit::tests;

namespace {

// A control ready to draw symbols that readers accept: white, two pixels
// a module, wide quiet zones.
std::unique_ptr<ZkqBarCodeX> control(int type, const QString& code, int width = 900)
{
    auto c = std::make_unique<ZkqBarCodeX>();
    c->resize(width, 140);
    c->barBackColor(0xFFFFFF);
    c->barForeColor(0);
    c->Xsize(2);
    c->Nsize(3);
    // At two pixels a module, 60 pixels leave 30 modules of blank space before the first bar.
    c->barleftMargin(60);
    c->bartopMargin(10);
    c->barHeight(80);
    c->barType(type);
    c->barcode(code);
    return c;
}

// What ZXingReader reads from the control's bitmap.
QString read(ZkqBarCodeX& c, const QString& format)
{
    testsupport::TempDir dir;
    // The name goes in without an extension because saveToBMP adds ".bmp" itself. Many tests come
    // here without calling paintBarcode, so saving has to draw the symbol from the current
    // properties. A failed save is recorded but does not stop the test.
    EXPECT_EQ(c.saveToBMP(dir.file("s")), 0);
    return zxingText(dir.file("s.bmp"), format);
}

QStringList zbarRead(ZkqBarCodeX& c, const QStringList& options = {})
{
    testsupport::TempDir dir;
    EXPECT_EQ(c.saveToBMP(dir.file("s")), 0);
    return zbarSymbols(dir.file("s.bmp"), options);
}

} // namespace

TEST(BarcodeControl, DefaultsAndStoredProperties)
{
    ZkqBarCodeX c;
    EXPECT_EQ(c.barcode(), "123456789012");
    EXPECT_EQ(c.barType(), 0);
    EXPECT_EQ(c.barBackColor(), ZkqBarCodeX::kButtonFace);
    EXPECT_EQ(c.barForeColor(), ZkqBarCodeX::kButtonText);
    EXPECT_EQ(c.Xsize(), 1);
    EXPECT_DOUBLE_EQ(c.Hsize(), 0.45);
    EXPECT_EQ(c.barCode128Set(), 1);
    EXPECT_EQ(c.barUPCESytem(), 1);
    EXPECT_EQ(c.barUPCEANSupplement2(), "Falso");
    EXPECT_TRUE(c.barcheckCharacter());
    EXPECT_TRUE(c.bardrawText());

    // Restoring from a definition that lacks entries: barCode and barHeight
    // take their stored defaults, the rest keep what creation gave them.
    QStringList notified;
    QObject::connect(&c, &ZkqBarCodeX::propertyChanged, [&](const QString& n) { notified << n; });
    // The keys are written in a different case from the property names, so the values checked
    // below also show that a lookup ignores case.
    PropertyBag bag;
    bag.write("xsize", "zz");  // cannot be converted: skipped
    bag.write("BARTYPE", 16);
    bag.write("barupceansupplement5", "Verdadero");
    c.ReadProperties(bag);
    EXPECT_EQ(c.barcode(), "012345678912");
    EXPECT_EQ(c.barHeight(), 0);
    EXPECT_EQ(c.Xsize(), 1);
    EXPECT_EQ(c.barType(), 16);
    EXPECT_EQ(c.barUPCEANSupplement5(), "Verdadero");
    EXPECT_FALSE(notified.contains("barcode"));
    EXPECT_FALSE(notified.contains("barHeight"));
    EXPECT_TRUE(notified.contains("barType"));
    // The bag has no entry for the back colour, yet restoring still notifies it.
    EXPECT_TRUE(notified.contains("barBackColor"));

    // Written and read back into a new control, every property survives.
    c.Hsize(0.7);
    c.barCODABARStartChar("C");
    PropertyBag stored;
    c.WriteProperties(stored);
    // The count and the first key pin the stored form: a property added to or dropped from
    // WriteProperties has to be matched here.
    EXPECT_EQ(stored.count(), 29);
    EXPECT_EQ(stored.keys().first(), "barCode");
    // The new control starts with the creation values, such as 0.45 for Hsize, so 0.7 can only
    // have come from the bag.
    ZkqBarCodeX copy;
    copy.ReadProperties(stored);
    EXPECT_EQ(copy.barcode(), "012345678912");
    EXPECT_DOUBLE_EQ(copy.Hsize(), 0.7);
    EXPECT_EQ(copy.barCODABARStartChar(), "C");
    EXPECT_EQ(copy.barType(), 16);

    // A text that is no flag is refused.
    EXPECT_FALSE(c.barUPCEANSupplement2("quizás"));
    // The refused text leaves the earlier flag in place.
    EXPECT_EQ(c.barUPCEANSupplement2(), "Falso");

    // Stand-alone: nothing is notified, but the back colour still reaches
    // the surface.
    notified.clear();
    c.standAlone(true);
    // Colours keep red in the lowest byte and blue in the highest, the reverse of the usual RGB
    // notation, so 0x0000FF must reach the surface as QColor(255, 0, 0).
    c.barBackColor(0x0000FF);  // red
    c.barcode("X");
    EXPECT_TRUE(notified.isEmpty());
    c.resize(50, 20);
    c.paintBarcode();
    EXPECT_EQ(c.surface().pixelColor(0, 0), QColor(255, 0, 0));
}

TEST(BarcodeControl, Code39AndItsSize)
{
    auto c = control(ZkqBarCodeX::Code39, "ABC");
    c->Xsize(1);
    c->Nsize(2);
    c->barHeight(0);
    c->paintBarcode();
    // Six characters are drawn: the start, A, B, C, the check character X and the stop. Each has
    // six narrow elements of one pixel and three wide ones of two, 12 pixels in all, and five
    // one-pixel gaps lie between them: 6 x 12 + 5 = 77.
    EXPECT_EQ(c->Lsize(), 77);
    // With barHeight 0 the height follows from the width and the default Hsize: 77 x 0.45 = 34.65,
    // which comes out as 35.
    EXPECT_EQ(c->effectiveHeight(), 35);
    // The check character is the sum of the character values modulo 43: 10 + 11 + 12 = 33, the
    // value of X.
    EXPECT_EQ(c->displayText(), "ABCX");
    c->barcheckCharacter(false);
    c->paintBarcode();
    EXPECT_EQ(c->displayText(), "ABC");
    c->barcheckCharacter(true);
    c->barcode("abc");
    c->paintBarcode();
    // Small letters are not in plain Code 39 and add nothing to the sum, so the check character is
    // 0; the text still shows them as given.
    EXPECT_EQ(c->displayText(), "abc0");

    auto d = control(ZkqBarCodeX::Code39, "CODE-39 $");
    // C++ does not fix the order in which the two arguments of the comparison below are evaluated.
    // Painting first makes sure displayText already belongs to this symbol, whichever comes first.
    d->paintBarcode();
    EXPECT_EQ(read(*d, "Code39"), d->displayText());  // the reader keeps the check character
    auto e = control(ZkqBarCodeX::Code39Ext, "Ab1");
    e->Isize(0);  // still a one-pixel gap
    e->paintBarcode();
    // Read as plain Code 39: "b" is the pair "+B".
    EXPECT_EQ(read(*e, "Code39"), "A+B1" + e->displayText().right(1));
}

TEST(BarcodeControl, CheckCharactersOfTheTableSymbologies)
{
    struct Case {
        int type;
        QString code;
        bool check;
        QString text;
    };
    // Code 93 adds two check characters, here values 41 (+) and 6. Code 11 adds one to short data
    // and a second to the eleven-digit case, where the weights of the first run from 1 to 10 and
    // start again: the sum is 246, and 246 modulo 11 is 4. Interleaved 2 of 5 needs an even number
    // of digits, so a zero goes in front when the count, check digit included, is odd: 1234 gets 8
    // and becomes 012348. The last four cases show the data unchanged even with the check switched
    // on.
    const QList<Case> cases{
        {ZkqBarCodeX::Code93, "TEST93", true, "TEST93+6"},
        {ZkqBarCodeX::Code11, "123-45", true, "123-455"},
        {ZkqBarCodeX::Code11, "12345678901", true, "123456789014-"},
        {ZkqBarCodeX::Codabar, "12345", true, "123450"},
        {ZkqBarCodeX::Msi, "1234", true, "12344"},
        {ZkqBarCodeX::Msi, "1234567", true, "12345674"},
        {ZkqBarCodeX::Interleaved25, "123", true, "1236"},
        {ZkqBarCodeX::Interleaved25, "123", false, "0123"},
        {ZkqBarCodeX::Interleaved25, "1234", true, "012348"},
        {ZkqBarCodeX::Industrial25, "123", true, "123"},
        {ZkqBarCodeX::Matrix25, "123", true, "123"},
        {ZkqBarCodeX::Postnet, "12345", true, "12345"},
        {99, "ANY", true, "ANY"},
    };
    for (const Case& k : cases) {
        auto c = control(k.type, k.code);
        c->barcheckCharacter(k.check);
        c->paintBarcode();
        EXPECT_EQ(c->displayText(), k.text) << k.type << " " << k.code.toStdString();
    }
}

TEST(BarcodeControl, ReadersDecodeTheTableSymbologies)
{
    auto code93 = control(ZkqBarCodeX::Code93, "TEST93");
    // The reader verifies the two check characters and leaves them out of its text, unlike
    // displayText, which shows TEST93+6.
    EXPECT_EQ(read(*code93, "Code93"), "TEST93");
    auto code93ext = control(ZkqBarCodeX::Code93Ext, "Tax/2015 a");
    EXPECT_EQ(read(*code93ext, "Code93"), "Tax/2015 a");
    auto codabar = control(ZkqBarCodeX::Codabar, "40156");
    // Only the data are looked for, so start, stop and check characters around them do not matter.
    EXPECT_TRUE(read(*codabar, "Codabar").contains("40156"));
    auto itf = control(ZkqBarCodeX::Interleaved25, "12345");
    // The weighted sum is 5x3 + 4 + 3x3 + 2 + 1x3 = 33, so the check digit is 7. That makes six
    // digits, and no leading zero is needed.
    EXPECT_EQ(read(*itf, "ITF"), "123457");
    // A second reader confirms the symbol; value(0) gives an empty string instead of failing on an
    // empty list when nothing is found.
    EXPECT_EQ(zbarRead(*itf, {"-Si25.enable"}).value(0), "123457");
}

TEST(BarcodeControl, Code128AndEan128)
{
    struct Case {
        int set;
        QString code;
        QString read;
    };
    // Sets 0, 1 and 2 are the code sets A, B and C. Set A has no small letters, so the b of AbC is
    // dropped and AC is read. Set C packs digits in pairs, yet the odd fifth digit of 12345 must
    // survive.
    for (const Case& k : QList<Case>{{1, "Ab1", "Ab1"}, {0, "AB", "AB"}, {0, "AbC", "AC"}, {2, "12345", "12345"}}) {
        auto c = control(ZkqBarCodeX::Code128, k.code);
        c->barCode128Set(k.set);
        EXPECT_EQ(read(*c, "Code128"), k.read) << k.code.toStdString();
    }
    // The codes mix even and odd runs of digits with letters before or after them, so the symbol
    // has to change code set at different places.
    for (const QString& code : {QStringLiteral("1234"), QStringLiteral("12345"), QStringLiteral("AB1234"),
                                QStringLiteral("A12345"), QStringLiteral("12345678Z")}) {
        auto c = control(ZkqBarCodeX::Ean128, code);
        c->barCode128Set(0);
        testsupport::TempDir dir;
        ASSERT_EQ(c->saveToBMP(dir.file("s")), 0);
        EXPECT_EQ(QString::fromLatin1(zxingBytes(dir.file("s.bmp"), "Code128")), code);
        // ]C1 is the symbology identifier for a Code 128 symbol with FNC1 in first position, which
        // is what sets an EAN-128 symbol apart from a plain one.
        EXPECT_TRUE(zxingReport(dir.file("s.bmp"), "Code128").contains("]C1")) << code.toStdString();
        // Drawing an EAN-128 symbol changes the property itself: it was set to 0 above and reads 2
        // after the save.
        EXPECT_EQ(c->barCode128Set(), 2);
        EXPECT_EQ(c->displayText(), code);  // no check character shown
    }
}

TEST(BarcodeControl, UpcAndEanSymbols)
{
    struct Case {
        int type;
        QString code, completed, format, read;
    };
    // UPC-E squeezes the zeros out of the full number: 0 42100 00526 4 keeps 42, 526 and the
    // marker 1 as 425261. The reader puts the number system 0 before it and the check digit 4
    // after it, hence 04252614.
    const QList<Case> cases{
        {ZkqBarCodeX::Ean13, "400638133393", "4006381333931", "EAN-13", "4006381333931"},
        {ZkqBarCodeX::UpcA, "03600029145", "036000291452", "UPC-A", "036000291452"},
        {ZkqBarCodeX::Ean8, "9638507", "96385074", "EAN-8", "96385074"},
        {ZkqBarCodeX::UpcE, "04210000526", "042100005264", "UPC-E", "04252614"},
    };
    for (const Case& k : cases) {
        auto c = control(k.type, k.code);
        c->barUPCESytem(0);  // number system 0, as the data say
        EXPECT_EQ(read(*c, k.format), k.read) << k.code.toStdString();
        // Drawing writes the completed number back into the barcode property. The second paint
        // therefore meets a full-length number and must not append another digit.
        EXPECT_EQ(c->barcode(), k.completed);  // the check digit joined the data once
        c->paintBarcode();
        EXPECT_EQ(c->barcode(), k.completed);
    }
    auto upce = control(ZkqBarCodeX::UpcE, "04210000526");
    upce->paintBarcode();
    EXPECT_EQ(upce->displayText(), "425261");

    // Too short for EAN-13: no bars, the text from the left margin.
    auto shortEan = control(ZkqBarCodeX::Ean13, "12345");
    shortEan->paintBarcode();
    EXPECT_EQ(shortEan->barcode(), "12345");
    // 60 is the left margin set by control(), so the symbol has no width.
    EXPECT_EQ(shortEan->symbolEnd(), 60);
}

TEST(BarcodeControl, Supplements)
{
    // Readers want the add-on at least seven modules from the symbol.
    auto withSupplement = [](const QString& two, const QString& five, const QString& digits) {
        auto c = control(ZkqBarCodeX::Ean13, "4006381333931");
        c->barsupSeparation(20);
        c->barUPCEANSupplement2(two);
        c->barUPCEANSupplement5(five);
        c->barsupplement(digits);
        // The two add-on decoders are switched on by name, so that zbarimg reports the add-on as a
        // line of its own.
        QStringList read = zbarRead(*c, {"-Sean2.enable", "-Sean5.enable"});
        // Sorting makes the result independent of the order in which the reader reports the
        // symbols.
        read.sort();
        return read;
    };
    // The flags are texts, and these cases go through several spellings: True, Verdadero and -1
    // for yes, False and Falso for no.
    EXPECT_EQ(withSupplement("True", "False", "12"), QStringList({"12", "4006381333931"}));
    EXPECT_EQ(withSupplement("Falso", "-1", "24680"), QStringList({"24680", "4006381333931"}));
    // Both asked for: only the two-digit one.
    EXPECT_EQ(withSupplement("Verdadero", "Verdadero", "05"), QStringList({"05", "4006381333931"}));
    // Digits of the wrong count: left out.
    EXPECT_EQ(withSupplement("Verdadero", "Falso", "123"), QStringList({"4006381333931"}));
}

TEST(BarcodeControl, TextAndBitmapFiles)
{
    auto c = control(ZkqBarCodeX::Code39, "AB", 300);
    c->barFontColor(0x0000FF);  // red: the text tells itself apart from the bars
    c->barHeight(40);
    // Lists the rows that hold at least one red pixel. White paper fails the test on green and
    // black bars fail it on red, so only text is counted.
    auto redRows = [&]() {
        QList<int> rows;
        const QImage& img = c->surface();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (const QColor p = img.pixelColor(x, y); p.red() > 200 && p.green() < 200) {  // red ink
                    rows << y;
                    break;
                }
        return rows;
    };
    c->paintBarcode();
    QList<int> rows = redRows();
    ASSERT_FALSE(rows.isEmpty());
    // The top margin of 10, the bar height of 40 and a gap of 4 put the first text row at 54 or
    // lower.
    EXPECT_GE(rows.first(), 10 + 40 + 4);  // below the bars
    c->bartextOnTop(true);
    c->paintBarcode();
    rows = redRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_GE(rows.first(), 4);
    EXPECT_LT(rows.last(), 10 + 40);
    c->bardrawText(false);
    c->paintBarcode();
    EXPECT_TRUE(redRows().isEmpty());

    testsupport::TempDir dir;
    EXPECT_EQ(c->saveToBMP(dir.file("plain")), 0);
    EXPECT_TRUE(QFileInfo::exists(dir.file("plain.bmp")));
    // The extension is added even when the name already has it.
    EXPECT_EQ(c->saveToBMP(dir.file("twice.bmp")), 0);
    EXPECT_TRUE(QFileInfo::exists(dir.file("twice.bmp.bmp")));
    // The file holds the whole surface of the control, 300 by 140 pixels, not just the area of the
    // symbol.
    EXPECT_EQ(QImage(dir.file("plain.bmp")).size(), QSize(300, 140));
    // A folder that does not exist gives a result other than 0 and is not created.
    EXPECT_NE(c->saveToBMP(dir.file("no/such/folder/x")), 0);
}

TEST(BarcodeTables, PatternsHaveTheirSymbologiesWidths)
{
    // Every character of a symbology is as wide as the standard makes it,
    // which catches a mistyped pattern that no reader here can see.
    const auto& t = toolkit::BarcodeTables::instance();
    // In these patterns each digit is the width of one bar or space in modules, so the sum of the
    // digits is the width of the character: 212222 gives 11.
    auto modules = [](const QString& p) {
        int sum = 0;
        for (const QChar c : p) sum += c.unicode() - '0';
        return sum;
    };
    auto wide = [](const QString& p) { return int(p.count(QLatin1Char('w'))); };
    for (const auto& e : t.code39Table) EXPECT_EQ(wide(e.second), 3) << e.first.toStdString();
    for (const auto& e : t.twoOfFiveTable) EXPECT_EQ(wide(e.second), 2) << e.first.toStdString();
    // Codabar characters have either two or three wide elements, so only the lower bound holds for
    // the whole table.
    for (const auto& e : t.codabarTable) EXPECT_GE(wide(e.second), 2) << e.first.toStdString();
    for (const auto& e : t.code93Table) EXPECT_EQ(modules(e.second), 9) << e.first.toStdString();
    for (const auto& e : t.eanOddTable) EXPECT_EQ(modules(e.second), 7) << e.first.toStdString();
    for (const auto& e : t.postnetTable) EXPECT_EQ(e.second.count(QLatin1Char('1')), 2) << e.first.toStdString();
    for (const QString& p : t.code128Table) EXPECT_EQ(modules(p), 11) << p.toStdString();
    // A set drops duplicates, so a size of 103 shows that the patterns for values 0 to 102 all
    // differ.
    EXPECT_EQ(QSet<QString>(t.code128Table.begin(), t.code128Table.end()).size(), 103);
    // The position in the set string is the symbol value. From the blank to the underscore it is
    // the character code less 32, so the apostrophe, 39, gives 7; in set A the control characters
    // follow from 64, so code 5 gives 69.
    EXPECT_EQ(t.code128SetA.indexOf("'"), 7);
    EXPECT_EQ(t.code128SetB.indexOf("\\"), 60);
    EXPECT_EQ(t.code128SetB.indexOf("|"), -1);
    EXPECT_EQ(t.code128SetB.indexOf(QString(QChar(127))), -1);
    EXPECT_EQ(t.code128SetA.indexOf(QString(QChar(5))), 69);
    EXPECT_EQ(t.code128SetB.indexOf(QString(QChar(5))), -1);
}
