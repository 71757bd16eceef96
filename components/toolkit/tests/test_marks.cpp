// The reader of the import marks.

#include "ToolkitTestSupport.h"

#include "toolkit/clsGestorMarImpMI.h"

#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

using toolkit::clsGestorMarImpMI;

TEST(GestorMarImp, ReadsEachIdentifierOnceWithoutRegardToCase)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    // The file mixes CRLF and bare LF endings, an empty line, a padded identifier in small letters
    // and its duplicate in capitals. The byte F1 is ñ in the Windows code page; its literal ends
    // there because the digits after it would otherwise be taken into the hex escape.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("marks.txt"), "12345678Z\r\n\r\n  b1234567x  \r\nB1234567X\n\xf1" "0000001\r\n"));
    ASSERT_TRUE(platform::profile::writeString(dir.file("par.ini"), "ZKQ", "FicheroMarcasImportacion",
                                               dir.file("marks.txt")));
    clsGestorMarImpMI marks;
    ASSERT_TRUE(marks.booCargarFicheroMarcas(dir.file("par.ini")));
    EXPECT_TRUE(marks.booMarcado("12345678Z"));
    EXPECT_TRUE(marks.booMarcado("  b1234567x "));
    // The file holds the small ñ, so upper-casing has to cover letters outside ASCII too.
    EXPECT_TRUE(marks.booMarcado(QStringLiteral("Ñ0000001")));
    EXPECT_FALSE(marks.booMarcado("99999999R"));
    // The empty line in the file must not have become an identifier.
    EXPECT_FALSE(marks.booMarcado(""));
    EXPECT_TRUE(ui->calls().isEmpty());

    // A second load replaces the set, also when it names no file.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("none.ini"), "[Parametros]\r\nIDIOMA=C\r\n"));
    // Naming no marks file is no error: the load succeeds with an empty set.
    EXPECT_TRUE(marks.booCargarFicheroMarcas(dir.file("none.ini")));
    EXPECT_FALSE(marks.booMarcado("12345678Z"));
    // Added identifiers are trimmed and compared like those from a file, so " x1 " is found as X1.
    marks.AgregarIdentificador(" x1 ");
    marks.AgregarIdentificador("   ");
    EXPECT_TRUE(marks.booMarcado("X1"));
}

// The main program names the marks file by its full path, which the user's
// temporary folder can make longer than a Windows buffer's 255 characters.
TEST(GestorMarImp, AMarksFilePastTwoHundredFiftyFiveCharactersIsRead)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    QString carpeta = dir.path() + QStringLiteral("/Mis documentos");
    while (carpeta.size() < 280) carpeta += QStringLiteral("/Año 2015 iñaki");
    // The folder has at least 280 characters and the file name adds 11, so a path cut at 255 would
    // name no existing file and the load would fail.
    const QString fichero = carpeta + QStringLiteral("/ZKQMAR.TXT");
    ASSERT_TRUE(testsupport::writeBytes(fichero, "12345678Z\r\n"));
    ASSERT_TRUE(platform::profile::writeString(dir.file("par.ini"), "ZKQ", "FicheroMarcasImportacion", fichero));
    clsGestorMarImpMI marks;
    ASSERT_TRUE(marks.booCargarFicheroMarcas(dir.file("par.ini")));
    EXPECT_TRUE(marks.booMarcado("12345678Z"));
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST(GestorMarImp, AMissingMarksFileIsReported)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    ASSERT_TRUE(platform::profile::writeString(dir.file("par.ini"), "ZKQ", "FicheroMarcasImportacion",
                                               dir.file("gone.txt")));
    clsGestorMarImpMI marks;
    // An identifier added beforehand shows that a failed load empties the set as well.
    marks.AgregarIdentificador("A1");
    EXPECT_FALSE(marks.booCargarFicheroMarcas(dir.file("par.ini")));
    EXPECT_FALSE(marks.booMarcado("A1"));
    // The count is asserted first because at(0) must not be called on an empty list.
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).text, "No se puede acceder al fichero '" + dir.file("gone.txt") + "'.");
    EXPECT_EQ(ui->boxes().at(0).icon, platform::MsgIcon::Information);
}
