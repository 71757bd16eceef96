// The import marks: stored identifiers become the marks file, and the
// parameter file names it only when the file was written.

#include "import/clsGestorMarImpTRV.h"

#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MarcasImportacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.open(dir.filePath("u.db"), platform::sql::OpenMode::Shared, true));
        ASSERT_TRUE(db.execScript("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT NOT NULL PRIMARY KEY)"));
    }
    QTemporaryDir dir;
    platform::sql::Database db;
    platform::ScopedRecordingUi ui;
    importacion::clsGestorMarImpTRV marcas;
};

TEST_F(MarcasImportacion, FicheroConLasMarcasEnOrdenYClaveEnZKQ)
{
    ASSERT_TRUE(marcas.booMarcar(" b0002 ", db));
    ASSERT_TRUE(marcas.booMarcar("A0001", db));
    ASSERT_TRUE(marcas.booMarcar("a0001", db));  // the same mark again: one row
    ASSERT_TRUE(marcas.booMarcar("  ", db));     // nothing stored
    const QString fic = dir.filePath("mar.txt"), par = dir.filePath("par.ini");
    ASSERT_TRUE(platform::writeTextLines(fic, {"OLD", "LINES", "HERE"}));
    ASSERT_TRUE(marcas.booGenerarFicheroMarcas(db, fic, par));
    QStringList lineas;
    ASSERT_TRUE(platform::readTextLines(fic, lineas));
    EXPECT_EQ(lineas, QStringList({"A0001", "B0002"}));
    EXPECT_EQ(platform::profile::readString(par, "ZKQ", "FicheroMarcasImportacion", "-"), fic);
    EXPECT_TRUE(ui->boxTexts().isEmpty());
}

TEST_F(MarcasImportacion, SinTablaOFicheroNoEscribibleNoHayClave)
{
    const QString par = dir.filePath("par.ini");
    // Unwritable marks file.
    EXPECT_FALSE(marcas.booGenerarFicheroMarcas(db, dir.filePath("no/such/folder/mar.txt"), par));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().title, QString("booGenerarFicheroMarcas"));
    EXPECT_EQ(platform::profile::readString(par, "ZKQ", "FicheroMarcasImportacion", "-"), QString("-"));
    // No marks table.
    ASSERT_TRUE(db.execScript("DROP TABLE MARCAS_IMPORTACION"));
    EXPECT_FALSE(marcas.booGenerarFicheroMarcas(db, dir.filePath("mar.txt"), par));
    EXPECT_EQ(platform::profile::readString(par, "ZKQ", "FicheroMarcasImportacion", "-"), QString("-"));
    EXPECT_FALSE(marcas.booMarcar("X", db));
    EXPECT_EQ(ui->boxes().last().title, QString("booMarcar"));
}

} // namespace
