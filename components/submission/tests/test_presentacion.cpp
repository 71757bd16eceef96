// The presentation manager and its selection list: definition, initial and
// saved order, filter values, the SELECT on real SQLite databases, the
// load and close life cycle.

#include "PruebasPresentacion.h"

#include "submission/clsArbolErrores.h"

#include "common/BFG_FINI.h"
#include "common/clsGesMSG.h"
#include "platform/Profile.h"
#include "platform/Regional.h"
#include "platform/RecordingUi.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace submission;
using namespace pruebas;
namespace sql = platform::sql;

namespace {

// Gives one column as text, row by row in the order of the list. Each row is a shared collection
// wrapped in a QVariant, which is why it is unpacked before the column is asked for by name.
QStringList valores(const common::Coleccion& filas, const QString& columna) {
    QStringList r;
    for (const auto& e : filas) r << e.value.value<common::ColeccionPtr>()->item(columna).toString();
    return r;
}

// The collection's own order is the sort order, so the result can be compared with the ORDER BY
// that is expected.
QStringList nombresOrden(const clsGesPresentacion& g) {
    QStringList r;
    for (const auto& e : g.colOrden) r << e.value->strNombre;
    return r;
}

// Each test gets its own folder, so databases and settings files of one do not reach another. The
// folder is declared first because the path of the settings file is built from it.
class GestorTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::ScopedRecordingUi ui;
    QString ini = dir.file(QStringLiteral("config.ini"));

    // Must run before booCargarConfiguracion, which needs the database, the query and the settings
    // path. A test may still change single values in between, as the one with the second model
    // does.
    void configurar(clsGesPresentacion& g, const QString& bd, const QString& consulta) {
        g.strBD = bd;
        g.strConsulta = consulta;
        g.strFicConfiguracion = ini;
        g.strModelo = QStringLiteral("180");
    }
};

TEST(CampoConsulta, ValorFormateadoYAlineacion) {
    // The value is trimmed, then padded or cut to the length. Centring "AB" in 5 leaves three
    // blanks, one before and two after. Too long a text loses its end even when aligned to the
    // right, so "ABCDEFG" in 4 gives "ABCD". An unlisted alignment such as "X" acts like "I".
    struct Caso {
        const char* alineacion;
        const char* valor;
        int longitud;
        const char* esperado;
        int columna;
    } casos[] = {
        {"I", "AB", 5, "AB   ", 0}, {"D", "AB", 5, "   AB", 1}, {"C", "AB", 5, " AB  ", 2},
        {"X", " AB ", 5, "AB   ", 0}, {"D", "ABCDEFG", 4, "ABCD", 1}, {"I", "AB CD", 3, "AB ", 0},
    };
    for (const Caso& c : casos) {
        clsCampoConsulta campo;
        campo.strAlinecion = QString::fromLatin1(c.alineacion);
        campo.lngLongitud = c.longitud;
        EXPECT_EQ(campo.strValorFormateado(QString::fromLatin1(c.valor)), QString::fromLatin1(c.esperado))
            << c.alineacion << " " << c.valor;
        EXPECT_EQ(campo.lngColAlignment(), c.columna);
    }
}

TEST(CampoConsulta, ValorDelFiltro) {
    // An empty filter gives an invalid QVariant, which means no condition. A numeric field turns
    // whole numbers into qint64 and decimals, with comma or point, into double. Anything else
    // stays as text, "1e3" included, so it can match no number.
    struct Caso {
        const char* tipo;
        const char* valor;
        QVariant esperado;
    } casos[] = {
        {"STR", " 2015 ", QStringLiteral("2015")},
        {"STR", "", QVariant()},
        {"NUM", "3", QVariant::fromValue<qint64>(3)},
        {"NUM", "-2,5", -2.5},
        {"NUM", "0.25", 0.25},
        {"NUM", "3 OR 1=1", QStringLiteral("3 OR 1=1")},
        {"NUM", "1e3", QStringLiteral("1e3")},
    };
    for (const Caso& c : casos) {
        clsCampoConsulta campo;
        campo.strTipo = QString::fromLatin1(c.tipo);
        campo.strValorSeleccion = QString::fromLatin1(c.valor);
        EXPECT_EQ(campo.vntValorSQL(), c.esperado) << c.tipo << " " << c.valor;
    }
}

TEST_F(GestorTest, OrdenInicialConRepetidosYHuecos) {
    struct Caso {
        std::vector<int> iniciales;
        QStringList orden;
    } casos[] = {
        {{2, 2, 0}, {"A"}},                       // no 1, and of the two 2s only the first
        {{0, 1, 1}, {"B"}},                       // the first of two 1s
        {{3, 1, 0}, {"B", "A"}},                  // a gap at 2 is skipped
        {{-1, 4, 2}, {"C"}},                      // negative and above the count are left out
    };
    // The numbers are wished places in the order, one per column A, B, C. In the first row A and B
    // both ask for 2: A gets it, B is left out, and the missing 1 does not matter.
    for (const Caso& c : casos) {
        QStringList filas;
        const char* nombres[3] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
            filas << campo(i + 1, QString::fromLatin1(nombres[i]), QStringLiteral("STR"), 5, QStringLiteral("I"),
                           true, true, c.iniciales[size_t(i)]);
        const QString def = crearDefinicion(dir, filas, {});
        sql::Database usuario;
        ASSERT_TRUE(usuario.open(dir.file(QStringLiteral("u.db")), sql::OpenMode::Shared, true));
        // The user database is kept from one pass to the next, hence IF NOT EXISTS; the definition
        // is built again with the places of the row.
        ASSERT_TRUE(usuario.execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS T (A TEXT, B TEXT, C TEXT)")));
        usuario.close();
        clsGesPresentacion g;
        configurar(g, dir.file(QStringLiteral("u.db")), QStringLiteral("T"));
        // Closing the manager at the end of the previous pass saves its sort order here, and a
        // saved order would be taken instead of the initial one.
        QFile::remove(ini);
        ASSERT_TRUE(g.booCargarConfiguracion(def));
        EXPECT_EQ(nombresOrden(g), c.orden);
        g.Cerrar();
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(u'|').toStdString();
}

// The SELECT of the list: every identifier quoted and checked, every filter
// value bound, run on a real SQLite database.
TEST_F(GestorTest, SentenciaConValoresEnlazados) {
    // Y asks for place 1 and X for place 2, so the order is by Y and then X although X is defined
    // first. Z has 0 and takes no part in it.
    const QString def = crearDefinicion(
        dir,
        {campo(1, QStringLiteral("X"), QStringLiteral("STR"), 5, QStringLiteral("I"), true, true, 2),
         campo(2, QStringLiteral("Y"), QStringLiteral("STR"), 5, QStringLiteral("I"), true, true, 1),
         campo(3, QStringLiteral("Z"), QStringLiteral("NUM"), 5, QStringLiteral("D"), true, true, 0)},
        {});
    const QString bd = dir.file(QStringLiteral("usuario.db"));
    {
        // The inner block closes this connection before a manager opens the same database.
        sql::Database db;
        ASSERT_TRUE(db.open(bd, sql::OpenMode::Shared, true));
        ASSERT_TRUE(db.execScript(QStringLiteral(
            "CREATE TABLE LST04 (X TEXT, Y TEXT, Z INTEGER);"
            "INSERT INTO LST04 VALUES ('2015', 'b', 3), ('2015', 'a', 3), ('2015', 'c', 4), ('2014', 'd', 3),"
            "(\"O'Brien\", 'e', 3), ('2015', 'f', NULL);")));
    }
    // Filtering by 2015 and 3 drops c (Z is 4), d (year 2014) and f (Z is NULL), and the order by
    // Y turns b, a into a, b. The row f appears in the last case alone, since a NULL fails any
    // comparison.
    struct Caso {
        const char* x;
        const char* z;
        QStringList y;
    } casos[] = {
        {"2015", "3", {"a", "b"}},
        {"O'Brien", "", {"e"}},
        {"", "3 OR 1=1", {}},      // not a number: bound as text, matches nothing
        {"2015') OR ('1'='1", "", {}},
        {"", "", {"a", "b", "c", "d", "e", "f"}},
    };
    for (const Caso& c : casos) {
        // The filter values as an edited INI would hold them.
        QFile::remove(ini);
        const QString s = QStringLiteral("PRESENTACION - Campo ");
        // The settings file has a general section with the number of fields and then one section
        // per field, numbered from 1. Name and filter value together are what the manager
        // restores.
        BFG_FINI::voidEscribirIni(ini, QStringLiteral("Gestion de Presentaciones - PRESENTACION"),
                                  QStringLiteral("Numero Campos"), QStringLiteral("3"));
        const char* nombres[3] = {"X", "Y", "Z"};
        const char* vals[3] = {c.x, "", c.z};
        for (int i = 0; i < 3; ++i) {
            BFG_FINI::voidEscribirIni(ini, s + QString::number(i + 1), QStringLiteral("Nombre"),
                                      QString::fromLatin1(nombres[i]));
            BFG_FINI::voidEscribirIni(ini, s + QString::number(i + 1), QStringLiteral("Valor Seleccion"),
                                      QString::fromLatin1(vals[i]));
        }
        clsGesPresentacion g;
        configurar(g, bd, QStringLiteral("LST04"));
        ASSERT_TRUE(g.booCargarConfiguracion(def));
        QVariantList parametros;
        const QString sentencia = g.strSQL_SELECT(parametros);
        if (QByteArray(c.x) == "2015" && QByteArray(c.z) == "3") {
            // Y has an empty filter and gets no condition. The conditions follow the order of the
            // fields, and the parameters must follow it too, because the question marks are filled
            // by position.
            EXPECT_EQ(sentencia, QStringLiteral("SELECT \"X\",\"Y\",\"Z\" FROM \"LST04\" WHERE \"X\"=? AND \"Z\"=? "
                                                "ORDER BY \"Y\",\"X\""));
            EXPECT_EQ(parametros, (QVariantList{QStringLiteral("2015"), QVariant::fromValue<qint64>(3)}));
        }
        // The typed "OR" may travel as a bound value but must not show up in the statement. The
        // search text has a blank on both sides, so ORDER BY does not trip it.
        EXPECT_FALSE(sentencia.contains(QStringLiteral(" OR ")));
        EXPECT_TRUE(g.booCargarDeclaraciones());
        EXPECT_EQ(valores(g.colDeclaraciones, QStringLiteral("Y")), c.y) << c.x << " / " << c.z;
        g.Cerrar();
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(u'|').toStdString();

    // No filter and no sort column: neither WHERE nor ORDER BY.
    QFile::remove(ini);
    // A single field with place 0 and no filter, so both optional parts of the statement fall
    // away.
    QStringList sinOrden{campo(1, QStringLiteral("X"), QStringLiteral("STR"), 5, QStringLiteral("I"), true, true, 0)};
    clsGesPresentacion g;
    configurar(g, bd, QStringLiteral("LST04"));
    ASSERT_TRUE(g.booCargarConfiguracion(crearDefinicion(dir, sinOrden, {})));
    QVariantList p;
    EXPECT_EQ(g.strSQL_SELECT(p), QStringLiteral("SELECT \"X\" FROM \"LST04\""));
}

// A definition's column names are looked up among the query's columns,
// never pasted into the statement.
TEST_F(GestorTest, ColumnaDesconocidaNoLlegaALaSentencia) {
    // The field is called X, but its table column, the last argument, is a piece of SQL. The name
    // shown and the column asked for are separate values, and it is the column that is looked up.
    const QString def = crearDefinicion(dir,
                                        {campo(1, QStringLiteral("X"), QStringLiteral("STR"), 5, QStringLiteral("I"),
                                               true, true, 1, QString(), QStringLiteral("X FROM LST04; DROP TABLE LST04; --"))},
                                        {});
    const QString bd = dir.file(QStringLiteral("usuario.db"));
    {
        sql::Database db;
        ASSERT_TRUE(db.open(bd, sql::OpenMode::Shared, true));
        ASSERT_TRUE(db.execScript(QStringLiteral("CREATE TABLE LST04 (X TEXT); INSERT INTO LST04 VALUES ('1');")));
    }
    clsGesPresentacion g;
    configurar(g, bd, QStringLiteral("LST04"));
    // Loading the definition succeeds; the column is refused later, when the statement is built
    // for the list.
    ASSERT_TRUE(g.booCargarConfiguracion(def));
    EXPECT_FALSE(g.booCargarDeclaraciones());
    EXPECT_TRUE(g.colDeclaraciones.isEmpty());
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("strSQL_SELECT"));
    // The table must still be there, which proves that the second statement hidden in the column
    // name was not run.
    EXPECT_TRUE(g.dtbW->hasTable(QStringLiteral("LST04")));
}

// The shipped definitions over the shipped template: both models load, the
// rows carry what the presentation reads, amounts come as screen text.
TEST_F(GestorTest, DefinicionesEntregadasSobreLaPlantilla) {
    const QString bd = crearBaseUsuario(dir);
    {
        clsGesPresentacion g;
        configurar(g, bd, QStringLiteral("LST04"));
        ASSERT_TRUE(g.booCargarConfiguracion(rutaPrograma(QStringLiteral("TRV180R15.MDB"))))
            << ui->boxTexts().join(u'|').toStdString();
        EXPECT_EQ(g.objArbolErrores->strModelo, QStringLiteral("180"));
        ASSERT_TRUE(g.booCargarDeclaraciones());
        // Initial order: name, then NIF.
        EXPECT_EQ(nifs(g.colDeclaraciones),
                  (QStringList{"11111111H", "22222222J", "33333333P", "44444444A"}));
        // Amounts are text with a point for thousands and a comma for decimals. The second row has
        // no amount and gives an empty text, not 0,00.
        EXPECT_EQ(valores(g.colDeclaraciones, QStringLiteral("IMPORTE_TOTAL")),
                  (QStringList{"1.234,50", "", "99,99", "10,00"}));
        {
            // The screen form of an amount does not depend on the regional
            // setting.
            platform::ScopedDecimalSeparator punto(QStringLiteral("."));
            // The texts are made while the list loads, so it is loaded again under the changed
            // setting; checking the old rows would prove nothing.
            ASSERT_TRUE(g.booCargarDeclaraciones());
            EXPECT_EQ(valores(g.colDeclaraciones, QStringLiteral("IMPORTE_TOTAL")),
                      (QStringList{"1.234,50", "", "99,99", "10,00"}));
        }
        EXPECT_EQ(valores(g.colDeclaraciones, QStringLiteral("NUM_PERCEPTORES")), (QStringList{"2", "0", "0", "0"}));
        EXPECT_EQ(valores(g.colDeclaraciones, QStringLiteral("DES_DESTINO_CAS")),
                  (QStringList{"SIN PRESENTAR", "INTERNET", "IMPRESO", "SIN PRESENTAR"}));
        // Each row: one value per column, in the columns' order.
        const auto fila = g.colDeclaraciones.item(1).value<common::ColeccionPtr>();
        // An ASSERT, because the loop below asks for keys by position and needs both collections
        // to be equally long. Positions count from 1.
        ASSERT_EQ(fila->count(), g.colCampos.count());
        for (int i = 1; i <= g.colCampos.count(); ++i)
            EXPECT_EQ(fila->keyAt(i), g.colCampos.item(i)->strCampoTabla());
        // The year filter: "(Todos)" first, then the years present.
        const auto& ejercicio = g.colCombos.item(QStringLiteral("EJERCICIO"));
        ASSERT_EQ(ejercicio->colValores.count(), 3);
        // The entry for all years is an empty row; having no value is what later empties the
        // filter.
        EXPECT_TRUE(ejercicio->colValores.item(1).value<common::ColeccionPtr>()->isEmpty());
        // This position counts from 0, unlike item() on the collection: 1 is the second entry, the
        // year 2014. Choosing it writes the filter value into the field EJERCICIO, where the next
        // load finds it.
        ejercicio->lngValorSeleccionado(1);
        EXPECT_EQ(g.colCampos.item(QStringLiteral("EJERCICIO"))->strValorSeleccion, QStringLiteral("2014"));
        ASSERT_TRUE(g.booCargarDeclaraciones());
        EXPECT_EQ(nifs(g.colDeclaraciones), QStringList{"33333333P"});
        ejercicio->lngValorSeleccionado(0);
        EXPECT_TRUE(g.colCampos.item(QStringLiteral("EJERCICIO"))->strValorSeleccion.isEmpty());
        g.Cerrar();
    }
    {
        clsGesPresentacion g;
        configurar(g, bd, QStringLiteral("LST05"));
        // The first manager saved its order and filters in config.ini when it closed, so the
        // second model gets a file of its own and starts from its definition.
        g.strFicConfiguracion = dir.file(QStringLiteral("TRV115_2016.INI"));
        // The language is set before loading, and the names in the sort list and the messages
        // checked below come out in Basque.
        g.strIdioma(QStringLiteral("E"));
        ASSERT_TRUE(g.booCargarConfiguracion(rutaPrograma(QStringLiteral("MI115/TRV115R16.MDB"))));
        ASSERT_TRUE(g.booCargarDeclaraciones());
        // Year, period by its place in the year, NIF.
        EXPECT_EQ(valores(g.colDeclaraciones, QStringLiteral("CONTADOR")), (QStringList{"1", "3", "2"}));
        const auto fila = g.colDeclaraciones.item(1).value<common::ColeccionPtr>();
        for (const char* clave : {"EJERCICIO", "PER_COD", "PERIODO", "CONTADOR", "NIF", "ENTIDAD", "SUCURSAL",
                                  "DIGCONTROL", "NUMCUENTA", "IMPORTE_TOTAL", "ENT_DECLARANTE", "DES_PERIODO_EUS"})
            EXPECT_TRUE(fila->contains(QString::fromLatin1(clave))) << clave;
        EXPECT_EQ(fila->item(QStringLiteral("IMPORTE_TOTAL")).toString(), QStringLiteral("250,00"));
        EXPECT_EQ(g.strListaOrdenacion(), QStringLiteral("Ekitaldia, Aldia, Aitortzailearen IFZ"));
        EXPECT_EQ(g.objGestorMensajes->strMensaje(QStringLiteral("(TODOS)")), QStringLiteral("(Guztiak)"));
        g.Cerrar();
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(u'|').toStdString();
}

TEST_F(GestorTest, ConfiguracionPersonalSeGuardaUnaVezYSoloTrasCargar) {
    const QString bd = crearBaseUsuario(dir);
    const QString def = rutaPrograma(QStringLiteral("TRV180R15.MDB"));
    const QString s = QStringLiteral("Gestion de Presentaciones - PRESENTACION");
    {
        clsGesPresentacion g;
        configurar(g, bd, QStringLiteral("LST04"));
        ASSERT_TRUE(g.booCargarConfiguracion(def));
        // The sort order is replaced as the options window would leave it: the same field object
        // goes in again under its own name.
        g.colOrden.clear();
        g.colOrden.add(g.colCampos.item(QStringLiteral("EJERCICIO")), QStringLiteral("EJERCICIO"));
        g.colCampos.item(QStringLiteral("DESTINO"))->strValorSeleccion = QStringLiteral("-");
        g.Cerrar();
        EXPECT_EQ(BFG_FINI::StrLeerINI(ini, s, QStringLiteral("Campo Ordenacion 1"), QString()),
                  QStringLiteral("EJERCICIO"));
        // A second close (and the one at the end of the object) saves nothing.
        BFG_FINI::voidEscribirIni(ini, s, QStringLiteral("Campo Ordenacion 1"), QStringLiteral("NOMBRE"));
        // The value written by hand just before acts as a marker. A second save would put
        // EJERCICIO back over NOMBRE; the check stands after the block so that the destructor has
        // run too.
        g.Cerrar();
    }
    EXPECT_EQ(BFG_FINI::StrLeerINI(ini, s, QStringLiteral("Campo Ordenacion 1"), QString()), QStringLiteral("NOMBRE"));
    // Puts back what the manager had saved, since the next block checks that it is restored.
    BFG_FINI::voidEscribirIni(ini, s, QStringLiteral("Campo Ordenacion 1"), QStringLiteral("EJERCICIO"));

    // The saved values come back.
    {
        clsGesPresentacion g;
        configurar(g, bd, QStringLiteral("LST04"));
        ASSERT_TRUE(g.booCargarConfiguracion(def));
        EXPECT_EQ(nombresOrden(g), QStringList{"EJERCICIO"});
        ASSERT_TRUE(g.booCargarDeclaraciones());
        // The filter "-" on DESTINO leaves the two rows not yet presented. They share the sort key
        // or differ in year, and the order among equals is not fixed, so the numbers are sorted
        // before they are compared.
        QStringList nunca = nifs(g.colDeclaraciones);
        nunca.sort();
        EXPECT_EQ(nunca, (QStringList{"11111111H", "44444444A"}));
    }

    // A failed load (no definition database) saves nothing over them.
    const QByteArray antes = testsupport::readBytes(ini);
    {
        clsGesPresentacion g;
        configurar(g, bd, QStringLiteral("LST04"));
        EXPECT_FALSE(g.booCargarConfiguracion(dir.file(QStringLiteral("NO_EXISTE.MDB"))));
        EXPECT_TRUE(g.colCampos.isEmpty());
        // The user's database stays open although the definition failed to load, so a later Cerrar
        // still has something to close and yet must not save.
        ASSERT_TRUE(g.dtbW && g.dtbW->isOpen());
        const auto cajas = ui->boxes();
        // An ASSERT, since boxes 0 and 3 are read by index next.
        ASSERT_EQ(cajas.size(), 4) << ui->boxTexts().join(u'|').toStdString();
        EXPECT_EQ(cajas[0].title, QStringLiteral("Cargar Configuracion Gestor de Presentacion"));
        EXPECT_TRUE(cajas[3].text.contains(QStringLiteral("M_TERRAPAGO_AVISO")));
        g.Cerrar();
    }
    EXPECT_EQ(testsupport::readBytes(ini), antes);

    // A saved sort column the definition no longer has: reported, what was
    // read before stays.
    ui->clear();
    // Claims two sort columns, the second one absent from the definition. The first is read before
    // the fault is met and must be kept.
    BFG_FINI::voidEscribirIni(ini, s, QStringLiteral("Numero Campos Ordenacion"), QStringLiteral("2"));
    BFG_FINI::voidEscribirIni(ini, s, QStringLiteral("Campo Ordenacion 2"), QStringLiteral("YA_NO_EXISTE"));
    clsGesPresentacion g;
    configurar(g, bd, QStringLiteral("LST04"));
    g.booCargarConfiguracion(def);
    EXPECT_EQ(nombresOrden(g), QStringList{"EJERCICIO"});
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Cargar Configuracion Personal"));
}

// The check reads the rows it is given and needs no database or loaded definition. No rows or one
// row count as equal, and blanks around the value and capitals make no difference: "ab" and "AB"
// agree.
TEST(GestorServicios, CampoComun) {
    auto fila = [](const char* ejercicio) {
        auto f = common::newColeccion();
        f->add(QString::fromLatin1(ejercicio), QStringLiteral("EJERCICIO"));
        return QVariant::fromValue(f);
    };
    struct Caso {
        std::vector<const char*> valores;
        bool esperado;
    } casos[] = {{{}, true}, {{"2015"}, true}, {{"2015", " 2015 ", "2015"}, true}, {{"ab", "AB"}, true},
                 {{"2015", "2015", "2014"}, false}};
    clsGesPresentacion g;
    for (const Caso& c : casos) {
        common::Coleccion filas;
        for (const char* v : c.valores) filas.add(fila(v));
        EXPECT_EQ(g.booComprobarCampoComun(QStringLiteral("EJERCICIO"), filas), c.esperado);
    }
    platform::ScopedRecordingUi ui;
    common::Coleccion filas;
    filas.add(fila("2015"));
    // The second row has no EJERCICIO at all. That is an error with its own box, and the answer is
    // false, not a comparison with an empty text.
    filas.add(QVariant::fromValue(common::newColeccion()));
    EXPECT_FALSE(g.booComprobarCampoComun(QStringLiteral("EJERCICIO"), filas));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes()[0].title.isEmpty());
}

} // namespace

// Both models' managers read their own copy of the message table: the two
// copies must say the same.
TEST(MensajesPresentacion, MismasFilasEnLosDosModelos) {
    auto filas = [](const QString& bd) {
        sql::Database db;
        // EXPECT and not ASSERT, because an ASSERT can only stand in a function returning void and
        // this lambda returns the list. Read-only opening keeps the delivered database as it is.
        EXPECT_TRUE(db.open(rutaPrograma(bd), sql::OpenMode::ReadOnly));
        QStringList r;
        sql::Statement st = db.prepare(QStringLiteral(
            "SELECT CODIGO, DES_CAS, DES_EUS FROM PRESENTACION_MENSAJES ORDER BY CODIGO"));
        while (st.next())
            r << st.value(0).toString() + u'|' + st.value(1).toString() + u'|' + st.value(2).toString();
        return r;
    };
    const QStringList m180 = filas(QStringLiteral("TRV180R15.MDB"));
    // Two failed reads would give two empty lists that compare as equal, so the first list has to
    // hold something for the comparison to count.
    EXPECT_FALSE(m180.isEmpty());
    EXPECT_EQ(filas(QStringLiteral("MI115/TRV115R16.MDB")), m180);
}
