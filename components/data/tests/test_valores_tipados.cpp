// Values between records and columns in their types: the same values as
// the text conversions give, exact amounts over many round trips, and the
// typed row reader feeding the row transfer.

#include "DatosPrueba.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "data/MotorDatos.h"
#include "data/ValoresBAS.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Regional.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace prueba;
using common::Currency;
using data::ListaSentencias;

namespace {

// Amounts in this file are given in ten-thousandths: cur(12345) is 1.2345 and cur(100) is one
// cent.
Currency cur(qint64 raw)
{
    return Currency::fromRaw(raw);
}

// What a column is bound with by the text road: memory -> text -> value.
QVariant porTexto(const QVariant& memoria, int32_t n, const QString& tipo)
{
    const QString texto = FCC::strConvMEM_BAS(memoria, n).trimmed();
    // An empty text becomes an invalid QVariant, the form in which Null is bound, so a fast
    // conversion must give the same and not an empty string.
    if (texto.isEmpty()) return {};
    if (tipo == "NUM") {
        // A text that does not read as a plain number is still bound, as the text itself; a
        // numeric column can therefore receive a string, and the type comparison in the tests
        // covers that case too.
        const QVariant numero = data::motor::varNumeroSQL(texto);
        return numero.isValid() ? numero : QVariant(texto);
    }
    return texto;
}

// What a memory value read back is by the text road: the engine's value as
// the rows of texts hold it, then the memory conversion.
QVariant porTexto(const QVariant& columna, const QString& tipoMemoria, int32_t n)
{
    const QString texto = common::trimBlanks(data::motor::strTextoValor(columna));
    // The second argument is the number of decimals for an amount and the length for a whole
    // number; a type other than these two is read as a boolean, so a new memory type needs its own
    // line here.
    if (tipoMemoria == "CUR") return QVariant::fromValue(FCC::curConvBAS_MEM(texto, n));
    if (tipoMemoria == "LNG") return QVariant::fromValue<int32_t>(FCC::lngConvBAS_MEM(texto, n));
    return FCC::booConvBAS_MEM(texto);
}

} // namespace

TEST(ValoresTipados, BoundValuesAreThoseOfTheTextConversion)
{
    platform::ScopedRecordingUi ui;
    struct Caso {
        QVariant memoria;
        int32_t n;
        const char* tipo;
    };
    // Each row is a memory value, its length or decimals, and the column type. As an example,
    // cur(49) with 2 decimals is 0.0049: it rounds to 0.00 but must be bound as a number, while
    // the whole amounts and those at the limits of the range check that no digits are lost.
    const Caso casos[] = {
        {QVariant::fromValue(cur(0)), 2, "NUM"},
        {QVariant::fromValue(cur(12345)), 2, "NUM"},             // 1.2345 -> 1.23
        {QVariant::fromValue(cur(-12355)), 2, "NUM"},            // half away from zero
        {QVariant::fromValue(cur(49)), 2, "NUM"},                // rounds to 0.00, not Null
        {QVariant::fromValue(cur(-49)), 2, "NUM"},
        {QVariant::fromValue(cur(1234567)), 0, "NUM"},           // whole: an integer
        {QVariant::fromValue(cur(-1234567)), -3, "NUM"},
        {QVariant::fromValue(cur(1)), 4, "NUM"},
        {QVariant::fromValue(cur(1)), 9, "NUM"},
        {QVariant::fromValue(cur(999999999999999)), 2, "NUM"},   // 99,999,999,999.9999
        {QVariant::fromValue(cur(10000000000000)), 4, "NUM"},
        {QVariant::fromValue(cur(4000000000000000000)), 2, "NUM"},
        {QVariant::fromValue(Currency::max()), 2, "NUM"},
        {QVariant::fromValue(cur(12345)), 2, "TXT"},
        {QVariant::fromValue(cur(12345)), 40000, "NUM"},
        {QVariant::fromValue<int32_t>(0), 4, "NUM"},
        {QVariant::fromValue<int32_t>(2015), 4, "NUM"},
        {QVariant::fromValue<int32_t>(-7), 2, "TXT"},
        {QVariant::fromValue<int32_t>(123456), 2, "NUM"},        // never cut
        {QVariant::fromValue<int32_t>(std::numeric_limits<int32_t>::min()), 0, "NUM"},
        {QVariant(true), 1, "TXT"},
        {QVariant(false), 1, "NUM"},
        {QVariant(true), 1, "FEC"},
        {QVariant::fromValue<int32_t>(5), 1, "FEC"},
    };
    int rapidos = 0;
    for (const Caso& c : casos) {
        QVariant valor;
        // A false result means that the direct conversion leaves the value to the text road, which
        // is allowed, so the case is passed over and not counted.
        if (!data::valores::booValorColumna(c.memoria, c.n, c.tipo, valor)) continue;
        ++rapidos;
        const QVariant esperado = porTexto(c.memoria, c.n, c.tipo);
        // The types are compared on their own because QVariant compares numbers by value: a qint64
        // of 5 equals a double of 5.0, and a change of the bound type would pass the next line
        // unseen.
        EXPECT_EQ(valor.metaType(), esperado.metaType()) << qPrintable(c.memoria.toString()) << " " << c.tipo;
        EXPECT_EQ(valor, esperado) << qPrintable(c.memoria.toString()) << " " << c.n << " " << c.tipo;
    }
    // Without this count the test would pass even if every case were declined. At least 18 of the
    // 24 rows must be converted directly.
    EXPECT_GE(rapidos, 18);  // the usual forms take no text road
}

TEST(ValoresTipados, ReadValuesAreThoseOfTheTextConversion)
{
    platform::ScopedRecordingUi ui;
    struct Caso {
        QVariant columna;
        const char* tipo;
        int32_t n;
    };
    // An amount is a 64-bit count of ten-thousandths, so the largest is 922337203685477.5807: the
    // row with 922337203685477 still fits with its sign, and the one ending in 478 does not. The
    // lengths of 40000 and 70000 here and above lie beyond 16 bits.
    const Caso casos[] = {
        {QVariant(), "CUR", 2},
        {QVariant(qint64(0)), "CUR", 2},
        {QVariant(qint64(1234)), "CUR", 2},
        {QVariant(qint64(-922337203685477)), "CUR", 2},
        {QVariant(qint64(922337203685478)), "CUR", 2},  // beyond the amounts
        {QVariant(1.23), "CUR", 2},
        {QVariant(-0.01), "CUR", 2},
        {QVariant(1.2345), "CUR", 2},   // rounded to the property's decimals
        {QVariant(1.2355), "CUR", 2},
        {QVariant(0.0001), "CUR", 4},
        {QVariant(0.125), "CUR", 0},
        {QVariant(1.0 / 3.0), "CUR", 4},  // more decimals than an amount has
        {QVariant(99999999999.9999), "CUR", 4},
        {QVariant(1e300), "CUR", 2},
        {QVariant(std::nan("")), "CUR", 2},
        {QVariant(12.5), "CUR", 70000},
        {QVariant(), "LNG", 4},
        {QVariant(qint64(2015)), "LNG", 4},
        {QVariant(qint64(-2015)), "LNG", 5},
        {QVariant(qint64(-2015)), "LNG", 4},  // cut to its length first
        {QVariant(qint64(123456789)), "LNG", 9},
        {QVariant(qint64(1234567890)), "LNG", 9},
        {QVariant(qint64(3000000000)), "LNG", 0},
        {QVariant(qint64(7)), "LNG", 0},
        {QVariant(2.5), "LNG", 4},
        {QVariant(), "BOO", 1},
        {QVariant(qint64(1)), "BOO", 1},
        {QVariant(1.0), "BOO", 1},
    };
    int rapidos = 0;
    for (const Caso& c : casos) {
        QVariant valor;
        // As with the bound values, a declined case belongs to the text road; what counts is that
        // a value which is accepted equals the text result.
        if (!data::valores::booValorMemoria(c.columna, c.tipo, c.n, valor)) continue;
        ++rapidos;
        const QVariant esperado = porTexto(c.columna, c.tipo, c.n);
        EXPECT_EQ(valor.metaType(), esperado.metaType()) << qPrintable(c.columna.toString()) << " " << c.tipo;
        // Amounts are compared by their raw count, so a failure prints the difference in
        // ten-thousandths.
        if (QString(c.tipo) == "CUR")
            EXPECT_EQ(valor.value<Currency>().raw(), esperado.value<Currency>().raw())
                << qPrintable(c.columna.toString()) << " " << c.n;
        else
            EXPECT_EQ(valor, esperado) << qPrintable(c.columna.toString()) << " " << c.tipo << " " << c.n;
    }
    EXPECT_GE(rapidos, 18);
}

// A real of a file from elsewhere (a restored backup, last year's
// database) that the engine can only write with an exponent reads as its
// value: too large an amount is told and gives 0, never the amount its
// digits make side by side (10^30 read as 130).
TEST(ValoresTipados, RealsWrittenWithAnExponentReadAsTheirValue)
{
    // The whole set runs under both decimal separators, since the text form of a real and the
    // reading of it depend on the regional setting.
    for (const char* separador : {",", "."}) {
        SCOPED_TRACE(separador);
        platform::ScopedDecimalSeparator regional{QString::fromLatin1(separador)};
        platform::ScopedRecordingUi ui;
        struct Caso {
            double columna;
            qint64 esperado;  // ten-thousandths
            bool demasiado;   // told as too large an amount
        };
        // 1e15 is above the largest amount (about 9.22e14), so it must raise the box and give 0.
        // 1.5e-5 is under a ten-thousandth: it also gives 0, but as a plain rounding and without a
        // box.
        const Caso casos[] = {
            {1e30, 0, true},      {1e15, 0, true},         {-2.5e20, 0, true},  {1.5e-5, 0, false},
            {-7e-5, 0, false},    {9e-5, 0, false},        {1e300, 0, true},    {123.45, 1234500, false},
        };
        for (const Caso& c : casos) {
            // Boxes pile up in the recorder, so they are cleared before each case; otherwise one
            // case's message would be counted for the next.
            ui->clear();
            const QVariant leido = porTexto(QVariant(c.columna), "CUR", 2);
            EXPECT_EQ(leido.value<Currency>().raw(), c.esperado) << c.columna;
            EXPECT_EQ(ui->boxTexts(), c.demasiado ? QStringList{"Importe demasiado grande"} : QStringList())
                << c.columna;
        }
        // The same text stored as a text.
        ui->clear();
        EXPECT_EQ(FCC::curConvBAS_MEM("1E+30", 2), Currency());
        EXPECT_EQ(ui->boxTexts(), QStringList{"Importe demasiado grande"});
        // 25E-1 is 2.5, which is 25000 ten-thousandths: a negative exponent moves the point and is
        // not taken as too large.
        EXPECT_EQ(FCC::curConvBAS_MEM("25E-1", 2), cur(25000));
        // The mantissa takes the separator in force: "1,5E+2" or "1.5E+2" is 150, or 1500000
        // ten-thousandths.
        EXPECT_EQ(FCC::curConvBAS_MEM(QString("1") + separador + "5E+2", 0), cur(1500000));
    }
}

TEST(ValoresTipados, DatesAndNumbersAsTheTextConversionReadsThem)
{
    platform::ScopedRecordingUi ui;
    int rapidas = 0;
    // The list mixes usual dates with early years, days and months out of range, a short day, a
    // trailing blank and blanks as separators. Those that the direct conversion declines are
    // skipped; the ones it takes must match the text conversion.
    for (const char* fecha : {"04-03-2015", "31/12/1999", "01.01.0100", "01-01-0099", "01-01-0050", "00-01-2015",
                              "32-01-2015", "01-13-2015", "1-03-2015", "04-03-2015 ", "04 03 2015", "29-02-2015"}) {
        QString iso;
        if (!data::valores::booFechaMEM_BAS(QString(fecha), iso)) continue;
        ++rapidas;
        EXPECT_EQ(iso, FCC::strFechaMEM_BAS(fecha)) << fecha;
    }
    // The count is exact, so a date that starts or stops being taken directly is noticed; a row
    // added to the list above needs this number looked at again.
    EXPECT_EQ(rapidas, 4);
    for (const char* iso : {"2015-03-04", "1999/12/31", "0100-01-01", "0099-01-01", "2015-00-04", "2015-03-32",
                            "2015x03x04", "15-03-04", "2015-3-04"}) {
        QString fecha;
        if (!data::valores::booFechaBAS_MEM(QString(iso), fecha)) continue;
        ++rapidas;
        EXPECT_EQ(fecha, FCC::strFechaBAS_MEM(iso)) << iso;
    }
    // The counter is not reset between the two loops: 8 is the 4 of the first list plus 4 of the 9
    // ISO texts.
    EXPECT_EQ(rapidas, 8);
    QString fecha;
    // The characters between the parts are not examined when an ISO date is read; whatever they
    // are, the result is written with dashes.
    EXPECT_TRUE(data::valores::booFechaBAS_MEM(QString("2015x03x04"), fecha));
    EXPECT_EQ(fecha, "04-03-2015");

    // Plain numbers, as a pattern "^-?[0-9]+(\.[0-9]+)?$" reads them.
    for (const char* si : {"0", "-12", "12.50", "007", "12\n"})
        EXPECT_TRUE(data::motor::varNumeroSQL(si).isValid()) << si;
    // The last text is made of Arabic-Indic digits: QChar::isDigit would accept them, so the
    // reader has to test for "0" to "9" only. "12\n" is accepted above because "$" in the pattern
    // also matches before a final line break.
    for (const char* no : {"", "-", "+1", "1.", ".5", "1.2.3", "1,5", "1e5", " 1", "١٢"})
        EXPECT_FALSE(data::motor::varNumeroSQL(QString::fromUtf8(no)).isValid()) << no;
    // A text without a point gives a 64-bit integer and one with a point gives a double; porTexto
    // relies on this for the type it expects.
    EXPECT_EQ(data::motor::varNumeroSQL("-12").metaType(), QMetaType::fromType<qint64>());
    EXPECT_EQ(data::motor::varNumeroSQL("12.50"), QVariant(12.5));
}

namespace {

// Each row ties a column to a property of CUENTA and gives the column's type. ID alone is marked
// 'S' in CLAVE. ACTIVA is a boolean in memory and a text in the table, and ALTA a text in memory
// and a date in the table, so both need converting on the way.
const char* kInterfaces =
    "CREATE TABLE INTERFACES_BAS (CONEXION TEXT, TABLA TEXT, CAMPO TEXT, CLAVE TEXT, OBJETO TEXT,"
    " PROPIEDAD TEXT, TIPO_BAS TEXT);"
    "INSERT INTO INTERFACES_BAS VALUES"
    " ('DATOS_CUENTA', 'CUENTA', 'ID', 'S', 'CUENTA', 'ID', 'NUM'),"
    " ('DATOS_CUENTA', 'CUENTA', 'SALDO', 'N', 'CUENTA', 'SALDO', 'NUM'),"
    " ('DATOS_CUENTA', 'CUENTA', 'FINO', 'N', 'CUENTA', 'FINO', 'NUM'),"
    " ('DATOS_CUENTA', 'CUENTA', 'GRANDE', 'N', 'CUENTA', 'GRANDE', 'NUM'),"
    " ('DATOS_CUENTA', 'CUENTA', 'ALTA', 'N', 'CUENTA', 'ALTA', 'FEC'),"
    " ('DATOS_CUENTA', 'CUENTA', 'ACTIVA', 'N', 'CUENTA', 'ACTIVA', 'TXT'),"
    " ('DATOS_CUENTA', 'CUENTA', 'TITULAR', 'N', 'CUENTA', 'TITULAR', 'TXT')";

// Holds a definitions database with the mapping, a user database with one table, and a record in
// memory. guardar writes the record to the table and leer brings the row back into the same
// record, so a test changes the record, stores it and reads it again.
class CuentaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are the memory types and lengths; the column types come from the mapping. FINO has
        // 4 decimals, so it can show a drift of one ten-thousandth that the 2 decimals of SALDO
        // would round away.
        objetos.definir("CUENTA", "ID", "LNG", 9);
        objetos.definir("CUENTA", "SALDO", "CUR", 2);
        objetos.definir("CUENTA", "FINO", "CUR", 4);
        objetos.definir("CUENTA", "GRANDE", "CUR", 2);
        objetos.definir("CUENTA", "ALTA", "STR", 10);
        objetos.definir("CUENTA", "ACTIVA", "BOO", 1);
        objetos.definir("CUENTA", "TITULAR", "STR", 20);
        // Both files must exist before they are opened, and the mapping is loaded only once the
        // definitions connection is open.
        ASSERT_TRUE(crearBase(dir.file("TRV180R15.MDB"), kInterfaces));
        ASSERT_TRUE(crearBase(dir.file("TRV180W15.MDB"),
                              "CREATE TABLE CUENTA (ID INTEGER PRIMARY KEY, SALDO REAL, FINO NUMERIC, GRANDE NUMERIC,"
                              " ALTA TEXT, ACTIVA TEXT, TITULAR TEXT)"));
        ASSERT_TRUE(definiciones.booConectar(dir.file("TRV180R15.MDB"), false, true, 2015));
        ASSERT_TRUE(usuario.booConectar(dir.file("TRV180W15.MDB"), false, false, 2015));
        ASSERT_TRUE(gestor.booCargarConexiones(definiciones));
        // GRANDE is 123,456,789,012.34: fourteen significant digits, close to what a double can
        // hold exactly to the cent. TITULAR has blanks at both ends to show that they are not
        // stored.
        cuenta = registro({{"ID", QVariant::fromValue<int32_t>(1)},
                           {"SALDO", QVariant::fromValue(Currency())},
                           {"FINO", QVariant::fromValue(Currency())},
                           {"GRANDE", QVariant::fromValue(Currency::fromRaw(1234567890123400))},
                           {"ALTA", QString("04-03-2015")},
                           {"ACTIVA", true},
                           {"TITULAR", QString(" ZELVORA ")}});
        // datos holds the same collection as cuenta, not a copy: changes made through cuenta are
        // what guardar stores, and what leer reads shows through cuenta. A test that gives cuenta
        // a new record must build datos again.
        datos = valores({{"CUENTA", cuenta}});
    }

    bool guardar(const char* tipo)
    {
        ListaSentencias lista;
        const bool generado = QString(tipo) == "INSERT" ? gestor.booGenerarINSERT("DATOS_CUENTA", datos, objetos, lista)
                                                         : gestor.booGenerarUPDATE("DATOS_CUENTA", datos, objetos, lista);
        // Nothing is run when the generation fails, so a false result can come from either step.
        return generado && usuario.booEjecutarSQL(lista.item(1), true, true);
    }

    // Reads the row back into the record; by the typed reader or by texts.
    bool leer(bool porTextos)
    {
        ListaSentencias lista;
        Coleccion filas;
        if (!gestor.booGenerarSELECT("DATOS_CUENTA", datos, objetos, lista)) return false;
        // Both readers take the same SELECT and feed the same transfer; only the form of the row
        // differs, typed values or texts.
        const bool ok = porTextos ? usuario.booRecuperarDatosSQL(lista.item(1), filas)
                                  : usuario.booRecuperarValoresSQL(lista.item(1), filas);
        // Exactly one row is required, so a test must leave a single row that matches the record's
        // key.
        return ok && filas.count() == 1 && gestor.booBAS_MEM("DATOS_CUENTA", *col(filas.item(1)), datos, objetos).toBool();
    }

    QVariant propiedad(const char* nombre) { return cuenta->item(nombre); }

    // Members are destroyed in the reverse of this order: the connections go before the folder
    // that holds their files, and the recorder of boxes goes last.
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    data::clsInterfazAlmacDAO36 definiciones, usuario;
    data::clsGestorConexSQL gestor;
    GestorObjetosPrueba objetos;
    ColeccionPtr cuenta;
    Coleccion datos;
};

} // namespace

TEST_F(CuentaTest, AnAmountStoredAndReadBackManyTimesStaysExact)
{
    ASSERT_TRUE(guardar("INSERT"));
    // Cents and ten-thousandths added one at a time, each sum stored and
    // read back: no drift from the reals the column holds.
    ASSERT_TRUE(usuario.booIniciarTransaccion());
    // 100000 steps of 0.01 make 1000 in SALDO, and 100000 steps of 0.0001 make 10 in FINO. GRANDE
    // is not changed, but it is stored and read in each turn, so it must come out as it went in.
    for (int i = 0; i < 100000; ++i) {
        ASSERT_TRUE(leer(false)) << i;
        cuenta->item("SALDO") = QVariant::fromValue(propiedad("SALDO").value<Currency>() + Currency::fromRaw(100));
        cuenta->item("FINO") = QVariant::fromValue(propiedad("FINO").value<Currency>() + Currency::fromRaw(1));
        ASSERT_TRUE(guardar("UPDATE")) << i;
    }
    ASSERT_TRUE(usuario.booConfirmarTransaccion());
    // After the loop the last sums are read back from the table, once with each reader.
    for (bool porTextos : {false, true}) {
        ASSERT_TRUE(leer(porTextos));
        EXPECT_EQ(propiedad("SALDO").value<Currency>(), Currency::fromUnits(1000));
        EXPECT_EQ(propiedad("FINO").value<Currency>(), Currency::fromUnits(10));
        EXPECT_EQ(propiedad("GRANDE").value<Currency>(), Currency::fromRaw(1234567890123400));
    }
    // The engine sums the stored amounts to the same.
    EXPECT_EQ(usuario.Dtb()->scalar("SELECT SALDO FROM CUENTA").toDouble(), 1000.0);
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST_F(CuentaTest, TypedAndTextReadsFillTheRecordAlike)
{
    // Rows as other programs may have left them: Null, integers in amount
    // columns, reals beyond four decimals, texts in number columns.
    const char* filas[] = {
        "INSERT INTO CUENTA VALUES (1, 12.34, 0.0001, 5, '2015-03-04', 'S', ' ZELVORA ')",
        "INSERT INTO CUENTA VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL)",
        "INSERT INTO CUENTA VALUES (1, 7, 0.33333333, 1e20, '2015/12/31', 's', 'ZELVORA ZELVORA ZELVORA ZELVORA')",
        "INSERT INTO CUENTA VALUES (1, '12,5', 'abc', -0.005, '20150304', 'N', 48)",
        "INSERT INTO CUENTA VALUES (1, -99999999999.99, 1.23456, 0.125, '0050-01-01', 1, X'5A45')",
    };
    for (const char* sql : filas) {
        // The table is emptied first because each row uses the key 1 and leer accepts a single
        // row.
        ASSERT_TRUE(usuario.Dtb()->execScript(QString("DELETE FROM CUENTA;") + sql)) << sql;
        QStringList leidos[2];
        QStringList cajas[2];
        // The index doubles as the choice of reader: 0 is the typed reader and 1 the reader of
        // texts.
        for (int porTextos : {0, 1}) {
            ui->clear();
            ASSERT_TRUE(leer(porTextos == 1)) << sql;
            for (const auto& e : *cuenta) {
                const QVariant& v = e.value;
                // Key, type name and value go into one text, so a property that comes back with
                // the right digits but another type also counts as a difference.
                leidos[porTextos] << e.key + "=" + v.metaType().name() + ":"
                                         + (v.metaType() == QMetaType::fromType<Currency>()
                                                ? QString::number(v.value<Currency>().raw())
                                                : v.toString());
            }
            for (const auto& caja : ui->boxes()) cajas[porTextos] << resumen(caja);
        }
        EXPECT_EQ(leidos[0], leidos[1]) << sql;
        // The messages shown must agree as well, not only the values: a reader that silently
        // corrected a bad column would fail here.
        EXPECT_EQ(cajas[0], cajas[1]) << sql;
    }
}

TEST_F(CuentaTest, RecordsOfAnotherLayoutStoreTheirOwnValues)
{
    // The mapping remembers where each property stood in the last record;
    // a record with its properties in another order, keys in another case,
    // or a property missing, must still give each column its own value.
    ASSERT_TRUE(guardar("INSERT"));
    // The properties stand in the reverse order and their keys in other letter case, so a value
    // taken by its old place without checking the key would land in another column.
    cuenta = registro({{"titular", QString("ZELVORA")},
                       {"Activa", false},
                       {"alta", QString("31-12-2014")},
                       {"grande", QVariant::fromValue(Currency::fromRaw(70000))},
                       {"fino", QVariant::fromValue(Currency::fromRaw(300))},
                       {"saldo", QVariant::fromValue(Currency::fromRaw(250000))},
                       {"id", QVariant::fromValue<int32_t>(2)}});
    // Without this line guardar would go on storing the first record.
    datos = valores({{"CUENTA", cuenta}});
    ASSERT_TRUE(guardar("INSERT"));
    cuenta->remove("SALDO");
    // A new key makes sure that the refusal below comes from the missing property and not from a
    // second row with ID 2.
    cuenta->item("ID") = QVariant::fromValue<int32_t>(3);
    EXPECT_FALSE(guardar("INSERT"));
    EXPECT_FALSE(ui->boxes().isEmpty());

    platform::sql::Statement filas = usuario.Dtb()->prepare(
        "SELECT ID, SALDO, FINO, GRANDE, ALTA, ACTIVA, TITULAR FROM CUENTA ORDER BY ID");
    QStringList leidas;
    while (filas.next()) {
        QStringList fila;
        for (int i = 0; i < 7; ++i) fila << (filas.isNull(i) ? QString("NULL") : filas.value(i).toString());
        leidas << fila.join('|');
    }
    // The zero amounts of the first record are stored as Null, and 300 ten-thousandths as 0.03.
    // There is no row with ID 3, so the refused record wrote nothing.
    EXPECT_EQ(leidas, QStringList({"1|NULL|NULL|123456789012.34|2015-03-04|S|ZELVORA",
                                   "2|25|0.03|7|2014-12-31|N|ZELVORA"}));
}

TEST(ValoresTipados, AKeyTakenAtItsLastPlaceIsTheOneASearchFinds)
{
    // The property is first looked for where it stood in the last record;
    // a key accepted there must be the one the record's own search finds.
    const QString kelvin(QChar(0x212A));  // folds to "k" without being "K"
    struct Caso {
        QString guardada, buscada;
        bool aceptada;
    };
    // "[" and "{", like "@" and "`", differ by 0x20 just as an upper-case letter and its lower
    // case do, but they are not letters: a comparison that only ignored that bit would take them
    // as equal.
    const Caso casos[] = {
        {"SALDO", "SALDO", true}, {"saldo", "SALDO", true}, {"Saldo1", "sALDO1", true},
        {"SALDO", "SALDA", false}, {"SALDO", "SALDOS", false}, {"", "", false},
        {"AÑO", "AÑO", true},      {"Año", "AÑO", false},   // left to the search
        {kelvin, "K", false},      {"[", "{", false},       {"@", "`", false},
    };
    for (int relleno : {0, 12}) {  // small and large records are searched differently
        for (const Caso& k : casos) {
            Coleccion registro;
            for (int i = 0; i < relleno; ++i) registro.add(i, QStringLiteral("RELLENO%1").arg(i));
            // The key under test goes last, after the filler entries, so with positions counted
            // from 1 it stands at relleno + 1.
            registro.add(QString("valor"), k.guardada);
            EXPECT_EQ(data::valores::mismaClave(registro.keyAt(relleno + 1), k.buscada), k.aceptada)
                << qPrintable(k.guardada + "/" + k.buscada);
            // Only an accepted key has to agree with the search. A refused one merely means that
            // the search is made, so a false answer for an equal key is allowed.
            if (k.aceptada) {
                EXPECT_EQ(registro.position(k.buscada), relleno + 1) << qPrintable(k.buscada);
            }
        }
    }
}
