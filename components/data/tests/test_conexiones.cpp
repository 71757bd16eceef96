// The SQL mapping: connections loaded from definition rows, statements
// generated from records and run on a real database, rows moved back.

#include "DatosPrueba.h"

#include "data/clsGestorConexSQL.h"
#include "data/LecturaRegistro.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Regional.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

using namespace prueba;
using common::Currency;
using data::clsGestorConexSQL;
using data::clsInterfazAlmacDAO36;
using data::ListaSentencias;
using data::SentenciaSQL;

namespace {

// Rows of INTERFACES_BAS: connection, table, column, key, object, property, type.
const char* kInterfaces =
    "CREATE TABLE INTERFACES_BAS (CONEXION TEXT, TABLA TEXT, CAMPO TEXT, CLAVE TEXT, OBJETO TEXT,"
    " PROPIEDAD TEXT, TIPO_BAS TEXT, NOTA TEXT);"
    "INSERT INTO INTERFACES_BAS VALUES"
    " ('DATOS_PERSONA', 'PERSONA', 'NOMBRE', 'N', 'PERSONA', 'NOMBRE', 'TXT', NULL),"
    " (' datos_persona ', ' persona ', 'nif', ' s ', 'persona', 'nif', 'txt', NULL),"
    " ('DATOS_PERSONA', 'PERSONA', 'FECHA_ALTA', '', 'PERSONA', 'FECHA', 'FEC', NULL),"
    " ('DATOS_PERCEPTOR', 'PERCEPTOR', 'NIF', 'S', 'PERCEPTOR', 'NIF', 'TXT', NULL),"
    " ('DATOS_PERCEPTOR', 'PERCEPTOR', 'EJERCICIO', 's', 'PERCEPTOR', 'EJERCICIO', 'NUM', NULL),"
    " ('DATOS_PERCEPTOR', 'PERCEPTOR', 'IMPORTE', 'N', 'PERCEPTOR', 'IMPORTE', 'NUM', NULL),"
    " ('DATOS_PERCEPTOR', 'PERCEPTOR', 'ACTIVO', 'X', 'PERCEPTOR', 'ACTIVO', 'TXT', NULL),"
    " ('DATOS_PERCEPTOR', 'PERCEPTOR', 'CLAVE', NULL, 'PERCEPTOR', 'CLAVE', 'NUM', NULL),"
    " ('DATOS_PERSONAPERCEPTOR', 'PERSONA', 'NIF', 'S', 'PERSONA', 'NIF', 'TXT', NULL),"
    " ('DATOS_PERSONAPERCEPTOR', 'PERSONA', 'NOMBRE', 'N', 'PERSONA', 'NOMBRE', 'TXT', NULL),"
    " ('DATOS_PERSONAPERCEPTOR', 'PERCEPTOR', 'NIF', 'S', 'PERCEPTOR', 'NIF', 'TXT', NULL),"
    " ('DATOS_PERSONAPERCEPTOR', 'PERCEPTOR', 'EJERCICIO', 'S', 'PERCEPTOR', 'EJERCICIO', 'NUM', NULL),"
    " ('DATOS_PERSONAPERCEPTOR', 'PERCEPTOR', 'IMPORTE', 'N', 'PERCEPTOR', 'IMPORTE', 'NUM', NULL),"
    " ('LISTA_NOTAS', 'NOTAS', 'TEXTO', 'N', 'PERSONA', 'NOMBRE', 'TXT', NULL),"
    " ('SOLO_CLAVES', 'ENLACE', 'NIF', 'S', 'PERSONA', 'NIF', 'TXT', 'a column nobody reads');";

// The user's tables, shaped so that each test has its case: PERCEPTOR has a key of two columns and
// refers to PERSONA, NOTAS has no key at all, and ENLACE has nothing but its key. CLAVE is
// NUMERIC, so SQLite turns texts that look like numbers into numbers and keeps others, such as
// 'AB1', as text.
const char* kUsuario =
    "CREATE TABLE PERSONA (NIF TEXT PRIMARY KEY, NOMBRE TEXT, FECHA_ALTA TEXT);"
    "CREATE TABLE PERCEPTOR (NIF TEXT NOT NULL REFERENCES PERSONA(NIF), EJERCICIO INTEGER NOT NULL,"
    " IMPORTE REAL, ACTIVO TEXT, CLAVE NUMERIC, PRIMARY KEY (NIF, EJERCICIO));"
    "CREATE TABLE NOTAS (TEXTO TEXT);"
    "CREATE TABLE ENLACE (NIF TEXT PRIMARY KEY);";

// The design list as "[TABLE]: [COL], [COL]" lines.
QStringList lineas(const Coleccion& diseno)
{
    QStringList resultado;
    for (const auto& e : diseno) {
        // Each entry of the design is itself a keyed record: TABLA holds the bracketed table name
        // and CAMPOS a nested collection with the bracketed columns.
        const ColeccionPtr entrada = col(e.value);
        QStringList campos;
        for (const auto& c : *col(entrada->item("CAMPOS"))) campos << c.value.toString();
        resultado << entrada->item("TABLA").toString() + ": " + campos.join(", ");
    }
    return resultado;
}

// Every test starts from two new database files in its own folder and a mapping loaded from the
// first of them. The mapping only generates statements and moves rows; running them is left to
// usuario, so the tests see both halves separately.
class ConexionesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString rutaDef = dir.file("TRV180R15.MDB");
        const QString rutaUsu = dir.file("TRV180W15.MDB");
        ASSERT_TRUE(crearBase(rutaDef, kInterfaces));
        ASSERT_TRUE(crearBase(rutaUsu, kUsuario));
        ASSERT_TRUE(definiciones.booConectar(rutaDef, false, true, 2015));
        ASSERT_TRUE(usuario.booConectar(rutaUsu, false, false, 2015));
        // The mapping has no connections until this load, so it comes after the definitions
        // database is open. A failed assertion in SetUp keeps the test body from running on a half
        // prepared fixture.
        ASSERT_TRUE(gestor.booCargarConexiones(definiciones));
    }

    // Generates one kind of statement of a connection into a new list.
    bool generar(const char* tipo, const QString& conexion, const Coleccion& datos, ListaSentencias& lista)
    {
        const QString t = QString::fromLatin1(tipo);
        if (t == "INSERT") return gestor.booGenerarINSERT(conexion, datos, objetos, lista);
        if (t == "UPDATE") return gestor.booGenerarUPDATE(conexion, datos, objetos, lista);
        if (t == "DELETE") return gestor.booGenerarDELETE(conexion, datos, objetos, lista);
        // Any kind other than the three above ends here, so a mistyped kind would generate a
        // SELECT instead of failing.
        return gestor.booGenerarSELECT(conexion, datos, objetos, lista);
    }

    bool ejecutar(const char* tipo, const QString& conexion, const Coleccion& datos)
    {
        // Generation appends to the list it is given, so a new list keeps statements of an earlier
        // call from running again. When generation fails, the && leaves the database untouched.
        ListaSentencias lista;
        return generar(tipo, conexion, datos, lista) && usuario.booEjecutarListaSQL(lista, true, true);
    }

    // Loads a record back through the generated SELECT and the row transfer.
    bool cargar(const QString& conexion, Coleccion& datos)
    {
        // The record must already hold its key values, because the SELECT takes its WHERE values
        // from it. Only the first statement and the first row are used, so this suits connections
        // of one table; when no row matches, the result is false and the record stays as it was.
        ListaSentencias lista;
        Coleccion filas;
        if (!gestor.booGenerarSELECT(conexion, datos, objetos, lista)) return false;
        if (!usuario.booRecuperarDatosSQL(lista.item(1), filas) || filas.count() == 0) return false;
        return gestor.booBAS_MEM(conexion, *col(filas.item(1)), datos, objetos).toBool();
    }

    // Asks the engine directly, without the mapping or the row transfer, so the tests can look at
    // the stored form of a value, such as its typeof.
    QVariant valorEnBase(const QString& sql) { return usuario.Dtb()->scalar(sql); }

    // Members are destroyed in reverse order, so the database interfaces go before the folder that
    // holds their files, and the recording UI goes last and can still take boxes shown while the
    // others close.
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    clsInterfazAlmacDAO36 definiciones, usuario;
    clsGestorConexSQL gestor;
    GestorObjetosPrueba objetos;
};

} // namespace

// ------------------------------------------------------------------ loading

TEST_F(ConexionesTest, LoadedConnectionsGiveTheDesignInNameOrder)
{
    Coleccion diseno;
    // An entry left from before shows that DisenoBaseDatos replaces the contents of the list
    // rather than adding to them.
    diseno.add(QStringLiteral("anterior"));
    gestor.DisenoBaseDatos(diseno);
    // Five connections give six entries, since DATOS_PERSONAPERCEPTOR has two tables; a table used
    // by two connections is listed once for each, with the columns that connection maps. [NIF] of
    // the first [PERSONA] comes from the row written in lower case with spaces around its names,
    // so names are trimmed and put in upper case on loading.
    const QStringList esperado{
        "[PERCEPTOR]: [ACTIVO], [CLAVE], [EJERCICIO], [IMPORTE], [NIF]", "[PERSONA]: [FECHA_ALTA], [NIF], [NOMBRE]",
        "[PERCEPTOR]: [EJERCICIO], [IMPORTE], [NIF]", "[PERSONA]: [NIF], [NOMBRE]", "[NOTAS]: [TEXTO]",
        "[ENLACE]: [NIF]"};
    EXPECT_EQ(lineas(diseno), esperado);

    // The user database has them all; the check consumes the list.
    EXPECT_EQ(usuario.booValidarDisenoBaseDatos(diseno), QVariant(true));
    EXPECT_EQ(diseno.count(), 0);

    // Loading again gives the same; tables named external are left out.
    ASSERT_TRUE(gestor.booCargarConexiones(definiciones));
    // The external name is also matched without regard to case or outer spaces. It removes
    // [PERSONA] from both connections that use it, which are positions 1 and 3 of the expected
    // list.
    gestor.colTablasExternas().add(QStringLiteral(" persona "));
    gestor.DisenoBaseDatos(diseno);
    EXPECT_EQ(lineas(diseno), (QStringList{esperado[0], esperado[2], esperado[4], esperado[5]}));
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST_F(ConexionesTest, LoadRefusesBadDefinitionRows)
{
    // The box title tells at which level the load stopped: the field, the table or its properties.
    // In the second case the two rows differ only in CLAVE; since the interface returns distinct
    // rows, an exact repetition would arrive once, while these two both arrive and clash over the
    // key of column A.
    struct Caso {
        const char* filas;
        const char* titulo;
        const char* texto;
    } casos[] = {
        {"('C', 'T', 'A', 'S', 'O', 'P', 'BOO')", "Carga de Campo",
         "Tipo de campo de conexión incorrecto: C,T,A de tipo 'BOO'"},
        // The same column twice with different contents.
        {"('C', 'T', 'A', 'S', 'O', 'P', 'TXT'), ('C', 'T', 'A', 'N', 'O', 'P', 'TXT')", "Cargar Tabla",
         "Esta clave ya está asociada a un elemento de esta colección"},
        // Names end up between brackets in every statement.
        {"('C', 'T', 'A] = 1; --', 'S', 'O', 'P', 'TXT')", "Cargar Propiedades",
         "Nombre no válido en una sentencia SQL: 'A] = 1; --'"},
        {"('C', 'T]', 'A', 'S', 'O', 'P', 'TXT')", "Cargar Tabla", "Nombre no válido en una sentencia SQL: 'T]'"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ui->clear();
        // A file for each case, DEF1.MDB, DEF2.MDB and so on: crearBase adds to a file that
        // exists, and a second CREATE TABLE of the same name would fail.
        const QString ruta = dir.file(QStringLiteral("DEF%1.MDB").arg(++n));
        ASSERT_TRUE(crearBase(ruta, QStringLiteral("CREATE TABLE INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, "
                                                   "OBJETO, PROPIEDAD, TIPO_BAS); INSERT INTO INTERFACES_BAS VALUES ")
                                        + c.filas));
        clsInterfazAlmacDAO36 def;
        ASSERT_TRUE(def.booConectar(ruta, false, true, 0));
        // A new mapping for each case, so that nothing loaded by the one before can influence the
        // result.
        clsGestorConexSQL otro;
        EXPECT_FALSE(otro.booCargarConexiones(def)) << c.filas;
        // A refused load is reported once, not again at each level it passes on the way out.
        ASSERT_EQ(ui->boxes().size(), 1) << c.filas;
        EXPECT_EQ(resumen(ui->boxes()[0]), QString::fromUtf8(c.titulo) + " | " + QString::fromUtf8(c.texto));
    }
}

TEST_F(ConexionesTest, EmptyDefinitionTableLoadsNothing)
{
    const QString ruta = dir.file("VACIA.MDB");
    ASSERT_TRUE(crearBase(ruta, "CREATE TABLE INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS)"));
    clsInterfazAlmacDAO36 def;
    ASSERT_TRUE(def.booConectar(ruta, false, true, 0));
    clsGestorConexSQL vacio;
    // Having no rows is not an error of the load. The lack shows later, when a statement is asked
    // for a connection that does not exist.
    EXPECT_TRUE(vacio.booCargarConexiones(def));
    ListaSentencias lista;
    EXPECT_FALSE(vacio.booGenerarINSERT("DATOS_PERSONA", valores({{"PERSONA", persona("1")}}), objetos, lista));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(resumen(ui->boxes()[0]), QStringLiteral("Generar SQL | Llamada a procedimiento o argumento no válidos"));
    // The column lookup answers an unknown connection with an empty text, so callers have to test
    // for it.
    EXPECT_EQ(vacio.strNombreCampoBas("DATOS_PERSONA", "PERSONA", "NIF"), QString());
}

// --------------------------------------------------------------- statements

TEST_F(ConexionesTest, StoreAndLoadBackThroughTheEngine)
{
    // The quote and the SQL inside the name would break a statement that had the value written
    // into it; bound to a parameter, it is plain data. It has 33 characters, within the 40 defined
    // for NOMBRE, so it comes back whole.
    const QString nombre = QStringLiteral("O'Brien'); DROP TABLE PERSONA; --");
    // Currency keeps ten-thousandths: the raw 12345000 is 1234.5, the number the database must
    // show below. The date is given day first, as the records keep it.
    Coleccion datos = valores({{"PERSONA", persona("11111111H", nombre, "31-12-2015")},
                               {"PERCEPTOR", perceptor("11111111H", 2015, Currency::fromRaw(12345000), true)}});
    ListaSentencias lista;
    // A statement already in the list must survive, because callers gather several connections
    // into one list before running it. That gives the count of 3: this one and one for each
    // INSERT.
    lista.add(SentenciaSQL("anterior"));
    ASSERT_TRUE(gestor.booGenerarINSERT("datos_persona", datos, objetos, lista));
    ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_PERCEPTOR", datos, objetos, lista));
    ASSERT_EQ(lista.count(), 3);
    // Columns go in name order, not in the order of the definition rows, and the values follow the
    // same order. The date has been turned from 31-12-2015 into 2015-12-31.
    EXPECT_EQ(lista.item(2),
              SentenciaSQL("INSERT INTO [PERSONA] ([FECHA_ALTA], [NIF], [NOMBRE]) VALUES (?, ?, ?)",
                           {QStringLiteral("2015-12-31"), QStringLiteral("11111111H"), nombre}));
    EXPECT_EQ(lista.item(3).strSQL, QStringLiteral("INSERT INTO [PERCEPTOR] ([ACTIVO], [CLAVE], [EJERCICIO], "
                                                   "[IMPORTE], [NIF]) VALUES (?, ?, ?, ?, ?)"));
    // The placeholder is not SQL and would make the whole run fail. Positions start at 1, so this
    // leaves PERSONA first, then the PERCEPTOR row that refers to it.
    lista.remove(1);
    ASSERT_TRUE(usuario.booEjecutarListaSQL(lista, true, true));

    // Stored in the database's own forms.
    EXPECT_EQ(valorEnBase("SELECT NOMBRE FROM PERSONA").toString(), nombre);
    EXPECT_EQ(valorEnBase("SELECT FECHA_ALTA FROM PERSONA").toString(), QStringLiteral("2015-12-31"));
    // The amount is stored as a real with a point, the true ACTIVO as 'S' and the empty CLAVE as
    // NULL. CLAVE is shown through typeof because joining a NULL with || would make the entire
    // text NULL.
    EXPECT_EQ(valorEnBase("SELECT typeof(IMPORTE) || ' ' || IMPORTE || ' ' || ACTIVO || ' ' || typeof(CLAVE) "
                          "FROM PERCEPTOR")
                  .toString(),
              QStringLiteral("real 1234.5 S null"));

    // Read back into fresh records holding only their keys.
    for (const char* separador : {",", "."}) {
        // The stored real passes through text on its way back, so it is read under both regional
        // separators: 1234.5 must not become another amount where the decimal sign is a comma. The
        // setting holds only for this turn of the loop.
        platform::ScopedDecimalSeparator regional(QString::fromLatin1(separador));
        // Only the keys are filled, so the values compared below can only have come from the
        // database.
        Coleccion leidos = valores({{"PERSONA", persona("11111111H")}, {"PERCEPTOR", perceptor("11111111H", 2015)}});
        ASSERT_TRUE(cargar("DATOS_PERSONA", leidos));
        ASSERT_TRUE(cargar("DATOS_PERCEPTOR", leidos));
        const ColeccionPtr p = col(leidos.item("PERSONA")), r = col(leidos.item("PERCEPTOR"));
        EXPECT_EQ(p->item("NOMBRE").toString(), nombre.left(40));
        EXPECT_EQ(p->item("FECHA").toString(), QStringLiteral("31-12-2015"));
        EXPECT_EQ(r->item("IMPORTE").value<Currency>(), Currency::fromRaw(12345000));
        EXPECT_EQ(r->item("EJERCICIO").toInt(), 2015);
        EXPECT_TRUE(r->item("ACTIVO").toBool());
        // The NULL stored for CLAVE comes back as an empty text, the same value the record had
        // before it was stored.
        EXPECT_EQ(r->item("CLAVE").toString(), QString());
    }
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST_F(ConexionesTest, EmptyValuesAreStoredAsNullAndReadBackEmpty)
{
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERSONA", valores({{"PERSONA", persona("11111111H")}})));
    // The amount is left at zero and ACTIVO at false. The two are treated differently: zero is
    // stored as NULL, while false is stored as 'N'.
    Coleccion datos = valores({{"PERCEPTOR", perceptor("11111111H", 2015)}});
    // CLAVE is a text in the object but 'NUM' in the definition row, so the mapping tries it as a
    // number first.
    col(datos.item("PERCEPTOR"))->item("CLAVE") = QStringLiteral("AB1");  // not a number: stored as text
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERCEPTOR", datos));
    EXPECT_EQ(valorEnBase("SELECT typeof(NOMBRE) || typeof(FECHA_ALTA) FROM PERSONA").toString(),
              QStringLiteral("nullnull"));
    EXPECT_EQ(valorEnBase("SELECT typeof(IMPORTE) || ' ' || ACTIVO || ' ' || CLAVE FROM PERCEPTOR").toString(),
              QStringLiteral("null N AB1"));

    // The record starts with other values on purpose: a NULL column has to clear them. If the
    // transfer skipped NULLs, "x" and 01-01-2000 would remain from the previous contents.
    Coleccion leidos = valores({{"PERSONA", persona("11111111H", "x", "01-01-2000")}});
    ASSERT_TRUE(cargar("DATOS_PERSONA", leidos));
    EXPECT_EQ(col(leidos.item("PERSONA"))->item("NOMBRE").toString(), QString());
    EXPECT_EQ(col(leidos.item("PERSONA"))->item("FECHA").toString(), QString());
}

TEST_F(ConexionesTest, UpdateAndDeleteReachTheKeyedRow)
{
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERSONA", valores({{"PERSONA", persona("11111111H", "Ana")}})));
    // A second person, so that a statement which lost its WHERE would show by changing or deleting
    // this row too.
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERSONA", valores({{"PERSONA", persona("22222222J", "Luis")}})));

    Coleccion cambio = valores({{"PERSONA", persona("11111111H", "Ana María", "01-02-2015")}});
    ListaSentencias lista;
    ASSERT_TRUE(generar("UPDATE", "DATOS_PERSONA", cambio, lista));
    // The key column is left out of SET and its value is bound last, after those of SET, to match
    // the order of the question marks. The date is read day first: 01-02-2015 becomes 2015-02-01.
    EXPECT_EQ(lista.item(1), SentenciaSQL("UPDATE [PERSONA] SET [FECHA_ALTA]=?, [NOMBRE]=? WHERE [NIF]=?",
                                          {QStringLiteral("2015-02-01"), QStringLiteral("Ana María"),
                                           QStringLiteral("11111111H")}));
    ASSERT_TRUE(usuario.booEjecutarListaSQL(lista, true, true));
    // The order of group_concat follows the rows it receives, so the inner SELECT sorts them to
    // give a fixed text.
    EXPECT_EQ(valorEnBase("SELECT group_concat(NOMBRE, '/') FROM (SELECT NOMBRE FROM PERSONA ORDER BY NIF)").toString(),
              QStringLiteral("Ana María/Luis"));

    // A table of key columns only: its update leaves the row as it is.
    ASSERT_TRUE(ejecutar("INSERT", "SOLO_CLAVES", cambio));
    // Without this the new statement would go in at position 2 and item(1) would still be the
    // UPDATE of PERSONA.
    lista.clear();
    ASSERT_TRUE(generar("UPDATE", "SOLO_CLAVES", cambio, lista));
    // SQL does not accept an UPDATE with an empty SET, so the key is assigned to itself. The
    // statement still reaches the row and succeeds without changing it.
    EXPECT_EQ(lista.item(1).strSQL, QStringLiteral("UPDATE [ENLACE] SET [NIF]=[NIF] WHERE [NIF]=?"));
    EXPECT_TRUE(usuario.booEjecutarListaSQL(lista, true, true));

    ASSERT_TRUE(ejecutar("DELETE", "DATOS_PERSONA", cambio));
    EXPECT_EQ(valorEnBase("SELECT group_concat(NIF) FROM PERSONA").toString(), QStringLiteral("22222222J"));
}

TEST_F(ConexionesTest, GenerationRefusesWhatWouldMissOrLoseData)
{
    // This record has no FECHA item at all, which is not the same as an empty one: an empty date
    // is stored as NULL, while a missing property is refused.
    auto sinFecha = registro({{"NIF", "11111111H"}, {"NOMBRE", "Ana"}});
    // What counts as a key without value depends on the type: an empty text, a text of spaces and
    // a numeric 0 are all refused. UPDATE, DELETE and SELECT need key columns for their WHERE, so
    // they refuse a connection without any. The date fails because 13 is not a month, nor 45 a
    // day.
    struct Caso {
        const char* tipo;
        const char* conexion;
        Coleccion datos;
        const char* titulo;
        const char* texto;
    } casos[] = {
        {"UPDATE", "DATOS_PERSONA", valores({{"PERSONA", persona("", "Ana")}}), "Generar Update",
         "La tabla [PERSONA] de la conexión DATOS_PERSONA no tiene valor para la columna clave [NIF]."},
        {"DELETE", "DATOS_PERCEPTOR", valores({{"PERCEPTOR", perceptor("11111111H", 0)}}), "Generar Delete",
         "La tabla [PERCEPTOR] de la conexión DATOS_PERCEPTOR no tiene valor para la columna clave [EJERCICIO]."},
        {"INSERT", "DATOS_PERSONA", valores({{"PERSONA", persona("  ")}}), "Generar Insert",
         "La tabla [PERSONA] de la conexión DATOS_PERSONA no tiene valor para la columna clave [NIF]."},
        {"UPDATE", "LISTA_NOTAS", valores({{"PERSONA", persona("1", "Ana")}}), "Generar Update",
         "La tabla [NOTAS] de la conexión LISTA_NOTAS no tiene columnas clave."},
        {"DELETE", "LISTA_NOTAS", valores({{"PERSONA", persona("1", "Ana")}}), "Generar Delete",
         "La tabla [NOTAS] de la conexión LISTA_NOTAS no tiene columnas clave."},
        {"SELECT", "LISTA_NOTAS", valores({{"PERSONA", persona("1", "Ana")}}), "Generar Select",
         "La tabla [NOTAS] de la conexión LISTA_NOTAS no tiene columnas clave."},
        {"INSERT", "DATOS_PERSONA", valores({{"PERSONA", persona("1", "Ana", "45-13-2015")}}), "strValorBAS",
         "La fecha '45-13-2015' de la propiedad 'FECHA' del objeto 'PERSONA' no es válida."},
        {"UPDATE", "DATOS_PERSONA", valores({{"PERSONA", sinFecha}}), "strValorBAS",
         "Llamada a procedimiento o argumento no válidos"},
        {"INSERT", "DATOS_PERCEPTOR", valores({{"PERSONA", persona("1")}}), "strValorBAS",
         "Llamada a procedimiento o argumento no válidos"},
        {"SELECT", "NO_EXISTE", valores({{"PERSONA", persona("1")}}), "Generar SQL",
         "Llamada a procedimiento o argumento no válidos"},
    };
    for (const Caso& c : casos) {
        ui->clear();
        ListaSentencias lista;
        // The earlier statement shows that a refused generation leaves the list as it found it.
        lista.add(SentenciaSQL("anterior"));
        EXPECT_FALSE(generar(c.tipo, c.conexion, c.datos, lista)) << c.tipo << " " << c.conexion;
        EXPECT_EQ(lista.count(), 1);
        // Exactly one box per refusal, and its title names the step that found the problem, so the
        // message is not repeated by the callers above.
        ASSERT_EQ(ui->boxes().size(), 1) << c.tipo << " " << c.conexion;
        EXPECT_EQ(resumen(ui->boxes()[0]), QString::fromUtf8(c.titulo) + " | " + QString::fromUtf8(c.texto));
    }

    // A table without keys is still stored; a SELECT with an empty key finds nothing.
    ui->clear();
    // INSERT has no WHERE, so a table without key columns is no obstacle for it.
    EXPECT_TRUE(ejecutar("INSERT", "LISTA_NOTAS", valores({{"PERSONA", persona("1", "Ana")}})));
    // With a person stored, the load below fails because of the empty key and not because the
    // table is empty.
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERSONA", valores({{"PERSONA", persona("11111111H", "Ana")}})));
    Coleccion vacio = valores({{"PERSONA", persona("")}});
    // Unlike UPDATE and DELETE, reading with an empty key shows no box; the caller only learns
    // that nothing was loaded.
    EXPECT_FALSE(cargar("DATOS_PERSONA", vacio));
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST_F(ConexionesTest, SeveralTablesAreOneStore)
{
    // Stored in advance so that its insertion as part of the pair below breaks the primary key of
    // PERSONA.
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERSONA", valores({{"PERSONA", persona("11111111H", "Ana")}})));
    Coleccion datos = valores({{"PERSONA", persona("11111111H", "Ana")},
                               {"PERCEPTOR", perceptor("11111111H", 2015, Currency::fromUnits(10))}});
    ListaSentencias lista;
    ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_PERSONAPERCEPTOR", datos, objetos, lista));
    ASSERT_EQ(lista.count(), 2);  // table order: PERCEPTOR, then PERSONA
    EXPECT_TRUE(lista.item(1).strSQL.startsWith("INSERT INTO [PERCEPTOR]"));
    EXPECT_TRUE(lista.item(2).strSQL.startsWith("INSERT INTO [PERSONA]"));

    // The person exists: the second statement fails and the first is undone.
    int32_t cod = 0;
    // PERCEPTOR goes in first and succeeds; the repeated NIF then stops PERSONA. The error number
    // comes back through cod.
    EXPECT_FALSE(usuario.booEjecutarListaSQL(lista, true, false, cod));
    EXPECT_EQ(cod, 3022);
    // Zero rows prove that the list runs as one transaction: the PERCEPTOR row that had already
    // gone in was taken back.
    EXPECT_EQ(valorEnBase("SELECT count(*) FROM PERCEPTOR").toInt(), 0);

    // When the second table cannot be generated the first statement stays.
    lista.clear();
    // Only PERCEPTOR has a record here. Its statement is generated first, then PERSONA fails for
    // lack of values, so the list keeps half of the store. A caller must look at the result before
    // running the list, or it would update one table without the other.
    EXPECT_FALSE(gestor.booGenerarUPDATE("DATOS_PERSONAPERCEPTOR",
                                         valores({{"PERCEPTOR", perceptor("11111111H", 2015)}}), objetos, lista));
    EXPECT_EQ(lista.count(), 1);

    // Queries and row transfers take one table only.
    ui->clear();
    SentenciaSQL consulta("sin tocar");
    Coleccion vacia;
    EXPECT_FALSE(gestor.booGenerarCONSULTA("DATOS_PERSONAPERCEPTOR", datos, vacia, vacia, objetos, consulta));
    // A refused query leaves its output empty, so the caller cannot run the previous text by
    // mistake.
    EXPECT_TRUE(consulta.isEmpty());
    EXPECT_FALSE(gestor.booBAS_MEM("DATOS_PERSONAPERCEPTOR", textos({"1"}), datos, objetos).toBool());
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(resumen(ui->boxes()[0]),
              QStringLiteral("Desarrollo | Solo pueden efectuarse consultas sobre conexiones con una sola tabla."));
    EXPECT_EQ(resumen(ui->boxes()[1]),
              QStringLiteral("Desarrollo | Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla."));
}

TEST_F(ConexionesTest, GridQueryConditionsAndOrder)
{
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERSONA", valores({{"PERSONA", persona("11111111H", "Ana")}})));
    // The amount equals the year, which gives three rows that differ in more than their key.
    for (int ejercicio : {2013, 2014, 2015})
        ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERCEPTOR",
                             valores({{"PERCEPTOR", perceptor("11111111H", ejercicio, Currency::fromUnits(ejercicio))}})));

    // A condition carries a column and an operator but no value: the value is taken from the
    // example record, through the property mapped to that column. PROPIEDAD is "x", which no
    // object defines, and the conditions still find their values, so they do not depend on it.
    auto condicion = [](const char* campo, const char* operador) {
        return v(registro({{"CAMPO", campo}, {"OPERADOR", operador}, {"PROPIEDAD", "x"}}));
    };
    auto orden = [](const char* campo, const char* tipo) { return v(registro({{"CAMPO", campo}, {"TIPO_ORDEN", tipo}})); };
    const Coleccion ejemplo = valores({{"PERCEPTOR", perceptor("11111111H", 2014)}});
    Coleccion ninguna;
    SentenciaSQL consulta;
    // Without conditions there is no WHERE, even though the example record has its NIF and year
    // filled.
    ASSERT_TRUE(gestor.booGenerarCONSULTA("DATOS_PERCEPTOR", ejemplo, ninguna, ninguna, objetos, consulta));
    EXPECT_EQ(consulta, SentenciaSQL("SELECT DISTINCT [ACTIVO], [CLAVE], [EJERCICIO], [IMPORTE], [NIF] FROM [PERCEPTOR]"));

    Coleccion condiciones;
    condiciones.add(condicion("NIF", "="));
    // The column is found whatever its case and the operator is trimmed; the statement gets the
    // names as loaded and the operator with single spaces.
    condiciones.add(condicion("ejercicio", " >= "));
    condiciones.add(condicion("IMPORTE", "="));  // no value: left out
    // Order items may be plain column names, which sort ascending, or records with CAMPO and
    // TIPO_ORDEN, as used further down.
    ASSERT_TRUE(gestor.booGenerarCONSULTA("DATOS_PERCEPTOR", ejemplo, textos({"EJERCICIO", "NIF"}), condiciones,
                                          objetos, consulta));
    // The zero amount of the example counts as no value, so its condition disappears and leaves
    // two parameters. The year is bound as a 64-bit integer rather than as text, so it is compared
    // as a number.
    EXPECT_EQ(consulta, SentenciaSQL("SELECT DISTINCT [ACTIVO], [CLAVE], [EJERCICIO], [IMPORTE], [NIF] FROM [PERCEPTOR]"
                                     " WHERE [NIF] = ? AND [EJERCICIO] >= ? ORDER BY [EJERCICIO] ASC, [NIF] ASC",
                                     {QStringLiteral("11111111H"), qint64(2014)}));
    Coleccion filas;
    ASSERT_TRUE(usuario.booRecuperarDatosSQL(consulta, filas));
    // Of 2013, 2014 and 2015, the condition >= 2014 keeps two.
    EXPECT_EQ(filas.count(), 2);
    // Rows are counted from 1, but fila returns a Qt list counted from 0: index 2 is the third
    // column in name order, EJERCICIO.
    EXPECT_EQ(fila(filas, 1)[2], QStringLiteral("2014"));

    Coleccion pares;
    pares.add(orden("EJERCICIO", "desc"));
    ASSERT_TRUE(gestor.booGenerarCONSULTA("DATOS_PERCEPTOR", ejemplo, pares, condiciones, objetos, consulta));
    EXPECT_TRUE(consulta.strSQL.endsWith(" ORDER BY [EJERCICIO] DESC"));
    ASSERT_TRUE(usuario.booRecuperarDatosSQL(consulta, filas));
    // The same two rows in the opposite order. As filas is reused, finding 2015 first also shows
    // that the new result replaced the earlier rows.
    EXPECT_EQ(fila(filas, 1)[2], QStringLiteral("2015"));

    // Names and operators from the caller are checked, never written as given.
    struct Malo {
        Coleccion condiciones, orden;
        const char* texto;
    } malos[] = {
        {{}, {}, "Llamada a procedimiento o argumento no válidos"},
        {{}, {}, "Operador de consulta no válido: '= 1 OR 1=1 --'"},
        {{}, {}, "Llamada a procedimiento o argumento no válidos"},
        {{}, {}, "Orden de consulta no válido: 'DESC; DROP TABLE PERSONA'"},
    };
    // Filled by position, so each index must match its text above. NOMBRE is a real column, but of
    // PERSONA: a condition may only name columns of the connection being queried.
    malos[0].condiciones.add(condicion("NOMBRE", "="));
    malos[1].condiciones.add(condicion("NIF", "= 1 OR 1=1 --"));
    malos[2].orden = textos({"NIF; DROP TABLE PERSONA"});
    malos[3].orden.add(orden("NIF", "DESC; DROP TABLE PERSONA"));
    for (const Malo& m : malos) {
        ui->clear();
        // Given a text again for each case, since the refusal before has emptied it and the check
        // would otherwise prove nothing.
        consulta = SentenciaSQL("sin tocar");
        EXPECT_FALSE(gestor.booGenerarCONSULTA("DATOS_PERCEPTOR", ejemplo, m.orden, m.condiciones, objetos, consulta));
        EXPECT_TRUE(consulta.isEmpty());
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(resumen(ui->boxes()[0]), "Generar CONSULTA | " + QString::fromUtf8(m.texto));
    }
}

TEST_F(ConexionesTest, RowTransferGoesOnAfterAFailedField)
{
    // The "x" in each property tells afterwards which ones the transfer wrote and which it left
    // alone.
    Coleccion datos = valores({{"PERSONA", persona("x", "x", "x")}});
    // Three columns, in name order: FECHA_ALTA, NIF, NOMBRE; the third is missing.
    EXPECT_FALSE(gestor.booBAS_MEM(" datos_persona ", textos({"2015-03-04", "11111111H"}), datos, objetos).toBool());
    // Shares the record held in datos rather than copying it, so it shows the later changes as
    // well.
    const ColeccionPtr p = col(datos.item("PERSONA"));
    EXPECT_EQ(p->item("FECHA").toString(), QStringLiteral("04-03-2015"));
    EXPECT_EQ(p->item("NIF").toString(), QStringLiteral("11111111H"));
    // The column without a value costs only its own property: the two before it were written, this
    // one keeps its "x", and the result is false with a single box.
    EXPECT_EQ(p->item("NOMBRE").toString(), QStringLiteral("x"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("BAS->MEM"));

    ui->clear();
    // Besides changing the type, definir gives the manager a new version; without it the mapping
    // could go on using the type it had kept from the call above.
    objetos.definir("PERSONA", "NOMBRE", "XYZ", 40);
    // A type that cannot be handled shows its box, yet the transfer still returns true. The
    // property is left empty, so neither "Ana" nor the old "x" remains.
    EXPECT_TRUE(gestor.booBAS_MEM("DATOS_PERSONA", textos({"", "1", "Ana"}), datos, objetos).toBool());
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(resumen(ui->boxes()[0]), QStringLiteral("Gestor de Conexiones SQL | Error en el tipo de la propiedad "
                                                      "'NOMBRE' del objeto 'PERSONA', el tipo 'XYZ' no es tratable."));
    EXPECT_EQ(p->item("NOMBRE").toString(), QString());
}

// Rows after rows of one version of the definitions ask them nothing more;
// a property they lack is asked (and said) on every row.
TEST_F(ConexionesTest, RowTransferAsksTheDefinitionsOncePerVersion)
{
    Coleccion datos = valores({{"PERSONA", persona("x", "x", "x")}});
    const ColeccionPtr p = col(datos.item("PERSONA"));
    auto leer = [&](const char* nombre) {
        // Reset for each row, so the number returned is what this one transfer asked.
        objetos.preguntas = 0;
        EXPECT_TRUE(gestor.booBAS_MEM("DATOS_PERSONA", textos({"2015-03-04", "11111111H", nombre}), datos, objetos).toBool());
        EXPECT_EQ(p->item("NOMBRE").toString(), QString::fromUtf8(nombre));
        return objetos.preguntas;
    };
    EXPECT_EQ(leer("Ana"), 6);  // type and number of three columns
    EXPECT_EQ(leer("Jon"), 0);
    // Another version: asked again, and its answers used.
    objetos.definir("PERSONA", "NOMBRE", "STR", 2);
    // Changing one property makes the mapping ask about all three columns again, as the version
    // covers the definitions as a whole. "Mi" and "Ez" fit the new length of 2.
    EXPECT_EQ(leer("Mi"), 6);
    EXPECT_EQ(leer("Ez"), 0);
    // Not yet kept: a version of the definitions that lacks a property.
    objetos.definir("PERSONA", "NOMBRE", "", 0);
    for (int fila = 0; fila < 2; ++fila) {
        ui->clear();
        objetos.preguntas = 0;
        gestor.booBAS_MEM("DATOS_PERSONA", textos({"2015-03-04", "11111111H", "Ane"}), datos, objetos);
        // The first row under the new version asks type and number of three columns, 6 in all. The
        // second asks only the 2 of NOMBRE: an answer without a type is not kept, and so its box
        // appears on every row, while the other two columns are already known.
        EXPECT_EQ(objetos.preguntas, fila == 0 ? 6 : 2);
        EXPECT_EQ(ui->boxes().size(), 1) << fila;
    }
}

// Rows read one after another into one record (the lines of a list, a
// data file): a store binds an untouched name as the bytes of the row read
// last, a copy of the record taken before keeps those it was read with, and
// what another table gave the record stays beside the new row.
TEST_F(ConexionesTest, EachRowReadIntoARecordIsStoredAsItWasRead)
{
    Coleccion datos = valores({{"PERSONA", persona("x", "x", "x")}});
    const ColeccionPtr p = col(datos.item("PERSONA"));
    // Three columns, in name order: FECHA_ALTA, NIF, NOMBRE (in Latin-1).
    auto leer = [&](const char* conexion, std::initializer_list<QVariant> columnas) {
        // Built by hand instead of with textos, because the columns must keep their variant type:
        // a StoredText turned into a QString would lose the stored bytes.
        Coleccion fila;
        for (const QVariant& c : columnas) fila.add(c);
        EXPECT_TRUE(gestor.booBAS_MEM(conexion, fila, datos, objetos).toBool());
    };
    auto latin1 = [](const char* texto) { return QVariant::fromValue(platform::sql::StoredText{QByteArray(texto)}); };
    // The name an UPDATE of the record binds.
    auto nombre = [&](const ColeccionPtr& registro) {
        ListaSentencias lista;
        EXPECT_TRUE(generar("UPDATE", "DATOS_PERSONA", valores({{"PERSONA", registro}}), lista));
        EXPECT_TRUE(lista.item(1).strSQL.contains("[NOMBRE]=? WHERE")) << lista.item(1).strSQL.toStdString();
        // The UPDATE binds FECHA_ALTA, NOMBRE and then the key NIF, so index 1, counted from 0, is
        // the name. The check above makes sure that the statement has this form before the index
        // is relied on.
        return lista.item(1).colValores.at(1);
    };
    // The literal is split after \xD1 because E is a hexadecimal digit and would be read as part
    // of the escape. The same goes for the A further down, but not for the O of the next name.
    leer("DATOS_PERSONA", {QString("2015-03-04"), QString("11111111H"), latin1("IBA\xD1" "EZ")});
    // A copy of the collection itself, not of the pointer: it takes along what the record knows of
    // the row it was read from, and must not follow p when p is read again.
    const auto copia = std::make_shared<Coleccion>(*p);
    leer("DATOS_PERSONA", {QString("2015-03-05"), QString("22222222J"), latin1("MU\xD1OZ")});
    EXPECT_EQ(nombre(p), latin1("MU\xD1OZ"));
    EXPECT_EQ(nombre(copia), latin1("IBA\xD1" "EZ"));
    // Once the property is assigned, the bytes read are no longer its value: the UPDATE binds the
    // new text, even though it spells the same name.
    p->replace("NOMBRE", QStringLiteral("MUÑOZ"));
    EXPECT_EQ(nombre(p), QVariant(QStringLiteral("MUÑOZ")));

    // This connection maps its only column to the same property, PERSONA.NOMBRE, so the name now
    // comes from another table. Reading DATOS_PERSONA afterwards must make its own bytes count
    // again.
    leer("LISTA_NOTAS", {latin1("NOTA \xD1")});
    leer("DATOS_PERSONA", {QString("2015-03-06"), QString("33333333P"), latin1("PE\xD1" "A")});
    EXPECT_EQ(nombre(p), latin1("PE\xD1" "A"));
    const data::LecturaRegistro* lectura = data::LecturaRegistro::De(*p);
    ASSERT_TRUE(lectura);
    QStringList tablas;
    for (const auto& parte : lectura->colPartes)
        tablas << parte.tabla->strTabla + ":" + QString::number(parte.colValores.size());
    // PERSONA was read three times into this record but has one part, with the three columns of
    // the last row: a new reading replaces the part of its table and leaves that of NOTAS in
    // place.
    EXPECT_EQ(tablas, QStringList({"NOTAS:1", "PERSONA:3"}));
    EXPECT_EQ(nombre(copia), latin1("IBA\xD1" "EZ"));
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST_F(ConexionesTest, ColumnOfAProperty)
{
    EXPECT_EQ(gestor.strNombreCampoBas("datos_persona", "PERSONA", "FECHA"), QStringLiteral("FECHA_ALTA"));
    // Only the connection name is matched without regard to case. Object and property must be
    // written exactly as loaded, and any mismatch gives an empty text without a box.
    EXPECT_EQ(gestor.strNombreCampoBas("DATOS_PERSONA", "persona", "FECHA"), QString());
    EXPECT_EQ(gestor.strNombreCampoBas("DATOS_PERSONA", "PERSONA", "Fecha"), QString());
    EXPECT_EQ(gestor.strNombreCampoBas("NO_EXISTE", "PERSONA", "FECHA"), QString());
    EXPECT_TRUE(ui->calls().isEmpty());
}
