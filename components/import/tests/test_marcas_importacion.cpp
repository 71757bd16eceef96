// The import marks: stored identifiers become the marks file, and the
// parameter file names it only when the file was written; the table check
// creates or, when the user agrees, rebuilds the marks table.

#include "import/clsGestorMarImpTRV.h"

#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

namespace {

using platform::MsgResult;

// Gives each test a new temporary directory with an empty user database in it. Message boxes are
// recorded in ui, so a test can count them and read their texts.
class MarcasImportacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can take an open
        // database with a marks table for granted.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.open(dir.filePath("u.db"), platform::sql::OpenMode::Shared, true));
        // The database is new and has no marks table yet, so this check creates it and has nothing
        // to ask.
        ASSERT_TRUE(marcas.booComprobarBD(db));
    }
    QStringList filas()
    {
        // The stored identifiers sorted by the query, so that the expected lists do not depend on
        // the order of marking.
        QStringList r;
        auto st = db.prepare("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY 1");
        while (st.next()) r << st.value(0).toString();
        return r;
    }
    // Declared before db and so destroyed after it: the database object is gone before the
    // directory with its file is removed.
    QTemporaryDir dir;
    platform::sql::Database db;
    platform::ScopedRecordingUi ui;
    importacion::clsGestorMarImpTRV marcas;
};

TEST_F(MarcasImportacion, FicheroConLasMarcasEnOrdenYClaveEnZKQ)
{
    // Blanks at both ends and lower case on purpose: the row must come out as B0002, the form the
    // list below expects.
    ASSERT_TRUE(marcas.booMarcar(" b0002 ", db));
    ASSERT_TRUE(marcas.booMarcar("A0001", db));
    ASSERT_TRUE(marcas.booMarcar("a0001", db));  // the same mark again: one row
    ASSERT_TRUE(marcas.booMarcar("  ", db));     // nothing stored
    EXPECT_EQ(filas(), QStringList({"A0001", "B0002"}));
    const QString fic = dir.filePath("mar.txt"), par = dir.filePath("par.ini");
    // The marks file already holds three lines; the exact comparison of bytes below fails if any
    // of them survives.
    ASSERT_TRUE(platform::writeTextLines(fic, {"OLD", "LINES", "HERE"}));
    // An entry of another section, read back at the end to see that adding the ZKQ key leaves it
    // alone.
    ASSERT_TRUE(platform::profile::writeString(par, "Parametros", "IDIOMA", "C"));
    ASSERT_TRUE(marcas.booGenerarFicheroMarcas(db, fic, par));
    QFile f(fic);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // B0002 was marked first but comes second, so the file is sorted; the last line is closed with
    // CR LF like the other.
    EXPECT_EQ(f.readAll(), QByteArray("A0001\r\nB0002\r\n"));
    // The "-" is what readString answers when the key is missing, so getting the path back proves
    // that the key was written.
    EXPECT_EQ(platform::profile::readString(par, "ZKQ", "FicheroMarcasImportacion", "-"), fic);
    EXPECT_EQ(platform::profile::readString(par, "Parametros", "IDIOMA", "-"), QString("C"));
    EXPECT_TRUE(ui->boxTexts().isEmpty());
}

TEST_F(MarcasImportacion, TablaVaciaDaFicheroDeCeroBytesYFilasEnBlancoNoSeEscriben)
{
    const QString fic = dir.filePath("mar.txt"), par = dir.filePath("par.ini");
    ASSERT_TRUE(marcas.booGenerarFicheroMarcas(db, fic, par));
    // An empty table is no failure: the file is made with no bytes and the parameter file still
    // names it.
    EXPECT_EQ(QFileInfo(fic).size(), 0);
    EXPECT_EQ(platform::profile::readString(par, "ZKQ", "FicheroMarcasImportacion", "-"), fic);
    // A row stored blank by another program is left out, not written empty.
    ASSERT_TRUE(db.exec("INSERT INTO MARCAS_IMPORTACION VALUES ('   '), ('b2')"));
    ASSERT_TRUE(marcas.booGenerarFicheroMarcas(db, fic, par));
    QFile f(fic);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The row was inserted directly as b2, without booMarcar, so the upper case seen here is
    // applied when the file is generated.
    EXPECT_EQ(f.readAll(), QByteArray("B2\r\n"));
}

TEST_F(MarcasImportacion, MarcarDesmarcarYPreguntar)
{
    // B129 and B12345678 begin with B12, while A12 only shares its digits; X%1 and XA1 tell a
    // literal percent sign from a wildcard.
    for (const char* id : {"b12345678", "B129", "A12", "B12", "X%1", "XA1"}) ASSERT_TRUE(marcas.booMarcar(id, db));
    EXPECT_TRUE(marcas.booMarcado(" b129 ", db));
    // B1 begins three of the stored marks but is none of them: the question is about the whole
    // identifier.
    EXPECT_FALSE(marcas.booMarcado("B1", db));
    EXPECT_FALSE(marcas.booMarcado("   ", db));
    // Blank identifiers touch nothing.
    EXPECT_TRUE(marcas.booDesMarcar("  ", db, true));
    // All six remain although the last argument asked for removal by beginning, where an empty
    // beginning would fit every row.
    EXPECT_EQ(filas().size(), 6);
    // Exactly B12 ...
    EXPECT_TRUE(marcas.booDesMarcar("b12", db, false));
    // Only the exact B12 is gone; the two longer marks that begin with it stay because the last
    // argument was false.
    EXPECT_EQ(filas(), QStringList({"A12", "B12345678", "B129", "X%1", "XA1"}));
    // ... then everything that begins with it; A12 stays.
    EXPECT_TRUE(marcas.booDesMarcar("B12", db, true));
    EXPECT_EQ(filas(), QStringList({"A12", "X%1", "XA1"}));
    // The identifier's own wildcard characters are plain text.
    EXPECT_TRUE(marcas.booDesMarcar("X%", db, true));
    // Read as a wildcard, X% would have taken XA1 along with X%1.
    EXPECT_EQ(filas(), QStringList({"A12", "XA1"}));
    // Removing what is not there still ran.
    EXPECT_TRUE(marcas.booDesMarcar("Z9", db, false));
    // 51 characters: refused by the table, false without a box.
    EXPECT_FALSE(marcas.booMarcar(QString(51, 'N'), db));
    // Fifty characters is the longest identifier accepted, one less than the refused one above.
    EXPECT_TRUE(marcas.booMarcar(QString(50, 'N'), db));
    EXPECT_TRUE(ui->boxTexts().isEmpty());
}

TEST_F(MarcasImportacion, SinTablaOFicheroNoEscribibleNoHayClave)
{
    const QString par = dir.filePath("par.ini");
    // Unwritable marks file.
    EXPECT_FALSE(marcas.booGenerarFicheroMarcas(db, dir.filePath("no/such/folder/mar.txt"), par));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().title, QString("booGenerarFicheroMarcas"));
    // A marks file that could not be written must not be named, so the default comes back.
    EXPECT_EQ(platform::profile::readString(par, "ZKQ", "FicheroMarcasImportacion", "-"), QString("-"));
    // No marks table: marking and unmarking answer false without a box.
    ASSERT_TRUE(db.execScript("DROP TABLE MARCAS_IMPORTACION"));
    // Drops the box of the first failure, so that the check for no boxes below counts only the two
    // calls after it.
    ui->clear();
    EXPECT_FALSE(marcas.booMarcar("X", db));
    EXPECT_FALSE(marcas.booDesMarcar("X", db, false));
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_FALSE(marcas.booGenerarFicheroMarcas(db, dir.filePath("mar.txt"), par));
    EXPECT_EQ(platform::profile::readString(par, "ZKQ", "FicheroMarcasImportacion", "-"), QString("-"));
    EXPECT_FALSE(marcas.booMarcado("X", db));
    // Asking about a mark without the table answers false too, but shows a box, unlike marking and
    // unmarking.
    EXPECT_EQ(ui->boxes().last().title, QString("booMarcado"));
}

// The table check on real files: what the user database holds before, the
// answer to the question, and what it holds after.
TEST(ComprobarTablaMarcas, CasosSobreFicherosReales)
{
    // One state of the database before the check, with the answer given and the outcome expected.
    struct Caso {
        const char* nombre;
        const char* antes;  // script run on a fresh file
        // Left empty where no question may appear; then no answer is queued for the box.
        std::optional<MsgResult> respuesta;
        bool resultado;
        bool pregunta;
        bool tablaNueva;  // the table ends up with the column and no old rows
    };
    // A table with the right column is kept, whatever the case of its names. One without it is
    // replaced only after Yes; No keeps it and makes the check fail.
    const Caso casos[] = {
        {"sin tabla", "", std::nullopt, true, false, true},
        {"tabla buena", "CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT); INSERT INTO MARCAS_IMPORTACION VALUES ('A1')",
         std::nullopt, true, false, false},
        {"nombres en minusculas", "CREATE TABLE marcas_importacion (identificador TEXT)", std::nullopt, true, false,
         false},
        {"sin campo, Si", "CREATE TABLE MARCAS_IMPORTACION (OTRO TEXT); INSERT INTO MARCAS_IMPORTACION VALUES ('A1')",
         MsgResult::Yes, true, true, true},
        {"sin campo, No", "CREATE TABLE MARCAS_IMPORTACION (OTRO TEXT); INSERT INTO MARCAS_IMPORTACION VALUES ('A1')",
         MsgResult::No, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("TRV180W15.MDB");
        platform::sql::Database db;
        ASSERT_TRUE(db.open(ruta, platform::sql::OpenMode::Shared, true));
        // Looks at the first character of the script: an empty one leaves the file without tables.
        if (*c.antes) {
            ASSERT_TRUE(db.execScript(c.antes));
        }
        // Taken before the check, to compare with the columns of the cases where the table must
        // stay as it was.
        const QStringList columnasAntes = db.columns("MARCAS_IMPORTACION");
        platform::ScopedRecordingUi ui;
        // The answer has to be waiting before the check runs, because the question is asked inside
        // that call.
        if (c.respuesta) ui->queueAnswer(*c.respuesta);
        EXPECT_EQ(importacion::clsGestorMarImpTRV().booComprobarBD(db), c.resultado);
        if (c.pregunta) {
            ASSERT_EQ(ui->boxes().size(), 1);
            EXPECT_EQ(ui->boxes().first().text, QString("Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?"));
            EXPECT_EQ(ui->boxes().first().buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(ui->boxes().first().title, platform::defaultTitle());
        } else {
            EXPECT_TRUE(ui->boxes().isEmpty());
        }
        // Closed first, so that the second connection sees what the check left in the file and not
        // the state of this one.
        db.close();
        // What another connection now finds in the file.
        platform::sql::Database otra;
        ASSERT_TRUE(otra.open(ruta, platform::sql::OpenMode::Shared));
        if (c.tablaNueva) {
            EXPECT_EQ(otra.columns("MARCAS_IMPORTACION"), QStringList({"IDENTIFICADOR"}));
            EXPECT_EQ(otra.scalar("SELECT count(*) FROM MARCAS_IMPORTACION").toInt(), 0);
            // Fifty characters go in and fifty-one do not, by plain SQL, so the limit belongs to
            // the new table itself and not to booMarcar.
            EXPECT_TRUE(otra.exec("INSERT INTO MARCAS_IMPORTACION VALUES (?)", {QString(50, 'N')}));
            EXPECT_FALSE(otra.exec("INSERT INTO MARCAS_IMPORTACION VALUES (?)", {QString(51, 'N')}));
        } else {
            EXPECT_EQ(otra.columns("MARCAS_IMPORTACION"), columnasAntes);
        }
    }
}

// A user database that cannot be written: the two messages of their own.
TEST(ComprobarTablaMarcas, NoSePuedeCrearNiEliminar)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("TRV180W15.MDB");
    {
        // A short-lived writable connection makes the file, with an unrelated table, before it is
        // opened for reading only.
        platform::sql::Database db;
        ASSERT_TRUE(db.open(ruta, platform::sql::OpenMode::Shared, true));
        ASSERT_TRUE(db.execScript("CREATE TABLE OTRA (A TEXT)"));
    }
    platform::sql::Database lectura;
    ASSERT_TRUE(lectura.open(ruta, platform::sql::OpenMode::ReadOnly));
    platform::ScopedRecordingUi ui;
    EXPECT_FALSE(importacion::clsGestorMarImpTRV().booComprobarBD(lectura));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().text, QString("No se pudo crear la tabla de marcas de importación."));
    lectura.close();
    {
        platform::sql::Database db;
        ASSERT_TRUE(db.open(ruta, platform::sql::OpenMode::Shared));
        // The second round starts from a marks table without the expected column, which leads to
        // the question first and the removal after it.
        ASSERT_TRUE(db.execScript("CREATE TABLE MARCAS_IMPORTACION (OTRO TEXT)"));
    }
    ASSERT_TRUE(lectura.open(ruta, platform::sql::OpenMode::ReadOnly));
    ui->clear();
    ui->queueAnswer(MsgResult::Yes);
    EXPECT_FALSE(importacion::clsGestorMarImpTRV().booComprobarBD(lectura));
    // The question answered with Yes and then the message of the failed removal, in that order.
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes().last().text, QString("No se pudo eliminar la tabla existente 'MARCAS_IMPORTACION'."));
    // The refused removal leaves the old table with its old column.
    EXPECT_EQ(lectura.columns("MARCAS_IMPORTACION"), QStringList({"OTRO"}));
}

} // namespace
