// The recipient line: numbering, internal NIF, representative codes, the
// store as one transaction, two copies storing at once, the delete and the
// record "2".

#include "test_perceptores_campos.h"
#include "test_perceptores_entorno.h"
#include "CopiasSonda.h"

#include "records/clsPerceptor.h"
#include "platform/testsupport/DatosGenerados.h"
#include "platform/testsupport/Esperas.h"

#include <QProcess>
#include <QSet>

#include <sqlite3.h>

using common::Coleccion;
using common::ColeccionPtr;

namespace {

// Drives the recipient line through clsPerceptor: store, load, delete and export as a fixed-width
// record, with the results checked both in the record and in the SQLite tables. SetUp() stores one
// declarant, and linea(), guardar() and cargar() then work under it. A store writes the number,
// NIF and code it settled on back into the record passed in, and the tests read them from there to
// load the line again or to compare it with others. The person's data live in PERSONAS under the
// recipient's NIF, so many checks look at both tables.
class Perceptor : public EntornoPerceptores {
protected:
    void SetUp() override
    {
        // The base must be set up first, since nuevo() and bd() below rely on it. A failed ASSERT
        // in SetUp makes GoogleTest skip the test body, so no test runs without its declarant.
        EntornoPerceptores::SetUp();
        declarante = nuevo("DECLARANTE");
        poner(*declarante, "DECLARANTE", "NIF", QStringLiteral("B48000000"));
        poner(*declarante, "DECLARANTE", "NOMBRE", QStringLiteral("ZELVORA ASESORES SL"));
        // Lines go in only under a stored declarant.
        ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000000', 'ZELVORA ASESORES SL')"));
        ASSERT_TRUE(bd().exec("INSERT INTO DECLARANTE (NIF) VALUES ('B48000000')"));
    }
    // A blank nif stands for a recipient without one, for whom the store makes up an internal NIF.
    ColeccionPtr linea(const QString& nif, const QString& nombre)
    {
        auto r = common::newColeccion();
        records::clsPerceptor(ctx).booNUEVO(*r);
        poner(*r, "PERCEPTOR", "NIFPERC", nif);
        poner(*r, "PERCEPTOR", "NOMBRE_PERCEPTOR", nombre);
        return r;
    }
    // The bundle holds the caller's own record by pointer, which is how the assigned values reach
    // the test. With importacion true the number already in the record is kept instead of a new
    // one being assigned.
    bool guardar(const ColeccionPtr& r, bool alta, bool importacion = false)
    {
        Coleccion bundle;
        bundle.add(QVariant::fromValue(r), "PERCEPTOR");
        bundle.add(QVariant::fromValue(declarante), "DECLARANTE");
        bool anterior = false;
        return records::clsPerceptor(ctx).booMEM_BAS(bundle, alta, "C", importacion, anterior);
    }
    // With interno true an internal NIF is moved to NIF_INTERNO and NIFPERC is left blank, as the
    // screens need it; with false NIFPERC keeps the stored key, as a delete needs it.
    bool cargar(Coleccion& r, const QString& nif, const QString& cod, int num, bool interno)
    {
        return records::clsPerceptor(ctx).booBAS_MEM(r, *declarante, nif, cod, num, interno);
    }
    int numero(const Coleccion& r) { return r.item("NUM_PERCEPCION").toInt(); }
    int cuenta(const QString& sql) { return bd().scalar(sql).toInt(); }

    ColeccionPtr declarante;
};

} // namespace

TEST_F(Perceptor, NumeracionYNifInternoDeIdaYVuelta)
{
    auto primera = linea("", "SIN NIF UNO");
    ASSERT_TRUE(guardar(primera, true)) << boxes().toStdString();
    EXPECT_EQ(numero(*primera), 2);
    EXPECT_EQ(texto(*primera, "NIFPERC"), "~~0000002");
    auto segunda = linea("12345678Z", "GARAIALDE ETXEBERRIA ANE");
    ASSERT_TRUE(guardar(segunda, true)) << boxes().toStdString();
    // The count runs on whether or not the line has a real NIF, and a real NIF is stored as given.
    EXPECT_EQ(numero(*segunda), 3);
    EXPECT_EQ(texto(*segunda, "NIFPERC"), "12345678Z");
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();

    // Loaded for the screens, the internal NIF moves aside ...
    Coleccion r;
    ASSERT_TRUE(cargar(r, "~~0000002", "0", 2, true));
    EXPECT_EQ(texto(r, "NIFPERC"), "");
    EXPECT_EQ(texto(r, "NIF_INTERNO"), "~~0000002");
    EXPECT_EQ(texto(r, "NOMBRE_PERCEPTOR"), "SIN NIF UNO");
    // ... and a changed line stored with the NIF still blank gets it back.
    poner(r, "PERCEPTOR", "NOMBRE_PERCEPTOR", QStringLiteral("SIN NIF CAMBIADO"));
    auto cambiada = std::make_shared<Coleccion>(r);
    ASSERT_TRUE(guardar(cambiada, false)) << boxes().toStdString();
    EXPECT_EQ(texto(*cambiada, "NIFPERC"), "~~0000002");
    // Still two lines: the change found its row through the restored NIF and did not add a third.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERCEPTOR"), 2);
    EXPECT_EQ(bd().scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '~~0000002'").toString(), "SIN NIF CAMBIADO");

    // Loaded for a delete, the record keeps the NIF it is stored under.
    Coleccion paraBorrar;
    ASSERT_TRUE(cargar(paraBorrar, "~~0000002", "0", 2, false));
    EXPECT_EQ(texto(paraBorrar, "NIFPERC"), "~~0000002");
    ASSERT_TRUE(records::clsPerceptor(ctx).booEliminar(paraBorrar, *declarante, "C"));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERCEPTOR"), 1);
    // Deleting a line leaves its person row in place.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '~~0000002'"), 1);
}

TEST_F(Perceptor, CargasSinClaveOSinPersona)
{
    // Each case lacks one part of the key: the NIF, the code or the number. Such a load succeeds
    // with a blank record and code "0". The literals decay to const char*, which gives the three
    // tuples the one type that the list needs.
    for (const auto& [nif, cod, num] : {std::tuple{"", "0", 5}, std::tuple{"12345678Z", "", 5},
                                        std::tuple{"12345678Z", "0", 0}}) {
        Coleccion r;
        EXPECT_TRUE(cargar(r, nif, cod, num, true)) << nif << "/" << cod << "/" << num;
        EXPECT_EQ(texto(r, "NIFPERC"), "");
        EXPECT_EQ(texto(r, "COD_REPRESENTADO"), "0");
    }
    Coleccion r;
    // A complete key that matches no line gives false instead, and without a box.
    EXPECT_FALSE(cargar(r, "12345678Z", "0", 7, true));
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
}

TEST_F(Perceptor, CodigosDeRepresentado)
{
    auto noRepresentado = linea("11111111H", "ARANA BENGOA IKER");
    ASSERT_TRUE(guardar(noRepresentado, true));
    EXPECT_EQ(texto(*noRepresentado, "COD_REPRESENTADO"), "0");

    // Represented persons of one representative are told apart by 1, 2, ...
    auto menor1 = linea("", "ARANA  GOITIA, MIREN");
    poner(*menor1, "PERCEPTOR", "NIF_REP", QStringLiteral("11111111H"));
    poner(*menor1, "PERCEPTOR", "COD_REPRESENTADO", QStringLiteral("1"));
    ASSERT_TRUE(guardar(menor1, true)) << boxes().toStdString();
    EXPECT_EQ(texto(*menor1, "COD_REPRESENTADO"), "1");
    auto menor2 = linea("", "ARANA GOITIA JON");
    poner(*menor2, "PERCEPTOR", "NIF_REP", QStringLiteral("11111111H"));
    // The code asked for is "1" again, but that one belongs to the first represented person, so
    // the store moves this one on to "2".
    poner(*menor2, "PERCEPTOR", "COD_REPRESENTADO", QStringLiteral("1"));
    ASSERT_TRUE(guardar(menor2, true));
    EXPECT_EQ(texto(*menor2, "COD_REPRESENTADO"), "2");

    // A second line of the first represented person takes its code and NIF.
    auto otraVez = linea("", "ARANA  GOITIA, MIREN");
    poner(*otraVez, "PERCEPTOR", "NIF_REP", QStringLiteral("11111111H"));
    poner(*otraVez, "PERCEPTOR", "COD_REPRESENTADO", QStringLiteral("1"));
    ASSERT_TRUE(guardar(otraVez, true)) << boxes().toStdString();
    EXPECT_EQ(texto(*otraVez, "COD_REPRESENTADO"), "1");
    EXPECT_EQ(texto(*otraVez, "NIFPERC"), texto(*menor1, "NIFPERC"));
    // It is still a line of its own: code and NIF are shared, the number is not.
    EXPECT_NE(numero(*otraVez), numero(*menor1));

    // Among 4,000 lines of other recipients of the declarant, the represented
    // person's lines are found by their name: the engine's steps while one
    // more line is stored, in hundreds, stay those of a few lines (walking
    // every line of the declarant took some 28,000 steps here).
    ASSERT_TRUE(bd().beginTransaction());
    testsupport::perceptoresBare(bd(), "B48000000", 100, 4000);
    ASSERT_TRUE(bd().commit());
    auto tercera = linea("", "ARANA  GOITIA, MIREN");
    poner(*tercera, "PERCEPTOR", "NIF_REP", QStringLiteral("11111111H"));
    poner(*tercera, "PERCEPTOR", "COD_REPRESENTADO", QStringLiteral("1"));
    int centenares = 0;
    // SQLite calls back about every 100 virtual machine steps, so the counter measures work and
    // not time, and does not depend on the speed of the machine. The comma expression counts and
    // then yields 0; any other value would interrupt the statement.
    sqlite3_progress_handler(bd().handle(), 100, [](void* n) { return ++*static_cast<int*>(n), 0; }, &centenares);
    const bool guardada = guardar(tercera, true);
    // The handler points at a local variable, so it is removed before an ASSERT can leave the
    // test. That is why the result is kept in guardada and checked only afterwards.
    sqlite3_progress_handler(bd().handle(), 0, nullptr, nullptr);
    ASSERT_TRUE(guardada) << boxes().toStdString();
    EXPECT_EQ(texto(*tercera, "COD_REPRESENTADO"), "1");
    EXPECT_EQ(texto(*tercera, "NIFPERC"), texto(*menor1, "NIFPERC"));
    // Fifty calls are about 5,000 steps, while the walk over every line mentioned above would give
    // some 280.
    EXPECT_LT(centenares, 50) << "hundreds of engine steps to store one represented line";
}

TEST_F(Perceptor, LineaDuplicadaAvisaYNoDejaPersonaNueva)
{
    auto r = linea("12345678Z", "GARAIALDE ETXEBERRIA ANE");
    ASSERT_TRUE(guardar(r, true));
    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'SIN TOCAR')"));

    // An imported line keeps its number: a number in use is message CLS 5.
    for (const char* nif : {"33333333P", "22222222J"}) {
        auto copia = linea(QString::fromLatin1(nif), "OTRO NOMBRE");
        poner(*copia, "PERCEPTOR", "NUM_PERCEPCION", QVariant::fromValue<qint32>(numero(*r)));
        // Boxes pile up, so they are cleared to make the count of one hold for each pass.
        ui->clear();
        EXPECT_FALSE(guardar(copia, true, true)) << nif;
        ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
        EXPECT_EQ(ui->boxes().at(0).title, "Zelvorako Foru Kontzelua");
    }
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '33333333P'"), 0);
    EXPECT_EQ(bd().scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '22222222J'").toString(), "SIN TOCAR");

    // A stored NIF's person data follow a new line stored for it.
    auto nueva = linea("22222222J", "NOMBRE NUEVO");
    // Not an import, so the line gets a free number, and this time the name does reach the
    // existing person.
    ASSERT_TRUE(guardar(nueva, true));
    EXPECT_EQ(bd().scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '22222222J'").toString(), "NOMBRE NUEVO");
}

TEST_F(Perceptor, DosCopiasGrabandoALaVezNoPierdenNiRepitenLineas)
{
    const int porCopia = 25;
    // Each copy is a separate process working on the same database files, with its own connection
    // and locks, and is told the declarant and how many lines to store.
    auto copias = arrancarCopias(ZKQ_PERCEPTORES_PROBE, 2,
                                 {ctx.objBDLectura->Dtb()->path(), bd().path(), QStringLiteral("B48000000"),
                                  QString::number(porCopia)});
    // A fatal failure inside a helper only returns from that helper, so the test has to stop here
    // itself before it uses the copies.
    if (HasFailure()) return;
    // Row by row, the two copies and this one store at once.
    int i = 0;
    // Yields the number the line was given, or 0 when the store failed. The names run from PROPIA
    // 0 to PROPIA 24.
    const QList<int> propias = grabarALaVez(copias, porCopia, [&] {
        auto r = linea("", QStringLiteral("PROPIA %1").arg(i++));
        return guardar(r, true) ? numero(*r) : 0;
    });
    EXPECT_EQ(propias.size(), porCopia) << boxes().toStdString();
    // Had the three run one after the other, the checks below would pass without testing anything,
    // so the numbers must be seen to interleave.
    EXPECT_TRUE(booIntercaladas({propias, copias[0]->numeros, copias[1]->numeros}))
        << "the copies did not store at the same time";

    // Three times 25 is 75 lines. Seventy-five distinct numbers with 2 as the lowest and 76 as the
    // highest leave room for neither a gap nor a repeat.
    const int total = 3 * porCopia;
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERCEPTOR"), total);
    EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT NUM_PERCEPCION) FROM PERCEPTOR"), total);
    EXPECT_EQ(cuenta("SELECT MIN(NUM_PERCEPCION) FROM PERCEPTOR"), 2);
    EXPECT_EQ(cuenta("SELECT MAX(NUM_PERCEPCION) FROM PERCEPTOR"), total + 1);
    // Every line has its own person row under its own internal NIF.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERCEPTOR R JOIN PERSONAS P ON P.NIF = R.NIFPERC "
                     "WHERE R.NIFPERC = '~~' || substr('0000000' || R.NUM_PERCEPCION, -7)"),
              total);
}

TEST_F(Perceptor, RegistroDosCampoACampo)
{
    auto r = linea("12345678Z", "GARAIALDE ETXEBERRIA ANE");
    poner(*r, "PERCEPTOR", "NIF_REP", QStringLiteral("11111111H"));
    poner(*r, "PERCEPTOR", "CODPROV_PERC", QVariant::fromValue<qint32>(48));
    poner(*r, "PERCEPTOR", "MODALIDAD", QVariant::fromValue<qint32>(1));
    // Raw amounts count ten-thousandths: 12345670 is 1234.567, which goes out in hundredths as
    // 123457, rounded and not cut off at 123456. In the same way 19 units become "01900" and
    // 2345670 becomes 23457.
    poner(*r, "PERCEPTOR", "BASERET", QVariant::fromValue(common::Currency::fromRaw(12345670)));
    poner(*r, "PERCEPTOR", "PORCRET", QVariant::fromValue(common::Currency::fromUnits(19)));
    poner(*r, "PERCEPTOR", "RETINGR", QVariant::fromValue(common::Currency::fromRaw(2345670)));
    poner(*r, "PERCEPTOR", "EJERDEV", QVariant::fromValue<qint32>(2015));
    poner(*r, "PERCEPTOR", "SITUACION", QVariant::fromValue<qint32>(1));
    poner(*r, "PERCEPTOR", "REFERENCIA_CAT", QStringLiteral("1234567AB1234C0001DE"));
    poner(*r, "PERCEPTOR", "TIPO_VIA", QStringLiteral("CALLE"));
    poner(*r, "PERCEPTOR", "VIA", QStringLiteral("MAYOR"));
    // The house number is text here, so it is padded with blanks to "12   ", unlike the
    // presenter's numeric one, which is padded with zeros.
    poner(*r, "PERCEPTOR", "NUM_CASA", QStringLiteral("12"));
    poner(*r, "PERCEPTOR", "MUNICIPIO", QStringLiteral("BILBAO"));
    poner(*r, "PERCEPTOR", "MUNICIPIO_COD", QStringLiteral("48020"));
    poner(*r, "PERCEPTOR", "CODPROV_ARREN", QVariant::fromValue<qint32>(48));
    poner(*r, "PERCEPTOR", "CP", QStringLiteral("48001"));
    auto otros = nuevo("OTROS");

    Coleccion registros;
    ASSERT_TRUE(records::clsPerceptor(ctx).booObtenerRegistros(*declarante, *r, *otros, registros))
        << boxes().toStdString();
    // A line gives exactly one record, found at position 1.
    ASSERT_EQ(registros.count(), 1);
    const QString r2 = registros.item(1).toString();
    int lon = 0;
    const auto c = camposRegistro(*ctx.objBDLectura->Dtb(), "2", r2, &lon);
    // The length is checked against the layout and also against the fixed 500, so a change to the
    // layout itself is noticed too.
    EXPECT_EQ(r2.size(), lon);
    EXPECT_EQ(lon, 500);
    const QMap<QString, QString> esperado = {
        {"TIPO_REG", "2"}, {"MODELO_2", "180"}, {"EJERCICIO_2", "2015"}, {"NIF_DECL_2", "B48000000"},
        {"NIF_PERC_PERC", "12345678Z"}, {"NIF_REP", "11111111H"},
        {"NOMBRE_PERC", QString("GARAIALDE ETXEBERRIA ANE").leftJustified(40)}, {"COD_PROV", "48"},
        {"MODALIDAD_PERC", "1"}, {"BASERET_PERC", "0000000123457"}, {"PORCRET_PERC", "01900"},
        {"RETINGR_PERC", "0000000023457"}, {"EJERDEV", "2015"}, {"SITUACION", "1"},
        {"REF_CAT", "1234567AB1234C0001DE"}, {"TIPO_VIA", "CALLE"}, {"NOMBRE_VIA", QString("MAYOR").leftJustified(50)},
        {"NUM_CASA", "12   "}, {"MUNICIPIO", QString("BILBAO").leftJustified(30)}, {"COD_MUN", "48020"},
        {"COD_PROVINCIA", "48"}, {"CP", "48001"}, {"BLANCOS", QString(172, ' ')}};
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(c.value(it.key()), it.value()) << it.key().toStdString();
}

// A stored line carries its recipient's name itself, new or changed, so
// the triggers that keep the name have nothing to do for it: with them
// removed the line still holds the person's name as stored.
TEST_F(Perceptor, LaLineaGrabadaLlevaElNombreDeSuPersona)
{
    ASSERT_TRUE(bd().execScript("DROP TRIGGER PERCEPTOR_NOMBRE_ALTA; DROP TRIGGER PERCEPTOR_NOMBRE_CAMBIO;"
                          "DROP TRIGGER PERSONAS_NOMBRE_ALTA; DROP TRIGGER PERSONAS_NOMBRE_CAMBIO;"));
    // Counts lines whose own name differs from their person's. The LEFT JOIN keeps lines without a
    // person, and IS NOT treats NULL as a value, so a name present on one side only is counted,
    // where <> would pass over it.
    const auto distintas = [&] {
        return cuenta("SELECT COUNT(*) FROM PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC "
                      "WHERE R.NOMBRE_PERC IS NOT P.NOMBRE");
    };
    auto nueva = linea("12345678Z", "GARAIALDE ETXEBERRIA ANE");
    ASSERT_TRUE(guardar(nueva, true)) << boxes().toStdString();
    // The second line has no NIF, so the name must also be carried when the person is stored under
    // an internal one.
    auto otra = linea("", "SIN NIF UNO");
    ASSERT_TRUE(guardar(otra, true)) << boxes().toStdString();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERCEPTOR WHERE NOMBRE_PERC = 'GARAIALDE ETXEBERRIA ANE'"), 1);
    EXPECT_EQ(distintas(), 0);
    Coleccion r;
    ASSERT_TRUE(cargar(r, "12345678Z", "0", numero(*nueva), true));
    EXPECT_EQ(texto(r, "NOMBRE_PERCEPTOR"), "GARAIALDE ETXEBERRIA ANE");
    poner(r, "PERCEPTOR", "NOMBRE_PERCEPTOR", QStringLiteral("GARAIALDE ETXEBERRIA ANE MARI"));
    // The name is now changed through a load and a store with alta false, since the line has to be
    // rewritten along with the person. Were only PERSONAS updated, distintas() would give 1.
    ASSERT_TRUE(guardar(std::make_shared<Coleccion>(r), false)) << boxes().toStdString();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PERCEPTOR WHERE NOMBRE_PERC = 'GARAIALDE ETXEBERRIA ANE MARI'"), 1);
    EXPECT_EQ(distintas(), 0);
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
}
