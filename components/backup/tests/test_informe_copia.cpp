// The backup content report, driven offscreen over a backup's database
// made by the test.

#include "Ayudantes.h"

#include "backup/ClsLLamarInforme.h"
#include "backup/F_INFORME_CS.h"
#include "backup/ResumenCopia.h"

#include "platform/Regional.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pruebas;
using backup::F_INFORME_CS;
using platform::ScopedRecordingUi;

namespace {

// Replaces the summary view with one of five columns. Both counts are correlated subqueries, so a
// declarant without rows gets 0 rather than NULL, and the LEFT JOIN keeps a declarant who has no
// PERSONAS row. The fifth column, IMPORTE, needs the matching definition that the constructor adds
// with ORDEN 5.
const QString kResumenConImporte =
    "DROP VIEW RESUMEN_DECLARANTES;"
    "CREATE VIEW RESUMEN_DECLARANTES AS SELECT D.NIF AS NIF, P.NOMBRE AS NOMBRE,"
    " (SELECT count(*) FROM PERCEPTOR R WHERE R.NIFDECL_PERC = D.NIF) AS PERCEPTORES,"
    " (SELECT count(*) FROM DECLARACION_115 R WHERE R.NIF = D.NIF) AS DECLARACIONES_115,"
    " D.IMP_RESUMEN_TOTAL AS IMPORTE FROM DECLARANTE D LEFT JOIN PERSONAS P ON P.NIF = D.NIF;";

// The program's empty database (its summary with an amount when asked),
// a backup's database made from it with a presenter and two declarants,
// and the report's column definitions.
struct Informe {
    // Must stay the first member: the paths below are initialized from it in declaration order.
    testsupport::TempDir dir;
    QString plantilla = dir.file("TRV180W15VB.MDB");
    QString bde = dir.file("ZKQ1.TMP");
    QString bdl = dir.file("TRV180R15.MDB");
    // The constructor only names this file and does not create it, so a report first opens without
    // saved widths.
    QString ini = dir.file("TRV180_2015.INI");
    QString copia = dir.file("Copia.ZKQ");

    // The view is changed in the template before the template is copied, so the template and the
    // backup's database carry the same summary.
    explicit Informe(bool importe)
    {
        QFile::copy(ZKQ_BUILD_PROGRAM_DIR "/TRV180W15VB.MDB", plantilla);
        // QFile::copy carries the source's permissions over, and a read-only copy would refuse the
        // scripts that follow.
        QFile(plantilla).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (importe) Ejecutar(plantilla, kResumenConImporte);
        QFile::copy(plantilla, bde);
        QFile(bde).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The two declarants are mirror images: 12345678Z has one recipient, no 115 declaration
        // and 1234.5, while 00000000T has no recipient, one declaration and 10. Swapped columns
        // therefore show up in the expected rows. 11111111H is only a person, so the summary must
        // not list it.
        Ejecutar(bde, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA ASESORES SL'),"
                      "('00000000T', 'ALQUILERES ZELVORA SA'), ('11111111H', 'ARRENDADOR UNO');"
                      "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '12345678Z');"
                      "INSERT INTO DECLARANTE (NIF, EJERCICIO, IMP_RESUMEN_TOTAL) VALUES ('12345678Z', 2015, 1234.5),"
                      "('00000000T', 2015, 10);"
                      "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) VALUES ('12345678Z', 1, '11111111H');"
                      "INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('00000000T', 2015, '1T', 1);");
        testsupport::writeBytes(copia, "x");
        platform::sql::Database d;
        d.open(bdl, platform::sql::OpenMode::Shared, true);
        // The columns are listed in the order the INSERT ... SELECT * below relies on, as values
        // are matched by position and not by name.
        d.execScript("CREATE TABLE COPIASEGURIDAD_CAMPOS (ORDEN INTEGER PRIMARY KEY, CAMPO TEXT, TIPO TEXT,"
                     " LONGITUD INTEGER, ALINEACION TEXT, DES_CAS TEXT, DES_EUS TEXT, TIT_CAS TEXT, TIT_EUS TEXT,"
                     " VISIBLE TEXT);");
        d.execScript(QString("ATTACH '%1' AS enviado; INSERT INTO COPIASEGURIDAD_CAMPOS SELECT * FROM "
                             "enviado.COPIASEGURIDAD_CAMPOS; DETACH enviado;")
                         .arg(ZKQ_BUILD_PROGRAM_DIR "/TRV180R15.MDB"));
        // ORDEN is the primary key, so 5 must still be free after the copy above.
        if (importe)
            d.execScript("INSERT INTO COPIASEGURIDAD_CAMPOS VALUES (5, 'IMPORTE', 'IMP', 1500, 'D', 'Importe',"
                         " 'Zenbatekoa', 'Importe', 'Zenbatekoa', 'S');");
    }

    // Call it before show(), because the form loads from these values. Each query is registered
    // with its name as both value and key; a test that wants fewer clears colConsultas afterwards.
    void Preparar(F_INFORME_CS& f, const QString& idioma = "C") const
    {
        f.strBDE = bde;
        f.strBDL = bdl;
        f.strConfiguracion = ini;
        f.strRutaCs = copia;
        f.strBDPlantilla = plantilla;
        f.strIdioma(idioma);
        for (const char* c : {"RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR"}) f.colConsultas.add(QString(c), c);
    }
};

// Reads top-level row i as displayed. The index must exist, since topLevelItem gives null beyond
// the end; the tests assert the row count first.
QStringList Fila(const QTreeWidget* l, int i)
{
    QStringList r;
    for (int c = 0; c < l->columnCount(); ++c) r << l->topLevelItem(i)->text(c);
    return r;
}

// The list's rows, one text each, in name order of their first column (the
// summary itself does not fix an order).
QStringList Filas(const QTreeWidget* l)
{
    // A row becomes, for example, "00000000T|ALQUILERES ZELVORA SA|0|1"; as the identifier leads,
    // sorting the joined texts sorts by it.
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i) r << Fila(l, i).join("|");
    r.sort();
    return r;
}

} // namespace

TEST(F_INFORME_CS, ContenidoImportesYOrden)
{
    for (const QString sep : {",", "."}) {
        SCOPED_TRACE(sep.toStdString());
        // Set before the form exists, so that its amounts are formatted with this separator, and
        // limited to this pass of the loop.
        platform::ScopedDecimalSeparator regional(sep);
        Informe inf(true);
        // Declared before the form, so it is destroyed after it and still records a box raised
        // while the form closes.
        ScopedRecordingUi ui;
        F_INFORME_CS f;
        inf.Preparar(f);
        f.show();
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(f.windowTitle(), "Informe de la Copia de Seguridad");
        EXPECT_EQ(f.LblDato(0)->toolTip(), inf.copia);
        // Only the shape is checked, because the fixture does not fix a date.
        EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(f.LblDato(1)->text()).hasMatch());
        EXPECT_EQ(f.LblDato(2)->text(), "12345678Z  ZELVORA ASESORES SL");
        EXPECT_EQ(f.Lbl(4)->text(), QString::fromUtf8("Nº Declarantes: 2"));
        QTreeWidget* l = f.LtCS();
        // Asserted rather than expected: the row reads below would dereference null if a row were
        // missing.
        ASSERT_EQ(l->topLevelItemCount(), 2);
        ASSERT_EQ(l->columnCount(), 5);
        EXPECT_EQ(l->headerItem()->text(1), QString::fromUtf8("Nombre o razón social"));
        // Amounts, and with them every other number, show grouped with two
        // decimals; a zero and a text stay as read.
        const QString mil = sep == "," ? "1.234,50" : "1,234.50";
        const QString uno = sep == "," ? "1,00" : "1.00";
        const QString diez = sep == "," ? "10,00" : "10.00";
        EXPECT_EQ(Filas(l), QStringList({"00000000T|ALQUILERES ZELVORA SA|0|" + uno + "|" + diez,
                                         "12345678Z|ZELVORA ASESORES SL|" + uno + "|0|" + mil}));
        // The amount sorts by number; a second click reverses.
        emit l->header()->sectionClicked(4);
        // 10 comes before 1234.5 as a number. Compared character by character, "1.234,50" would
        // come before "10,00", so this fails if the sort uses the displayed text.
        EXPECT_EQ(l->topLevelItem(0)->text(0), "00000000T");
        emit l->header()->sectionClicked(4);
        EXPECT_EQ(l->topLevelItem(0)->text(0), "12345678Z");
        emit l->header()->sectionClicked(1);
        // Choosing another column starts ascending again, although the amount column was left
        // descending.
        EXPECT_EQ(l->topLevelItem(0)->text(1), "ALQUILERES ZELVORA SA");
        // Sorting must leave the title as it was, with no mark added to its text.
        EXPECT_EQ(l->headerItem()->text(1), QString::fromUtf8("Nombre o razón social"));
        f.close();
    }
}

TEST(F_INFORME_CS, RespuestasDelUsuario)
{
    // boton is the index given to Cmd (0 accepts, 1 cancels) and respuesta is the answer waiting
    // for the confirmation question. The cancel case queues a Yes on purpose: cancelling must
    // neither ask nor accept.
    struct Caso {
        const char* nombre;
        int boton;
        platform::MsgResult respuesta;
        bool acepta;
        const char* idioma;
    };
    const Caso casos[] = {
        {"cancel", 1, platform::MsgResult::Yes, false, "C"},
        {"accept, then no", 0, platform::MsgResult::No, false, "C"},
        {"accept, then yes", 0, platform::MsgResult::Yes, true, "C"},
        {"Basque, accept, then yes", 0, platform::MsgResult::Yes, true, "E"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Informe inf(false);
        ScopedRecordingUi ui;
        backup::ClsLLamarInforme informe;
        informe.strBDE = inf.bde;
        informe.strBDL = inf.bdl;
        informe.strConfiguracion = inf.ini;
        informe.strRutaCs = inf.copia;
        informe.strBDPlantilla = inf.plantilla;
        informe.strIdioma = c.idioma;
        EXPECT_TRUE(informe.booAgregarConsultas("RESUMEN_DECLARANTES"));
        EXPECT_TRUE(informe.booAgregarConsultas("RESUMEN_PRESENTADOR"));
        // Differs from the previous key only in case and is still refused as a duplicate, which
        // also shows the message expected first below.
        EXPECT_FALSE(informe.booAgregarConsultas("resumen_presentador"));
        // Queued after the refused duplicate, so that its box cannot take the answer meant for the
        // confirmation.
        ui->queueAnswer(c.respuesta);
        QString titulo;
        // Stays -1 if the timer finds no visible form, so the check for 2 rows then fails.
        int filas = -1;
        // MostrarFormularioInforme returns only once the form is done with, so the click is
        // scheduled beforehand and runs from the event loop while the form is up. The form is
        // created inside that call, hence the search among the top-level widgets.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<F_INFORME_CS*>(w); f && f->isVisible()) {
                    // Title and rows are read before the click, which may close the form.
                    titulo = f->windowTitle();
                    filas = f->LtCS()->topLevelItemCount();
                    f->Cmd(c.boton)->click();
                }
        });
        informe.MostrarFormularioInforme();
        EXPECT_EQ(informe.booAceptar, c.acepta);
        EXPECT_EQ(filas, 2);
        const bool eus = QString(c.idioma) == "E";
        EXPECT_EQ(titulo, eus ? "Segurtasun-kopiaren txostena" : "Informe de la Copia de Seguridad");
        // The duplicate key message is expected in Spanish in the Basque case too.
        QStringList esperadas{QString::fromUtf8("Esta clave ya está asociada a un elemento de esta colección")};
        if (c.boton == 0)
            esperadas << (eus ? QString::fromUtf8("Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak "
                                                  "galduko dituzu eta haien ordez kopiakoak sartuko dituzu. Jarraitu nahi duzu?")
                              : QString::fromUtf8("Al restaurar la copia de seguridad perderá todos los datos que tiene en "
                                                  "el programa en este momento, siendo sustituidos por los de la copia de "
                                                  "seguridad. ¿Desea continuar?"));
        // The whole list is compared, so a question after cancelling, or a missing one after
        // accepting, fails.
        EXPECT_EQ(ui->boxTexts(), esperadas);
    }
}

TEST(F_INFORME_CS, LaCopiaNoEligeLaSentencia)
{
    // cambio is run on the backup's database only; the template keeps the program's own view.
    struct Caso {
        const char* nombre;
        const char* cambio;
        int filas;
        bool error;
    };
    const Caso casos[] = {
        {"stored query and view rewritten",
         "UPDATE CONSULTAS SET SQL = 'SELECT NIF, NOMBRE, 99, 99 FROM PERSONAS' WHERE NOMBRE = 'RESUMEN_DECLARANTES';"
         "DROP VIEW RESUMEN_DECLARANTES;"
         "CREATE VIEW RESUMEN_DECLARANTES AS SELECT NIF, NOMBRE, 99 AS A, 99 AS B FROM PERSONAS;",
         2, false},
        {"a table replaced by a view",
         "PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON; ALTER TABLE DECLARANTE RENAME TO OTRA;"
         "CREATE VIEW DECLARANTE AS SELECT * FROM OTRA UNION ALL SELECT * FROM OTRA;",
         0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Informe inf(false);
        // If the change failed to apply, the first case would pass without testing anything.
        ASSERT_TRUE(Ejecutar(inf.bde, c.cambio));
        ScopedRecordingUi ui;
        F_INFORME_CS f;
        inf.Preparar(f);
        f.show();
        QTreeWidget* l = f.LtCS();
        ASSERT_EQ(l->topLevelItemCount(), c.filas);
        if (c.filas) {
            // Without the amount column the counts show as plain "1", not "1,00" as in the
            // five-column report.
            EXPECT_EQ(Filas(l), QStringList({"00000000T|ALQUILERES ZELVORA SA|0|1", "12345678Z|ZELVORA ASESORES SL|1|0"}));
        }
        EXPECT_EQ(!ui->boxes().isEmpty(), c.error) << ui->boxTexts().join(" | ").toStdString();
        if (c.error) {
            EXPECT_EQ(ui->boxes().last().title, "Cargar Declaraciones");
        }
        f.close();
    }
}

// The summary of a backup whose tables hold the program's columns but not
// its keys and indexes: each declarant would scan every recipient line,
// and a backup of some megabytes would keep the restore busy for hours. It
// stops, told, within steps proportional to the rows; the same rows with
// the program's indexes are summed.
TEST(F_INFORME_CS, ResumenSinIndicesSeDetieneDicho)
{
    // Gives 1500 declarants and 15000 recipient lines, ten for each, since 1 + i % 1500 runs
    // evenly through 1 to 1500. Without an index the count would read 1500 x 15000 = 22.5 million
    // lines.
    const QString filas =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
        "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT printf('D%07d', i), 'DECLARANTE' FROM n;"
        "INSERT INTO DECLARANTE (NIF) SELECT NIF FROM PERSONAS;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15000) "
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) "
        "SELECT printf('D%07d', 1 + i % 1500), i, printf('D%07d', 1 + i % 1500) FROM n;";
    for (const bool indices : {true, false}) {
        SCOPED_TRACE(indices ? "with the program's indexes" : "bare tables");
        Informe inf(false);
        const QString bd = inf.dir.file(indices ? "CON.MDB" : "SIN.MDB");
        if (indices) {
            QFile::copy(inf.plantilla, bd);
            QFile(bd).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        } else {
            platform::sql::Database d;
            ASSERT_TRUE(d.open(bd, platform::sql::OpenMode::Shared, true));
            ASSERT_TRUE(d.attach(inf.plantilla, "plantilla"));
            // A second connection to the template, used just to list its tables.
            platform::sql::Database p;
            ASSERT_TRUE(p.open(inf.plantilla, platform::sql::OpenMode::ReadOnly));
            // CREATE TABLE AS SELECT takes over the column names but no primary key, constraint or
            // index, and WHERE 0 copies no rows.
            for (const QString& t : p.tables())
                ASSERT_TRUE(d.exec(QString("CREATE TABLE main.\"%1\" AS SELECT * FROM plantilla.\"%1\" WHERE 0").arg(t)));
            // Rows of a table the summary does not read buy it no time.
            ASSERT_TRUE(d.exec("CREATE TABLE RELLENO (A)"));
            ASSERT_TRUE(d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                               "INSERT INTO RELLENO SELECT i FROM n"));
        }
        ASSERT_TRUE(Ejecutar(bd, filas));
        ScopedRecordingUi ui;
        common::Coleccion resumen;
        QString motivo;
        // The reason comes back in motivo and no box is shown, so telling the user is left to the
        // caller.
        EXPECT_EQ(backup::booLeerResumen(inf.plantilla, bd, "RESUMEN_DECLARANTES", resumen, motivo), indices)
            << motivo.toStdString();
        // All or nothing: a summary that was stopped leaves no partial rows behind.
        EXPECT_EQ(resumen.count(), indices ? 1500 : 0);
        EXPECT_EQ(motivo, indices ? QString()
                                  : QString::fromUtf8("El resumen del contenido de la copia de seguridad no termina en "
                                                      "un tiempo proporcionado a sus datos: su base de datos no tiene "
                                                      "los índices de la base de datos del programa."));
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    }
}

TEST(F_INFORME_CS, ResumenesNoRegistrados)
{
    // caja is the only box expected, or null when none may appear.
    struct Caso {
        const char* nombre;
        QStringList consultas;
        int filas;
        const char* caja;
    };
    const QList<Caso> casos = {
        {"none", {}, 0, "Falta la Consulta RESUMEN_DECLARANTES en la base de Datos"},
        {"declarants only", {"RESUMEN_DECLARANTES"}, 2, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Informe inf(false);
        ScopedRecordingUi ui;
        F_INFORME_CS f;
        inf.Preparar(f);
        // Drops the two queries that Preparar registered, so that just the case's own remain.
        f.colConsultas.clear();
        for (const QString& n : c.consultas) f.colConsultas.add(n, n);
        // Titles of blanks keep the standard texts.
        f.strTituloListaElementos = "   ";
        f.strTituloNumElementos = "   ";
        f.show();
        EXPECT_EQ(ui->boxTexts(), c.caja ? QStringList{c.caja} : QStringList{});
        // The presenter line is hidden and the list moves up into its place.
        EXPECT_FALSE(f.LblDato(2)->isVisible());
        EXPECT_FALSE(f.Lbl(3)->isVisible());
        EXPECT_EQ(f.Lbl(2)->y(), f.Lbl(3)->y());
        EXPECT_EQ(f.Lbl(2)->text(), "Resumen de los Declarantes");
        // (1920 - 1635) / 15 is 19 pixels: the list starts 19 below the hidden line's position,
        // and its height grows by the same amount, from 215 to 234.
        EXPECT_EQ(f.LtCS()->y(), f.Lbl(3)->y() + (1920 - 1635) / 15);
        EXPECT_EQ(f.LtCS()->height(), 3225 / 15 + (1920 - 1635) / 15);
        EXPECT_EQ(f.LtCS()->topLevelItemCount(), c.filas);
        // With nothing loaded the label ends at the colon instead of showing 0.
        EXPECT_EQ(f.Lbl(4)->text(), c.filas ? QString::fromUtf8("Nº Declarantes: 2") : QString::fromUtf8("Nº Declarantes:"));
        // When the declarants query is missing, the path of the copy is not filled in either.
        EXPECT_EQ(f.LblDato(0)->toolTip(), c.filas ? inf.copia : QString());
        f.close();
    }
}

TEST(F_INFORME_CS, AnchosGuardadosYLeidos)
{
    Informe inf(false);
    ScopedRecordingUi ui;
    {
        // The inner block destroys the form before the file is read and before a second form
        // opens.
        F_INFORME_CS f;
        inf.Preparar(f);
        f.show();
        // No file exists yet, so this is the default width, 3300 / 15 = 220.
        EXPECT_EQ(f.LtCS()->columnWidth(1), 3300 / 15);
        f.LtCS()->setColumnWidth(0, 150);
        f.LtCS()->setColumnWidth(2, 60);
        f.close();
    }
    const QString texto = QString::fromLatin1(Bytes(inf.ini));
    EXPECT_TRUE(texto.contains("[LtCS - Configuracion]")) << texto.toStdString();
    // All four columns are saved, not only the two that were changed.
    EXPECT_TRUE(texto.contains("Columnas=4"));
    EXPECT_FALSE(texto.contains("Sorted"));
    {
        F_INFORME_CS f;
        inf.Preparar(f);
        f.show();
        // A new form must take its widths from the file, as nothing else links it to the first
        // one.
        EXPECT_EQ(f.LtCS()->columnWidth(0), 150);
        EXPECT_EQ(f.LtCS()->columnWidth(2), 60);
        f.close();
    }
    // Fewer widths than columns: the others keep their defaults.
    testsupport::writeBytes(inf.ini, "[LtCS - Configuracion]\r\nColumnas=1\r\n[LtCS - Columna1]\r\nAncho=99\r\n");
    F_INFORME_CS f;
    inf.Preparar(f);
    f.show();
    // Sections count from 1 and the widget's columns from 0, so Columna1 sets column 0.
    EXPECT_EQ(f.LtCS()->columnWidth(0), 99);
    EXPECT_EQ(f.LtCS()->columnWidth(1), 3300 / 15);
    // Back to the default of 80 rather than the 60 saved earlier, because the file was replaced as
    // a whole.
    EXPECT_EQ(f.LtCS()->columnWidth(2), 1200 / 15);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}
