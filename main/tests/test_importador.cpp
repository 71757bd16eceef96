// The importer of declarants and recipients: values of a record into
// objects, validation into the error tree with marks, and storage by
// declarant group on a real user database.

#include "test_importador_entorno.h"

#include "platform/Regional.h"

using records::clsImportador;

namespace {

// Ordered by line number, so two results can be compared row by row and the first rows of a longer
// list are the oldest lines. The replace-or-add test relies on both when it checks that stored
// lines came through a run unchanged.
const QString kPerceptores = QStringLiteral(
    "SELECT NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV, "
    "SITUACION, REFERENCIA_CAT, MARCA FROM PERCEPTOR ORDER BY NUM_PERCEPCION");

} // namespace

// Both cases run on the same database without clearing it, so the line numbers run on from the
// first declarant to the second: 2 and 3, then 4 and 5.
TEST_F(EntornoImportador, FicheroDeDeclaranteYPerceptoresSeGrabaEntero)
{
    // Amounts of the file carry two implied decimals whatever the regional
    // settings.
    const struct {
        const char* separador;
        const char* nif;
    } casos[] = {{",", "B48000004"}, {".", "B48000012"}};
    for (const auto& c : casos) {
        // The separator holds until the end of the pass, so the reading of the record and the
        // storing both run under it. The queries after the loop run under the normal setting
        // again.
        platform::ScopedDecimalSeparator regional(c.separador);
        const Proceso p = procesar({declaranteLinea(c.nif, "INMOBILIARIA ZELVORA SL"),
                                    perceptorLinea(c.nif, "11111111H", "ETXEBARRIA URIARTE, MIKEL",
                                                   {{"BASERET_PERC", "0001234"}, {"RETINGR_PERC", "247"}}),
                                    perceptorLinea(c.nif, "", "ARANA GOITI JON", {{"NIF_REP", "22222222J"}})});
        EXPECT_EQ(p.rechazados, 0) << c.separador;
        // The flag tells whether the declarant was already in the database. It is new here, and
        // that is also why the import below lists no message at all.
        EXPECT_FALSE(p.existe);
        ASSERT_EQ(p.guardados.size(), 3);
        EXPECT_TRUE(importar(p).isEmpty()) << c.separador;
    }
    EXPECT_EQ(filas("SELECT D.NIF, P.NOMBRE, D.EJERCICIO FROM DECLARANTE D JOIN PERSONAS P ON P.NIF = D.NIF ORDER BY 1"),
              QStringList({"B48000004|INMOBILIARIA ZELVORA SL|2015", "B48000012|INMOBILIARIA ZELVORA SL|2015"}));
    EXPECT_EQ(filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY 1"), QStringList({"B48000004", "B48000012"}));
    EXPECT_EQ(filas("SELECT NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, NIF_REP, BASERET, PORCRET, RETINGR, "
                    "COD_REPRESENTADO FROM PERCEPTOR ORDER BY NUM_PERCEPCION"),
              QStringList({"B48000004|2|11111111H||12.34|20|2.47|0", "B48000004|3|~~0000003|22222222J|1000|20|200|0",
                           "B48000012|4|11111111H||12.34|20|2.47|0", "B48000012|5|~~0000005|22222222J|1000|20|200|0"}));
    // Names stored as the entry screens format them; the province of the
    // recipient from its code.
    EXPECT_EQ(filas("SELECT NOMBRE, DESCPROV FROM PERSONAS WHERE NIF = '11111111H'"),
              QStringList({"ETXEBARRIA URIARTE MIKEL|ZELVORA"}));
    EXPECT_EQ(boxes(), "");
}

// The declarant's record carries its return's summary: the amounts (two
// implied decimals) and the form-115 answer are stored with it; a blank
// answer stays unanswered.
TEST_F(EntornoImportador, ResumenDelDeclaranteSeGrabaConEl)
{
    // The same amount goes into box 12 and the total: 11768085 with two implied decimals is
    // 117680.85. Box 01 is left unset in both cases and must read 0. The expected text leaves out
    // the year, which the check puts in front.
    const struct {
        const char* nif;
        const char* importe;
        const char* reten;
        const char* esperado;
    } casos[] = {{"B20000022", "11768085", "S", "0|117680.85|117680.85|S"},
                 {"B48000004", "", "", "0|0|0|_"}};
    for (const auto& c : casos) {
        QString r = declaranteLinea(c.nif, "INMOBILIARIA ZELVORA SL");
        for (const char* campo : {"IMP_RESUMEN_12", "IMP_RESUMEN_TOTAL", "RETEN_115"}) {
            // The name is wrapped in a QByteArray so that == compares the text; two plain char
            // pointers would be compared by address.
            const QString v = QString::fromLatin1(QByteArray(campo) == "RETEN_115" ? c.reten : c.importe);
            // An empty value is not assigned at all, so the field keeps what the helper's line
            // holds there. This is the blank answer that must come back as "_".
            if (v.isEmpty()) continue;
            QString error;
            ASSERT_TRUE(motor().booFTO_AsignarValor(r, v, QString::fromLatin1(campo), QString(), 0, "1", false, error))
                << campo << ": " << error.toStdString();
        }
        const Proceso p = procesar({r});
        ASSERT_EQ(p.guardados.size(), 1) << c.nif;
        EXPECT_TRUE(importar(p).isEmpty()) << c.nif;
        // In SQL a NULL operand makes the whole concatenation NULL, hence the IFNULL around the
        // amounts. RETEN_115 has none on purpose of the check: an unanswered form must be stored
        // as "_", and a NULL there would fail the comparison.
        EXPECT_EQ(valor("SELECT EJERCICIO || '|' || IFNULL(IMP_RESUMEN_01, 0) || '|' || IFNULL(IMP_RESUMEN_12, 0) || '|' "
                        "|| IFNULL(IMP_RESUMEN_TOTAL, 0) || '|' || RETEN_115 FROM DECLARANTE WHERE NIF = ?",
                        {QString::fromLatin1(c.nif)})
                      .toString(),
                  QStringLiteral("2015|") + c.esperado);
    }
    EXPECT_EQ(boxes(), "");
}

TEST_F(EntornoImportador, TipoDeContactoDelDeclarante)
{
    // Declarant values by counter: 301 NIF, 302 name, 315 contact person.
    const struct {
        const char* nif;
        const char* nombre;
        const char* contacto;
        // "R" is expected when the contact is the declarant's own name. The first case differs
        // from it in letter case and a doubled space, so the comparison has to be made on the
        // formatted names and not on the raw text.
        const char* tipo;
    } casos[] = {
        {"B48000004", "ZELVORA ALOKAIRUAK SA", "zelvora  alokairuak sa", "R"},
        {"B48000012", "ZELVORA ALOKAIRUAK SA", "garcia lopez. juan", "P"},
        {"B48000020", "ZELVORA ALOKAIRUAK SA", "RUIZ SOLA EVA", "O"},
    };
    for (const auto& c : casos) {
        // The values go straight to the importer, without a file line or validation, so this test
        // covers the storing step alone.
        auto d = datos(mac({{301, c.nif}, {302, c.nombre}, {315, c.contacto}}));
        common::Coleccion vacia;
        bool tratado = false, reemplazar = false;
        QStringList errores;
        // The empty collection and empty entity name say that no record follows, so the declarant
        // is a whole group by itself and is complete when the call returns.
        EXPECT_TRUE(imp->booImportar(*d, "DECLARANTE", vacia, "", tratado, reemplazar, true, errores)) << c.nif;
        EXPECT_EQ(valor("SELECT TIPO_CONTACTO FROM DECLARANTE WHERE NIF = ?", {c.nif}).toString(), c.tipo) << c.nif;
    }
}

// An imported declarant's person row gets its province's name from the
// code the file gives, in the importer's language, as a recipient's does;
// a code the list lacks leaves it empty.
TEST_F(EntornoImportador, ProvinciaDelDeclarantePorSuCodigo)
{
    // Code 31 is tried in both languages and must give two different names. Code 99 is not in the
    // list: the code is still stored, only the name stays empty, and the import is not refused for
    // it.
    const struct {
        const char* nif;
        const char* codigo;
        const char* idioma;
        const char* esperado;
    } casos[] = {
        {"B48000004", "48", "C", "48|ZELVORA"},
        {"B31000003", "31", "E", "31|NAFARROA"},
        {"B31000011", "31", "C", "31|NAVARRA"},
        {"B48000012", "99", "C", "99|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nif);
        // The importer is shared by all the passes, so each one sets its language; without this
        // the "E" of the second case would carry over to the third.
        imp->strIdioma = QString::fromLatin1(c.idioma);
        QString r = declaranteLinea(c.nif, "INMOBILIARIA ZELVORA SL");
        QString error;
        ASSERT_TRUE(motor().booFTO_AsignarValor(r, c.codigo, "COD_PROV_DECL", QString(), 0, "1", false, error))
            << error.toStdString();
        const Proceso p = procesar({r});
        ASSERT_EQ(p.guardados.size(), 1);
        importar(p);
        EXPECT_EQ(valor("SELECT CODPROV || '|' || IFNULL(DESCPROV, '') FROM PERSONAS WHERE NIF = ?",
                        {QString::fromLatin1(c.nif)})
                      .toString(),
                  c.esperado);
    }
}

// The lookup must go by the key "K_" plus the code and not by position. The list has three items,
// and the third is code 48: a lookup by position would answer code 3 with that item's name and
// find nothing for 48.
TEST_F(EntornoImportador, ProvinciaPorSuCodigo)
{
    // A code list with a gap and a code above its item count.
    common::Coleccion lista;
    for (const auto& [codigo, cas, eus] : {std::tuple{1, "ARABA", "ARABA"}, std::tuple{2, "ALBACETE", "ALBACETE"},
                                           std::tuple{48, "ZELVORA", "ZELVORA EUS"}}) {
        // Each province needs a collection of its own, because the list holds a shared pointer to
        // it; one reused for all would leave every key showing the same entry.
        auto p = common::newColeccion();
        p->add(QString::number(codigo), "CODIGO");
        p->add(QString::fromLatin1(cas), "DES_CAS");
        p->add(QString::fromLatin1(eus), "DES_EUS");
        lista.add(QVariant::fromValue(p), QStringLiteral("K_%1").arg(codigo));
    }
    // Codes 3 and 0 have no entry. The last case has a code that exists but a lower-case language:
    // only the exact "C" and "E" are shown to work, and "c" is a failure, not a fallback to
    // Spanish.
    const struct {
        int codigo;
        const char* idioma;
        bool ok;
        const char* prov;
    } casos[] = {
        {48, "C", true, "ZELVORA"}, {48, "E", true, "ZELVORA EUS"}, {2, "C", true, "ALBACETE"},
        {3, "C", false, "antes"},   {0, "C", false, "antes"},       {48, "c", false, "antes"},
    };
    for (const auto& c : casos) {
        // Set again for each case, so that a failed lookup can be seen to leave the caller's text
        // untouched instead of emptying it.
        QString prov = "antes";
        EXPECT_EQ(clsImportador::booObtenerDescProv(lista, c.codigo, c.idioma, prov), c.ok) << c.codigo << c.idioma;
        EXPECT_EQ(prov, c.prov) << c.codigo << c.idioma;
    }
    // The shipped list.
    QString prov;
    ASSERT_TRUE(clsImportador::booObtenerDescProv(*ctx.colListas->item("PROVINCIAS").value<common::ColeccionPtr>(), 48,
                                                  "C", prov));
    EXPECT_EQ(prov, "ZELVORA");
}

TEST_F(EntornoImportador, MarcasYCorreccionesDeLosPerceptores)
{
    const QString nif = "B48000004";
    // A record's key is its position in the file, so the declarant is K_1 and the recipients K_2
    // to K_6. The model number is overwritten with three characters for three, which keeps the
    // length of the record and the place of the later fields.
    const Proceso p = procesar({
        declaranteLinea(nif, "INMOBILIARIA ZELVORA SL"),
        perceptorLinea(nif, "11111111H", "UNO UNO ANE"),                                       // K_2 correct
        perceptorLinea(nif, "12345678A", "DOS DOS ANE"),                                       // K_3 NIF only: "*"
        perceptorLinea(nif, "22222222J", "TRES TRES ANE", {{"MODALIDAD_PERC", "3"}}),         // K_4 other: "@"
        perceptorLinea(nif, nif, "CUATRO CUATRO ANE"),                                        // K_5 declarant's: "*"
        // K_6 corrected by the engine (a non-numeric model number) but valid.
        perceptorLinea(nif, "44444444A", "CINCO CINCO ANE").replace(1, 3, "1X0"),
    });
    // The declarant has no contact person in its record: erroneous too.
    EXPECT_EQ(p.rechazados, 0);
    EXPECT_EQ(p.correctos, 1);
    // The declarant, K_3, K_4, K_5 and the corrected K_6. A record the engine corrects counts as
    // erroneous here although it is stored without a mark, so this figure cannot be compared with
    // the number of marks.
    EXPECT_EQ(p.erroneos, 5);
    // The corrected record has its group with the correction and no mark.
    const submission::GrupoPtr* corregido = gestor.arbol.colErrores->find("K_6");
    ASSERT_TRUE(corregido);
    // Recipients hang from a node of their own under the declarant, keyed with the declarant's key
    // plus "_PER", and not from the declarant's group itself.
    EXPECT_EQ((*corregido)->strClavePadre, "K_1_PER");
    EXPECT_EQ((*corregido)->strDescripcion, mensaje("GRP", 4) + ": CINCO CINCO ANE");
    ASSERT_EQ((*corregido)->colErrores.size(), 1);
    // Column 2 of an error row keeps the text as it came in the file, so the user can still see
    // what was corrected.
    EXPECT_EQ((*corregido)->colErrores.at(0).value(2), "1X0");
    EXPECT_FALSE(gestor.arbol.colErrores->find("K_2"));
    EXPECT_TRUE(gestor.arbol.colErrores->find("K_1_PER"));

    // Erroneous records are stored all the same and cause no import message; only rejected ones
    // are left out.
    EXPECT_TRUE(importar(p).isEmpty());
    // Marks from validation; MODALIDAD other than 1 or 2 stored as 0 (a
    // code 0 is stored as no code).
    EXPECT_EQ(filas("SELECT NIFPERC, COALESCE(MODALIDAD, 0), COALESCE(MARCA, '') FROM PERCEPTOR "
                    "ORDER BY NUM_PERCEPCION"),
              QStringList({"11111111H|1|", "12345678A|1|*", "22222222J|0|@", "B48000004|1|*", "44444444A|1|"}));
}

TEST_F(EntornoImportador, PerceptorDeOtroDeclaranteOSinNifSeRechaza)
{
    const QString nif = "B48000004";
    // The recipient's declarant number is compared without regard to case. The last line is
    // rejected because it has neither a NIF nor a representative's; with the latter it would be
    // accepted, as in the first test.
    const Proceso p = procesar({
        declaranteLinea(nif, "INMOBILIARIA ZELVORA SL"),
        perceptorLinea("b48000004", "11111111H", "UNO UNO ANE"),  // case only: kept
        perceptorLinea("B48000012", "22222222J", "DOS DOS ANE"),  // another declarant: rejected
        perceptorLinea(nif, "", "TRES TRES ANE"),                 // no NIF at all: rejected
    });
    EXPECT_EQ(p.rechazados, 2);
    EXPECT_EQ(p.correctos + p.erroneos, 2);
    // Rejecting a recipient affects that record only. Stopping the rest of the file is kept for a
    // declarant without NIF.
    EXPECT_TRUE(p.rechazadosTodo.isEmpty());
    EXPECT_TRUE(gestor.arbol.colErrores->find("K_1"));
    // A rejected recipient gets no group in the tree, unlike the erroneous ones, which are stored
    // and listed there.
    EXPECT_FALSE(gestor.arbol.colErrores->find("K_3"));
    EXPECT_FALSE(gestor.arbol.colErrores->find("K_4"));
}

TEST_F(EntornoImportador, DeclaranteSinNifDetieneElFicheroYLoDiceElArbol)
{
    const Proceso p = procesar({declaranteLinea("B48000004", "PRIMERA SL"),
                                perceptorLinea("B48000004", "11111111H", "UNO UNO ANE"),
                                declaranteLinea("", "SEGUNDA SL"), declaranteLinea("B48000012", "TERCERA SL"),
                                perceptorLinea("B48000012", "22222222J", "DOS DOS ANE")});
    EXPECT_EQ(p.rechazados, 1);
    // Everything after the bad declarant is left untreated, even a correct declarant with its
    // recipient. Otherwise recipients could end up under the wrong declarant.
    EXPECT_EQ(p.rechazadosTodo, QStringList({kNoSeTratan, kNoSeTratan}));
    // The first group, read before the stop, is still among the records kept. Whether it is then
    // imported is up to the caller; the wizard cancels the whole import in this situation.
    EXPECT_EQ(p.guardados.size(), 2);
    const submission::GrupoPtr* g = gestor.arbol.colErrores->find("K_3");
    ASSERT_TRUE(g);
    EXPECT_EQ((*g)->strDescripcion, mensaje("GRP", 2) + ":SEGUNDA SL");
    ASSERT_EQ((*g)->colErrores.size(), 1);
    // The row carries the message in column 0 and the field at fault in column 1. The 3 is the
    // record's position in the file, counted from 1, and matches the key K_3.
    EXPECT_EQ((*g)->colErrores.at(0).value(0), mensaje("PAN", 140).arg(3));
    EXPECT_TRUE((*g)->colErrores.at(0).value(0).startsWith("Registro 3 "));
    EXPECT_EQ((*g)->colErrores.at(0).value(1), "NIF");
}

TEST_F(EntornoImportador, AnadirOReemplazarSinPerderNadaAnteUnFallo)
{
    const QString nif = "B48000004";
    const QString nombreFichero = "OTRO NOMBRE SL";
    // Brings the database to the same state before each case. The triggers go first so that one
    // case's failure cannot reach the next, and the second line gets values unlike the first's so
    // that a loss in any of them shows in the comparison.
    auto sembrar = [&] {
        sql("DROP TRIGGER IF EXISTS fallo_perceptor");
        sql("DROP TRIGGER IF EXISTS fallo_declarante");
        for (const char* t : {"PERCEPTOR", "MARCAS_IMPORTACION", "DECLARANTE"}) sql(QStringLiteral("DELETE FROM ") + t);
        sql("DELETE FROM PERSONAS WHERE NIF <> '12345678Z'");
        declarante(nif, "INMOBILIARIA ZELVORA SL");
        perceptor(nif, 1, "87654321X", "ARANA GOITI JON");
        perceptor(nif, 2, "55555555K", "BILBAO BILBAO ANE");
        sql("UPDATE PERCEPTOR SET MODALIDAD = 2, BASERET = 150.5, MARCA = '@' WHERE NUM_PERCEPCION = 2");
    };
    sembrar();
    // Taken once, before the loop. It serves every case because the seeding writes the same two
    // lines each time.
    const QStringList antes = filas(kPerceptores);
    ASSERT_EQ(antes.size(), 2);

    // When the second recipient fails, the group is given up (142) and the third is listed as
    // skipped (141). When the third and last fails, nobody is left to skip, so 142 stands alone.
    // An empty list of NIFs means that the stored lines must be as before.
    const struct {
        const char* caso;
        bool reemplazar;
        const char* fallo;  // a trigger that fails a store half-way
        QStringList nifsDespues;
        QList<int> mensajes;  // PAN messages listed, in order
    } casos[] = {
        {"anadir", false, "", {"87654321X", "55555555K", "11111111H", "22222222J", "33333333P"}, {}},
        {"reemplazar", true, "", {"11111111H", "22222222J", "33333333P"}, {}},
        {"reemplazar con fallo", true,
         "CREATE TRIGGER fallo_perceptor BEFORE INSERT ON PERCEPTOR WHEN NEW.NIFPERC = '22222222J' "
         "BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END",
         {}, {142, 141}},
        {"anadir con fallo", false,
         "CREATE TRIGGER fallo_perceptor BEFORE INSERT ON PERCEPTOR WHEN NEW.NIFPERC = '33333333P' "
         "BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END",
         {}, {142}},
    };
    for (const auto& c : casos) {
        sembrar();
        // Created after the seeding, which drops the triggers. RAISE(ABORT) undoes just the
        // failing insert and leaves the transaction open, so taking back the rows stored earlier
        // in the group is the importer's own work.
        if (*c.fallo) sql(c.fallo);
        const Proceso p = procesar({declaranteLinea(nif, nombreFichero),
                                    perceptorLinea(nif, "11111111H", "UNO UNO ANE"),
                                    perceptorLinea(nif, "22222222J", "DOS DOS ANE"),
                                    perceptorLinea(nif, "33333333P", "TRES TRES ANE")});
        EXPECT_TRUE(p.existe) << c.caso;
        const QStringList errores = importar(p, c.reemplazar);
        // Expected first in every case, successful ones included, because the declarant is already
        // stored; a list that is not empty is therefore no sign of failure.
        QStringList esperados{mensaje("CLS", 1) + " (" + nif + ")"};
        for (int m : c.mensajes) esperados << mensaje("PAN", m) + (m == 142 ? " (" + nif + ")" : " (33333333P)");
        EXPECT_EQ(errores, esperados) << c.caso;
        if (c.nifsDespues.isEmpty()) {
            // Nothing of the group stays: the stored lines exactly as before.
            EXPECT_EQ(filas(kPerceptores), antes) << c.caso;
            EXPECT_TRUE(filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION").isEmpty()) << c.caso;
        } else {
            EXPECT_EQ(filas("SELECT NIFPERC FROM PERCEPTOR ORDER BY NUM_PERCEPCION"), c.nifsDespues) << c.caso;
            if (!c.reemplazar) {
                // Adding must not touch the old lines in any column. They come first because the
                // new ones get higher numbers.
                EXPECT_EQ(filas(kPerceptores).mid(0, 2), antes) << c.caso;
                // New lines numbered after the highest stored one.
                EXPECT_EQ(valor("SELECT NUM_PERCEPCION FROM PERCEPTOR WHERE NIFPERC = '11111111H'").toInt(), 3);
            }
            EXPECT_EQ(filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"), QStringList({nif})) << c.caso;
        }
        // The stored declarant is left as it was.
        EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?", {nif}).toString(), "INMOBILIARIA ZELVORA SL");
        ui->clear();
    }
}

// A declarant of many lines replaced by the file's: its stored lines go
// (removed some thousands at a time), another declarant's stay, and a
// failure later in the group brings every one back.
TEST_F(EntornoImportador, ReemplazarUnDeclaranteDeMuchasLineas)
{
    const QString nif = "B48000004";
    const QString otro = "B48000012";
    // The same import runs twice from the same data. In the second run the failure comes at the
    // last recipient, when the old lines are already removed and one new line is in.
    for (const bool fallo : {false, true}) {
        SCOPED_TRACE(fallo ? "con fallo" : "sin fallo");
        sql("DROP TRIGGER IF EXISTS fallo_perceptor");
        for (const char* t : {"PERCEPTOR", "MARCAS_IMPORTACION", "DECLARANTE"}) sql(QStringLiteral("DELETE FROM ") + t);
        sql("DELETE FROM PERSONAS WHERE NIF <> '12345678Z'");
        declarante(nif, "INMOBILIARIA ZELVORA SL");
        declarante(otro, "ZELVORA ASESORES SL");
        perceptor(nif, 1, "87654321X", "ARANA GOITI JON");
        // 4,001 lines: past two whole removals and one of a single line.
        sql("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 4001) "
            "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) SELECT ?, i, '87654321X' FROM n",
            {nif});
        perceptor(otro, 5001, "87654321X", "ARANA GOITI JON");
        perceptor(otro, 5002, "87654321X", "ARANA GOITI JON");
        const QStringList antes = filas("SELECT NIFDECL_PERC, NUM_PERCEPCION FROM PERCEPTOR ORDER BY NUM_PERCEPCION");
        ASSERT_EQ(antes.size(), 4003);
        if (fallo)
            sql("CREATE TRIGGER fallo_perceptor BEFORE INSERT ON PERCEPTOR WHEN NEW.NIFPERC = '33333333P' "
                "BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END");
        const Proceso p = procesar({declaranteLinea(nif, "INMOBILIARIA ZELVORA SL"),
                                    perceptorLinea(nif, "11111111H", "UNO UNO ANE"),
                                    perceptorLinea(nif, "33333333P", "TRES TRES ANE")});
        ASSERT_TRUE(p.existe);
        importar(p, true);
        if (fallo) {
            EXPECT_EQ(filas("SELECT NIFDECL_PERC, NUM_PERCEPCION FROM PERCEPTOR ORDER BY NUM_PERCEPCION"), antes);
        } else {
            EXPECT_EQ(filas("SELECT NIFPERC FROM PERCEPTOR WHERE NIFDECL_PERC = 'B48000004' ORDER BY NUM_PERCEPCION"),
                      QStringList({"11111111H", "33333333P"}));
            EXPECT_EQ(filas("SELECT NUM_PERCEPCION FROM PERCEPTOR WHERE NIFDECL_PERC = 'B48000012' ORDER BY 1"),
                      QStringList({"5001", "5002"}));
        }
        ui->clear();
    }
}

TEST_F(EntornoImportador, PerceptoresDeUnDeclaranteNoGrabadoSeOmiten)
{
    // The first declarant's row cannot be stored; the second group is.
    sql("CREATE TRIGGER fallo_declarante BEFORE INSERT ON DECLARANTE WHEN NEW.NIF = 'B48000004' "
        "BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END");
    const Proceso p = procesar({declaranteLinea("B48000004", "PRIMERA SL"),
                                perceptorLinea("B48000004", "11111111H", "UNO UNO ANE"),
                                declaranteLinea("B48000012", "SEGUNDA SL"),
                                perceptorLinea("B48000012", "22222222J", "DOS DOS ANE")});
    const QStringList errores = importar(p);
    // The failed declarant is reported once and each of its recipients as skipped. The second
    // group adds nothing to the list, as a failure ends with its own group.
    EXPECT_EQ(errores, QStringList({mensaje("PAN", 142) + " (B48000004)", mensaje("PAN", 141) + " (11111111H)"}));
    EXPECT_EQ(filas("SELECT NIF FROM DECLARANTE"), QStringList({"B48000012"}));
    EXPECT_EQ(filas("SELECT NIFDECL_PERC, NIFPERC FROM PERCEPTOR"), QStringList({"B48000012|22222222J"}));
    EXPECT_EQ(filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"), QStringList({"B48000012"}));
    // The declarant's name lives in PERSONAS, apart from its own row, so a half-undone group would
    // show here as a person without a declarant.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PERSONAS WHERE NIF IN ('B48000004', '11111111H')").toInt(), 0);
}

TEST_F(EntornoImportador, OtraCopiaNoEscribeEnMedioDeUnGrupo)
{
    // A second connection to the same file stands for another running copy of the program. Its
    // writes succeed or fail according to whether the importer holds the lock at that moment.
    platform::sql::Database otra;
    ASSERT_TRUE(otra.open(bd().path(), platform::sql::OpenMode::Shared, false, 0));
    const QString nif = "B48000004";
    const Proceso p = procesar({declaranteLinea(nif, "PRIMERA SL"), perceptorLinea(nif, "11111111H", "UNO UNO ANE")});
    ASSERT_EQ(p.guardados.size(), 2);
    QStringList errores;
    common::Coleccion vacia;
    bool tratado = false, reemplazar = false;
    // Each call is told the record that comes next. A recipient announced here keeps the group's
    // transaction open after the declarant is stored.
    imp->booImportar(*p.guardados[0].datos, "DECLARANTE", *p.guardados[1].datos, "PERCEPTOR", tratado, reemplazar,
                     true, errores);
    // The declarant's group holds the write lock until its recipients are in.
    EXPECT_FALSE(otra.exec("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('X')"));
    // With nothing announced after it, this recipient closes the group: it is committed and the
    // other connection can write again.
    imp->booImportar(*p.guardados[1].datos, "PERCEPTOR", vacia, "", tratado, reemplazar, true, errores);
    EXPECT_TRUE(otra.exec("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('X')"));
    EXPECT_EQ(filas("SELECT NIFDECL_PERC, NIFPERC FROM PERCEPTOR"), QStringList({nif + "|11111111H"}));

    // An import cut short after a declarant undoes its group.
    const Proceso q = procesar({declaranteLinea("B48000012", "SEGUNDA SL")});
    // The announced recipient is borrowed from the first file and is not imported; it only has to
    // keep this group open.
    imp->booImportar(*q.guardados[0].datos, "DECLARANTE", *p.guardados[1].datos, "PERCEPTOR", tratado, reemplazar,
                     true, errores);
    // Destroying the importer with a group open must roll it back and free the lock, which the two
    // checks below confirm. The pointer is empty from here on, so nothing after this may use it.
    imp.reset();
    EXPECT_TRUE(filas("SELECT NIF FROM DECLARANTE WHERE NIF = 'B48000012'").isEmpty());
    EXPECT_TRUE(otra.exec("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = 'X'"));
}

TEST_F(EntornoImportador, DeclaranteCortoYEntidadDesconocida)
{
    // Two values: tax number and name by position, whatever their keys.
    auto decl = mac({{7, " B48000020 "}, {9, "zelvora  sl"}});
    // 301 holds a declarant number that does not match, which would normally reject the recipient.
    // 505 is the recipient's code, where 3 is neither 1 nor 2 and ends up stored as 0.
    auto perc = mac({{301, "OTRO NIF"}, {501, "11111111H"}, {502, "UNO UNO ANE"}, {505, "3"}});
    bool rechazar = false, existe = false;
    common::Coleccion mods;
    imp->booVALIDAR(*datos(decl), "DECLARANTE", gestor, "K_1", "", rechazar, existe, mods);
    EXPECT_FALSE(rechazar);
    // Its recipients skip the comparison with the declarant's tax number.
    imp->booVALIDAR(*datos(decl, perc), "PERCEPTOR", gestor, "K_2", "K_1", rechazar, existe, mods);
    EXPECT_FALSE(rechazar);
    EXPECT_FALSE(imp->booRechazarTodo());

    common::Coleccion vacia;
    bool tratado = false, reemplazar = false;
    QStringList errores;
    // The recipient is passed together with its declarant's values, both here and in the next
    // call, since it takes the declarant's number from them.
    imp->booImportar(*datos(decl), "DECLARANTE", *datos(decl, perc), "PERCEPTOR", tratado, reemplazar, true, errores);
    imp->booImportar(*datos(decl, perc), "PERCEPTOR", vacia, "", tratado, reemplazar, true, errores);
    EXPECT_EQ(filas("SELECT D.NIF, P.NOMBRE FROM DECLARANTE D JOIN PERSONAS P ON P.NIF = D.NIF"),
              QStringList({"B48000020|ZELVORA SL"}));
    // The recipient is filed under the declarant's trimmed B48000020 and not under the "OTRO NIF"
    // of its own values.
    EXPECT_EQ(filas("SELECT NIFDECL_PERC, NIFPERC, COALESCE(MODALIDAD, 0) FROM PERCEPTOR"), QStringList({"B48000020|11111111H|0"}));

    // Another entity: one box per record, counted correct, nothing stored.
    ui->clear();
    // An unknown entity is not an error for the caller: both calls return true and only a message
    // box tells of it, one from the validation and one from the import.
    EXPECT_TRUE(imp->booVALIDAR(*datos(decl), "OTROS", gestor, "K_3", "", rechazar, existe, mods));
    EXPECT_TRUE(imp->booImportar(*datos(decl), "OTROS", vacia, "", tratado, reemplazar, true, errores));
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes().at(0).text, mensaje("PAN", 30));
    EXPECT_EQ(ui->boxes().at(1).text, "Objeto no reconocido");
    EXPECT_FALSE(rechazar || existe);
}
