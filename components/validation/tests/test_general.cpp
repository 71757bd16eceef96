// The library's global functions.

#include "components/validation/General.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

using namespace validation;
using common::Currency;

TEST(General, Alignment)
{
    // Zeros go between the sign and the digits, so "-5" in four places is "-005". A text that is
    // too long keeps its right end here and its left end in the Izq form.
    EXPECT_EQ(General::strAlinNumeroDer("-5", 4), "-005");
    EXPECT_EQ(General::strAlinNumeroDer("12345", 3), "345");
    EXPECT_EQ(General::strAlinNumeroIzq("5", 3), "500");
    EXPECT_EQ(General::strAlinNumeroIzq("5", 3, " "), "5  ");
    EXPECT_EQ(General::strAlinNumeroIzq("12345", 3), "123");
    // With an empty fill there is nothing to pad with, and the text comes back at its own length.
    EXPECT_EQ(General::strAlinNumeroDer("5", 3, ""), "5");
    // The places after the text are half of the missing ones, with halves going to the even
    // number. Three missing gives 1.5, so 2 after and 1 in front. One missing gives 0.5, so none
    // after and 1 in front.
    EXPECT_EQ(General::strAlinCadenaCen("ab", 5, "*"), "*ab**");
    EXPECT_EQ(General::strAlinCadenaCen("abc", 4, "*"), "*abc");
    EXPECT_EQ(General::strAlinCadenaCen("a", 6, "*"), "***a**");  // 5 missing: 3 in front
    EXPECT_EQ(General::strAlinCadenaCen("a", 8, "*"), "***a****");  // 7 missing: 4 after
    EXPECT_EQ(General::strAlinCadenaIzq("abcdef", 4), "abcd");
    EXPECT_EQ(General::strAlinCadenaDer("abcdef", 4), "cdef");
    EXPECT_EQ(General::strAlinCadenaIzq("ab", 4), "ab  ");
    EXPECT_EQ(General::strAlinCadenaDer("12", 5, "0"), "00012");
    // Width 0 gives an empty text, while a negative width returns the text untouched.
    EXPECT_EQ(General::strAlinCadenaIzq("abc", 0), "");
    EXPECT_EQ(General::strAlinCadenaDer("abc", -1), "abc");
}

TEST(General, Rounding)
{
    // Halves go up towards the larger number, not away from zero, so 2.5 gives 3 and -2.5 gives
    // -2. Negative decimals round to the left of the point: 1250 with -2 is 12.5 hundreds, which
    // becomes 1300.
    const struct { double n; int dec; double r; } rounds[] = {
        {2.5, 0, 3}, {-2.5, 0, -2}, {0.125, 2, 0.13}, {-0.125, 2, -0.12}, {1234.5, -2, 1200}, {1250, -2, 1300}, {7, 2, 7}};
    for (const auto& c : rounds) EXPECT_DOUBLE_EQ(General::dblRound(c.n, qint16(c.dec)), c.r) << c.n << " " << c.dec;
    // This negative value moves away from zero: -2.57 is -25.7 tenths, which goes down to -26.
    EXPECT_DOUBLE_EQ(General::dblTruncar(-2.57, 1), -2.6);
    EXPECT_DOUBLE_EQ(General::dblTruncar(125, -1), 125);
    EXPECT_DOUBLE_EQ(General::dblTruncar(127.9, -1), 120);
    // Raw currency counts ten-thousandths, so 23450 is 2.345 and rounds to 2.35. The negative one
    // rounds to -2.34, the same rule for halves as dblRound.
    EXPECT_EQ(General::curRound(Currency::fromRaw(23450), 2), Currency::fromRaw(23500));
    EXPECT_EQ(General::curRound(Currency::fromRaw(-23450), 2), Currency::fromRaw(-23400));
    // 12345.6789 is about 0.12 of a hundred thousand, so it rounds to zero.
    EXPECT_EQ(General::curRound(Currency::fromRaw(123456789), -5), Currency());
    EXPECT_EQ(General::curRound(Currency::fromUnits(125), -1), Currency::fromUnits(130));
    EXPECT_EQ(General::curRound(Currency::fromRaw(125000), -1), Currency::fromUnits(10));
    EXPECT_DOUBLE_EQ(General::dblMax(1, 1), 1);
    EXPECT_DOUBLE_EQ(General::dblMin(2, 1), 1);
    // The bounds belong to the range.
    EXPECT_TRUE(General::booBetween(5, 5, 5));
    EXPECT_FALSE(General::booBetween(4, 5, 1));
}

TEST(General, BlankTextsAndPaths)
{
    EXPECT_TRUE(General::booStrVacio("   "));
    EXPECT_TRUE(General::booStrVacio(""));
    // Spaces count as blank, but a tab does not.
    EXPECT_FALSE(General::booStrVacio("\t"));
    // Paths keep their case; "\" becomes "/".
    EXPECT_EQ(General::strAddBS(" /tmp/Mixed\\Case "), "/tmp/Mixed/Case/");
    // A path that already ends in a slash gets no second one, and an empty path becomes the root.
    EXPECT_EQ(General::strAddBS("/x/"), "/x/");
    EXPECT_EQ(General::strAddBS(""), "/");
    EXPECT_TRUE(General::strGetTempPath().endsWith('/'));
    EXPECT_EQ(General::strGetShortFileName("/some/File.txt").toString(), "/some/File.txt");
    EXPECT_EQ(General::strGetShortFileName("  ").toString(), "");

    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("Datos.TXT"), "x"));
    // Folders count as existing too, not just files.
    EXPECT_TRUE(General::booExisteFile(dir.path()));
    EXPECT_TRUE(General::booExisteFile(dir.file("Datos.TXT")));
    // The file is called "Datos.TXT". The name is matched whatever its case, even where the file
    // system itself tells cases apart.
    EXPECT_TRUE(General::booExisteFile(dir.file("DATOS.txt")));
    EXPECT_FALSE(General::booExisteFile(dir.file("otro.txt")));
    EXPECT_FALSE(General::booExisteFile(" "));
}

TEST(General, Splitting)
{
    QStringList parts;
    // A separator at the end adds no empty part, so "a,b," gives 2. One at the start or a doubled
    // one in the middle does add an empty part, as the next cases show.
    EXPECT_EQ(General::intTrocear("a,b,", ",", parts), 2);
    EXPECT_EQ(parts, (QStringList{"a", "b"}));
    EXPECT_EQ(General::intTrocear(",a", ",", parts), 2);
    EXPECT_EQ(parts, (QStringList{"", "a"}));
    EXPECT_EQ(General::intTrocear("a--b", "--", parts), 2);
    EXPECT_EQ(parts, (QStringList{"a", "b"}));
    EXPECT_EQ(General::intTrocear("a,,b", ",", parts), 3);
    EXPECT_EQ(parts, (QStringList{"a", "", "b"}));
    // The returned count is 0, yet the list holds one empty text, so the size of the list can't
    // stand in for the count.
    EXPECT_EQ(General::intTrocear("", ",", parts), 0);
    EXPECT_EQ(parts, (QStringList{""}));
    // With no separator to look for, the whole text is the single part.
    EXPECT_EQ(General::intTrocear("abc", "", parts), 1);
    EXPECT_EQ(parts, (QStringList{"abc"}));

    // Long lines: split whatever their length while the count fits in 16
    // bits; beyond, no parts.
    const QString largo(40000, QLatin1Char('x'));
    // The count returned and the size of the list are kept apart because they differ when the
    // split is refused: 0 and 1.
    struct Caso {
        QString linea;
        qint16 cuenta;
        qsizetype elementos;
    };
    // The trailing comma adds no part, so the repeats equal the parts. 32767 is the largest qint16
    // and still splits, while 32768 gives count 0 and a single empty text.
    const Caso casos[] = {
        {largo, 1, 1},
        {QString("ab,").repeated(20000), 20000, 20000},
        {QString("a,").repeated(32767), 32767, 32767},
        {QString("a,").repeated(32768), 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea.size());
        EXPECT_EQ(General::intTrocear(c.linea, ",", parts), c.cuenta);
        ASSERT_EQ(parts.size(), c.elementos);
        if (c.cuenta == 0) {
            EXPECT_EQ(parts.first(), "");
        }
    }
    General::intTrocear(largo, ",", parts);
    // The count alone would not show a line cut short, so the 40000 characters are compared as
    // well.
    EXPECT_EQ(parts.first(), largo);
}

TEST(General, Replacing)
{
    // Text formed by a replacement is searched again: "abb" becomes "ab", which matches once more
    // and becomes "a". The last argument limits the replacements, and -1 sets no limit.
    EXPECT_EQ(General::strSustituirString("abb", "ab", "a", true, -1), "a");
    EXPECT_EQ(General::strSustituirString("aXbX", "x", "-"), "aXbX");
    // Without a limit given, one replacement is made, so the second X stays. A limit of 0 replaces
    // nothing.
    EXPECT_EQ(General::strSustituirString("aXbX", "x", "-", false), "a-bX");
    EXPECT_EQ(General::strSustituirString("aXbX", "x", "-", false, 2), "a-b-");
    EXPECT_EQ(General::strSustituirString("", "a", "b"), "");
    EXPECT_EQ(General::strSustituirString("abc", "", "b"), "abc");
    EXPECT_EQ(General::strSustituirString("abc", "b", "x", true, 0), "abc");
    // A replacement that holds the searched text ends.
    EXPECT_EQ(General::strSustituirString("a.b.c", ".", "..", true, -1), "a..b..c");
    // Ignoring case, "bA" holds the searched "a". Searching it again would never end, so the
    // replaced part is passed over.
    EXPECT_EQ(General::strSustituirString("xAx", "a", "bA", false, -1), "xbAx");
}

TEST(General, CollectionsAndParts)
{
    // Message boxes are recorded instead of shown, so the test can count them and read their
    // texts.
    platform::ScopedRecordingUi ui;
    auto col = common::newColeccion();
    col->add(1, "K");
    EXPECT_TRUE(General::booExisteClave(col, "k"));
    EXPECT_FALSE(General::booExisteClave(col, "J"));
    // Asking for a key that is missing must leave nothing behind in the collection.
    EXPECT_EQ(col->count(), 1);
    EXPECT_FALSE(General::booExisteClave(nullptr, "K"));

    auto parts = common::newColeccion();
    const QString text = QStringLiteral(" a ;b;;c");
    EXPECT_TRUE(General::booDescomponerCadena(text, parts, ";", false, false));
    // The text has four pieces, and the empty one between the two semicolons is dropped. The
    // second call keeps it and gets 4, not 7, because the target collection is emptied before it
    // is filled.
    ASSERT_EQ(parts->count(), 3);
    EXPECT_EQ(parts->item(3).toString(), "c");
    EXPECT_TRUE(General::booDescomponerCadena(text, parts, ";", true, false));
    ASSERT_EQ(parts->count(), 4);
    EXPECT_EQ(parts->item(3).toString(), "");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // The last argument makes each part its own key. Keys ignore case, so "X" collides with "x":
    // the call returns false, the first part stays, and one box is raised.
    EXPECT_FALSE(General::booDescomponerCadena("x;X", parts, ";", false, true));
    ASSERT_EQ(parts->count(), 1);
    EXPECT_EQ(parts->item("x").toString(), "x");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Agregar Parte");
    EXPECT_EQ(ui->boxes()[0].text, "Esta clave ya está asociada a un elemento de esta colección");

    // Tabs become spaces before the split, so a tab never matches as separator and the text stays
    // one part. The carriage return is gone too. Splitting "a\tb" by a space gives two parts for
    // the same reason.
    EXPECT_TRUE(General::booDescomponerCadena("a\tb c\r", parts, "\t", false, false));
    ASSERT_EQ(parts->count(), 1);
    EXPECT_EQ(parts->item(1).toString(), "a b c");
    EXPECT_TRUE(General::booDescomponerCadena("a\tb", parts, " ", false, false));
    EXPECT_EQ(parts->count(), 2);
    EXPECT_FALSE(General::booDescomponerCadena("a", nullptr, ";", false, false));

    auto three = common::newColeccion();
    for (int i = 0; i < 3; ++i) three->add(i);
    // Both functions return how many items there were. This one leaves an empty collection ready
    // for use, while lngBorrarColeccion also sets the caller's pointer to null. A null collection
    // counts as 0 in both.
    EXPECT_EQ(General::lngClearColeccion(three), 3);
    EXPECT_EQ(three->count(), 0);
    for (int i = 0; i < 3; ++i) three->add(i);
    EXPECT_EQ(General::lngBorrarColeccion(three), 3);
    EXPECT_EQ(three, nullptr);
    EXPECT_EQ(General::lngBorrarColeccion(three), 0);
    EXPECT_EQ(General::lngClearColeccion(nullptr), 0);
}

TEST(General, IniFiles)
{
    testsupport::TempDir dir;
    const QString ini = dir.file("prueba.ini");
    // The result is not 0 when the write succeeds, and the file is created by the first write.
    // Nothing creates missing folders, so the last write in this test returns 0.
    EXPECT_NE(General::INI_intEscribirString(ini, "Sec", "A", "1"), 0);
    EXPECT_NE(General::INI_intEscribirString(ini, "Sec", "B", "dos"), 0);
    QStringList keys;
    // The keys come back in the order they were written, and the result is their number. A missing
    // section and a missing file both give 0.
    EXPECT_EQ(General::INI_intLeerSeccion(ini, "Sec", keys), 2);
    EXPECT_EQ(keys, (QStringList{"A", "B"}));
    EXPECT_EQ(General::INI_intLeerSeccion(ini, "Otra", keys), 0);
    EXPECT_EQ(General::INI_intLeerSeccion(dir.file("no.ini"), "Sec", keys), 0);
    // Section and key match whatever their case. The default is returned when the key is absent.
    EXPECT_EQ(General::INI_strLeerString(ini, "sec", "b", "def"), "dos");
    EXPECT_EQ(General::INI_strLeerString(ini, "Sec", "C", "def"), "def");
    const QString largo = QStringLiteral("/home/iñaki/Mis documentos/") + QString(300, u'ñ');
    EXPECT_NE(General::INI_intEscribirString(ini, "Sec", "Ruta", largo), 0);
    EXPECT_EQ(General::INI_strLeerString(ini, "Sec", "Ruta", "def"), largo); // no buffer cuts it
    EXPECT_EQ(General::INI_intEscribirString(dir.file("no/such/folder/x.ini"), "S", "K", "V"), 0);
}

TEST(General, CodePagesAndMachine)
{
    const QString ansi = QStringLiteral("Año Ñ é");
    const QString oem = General::strAnsiToOem(ansi);
    // The conversion is character for character, so the length stays the same, and converting back
    // restores these letters.
    EXPECT_EQ(oem.size(), ansi.size());
    EXPECT_EQ(General::strOemToAnsi(oem), ansi);
    EXPECT_FALSE(General::strGetComputerName().isEmpty());
    EXPECT_EQ(General::strGetWindowsDirectory(), platform::windowsFolder());
}

TEST(General, Processes)
{
    // The test's own process is certain to be running. Its handle is simply its process number.
    const qint32 self = qint32(QCoreApplication::applicationPid());
    EXPECT_TRUE(General::booIsAppRunning(self));
    EXPECT_EQ(General::lngGetWinHandle(self), self);
    // The next check needs the number of a process that has already ended, so the program is one
    // that exits at once.
    const auto done = platform::runProcess("/bin/true", {}, true);
    ASSERT_TRUE(done.started);
    EXPECT_FALSE(General::booIsAppRunning(qint32(done.pid)));
    EXPECT_EQ(General::lngGetWinHandle(0), 0);
}
