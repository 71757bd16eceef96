// The form-115 data file: the block of each return, the account it goes
// with, box records by data type, and returns that leave no line behind.
// Every file is read back by an independent script against the shipped
// layouts.

#include "CasosPaginaCodigos.h"
#include "test_presentacion115_entorno.h"

#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QFile>
#include <QFileInfo>

using namespace presentation;
using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;

namespace {

// The account stored with the return itself, passed to declaracion115. It has to differ from
// kIBAN, the declarant's account, or the tests could not tell which of the two a record was filled
// from.
const QString kIBANPropio = QStringLiteral("ES7921000813610123456789");

// Fixture for writing one data file and reading it back. The tests set up rows with sql,
// declarante115 and declaracion115, load them with objetos, sometimes alter a loaded value with
// poner, then call crear and check leido. The file lasts for the whole test, so a test that wants
// one return alone in it must empty it first.
class Fichero115 : public Entorno115 {
protected:
    // The base part runs first. A fatal assertion in it only leaves that function, so the check
    // stops this one from going on with half an environment. Opening the file for writing leaves
    // it there with no bytes, the state the size checks start from.
    void SetUp() override
    {
        Entorno115::SetUp();
        if (HasFatalFailure()) return;
        fichero = dir.file("DATOS.TXT");
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Adds one return to the file and gives back whether it was written. The error list is made
    // anew on each call, so lista holds the findings of the last call alone. A false result with
    // hallazgo true is a finding about the data; the other failures are looked for in the message
    // boxes.
    bool crear(Coleccion& objs, const QString& tipo, bool* hallazgo = nullptr)
    {
        lista = ctx.objGestorErrores->objCrearListaErrores();
        bool h = false;
        const bool ok = clsFicheroDatos115(ctx, "C").booCrearFichero115(objs, fichero, tipo, *lista, h);
        if (hallazgo) *hallazgo = h;
        return ok;
    }
    // Reads the whole file again from disk, so the result covers every return added so far and not
    // just the last one.
    Lectura115 leido() { return leer115(layout115(), fichero); }

    testsupport::TempDir dir;
    QString fichero;
    // Kept as a member so that a test can look at the findings after crear has returned.
    std::shared_ptr<messages::clsListaErrores> lista;
};

TEST_F(Fichero115, DosDeclaracionesDosBloquesConSuCuenta)
{
    declarante115("B48000004", "ZELVORA ALOKAIRUAK SL", kIBAN);
    // A declarant without address and account: no "R02", no "RA3".
    sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000012', 'ZELVORA ETXEAK SL')");
    sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES ('B48000012', 'R')");
    declaracion115("B48000004", 1, 190, "1T", kIBANPropio);
    declaracion115("B48000012", 2, 38.5, "1T", kIBANPropio);

    auto a = objetos("B48000004", 1), b = objetos("B48000012", 2);
    ASSERT_TRUE(crear(a, "P")) << boxes().toStdString();
    // The second call must add to what the first wrote: the order of the calls is the order of the
    // blocks in the file.
    ASSERT_TRUE(crear(b, "P")) << boxes().toStdString();
    const Lectura115 l = leido();
    ASSERT_TRUE(l.fallos.isEmpty()) << l.fallos.join("\n").toStdString();
    // The first return takes records 0 to 9 and the second, two records shorter, 10 to 17. The
    // indexes used below rest on this sequence.
    EXPECT_EQ(l.tipos(), QStringList({"R01", "R02", "RA3", "R04", "R05", "R06", "P00N0", "P00IM", "P00IM", "P00IM",
                                      "R01", "R04", "R05", "R06", "P00N0", "P00IM", "P00IM", "P00IM"}));
    const auto& r = l.registros;
    EXPECT_EQ(r[0]["NIF"], "B48000004");
    // The period is padded to three characters.
    EXPECT_EQ(r[0]["PERIODO"], "1T ");
    EXPECT_EQ(r[0]["CONTADOR"], "000000001");
    // Print: the declarant's account, cut at the check digits for "RA3".
    EXPECT_EQ(r[2]["IBAN_PAIS"] + r[2]["IBAN_1"] + "|" + r[2]["IBAN_2"] + "|" + r[2]["IBAN_3"] + "|" + r[2]["IBAN_4"] +
                  "|" + r[2]["IBAN_5"] + "|" + r[2]["IBAN_6"],
              "ES91|2100|0418|4502|0005|1332");
    EXPECT_EQ(r[5]["PIE_PAG"].trimmed(), QString::fromUtf8("Cuenta de domiciliación (IBAN):  ES91-2100-0418-4502-0005-1332"));
    // Amounts go out in cents, filled with zeros to 15 digits: 190.00 becomes 19000.
    EXPECT_EQ(r[4]["IMPORTE_RETEN"], "000000000019000");
    // Boxes in definition order: lessors (1), rent (2), withholding (3), total (7).
    EXPECT_EQ(r[6]["PARTIDA"] + r[6]["SIGNO"] + r[6]["NUMERO"], "00001+00000000000002");
    // The rent behind a withholding of 190.00 is 950.00, written as 95000 cents.
    EXPECT_EQ(r[7]["PARTIDA"] + r[7]["SIGNO"] + r[7]["IMPORTE"], "00002+000000000095000");
    EXPECT_EQ(r[9]["PARTIDA"] + r[9]["SIGNO"] + r[9]["IMPORTE"], "00007+000000000019000");
    // The second return: its own block after the first's boxes, no footer.
    EXPECT_EQ(r[10]["NIF"], "B48000012");
    EXPECT_TRUE(r[13]["PIE_PAG"].trimmed().isEmpty());
    // Record 16 is the second amount box of the second block, the withholding: 38.50 gives 3850.
    EXPECT_EQ(r[16]["IMPORTE"], "000000000003850");
}

TEST_F(Fichero115, LaCuentaSegunElDestino)
{
    // An Internet file goes with the return's account, a print with the
    // declarant's, whatever the other one holds.
    declarante115("B48000004", "ZELVORA ALOKAIRUAK SL", kIBAN);
    // This declarant has an address but no account, so a print of its return has nothing to put in
    // "RA3".
    sql("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA) VALUES ('B48000012', 'ZELVORA ETXEAK SL', 'CL', 'NAGUSIA')");
    sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES ('B48000012', 'R')");
    declaracion115("B48000004", 1, 190, "1T", kIBANPropio);
    declaracion115("B48000012", 2, 190, "1T", kIBANPropio);
    struct Caso {
        const char* nif;
        int contador;
        const char* tipo;
        QString iban;  // empty: no "RA3"
    } casos[] = {
        {"B48000004", 1, "I", kIBANPropio},
        {"B48000004", 1, "P", kIBAN},
        {"B48000012", 2, "I", kIBANPropio},
        {"B48000012", 2, "P", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nif) + " " + c.tipo);
        // Without emptying the file, the records of the earlier cases would stay at its head and
        // the searches by type below would find those first.
        QFile(fichero).resize(0);
        auto objs = objetos(c.nif, c.contador);
        ASSERT_TRUE(crear(objs, c.tipo)) << boxes().toStdString();
        const Lectura115 l = leido();
        ASSERT_TRUE(l.fallos.isEmpty()) << l.fallos.join("\n").toStdString();
        ASSERT_GE(l.registros.size(), 5);
        EXPECT_EQ(l.tipos().contains("RA3"), !c.iban.isEmpty());
        // The list of types runs parallel to the records, so a position in one is valid in the
        // other.
        const auto& r06 = l.registros[l.tipos().indexOf("R06")];
        if (c.iban.isEmpty()) {
            EXPECT_TRUE(r06["PIE_PAG"].trimmed().isEmpty());
            continue;
        }
        const auto& ra3 = l.registros[l.tipos().indexOf("RA3")];
        EXPECT_EQ(ra3["IBAN_PAIS"] + ra3["IBAN_1"] + ra3["IBAN_2"] + ra3["IBAN_3"] + ra3["IBAN_4"] + ra3["IBAN_5"] +
                      ra3["IBAN_6"],
                  c.iban);
        // The footer is a text of 33 characters plus the account with five hyphens, 29 more: 62 in
        // all. Padding to 80 leaves 18 spaces after the last four digits.
        EXPECT_TRUE(r06["PIE_PAG"].endsWith(c.iban.mid(20, 4) + QString(80 - 62, ' ')));
    }
}

TEST_F(Fichero115, CuentaQueElFicheroNoPuedeLlevarEsUnHallazgo)
{
    declarante115("B48000004", "ZELVORA ALOKAIRUAK SL", kIBAN);
    declaracion115("B48000004", 1, 190);
    // Shows that the account is good before it is spoiled, so the refusals below come from the
    // change made to it.
    ASSERT_TRUE(booIBANValido(kIBAN));
    // Two accounts cut short, to 22 and 18 characters, and one of full length whose check digits
    // 91 were replaced by 00.
    for (const QString& iban : {kIBAN.left(22), kIBAN.left(18), QString("ES0021000418450200051332")}) {
        SCOPED_TRACE(iban.toStdString());
        auto objs = objetos("B48000004", 1);
        // The value is changed in the loaded objects, not in the database. It is the declarant's
        // account because the file is a print.
        poner(*de(objs, "DECLARANTE"), "DECLARANTE", "CODIBAN", iban);
        bool hallazgo = false;
        EXPECT_FALSE(crear(objs, "P", &hallazgo));
        EXPECT_TRUE(hallazgo);
        // Exactly one finding, since crear starts a new list in each round.
        ASSERT_TRUE(lista->colErrores() && lista->colErrores()->count() == 1);
        EXPECT_EQ(lista->colErrores()->item(1)->lngCodigo, 41);
        // The file is not emptied between rounds, so a line left by any of the three accounts
        // would show here.
        EXPECT_EQ(QFileInfo(fichero).size(), 0) << "no line of the return";
        EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    }
}

TEST_F(Fichero115, DeclaracionQueNoSePuedeEscribirNoDejaLineas)
{
    declarante115("B48000004", "ZELVORA ALOKAIRUAK SL", kIBAN);
    declaracion115("B48000004", 1, 190);
    auto bueno = objetos("B48000004", 1);
    ASSERT_TRUE(crear(bueno, "P"));
    // The size after one good return is the mark that both refused ones are measured against: a
    // single line of either would make the file grow.
    const qint64 antes = QFileInfo(fichero).size();
    ASSERT_GT(antes, 0);

    // A name the file's code page cannot hold.
    auto nombre = objetos("B48000004", 1);
    poner(*de(nombre, "DECLARANTE"), "DECLARANTE", "NOMBRE", QString::fromUtf8("ZELVORA ŁÓDŹ SL"));
    ui->clear();
    EXPECT_FALSE(crear(nombre, "P"));
    // Unlike an account the file cannot carry, this failure is told in a message box.
    EXPECT_FALSE(ui->boxes().isEmpty());
    // Values that cannot be loaded (an object missing).
    auto sinOtros = objetos("B48000004", 1);
    // Takes away one of the objects the return is built from, so the failure comes from loading
    // and not from the text.
    sinOtros.remove("OTROS_115");
    EXPECT_FALSE(crear(sinOtros, "P"));
    EXPECT_EQ(QFileInfo(fichero).size(), antes);
    const Lectura115 l = leido();
    EXPECT_TRUE(l.fallos.isEmpty()) << l.fallos.join("\n").toStdString();
}

// The declarant's name with a character the page lacks: refused naming
// the record's field and the character, no line written; the euro sign
// goes out as its byte.
TEST_F(Fichero115, NombreFueraDeLaPaginaDeCodigosSeRechazaNombrandoElCampo)
{
    declarante115("B48000004", "ZELVORA ALOKAIRUAK SL", kIBAN);
    declaracion115("B48000004", 1, 190);
    for (const pruebas::CasoPaginaCodigos& c : pruebas::casosPaginaCodigos()) {
        SCOPED_TRACE(c.nombre);
        {
            // The inner block closes the file before crear opens it, and each character starts
            // from an empty file.
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        auto objs = objetos("B48000004", 1);
        poner(*de(objs, "DECLARANTE"), "DECLARANTE", "NOMBRE", "ZELVORA " + c.letra + " SL");
        ui->clear();
        EXPECT_EQ(crear(objs, "P"), c.escrito) << boxes().toStdString();
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // A question mark is what a lossy conversion would put in place of the character, in
        // silence.
        EXPECT_FALSE(bytes.contains('?'));
        if (c.escrito) {
            // The space after the escape also ends it; a hexadecimal digit there would be read as
            // part of the byte's value.
            EXPECT_TRUE(bytes.contains(QByteArray("ZELVORA \x80 SL")));
        } else {
            ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
            EXPECT_TRUE(boxes().contains("el campo '")) << boxes().toStdString();
            EXPECT_TRUE(boxes().contains("'" + c.letra + "'")) << boxes().toStdString();
            // Which return it is: the declarant's tax number and name.
            EXPECT_TRUE(ui->boxes()[0].text.endsWith("\n\nDeclarante: B48000004 ZELVORA " + c.letra + " SL"))
                << boxes().toStdString();
            // Even the records that do not hold the name are absent: the return is written whole
            // or not at all.
            EXPECT_TRUE(bytes.isEmpty());
        }
    }
}

// Box records by data type, on a definition of our own that has a box of
// each kind (the shipped return has no percentage box).
TEST_F(Fichero115, CajasPorTipoDeDato)
{
    const QString ruta = dir.file("OBJETOS.MDB");
    {
        platform::sql::Database origen, db;
        ASSERT_TRUE(origen.open(prog.file("TRV180R15.MDB"), platform::sql::OpenMode::ReadOnly));
        // The table is created with the shipped table's own statement, so its columns are the ones
        // the object manager loads.
        auto st = origen.prepare("SELECT sql FROM sqlite_master WHERE name = 'OBJETOS'");
        ASSERT_TRUE(st.next());
        ASSERT_TRUE(db.open(ruta, platform::sql::OpenMode::Shared, true));
        ASSERT_TRUE(db.exec(st.value(0).toString()));
        // Each box has its own number, 11 to 14, except the last, an amount with box number 0.
        const char* filas =
            "INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, NUM, LON_EXT, LON_SAL, DECIMALES, CONTADOR, "
            "CONTADOR_ALTERNATIVO, TIPO, TIPO_DATO, OBLIGATORIO, ADMITE_NEG, DES_CAS, DES_EUS, PARTIDA) VALUES "
            "('CAJAS', 1, 'IMP', 15, 15, 15, 4, 901, 0, 'CUR', 'IMPORTE', 'N', 'S', 'i', 'i', 11),"
            "('CAJAS', 2, 'NUM', 9, 9, 9, 0, 902, 0, 'LNG', 'ENTERO', 'N', 'S', 'n', 'n', 12),"
            "('CAJAS', 3, 'POR', 5, 5, 5, 2, 903, 0, 'CUR', 'PORCENTAJE', 'N', 'S', 'p', 'p', 13),"
            "('CAJAS', 4, 'TXT', 5, 5, 5, 0, 904, 0, 'STR', 'TEXTO', 'N', 'N', 't', 't', 14),"
            "('CAJAS', 5, 'SIN', 15, 15, 15, 2, 905, 0, 'CUR', 'IMPORTE', 'N', 'S', 's', 's', 0)";
        ASSERT_TRUE(db.exec(QString::fromLatin1(filas))) << db.lastError().message.toStdString();
    }
    auto propio = std::make_shared<objects::clsgestorObjetos>();
    {
        platform::sql::Database db;
        ASSERT_TRUE(db.open(ruta, platform::sql::OpenMode::ReadOnly));
        ASSERT_TRUE(propio->booCargarGestorObjetos(db, "OBJETOS"));
    }
    // The shared definitions are kept aside while the test's own take their place in the context,
    // and put back at the end.
    const auto compartido = ctx.objGestorObjetos;
    ctx.objGestorObjetos = propio;

    // Raw values count ten-thousandths: -12345600 is -1234.56, written as 123456 cents with its
    // sign apart, and 50 is 0.005, rounded up to one cent. Zero amounts, and counts of zero or
    // less, give no record. Percentages have no sign column: 21 is 021.00, and in -03.00 the minus
    // takes the first digit's place.
    struct Caso {
        const char* campo;
        QVariant valor;
        QString esperado;  // the record after its type; empty: no record
    } casos[] = {
        {"IMP", QVariant::fromValue(Currency::fromRaw(-12345600)), "00011-000000000123456"},
        {"IMP", QVariant::fromValue(Currency::fromRaw(50)), "00011+000000000000001"},
        {"IMP", QVariant::fromValue(Currency()), ""},
        {"NUM", QVariant::fromValue<qint32>(7), "00012+00000000000007"},
        {"NUM", QVariant::fromValue<qint32>(0), ""},
        {"NUM", QVariant::fromValue<qint32>(-2), ""},
        {"POR", QVariant::fromValue(Currency::fromUnits(21)), "00013021.00"},
        {"POR", QVariant::fromValue(Currency::fromRaw(5000)), "00013000.50"},
        {"POR", QVariant::fromValue(Currency::fromUnits(-3)), "00013-03.00"},
        {"TXT", QVariant(QStringLiteral("ABC")), ""},
        {"SIN", QVariant::fromValue(Currency::fromUnits(9)), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor.toString().toStdString());
        auto reg = common::newColeccion();
        ASSERT_TRUE(propio->booCrearObjeto("CAJAS", *reg));
        propio->AsignarValor("CAJAS", QString::fromLatin1(c.campo), c.valor, *reg);
        Coleccion objs, registros;
        objs.add(QVariant::fromValue(reg), "CAJAS");
        ui->clear();
        // A box that gives no record is still a success; only the count tells the two apart.
        EXPECT_TRUE(clsFicheroDatos115(ctx, "C").booRecuperarPartidas("CAJAS", objs, registros)) << boxes().toStdString();
        if (c.esperado.isEmpty()) {
            EXPECT_EQ(registros.count(), 0);
            continue;
        }
        // One value was assigned, so one record also shows that the boxes left untouched add none.
        ASSERT_EQ(registros.count(), 1);
        const QString linea = registros.item(1).toString();
        EXPECT_EQ(linea.mid(5), c.esperado);
        // The independent reading accepts the line as its layout.
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The record carries no line end of its own. Opening for writing has dropped the previous
        // case's line, and closing puts the bytes on disk before they are read back.
        f.write(linea.toLatin1() + "\r\n");
        f.close();
        const Lectura115 l = leido();
        EXPECT_TRUE(l.fallos.isEmpty()) << l.fallos.join("\n").toStdString();
    }
    ctx.objGestorObjetos = compartido;
}

} // namespace
