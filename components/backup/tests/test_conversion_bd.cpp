// The converter: versions, the destination's tables, and the transfer.

#include "Ayudantes.h"

#include "backup/FicherosCopia.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pruebas;
using backup::ClsConversionBD;
using platform::ScopedRecordingUi;

namespace {

// PERCEPTOR refers to PERSONAS by NIF, so a transfer can leave rows with no parent, and
// T_VERSION's number decides between a whole copy and a table-by-table transfer. CONSULTAS is left
// out of Registrar on purpose of the count: with PERCEPTOR dropped four tables remain, yet the
// expected box says 3 against 4 registered, so CONSULTAS is not counted.
const char* kEsquema = "CREATE TABLE T_VERSION (NUMERO INTEGER NOT NULL PRIMARY KEY);"
                       "CREATE TABLE PERSONAS (NIF TEXT NOT NULL PRIMARY KEY, NOMBRE TEXT);"
                       "CREATE TABLE PERCEPTOR (NIF TEXT NOT NULL REFERENCES PERSONAS (NIF), IMPORTE NUMERIC);"
                       "CREATE TABLE T_MODALIDAD (CODIGO INTEGER PRIMARY KEY, DES TEXT);"
                       "CREATE TABLE CONSULTAS (NOMBRE TEXT PRIMARY KEY, SQL TEXT);";

// The flag says whether a table's rows come from the origin when the versions differ. T_MODALIDAD
// and T_VERSION are registered with false, so they keep the destination's rows. A table added to
// kEsquema has to be registered here too, or the transfer stops as it does for 'OTRA'.
void Registrar(ClsConversionBD& c)
{
    c.booAgregarTabla("PERSONAS", true);
    c.booAgregarTabla("PERCEPTOR", true);
    c.booAgregarTabla("T_MODALIDAD", false);
    c.booAgregarTabla("T_VERSION", false);
}

// Builds a database at ruta and returns that path, so that a call can stand where the path is
// needed. A version of 0 leaves T_VERSION empty, which is how the case without a version is made.
QString Crear(const QString& ruta, int version, const QString& datos, const QString& cambios)
{
    platform::sql::Database d;
    d.open(ruta, platform::sql::OpenMode::Shared, true);
    d.execScript(kEsquema);
    if (version) d.exec("INSERT INTO T_VERSION VALUES (?1)", {version});
    d.execScript(datos);
    // The changes run after the rows are in: an added column would make the two-value INSERTs into
    // PERSONAS fail, and the BORRA trigger would already act on the fixture's own rows.
    if (!cambios.isEmpty()) d.execScript(cambios);
    return ruta;
}

// Gives a table's rows as one string in key order, such as "12345678Z:ZELVORA SL", with ';'
// between rows. Any table other than PERSONAS must have CODIGO and DES. A row with a null in
// either column drops out, since || with null gives null and group_concat skips it.
QString Filas(const QString& bd, const QString& tabla)
{
    platform::sql::Database d;
    d.open(bd, platform::sql::OpenMode::ReadOnly);
    return d.scalar("SELECT group_concat(f, ';') FROM (SELECT " + QString(tabla == "PERSONAS" ? "NIF || ':' || NOMBRE" : "CODIGO || ':' || DES")
                    + " AS f FROM " + tabla + " ORDER BY 1)")
        .toString();
}

} // namespace

TEST(ConversionBD, Traspasos)
{
    // Copia expects the origin's rows in every table checked, T_MODALIDAD included; Traspasado
    // expects them in PERSONAS while T_MODALIDAD and the version stay the destination's; Intacto
    // expects the very same bytes.
    enum class Queda { Copia, Intacto, Traspasado };
    // A null caja means that no box at all may appear. The box and the result are independent: the
    // origin with an empty version table shows a box and still ends well.
    struct Caso {
        const char* nombre;
        int versionOrigen, versionDestino;
        const char* cambiosOrigen;
        const char* cambiosDestino;
        bool ok;
        Queda queda;
        const char* caja;     // text of the first box, or a part of it
        const char* titulo;   // its title
    };
    const Caso casos[] = {
        {"same version, same layout", 3, 3, "", "", true, Queda::Copia, nullptr, nullptr},
        // Rows come over; the origin's own trigger, view, index and stored
        // query stay behind.
        {"same version, origin with objects of its own", 3, 3,
         "CREATE TRIGGER BORRA AFTER INSERT ON PERSONAS BEGIN DELETE FROM PERCEPTOR; END;"
         "CREATE VIEW VISTA AS SELECT 1; CREATE INDEX INDICE ON PERSONAS (NOMBRE);"
         "INSERT INTO CONSULTAS VALUES ('LISTA', 'DELETE FROM PERSONAS');",
         "", true, Queda::Copia, nullptr, nullptr},
        {"same version, origin of another layout", 3, 3, "ALTER TABLE PERSONAS ADD COLUMN OTRA TEXT;", "", false,
         Queda::Intacto, "no tiene la estructura de la base de datos del programa", "Transpasar Datos"},
        {"older origin", 2, 3, "", "", true, Queda::Traspasado, nullptr, nullptr},
        {"newer origin", 4, 3, "", "", true, Queda::Traspasado, nullptr, nullptr},
        {"destination with a table more", 2, 3, "", "CREATE TABLE OTRA (A);", false, Queda::Intacto,
         "No se encuentra la tabla 'OTRA'.", ""},
        {"destination with a table fewer", 2, 3, "", "DROP TABLE PERCEPTOR;", false, Queda::Intacto,
         "El número de tablas de la BD 3 es diferente al de tablas consignadas 4.", ""},
        {"system tables of any case", 2, 3, "", "CREATE TABLE MSysObjects (A); CREATE TABLE msysACEs (A);", true,
         Queda::Traspasado, nullptr, nullptr},
        {"origin column the destination lacks", 2, 3, "ALTER TABLE PERSONAS ADD COLUMN OTRA TEXT;", "", false,
         Queda::Intacto, "has no column named OTRA", "Copia Registro de Tablas"},
        {"origin rows breaking a relation", 2, 3, "PRAGMA foreign_keys = OFF; INSERT INTO PERCEPTOR VALUES ('99999999R', 1);", "", false,
         Queda::Intacto, "hay filas de la tabla PERCEPTOR que remiten a filas de la tabla PERSONAS que no están",
         "Copia Registro de Tablas"},
        {"origin version table empty", 0, 3, "", "", true, Queda::Traspasado, "Uso no válido de Null",
         "Nueva Versión"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::TempDir dir;
        // Both databases hold code 1 in T_MODALIDAD with different texts, so 'VIEJA' or 'NUEVA'
        // afterwards tells whose table was kept.
        const QString origen = Crear(dir.file("origen.MDB"), c.versionOrigen,
                                     "INSERT INTO PERSONAS VALUES ('12345678Z', 'ZELVORA SL');"
                                     "INSERT INTO PERCEPTOR VALUES ('12345678Z', 100);"
                                     "INSERT INTO T_MODALIDAD VALUES (1, 'VIEJA');",
                                     c.cambiosOrigen);
        const QString destino = Crear(dir.file("destino.MDB"), c.versionDestino,
                                      "INSERT INTO PERSONAS VALUES ('00000000T', 'SE VA');"
                                      "INSERT INTO T_MODALIDAD VALUES (1, 'NUEVA');",
                                      c.cambiosDestino);
        // The bytes and the copy of the layout have to be taken before the transfer, as they are
        // what the result is compared with.
        const QByteArray antes = Bytes(destino);
        const QString esquema = dir.file("esquema.MDB");
        QFile::copy(destino, esquema);
        ScopedRecordingUi ui;
        ClsConversionBD conv;
        Registrar(conv);
        EXPECT_EQ(conv.booTranspasarDatos(origen, destino), c.ok);
        if (c.caja) {
            // Stops the test here when there is no box, because first() needs a list that is not
            // empty.
            ASSERT_FALSE(ui->boxes().isEmpty());
            EXPECT_TRUE(ui->boxes().first().text.contains(QString::fromUtf8(c.caja))) << ui->boxes().first().text.toStdString();
            // A box without a title of its own bears the program's.
            EXPECT_EQ(ui->boxes().first().title, *c.titulo ? QString::fromUtf8(c.titulo) : platform::defaultTitle());
        } else {
            EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        }
        switch (c.queda) {
        case Queda::Copia:
            EXPECT_EQ(Filas(destino, "PERSONAS"), "12345678Z:ZELVORA SL");
            EXPECT_EQ(Filas(destino, "T_MODALIDAD"), "1:VIEJA");
            // An empty string means no difference: the origin's trigger, view and index did not
            // reach the destination.
            EXPECT_EQ(backup::strCompararObjetos(esquema, destino), QString());
            EXPECT_TRUE(Ejecutar(destino, "INSERT INTO PERSONAS VALUES ('11111111H', 'OTRA')"));
            {
                // The block closes this connection before the folder is listed, and lets the later
                // case labels be reached without jumping over the initialisation of d.
                platform::sql::Database d;
                d.open(destino, platform::sql::OpenMode::ReadOnly);
                // The BORRA trigger, had it come over and fired, would have emptied this table.
                EXPECT_EQ(d.scalar("SELECT count(*) FROM PERCEPTOR").toInt(), 1);
                EXPECT_EQ(d.scalar("SELECT count(*) FROM CONSULTAS").toInt(), 0);
            }
            break;
        case Queda::Intacto: EXPECT_EQ(Bytes(destino), antes); break;
        case Queda::Traspasado:
            EXPECT_EQ(Filas(destino, "PERSONAS"), "12345678Z:ZELVORA SL");
            EXPECT_EQ(Filas(destino, "T_MODALIDAD"), "1:NUEVA");
            // An origin of version 2, 4 or none leaves 3 here, because T_VERSION's rows are not
            // transferred.
            EXPECT_EQ(conv.lngVersionBD(destino), 3);
            break;
        }
        // Nothing is left beside the databases.
        QFile::remove(esquema);
        // The names come sorted, and a journal or temporary file left by the transfer would show
        // up as an extra entry.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"destino.MDB", "origen.MDB"}));
    }
}

// A refused table must not disturb the one registered first, and a version that cannot be read
// comes back as 0 with a box.
TEST(ConversionBD, TablaRepetidaYVersiones)
{
    ScopedRecordingUi ui;
    ClsConversionBD conv;
    EXPECT_TRUE(conv.booAgregarTabla("PERSONAS", true));
    // Set to true so that the refused call below can be seen to put it back to false.
    conv.booTransferirTodas = true;
    // Differs from the first name in case and outer spaces, and still counts as the same key.
    EXPECT_FALSE(conv.booAgregarTabla(" personas ", false));
    EXPECT_FALSE(conv.booTransferirTodas);
    EXPECT_EQ(ui->boxTexts(), QStringList({"Esta clave ya está asociada a un elemento de esta colección",
                                           "Nombre de Tabla repetido 'PERSONAS'."}));
    EXPECT_EQ(ui->boxes()[0].title, "booAgregarTabla");
    EXPECT_EQ(ui->boxes()[1].icon, platform::MsgIcon::None);
    ASSERT_EQ(conv.colTablas().size(), 1);
    // Still true: the false passed with the repeated name did not replace it.
    EXPECT_TRUE(conv.colTablas()[0].booDatos);

    // Boxes pile up in the recorder, so each check of the whole list starts from an empty one.
    ui->clear();
    testsupport::TempDir dir;
    EXPECT_EQ(conv.lngVersionBD(dir.file("falta.MDB")), 0);
    EXPECT_EQ(ui->boxTexts(), QStringList{"No se encuentra la base de datos cuya versión desea consultar.\r\n\r\n"
                                          "Base de datos: " + dir.file("falta.MDB")});
    ui->clear();
    testsupport::writeBytes(dir.file("texto.MDB"), "no soy una base de datos");
    // This file exists, so it gets past the check for a missing one and fails on being read as a
    // database.
    EXPECT_EQ(conv.lngVersionBD(dir.file("texto.MDB")), 0);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QString::fromUtf8("Nueva Versión"));
}

// A converter that answers true replaces the standard transfer, unless it names an intermediate
// database, whose rows are then transferred instead of the origin's; false leaves the origin to
// the standard transfer.
TEST(ConversionBD, ConversorPersonalizado)
{
    struct Conversor : backup::iConversorPersonalizado {
        QString intermedia;
        bool respuesta = true;
        int llamadas = 0;
        // Touches neither database itself, so whatever changes in the destination is the work of
        // booTranspasarDatos.
        bool booTraspasarDatos(ClsConversionBD&, QString&, QString&, QString& p_intermedia, bool&) override
        {
            ++llamadas;
            p_intermedia = intermedia;
            return respuesta;
        }
    };
    struct Caso {
        const char* nombre;
        bool respuesta;
        bool conIntermedia;
        const char* personas;  // in the destination afterwards
    };
    // The three databases hold different persons, so the one found at the end names the source. In
    // the first case 'SE VA' remains, which shows that the standard transfer did not run.
    const Caso casos[] = {
        {"does it all", true, false, "00000000T:SE VA"},
        {"hands over an intermediate database", true, true, "11111111H:INTERMEDIA"},
        {"leaves it to the standard transfer", false, false, "12345678Z:ZELVORA SL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::TempDir dir;
        const QString origen =
            Crear(dir.file("origen.MDB"), 2, "INSERT INTO PERSONAS VALUES ('12345678Z', 'ZELVORA SL');", "");
        const QString destino =
            Crear(dir.file("destino.MDB"), 3, "INSERT INTO PERSONAS VALUES ('00000000T', 'SE VA');", "");
        Conversor conversor;
        conversor.respuesta = c.respuesta;
        if (c.conIntermedia)
            conversor.intermedia =
                Crear(dir.file("intermedia.MDB"), 2, "INSERT INTO PERSONAS VALUES ('11111111H', 'INTERMEDIA');", "");
        ScopedRecordingUi ui;
        ClsConversionBD conv;
        Registrar(conv);
        // The converter is handed over as a plain pointer to a local declared before conv, so it
        // outlives it.
        conv.objConversorPersonalizado = &conversor;
        EXPECT_TRUE(conv.booTranspasarDatos(origen, destino));
        EXPECT_EQ(conversor.llamadas, 1);
        EXPECT_EQ(Filas(destino, "PERSONAS"), c.personas);
        // Tells something in the case that made the file: the transfer removes the intermediate
        // database once used.
        EXPECT_FALSE(QFileInfo::exists(dir.file("intermedia.MDB")));
    }
}
