// The build step of the print layouts refuses a layout that would fail in
// front of a user: each fault planted in a copy of the shipped form-180
// database makes the tool exit non-zero with a line naming it, and the
// shipped rows pass and give the template library.

#include "RutasDefiniciones.h"

#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A run that ends in a crash keeps estado at -1, so it matches neither the 0 expected of a good
// layout nor the 1 expected of a refused one.
struct Resultado {
    int estado = -1;
    QString salida;
};

Resultado ejecutarHerramienta(const QString& db, const QString& svg, const QString& destino)
{
    QProcess p;
    p.start(QStringLiteral(ZKQ_PLANTILLAS_IMPRESION),
            {QStringLiteral("--db"), db, QStringLiteral("--svg"), svg, QStringLiteral("--dest"), destino});
    // The tool has up to two minutes to finish. Its output is read after this wait, so the text
    // searched by the tests is what the process wrote up to its end.
    p.waitForFinished(120000);
    // Both output streams are joined, standard output first, so a test finds a message whichever
    // stream the tool wrote it to.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

class ComprobacionMaquetas : public ::testing::Test {
protected:
    void SetUp() override { preparar(); }
    // A fresh copy of the shipped database and backgrounds, and an empty
    // module folder.
    void preparar()
    {
        // Counting n up gives every call its own folder (1, 2, ...) below the fixture's temporary
        // one. The tests call this again for each case, and QFile::copy refuses to write over a
        // file left by the case before.
        const QString base = carpeta.file(QString::number(++n));
        QDir().mkpath(base);
        db = base + QStringLiteral("/R.MDB");
        ASSERT_TRUE(QFile::copy(rutaDefinicion(QStringLiteral("TRV180R15.MDB")), db));
        // QFile::copy carries the permissions of its source over to the copy. Without this, a
        // shipped file marked read-only would give a database in which no fault can be planted.
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        svg = base + QStringLiteral("/_WMF");
        QDir().mkpath(svg);
        // The macro has to be a string literal, since it is joined to the rest of the path at
        // compile time.
        const QString fuente = QStringLiteral(ZKQ_DEFINITIONS_SOURCE "/TRV180R15.MDB/_WMF");
        for (const QString& f : QDir(fuente).entryList({QStringLiteral("*.SVG")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(fuente + u'/' + f, svg + u'/' + f));
        // Just the path is composed here, so whatever a test finds below it was put there by the
        // tool.
        destino = base + QStringLiteral("/MODULO");
    }
    testsupport::TempDir carpeta;
    int n = 0;
    QString db, svg, destino;
};

TEST_F(ComprobacionMaquetas, ShippedLayoutPassesAndGivesItsTemplateLibrary)
{
    const Resultado r = ejecutarHerramienta(db, svg, destino);
    EXPECT_EQ(r.estado, 0) << r.salida.toStdString();
    // QFileInfo::size gives 0 for a missing file, so this one check covers both a library that was
    // not written and an empty one.
    EXPECT_TRUE(QFileInfo(destino + QStringLiteral("/_PDF/KW15.PDF")).size() > 0);
    // The count is tied to the shipped backgrounds: adding or removing one that reaches the module
    // folder means changing the 20.
    EXPECT_EQ(QDir(destino + QStringLiteral("/_WMF")).entryList({QStringLiteral("*.SVG")}, QDir::Files).size(), 20);
}

TEST_F(ComprobacionMaquetas, EachPlantedFaultStopsTheBuildAndIsNamed)
{
    struct Caso {
        const char* sql;
        // A fragment looked for in the output, not the whole line. "position 20000," stops at the
        // comma, so the other coordinate is free to change. Some fragments depend on shipped rows:
        // "found 2" holds because another page already has INICIO_DECLARACION 'S' before 18001
        // gets it.
        const char* mensaje;
    } casos[] = {
        {"UPDATE MI_DEFIMP_PAGINAS SET FIC_CAS = 'NOEXISTE.SVG' WHERE ID_PAGINA = '18001'",
         "MI_DEFIMP_PAGINAS 180/18001: FIC_CAS 'NOEXISTE.SVG': no such background"},
        {"INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO) "
         "VALUES ('180', '18001', 300, 9000, 999, 5, 'T')",
         "MI_DEFIMP_CAMPOS 180/18001 counter 999: counter has no row in PARTIDAS MAESTRO"},
        {"UPDATE MI_DEFIMP_CAMPOS SET ID_PAGINA = '18099' WHERE CONTADORPARTIDA = 103",
         "MI_DEFIMP_CAMPOS 180/18099 counter 103: no such page in the document"},
        {"INSERT INTO [PARTIDAS MAESTRO] VALUES (998, 998, 'T')",
         "PARTIDAS MAESTRO 998: no property of MI_OBJETOS has this counter"},
        {"UPDATE MI_DEFIMP_PAGINAS SET MARCAS = '' WHERE ID_PAGINA = '18004'",
         "MI_DEFIMP_PAGINAS 180/18004: page does not set its document's mark 'NET'"},
        {"UPDATE MI_DEFIMP_PAGINAS SET MARCAS = 'NET=N,ADM=S' WHERE ID_PAGINA = '18004'",
         "MI_DEFIMP_PAGINAS 180/18004: mark 'ADM' is not registered by its document"},
        {"UPDATE MI_BIBLIOTECAS_PDF_METAFILES SET NUM_PAGINA = 24 WHERE NUM_PAGINA = 20",
         "MI_BIBLIOTECAS_PDF_METAFILES KW15 page 24: pages must be numbered 1, 2, ... without gaps"},
        {"UPDATE MI_DEFIMP_LISTAS SET ID_PAGINA_ADICIONAL = '18099'",
         "additional page '18099' does not exist in the document"},
        {"UPDATE MI_DEFIMP_CAMPOS SET PX = 20000 WHERE CONTADORPARTIDA = 605",
         "MI_DEFIMP_CAMPOS 180/18004 counter 605: position 20000,"},
        {"UPDATE MI_DEFIMP_PAGINAS SET INICIO_DECLARACION = 'S' WHERE ID_PAGINA = '18001'",
         "exactly one normal page must have INICIO_DECLARACION 'S' (found 2)"},
        {"UPDATE MI_DEFIMP_CAMPOS SET LST_ID = 'OTRA' WHERE CONTADORPARTIDA = 504",
         "MI_DEFIMP_CAMPOS 180/18002 counter 504: list 'OTRA' is not a list of the page"},
    };
    for (const Caso& c : casos) {
        // Faults must not add up: with a shared copy, a later case could be refused for an earlier
        // case's fault.
        preparar();
        {
            // The inner block destroys this connection before the tool starts, so the tool opens a
            // database that the test no longer holds.
            platform::sql::Database base;
            ASSERT_TRUE(base.open(db));
            ASSERT_TRUE(base.exec(QString::fromUtf8(c.sql))) << c.sql;
        }
        const Resultado r = ejecutarHerramienta(db, svg, destino);
        EXPECT_EQ(r.estado, 1) << c.sql;
        EXPECT_TRUE(r.salida.contains(QString::fromUtf8(c.mensaje))) << c.sql << "\n" << r.salida.toStdString();
        // A refused layout leaves no template behind.
        EXPECT_FALSE(QFile::exists(destino + QStringLiteral("/_PDF/KW15.PDF"))) << c.sql;
    }
}

TEST_F(ComprobacionMaquetas, BackgroundsMustBeUpperCaseTwipDrawingsInALibrary)
{
    // The view box repeats the size in pixels. At 96 pixels per inch a pixel is 15 twips, so a
    // drawing of 717 x 1050 would need a view box of 10755 x 15750.
    const QByteArray ajena = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"717\" height=\"1050\" "
                             "viewBox=\"0 0 717 1050\"><rect x=\"1\" y=\"1\" width=\"9\" height=\"9\"/></svg>";
    struct Caso {
        const char* fichero;
        const char* mensaje;
    } casos[] = {
        {"pagina.svg", "background file names are upper case (the engine asks for 'PAGINA.SVG')"},
        {"PIXELES.SVG", "is not its size 717 x 1050 px in twips"},
    };
    for (const Caso& c : casos) {
        preparar();
        // Both cases write the same bytes under different names. The lower-case one therefore has
        // two faults, and the test looks just for the message about its name.
        ASSERT_TRUE(testsupport::writeBytes(svg + u'/' + QString::fromLatin1(c.fichero), ajena));
        const Resultado r = ejecutarHerramienta(db, svg, destino);
        EXPECT_EQ(r.estado, 1) << c.fichero;
        EXPECT_TRUE(r.salida.contains(QString::fromLatin1(c.mensaje))) << r.salida.toStdString();
    }
    // A proper drawing that no library holds.
    preparar();
    // Copying a shipped background under a new name gives a drawing whose content already passes,
    // which leaves the missing library entry as the reason to refuse it.
    ASSERT_TRUE(QFile::copy(svg + QStringLiteral("/18001C.SVG"), svg + QStringLiteral("/SUELTA.SVG")));
    const Resultado r = ejecutarHerramienta(db, svg, destino);
    EXPECT_EQ(r.estado, 1);
    EXPECT_TRUE(r.salida.contains(QStringLiteral("SUELTA.SVG: background is in no template library"))) << r.salida.toStdString();
}

} // namespace
