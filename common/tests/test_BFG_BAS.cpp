/*
 * Runs the database helpers, SQL literal builders, message boxes and control-state helpers of
 * BFG_BAS against real data and real widgets. The fixture writes a small database into a temporary
 * folder and reopens it read-only, so a test cannot disturb its own rows. A recording UI takes the
 * place of the screen: failing helpers must return false or null and leave a box there, which the
 * tests read and clear between cases. Small functions flatten collections into string lists, so
 * one comparison covers keys, values and order. The last tests use no database and follow the
 * enabled flags of a form through save, change and restore.
 */
#include "common/BFG_BAS.h"
#include "common/FormControls.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using common::Coleccion;
using common::ColeccionPtr;
using platform::MsgIcon;
using platform::MsgResult;
using platform::ScopedRecordingUi;
using platform::sql::Database;
using platform::sql::OpenMode;
using testsupport::TempDir;

namespace {

// A small database made for the tests.
QString crearBase(const TempDir& t, const QString& nombre = QStringLiteral("datos.db"))
{
    const QString ruta = t.file(nombre);
    Database db;
    // EXPECT is used in this function because gtest's ASSERT macros only compile in functions that
    // return void.
    EXPECT_TRUE(db.open(ruta, OpenMode::Shared, true));
    // The rows are edge cases that the tests count on: 1 and 2 share ejercicio 2015 and so collide
    // as keys, 3 has an empty name, 4 has NULL in both key fields, and 2 carries blanks around its
    // nota. Changing a value here shifts expectations in several tests.
    EXPECT_TRUE(db.execScript(QStringLiteral(
        "BEGIN;"
        "CREATE TABLE PERSONAS (id INTEGER, nombre TEXT, ejercicio INTEGER, importe REAL, nota TEXT);"
        "INSERT INTO PERSONAS VALUES (1, 'a1', 2015, 3.5, NULL);"
        "INSERT INTO PERSONAS VALUES (2, 'b', 2015, 1234.25, ' con blancos ');"
        "INSERT INTO PERSONAS VALUES (3, '', 2016, -0.1, 'x');"
        "INSERT INTO PERSONAS VALUES (4, NULL, NULL, 1e20, 'y');"
        "CREATE TABLE MI_TOTALES_LISTADOS (NUM_PARTIDA INTEGER, MODELO TEXT);"
        "INSERT INTO MI_TOTALES_LISTADOS VALUES (5, '*');"
        "INSERT INTO MI_TOTALES_LISTADOS VALUES (7, '180');"
        "CREATE TABLE CONSULTAS (NOMBRE TEXT, SQL TEXT);"
        "INSERT INTO CONSULTAS VALUES ('RESUMEN_DECLARANTES', 'SELECT 1');"
        "COMMIT;")));
    return ruta;
}

// Items without a key give an empty text, so the length of the list is also the number of items.
QStringList claves(const Coleccion& c)
{
    QStringList out;
    for (const auto& e : c) out << e.key;
    return out;
}

// The record is dereferenced unchecked, so callers first assert that the row exists.
QStringList valores(const ColeccionPtr& fila)
{
    QStringList out;
    for (const auto& e : *fila) out << e.key + "=" + e.value.toString();
    return out;
}

// Positions start at 1. QVariant gives a null pointer when the item holds something other than a
// record.
ColeccionPtr fila(const Coleccion& c, int pos)
{
    return c.item(pos).value<ColeccionPtr>();
}

// Members are destroyed in reverse order, so the connection goes before the temporary folder that
// holds its file. Keep tmp declared first.
class BFG_BAS_Base : public testing::Test {
protected:
    void SetUp() override
    {
        ruta = crearBase(tmp);
        // A fatal failure here makes gtest skip the test body, so the tests can use db without
        // checking it.
        ASSERT_TRUE(db.open(ruta, OpenMode::ReadOnly));
    }
    TempDir tmp;
    QString ruta;
    Database db;
    ScopedRecordingUi ui;
};

} // namespace

TEST_F(BFG_BAS_Base, ReadsRowsIntoKeyedRecords)
{
    const QString todas = "SELECT * FROM PERSONAS ORDER BY id";
    // Key fields are trimmed, upper-cased and joined with "_", and empty or NULL parts drop out.
    // With " nombre , ejercicio " row 1 gives A1_2015, row 3 (empty name) gives 2016 and row 4
    // (both NULL) gives no key. A trailing comma adds no part. A maximum of 0 or below means no
    // limit.
    const struct {
        const char* caso;
        QString sql;
        int maximo;
        QString campos;
        QStringList claves;
    } casos[] = {
        {"todas", todas, 0, "", {"", "", "", ""}},
        {"maximo 1", todas, 1, "", {""}},
        {"maximo negativo", todas, -3, "", {"", "", "", ""}},
        {"claves", todas, 0, " nombre , ejercicio ", {"A1_2015", "B_2015", "2016", ""}},
        {"clave con coma final", todas, 2, "id,", {"1", "2"}},
        {"sin filas", "SELECT * FROM PERSONAS WHERE id > 99", 0, "id", {}},
    };
    for (const auto& c : casos) {
        Coleccion r;
        // A load must empty the collection first: if this item stayed, every expected list would
        // be one entry short.
        r.add("previo");
        EXPECT_TRUE(BFG_BAS::booBAS_CargarColeccion(db, r, c.sql, c.maximo, c.campos, false, false)) << c.caso;
        EXPECT_EQ(claves(r), c.claves) << c.caso;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(BFG_BAS_Base, RowValuesAsTexts)
{
    Coleccion r;
    {
        // The comma is in force only for the load. The checks after the block still see "3,5", so
        // numbers must become text while loading and not when they are read.
        platform::ScopedDecimalSeparator coma(",");
        ASSERT_TRUE(BFG_BAS::booBAS_CargarColeccion(db, r, "SELECT id, nombre, importe, nota AS ' Nota Libre ' FROM PERSONAS "
                                                           "ORDER BY id", 0, "", false, false));
    }
    ASSERT_EQ(r.count(), 4);
    // Column names are trimmed and upper-cased (' Nota Libre ' becomes NOTA LIBRE), while values
    // keep their blanks. NULL reads as an empty text.
    EXPECT_EQ(valores(fila(r, 1)), QStringList({"ID=1", "NOMBRE=a1", "IMPORTE=3,5", "NOTA LIBRE="}));
    EXPECT_EQ(valores(fila(r, 2)), QStringList({"ID=2", "NOMBRE=b", "IMPORTE=1234,25", "NOTA LIBRE= con blancos "}));
    EXPECT_EQ(valores(fila(r, 3)).at(2), "IMPORTE=-0,1");
    EXPECT_EQ(valores(fila(r, 4)).mid(1, 2), QStringList({"NOMBRE=", "IMPORTE=1E+20"}));
    EXPECT_EQ(fila(r, 1)->item("nota libre").toString(), "");

    platform::ScopedDecimalSeparator punto(".");
    ASSERT_TRUE(BFG_BAS::booBAS_CargarColeccion(db, r, "SELECT importe FROM PERSONAS WHERE id = 2", 0, "", false, true));
    EXPECT_EQ(fila(r, 1)->item("IMPORTE").toString(), "1234.25");

    // Name-and-value form.
    ASSERT_TRUE(BFG_BAS::booBAS_CargarColeccion(db, r, "SELECT id, nombre FROM PERSONAS WHERE id = 1", 0, "", true, false));
    // With the first flag true a column's item is no longer its text but a record with NOMBRE, the
    // upper-cased column name, and VALOR.
    const ColeccionPtr par = fila(r, 1)->item("nombre").value<ColeccionPtr>();
    ASSERT_TRUE(par);
    EXPECT_EQ(valores(par), QStringList({"NOMBRE=NOMBRE", "VALOR=a1"}));
}

TEST_F(BFG_BAS_Base, BindsValuesNeverPastesThem)
{
    Coleccion r;
    const QString sql = "SELECT nombre FROM PERSONAS WHERE nombre = ?";
    EXPECT_TRUE(BFG_BAS::booBAS_CargarColeccion(db, r, sql, 0, "", false, false, {"b"}));
    EXPECT_EQ(r.count(), 1);
    // Pasted between quotes, this text would make the condition true for all four rows. Bound, it
    // is just a name that no row has.
    EXPECT_TRUE(BFG_BAS::booBAS_CargarColeccion(db, r, sql, 0, "", false, false, {"x' OR '1'='1"}));
    EXPECT_EQ(r.count(), 0);
    const ColeccionPtr c = BFG_BAS::colConsultaDAO(db, sql, 0, "", true, false, false, {"a1"});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->count(), 1);
}

TEST_F(BFG_BAS_Base, ReadsFromAnOpenStatement)
{
    platform::sql::Statement st = db.prepare("SELECT id FROM PERSONAS ORDER BY id");
    ASSERT_TRUE(st.next());
    ASSERT_TRUE(st.next());  // on the second row
    Coleccion r;
    // The loader takes the current row first and steps afterwards, so row 2 is included and row 1
    // is not. The SQL text is ignored when a statement is given; this one would not even parse.
    EXPECT_TRUE(BFG_BAS::booBAS_CargarColeccion(db, r, "no se usa", 0, "id", false, false, &st));
    EXPECT_EQ(claves(r), QStringList({"2", "3", "4"}));
}

TEST_F(BFG_BAS_Base, FailuresShowTheQueryBox)
{
    const struct {
        const char* caso;
        QString sql, campos, texto;
        // Rows still in the collection after the failure. For "clave repetida" row 1 goes in under
        // 2015, row 2 fails on the same key, and 1 row stays. A repeated column fails while the
        // first row is being built, so 0 stay.
        int quedan;
    } casos[] = {
        {"tabla", "SELECT * FROM NADA", "", "no such table: NADA", 0},
        {"clave repetida", "SELECT * FROM PERSONAS ORDER BY id", "ejercicio",
         "Esta clave ya está asociada a un elemento de esta colección", 1},
        {"campo clave", "SELECT * FROM PERSONAS", "falta", "Llamada a procedimiento o argumento no válidos", 0},
        {"columna repetida", "SELECT id, id FROM PERSONAS", "", "Esta clave ya está asociada a un elemento de esta colección", 0},
    };
    for (const auto& c : casos) {
        ui->clear();
        Coleccion r;
        EXPECT_FALSE(BFG_BAS::booBAS_CargarColeccion(db, r, c.sql, 0, c.campos, false, false)) << c.caso;
        EXPECT_EQ(r.count(), c.quedan) << c.caso;
        const auto cajas = ui->boxes();
        ASSERT_EQ(cajas.size(), 1) << c.caso;
        EXPECT_EQ(cajas[0].title, "Consulta Base Datos");
        EXPECT_EQ(cajas[0].text, c.texto) << c.caso;
        EXPECT_EQ(cajas[0].icon, MsgIcon::Information);
        // This call shows a box of its own, which is why it comes after the box checks and why
        // each case starts with a clear.
        EXPECT_FALSE(BFG_BAS::colConsultaDAO(db, c.sql, 0, c.campos, true, false, false)) << c.caso;
    }
    // An empty result is a collection with no items, not null; null is kept for failures.
    const ColeccionPtr vacia = BFG_BAS::colConsultaDAO(db, "SELECT * FROM PERSONAS WHERE 0", 0, "", true, false, false);
    ASSERT_TRUE(vacia);
    EXPECT_EQ(vacia->count(), 0);
}

TEST(BFG_BAS, SqlLiterals)
{
    // The second argument of strValorSQL picks the form: none for a number, whose comma becomes a
    // point, and "'" or "#" for a quoted text. Inner single quotes are doubled. The Text variant
    // also trims, so blanks alone become NULL, and the Num variant turns 0 into NULL.
    const struct {
        QString obtenido, esperado;
    } casos[] = {
        {BFG_BAS::strValorSQL("", "'"), "NULL"},
        {BFG_BAS::strValorSQL("12,50", ""), "12.50"},
        {BFG_BAS::strValorSQL("-7", ""), "-7"},
        {BFG_BAS::strValorSQL("1 OR 1=1", ""), ""},  // never unquoted
        {BFG_BAS::strValorSQL("O'Brien", "'"), "'O''Brien'"},
        {BFG_BAS::strValorSQL("2015-01-31", "#"), "'2015-01-31'"},
        {BFG_BAS::strValorSQL_Text(" D\"Ana "), "'D\"Ana'"},
        {BFG_BAS::strValorSQL_Text("   "), "NULL"},
        {BFG_BAS::strValorSQL_Num(0), "NULL"},
        {BFG_BAS::strValorSQL_Num(-5), "-5"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.obtenido, c.esperado);
}

TEST_F(BFG_BAS_Base, LiteralsReadBackAsValues)
{
    // A text equal to a column name stays a text.
    Coleccion r;
    // The engine itself parses the literals here, which shows that the quoting is right and not
    // merely that it looks as expected.
    EXPECT_TRUE(BFG_BAS::booBAS_CargarColeccion(db, r, "SELECT " + BFG_BAS::strValorSQL_Text("nombre") + " AS V, "
                                                           + BFG_BAS::strValorSQL_Text("O'Brien") + " AS W",
                                                0, "", false, false));
    EXPECT_EQ(valores(fila(r, 1)), QStringList({"V=nombre", "W=O'Brien"}));
}

TEST_F(BFG_BAS_Base, TablesAndStoredQueries)
{
    EXPECT_TRUE(BFG_BAS::booExisteTabla(db, "personas"));
    EXPECT_FALSE(BFG_BAS::booExisteTabla(db, "NADA"));
    EXPECT_TRUE(BFG_BAS::booExisteConsulta(db, "resumen_declarantes"));
    EXPECT_FALSE(BFG_BAS::booExisteConsulta(db, "OTRA"));
    db.close();

    const struct {
        // 1 looks for a table and 2 for a stored query, which is a row of CONSULTAS. Another
        // number gives false without a box.
        int tipo;
        QString objeto;
        bool esperado;
    } casos[] = {{1, "PERSONAS", true}, {1, "RESUMEN_DECLARANTES", false}, {2, "RESUMEN_DECLARANTES", true},
                 {2, "PERSONAS", false}, {3, "PERSONAS", false}};
    for (const auto& c : casos) EXPECT_EQ(BFG_BAS::booComprobarBD(ruta, c.tipo, c.objeto), c.esperado) << c.tipo;
    EXPECT_TRUE(ui->boxes().isEmpty());

    // This file exists but holds no database, so opening it must fail like a missing file does:
    // false plus a box. An object that is merely absent gives false in silence.
    testsupport::writeBytes(tmp.file("no-es-base.mdb"), QByteArray(4096, 'x'));
    for (const QString& f : {tmp.file("falta.mdb"), tmp.file("no-es-base.mdb")}) {
        ui->clear();
        EXPECT_FALSE(BFG_BAS::booComprobarBD(f, 1, "PERSONAS"));
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].title, "Comprobar Base de Datos");
        EXPECT_FALSE(ui->boxes()[0].text.isEmpty());
    }
}

TEST_F(BFG_BAS_Base, RowExistence)
{
    // Row 5 carries '*' and so matches any model, here 115. Row 7 carries '180', so it matches 180
    // and not 115.
    const QString cond = "MODELO IN ('*', ?)";
    const struct {
        const char* caso;
        QVariant valor;
        QString condicion;
        QVariantList parametros;
        bool esperado;
    } casos[] = {
        {"comodin", 5, cond, {"115"}, true},
        {"otro modelo", 7, cond, {"115"}, false},
        {"su modelo", 7, cond, {"180"}, true},
        {"numero como texto", "7", "", {}, true},
        {"sin condicion", 9, "", {}, false},
        {"valor como dato", "7 OR 1=1", "", {}, false},
    };
    // The same cases go through both entries, the one on an open connection and the one that is
    // given a path, so the two cannot drift apart.
    for (const auto& c : casos) {
        EXPECT_EQ(BFG_BAS::booDAO_ExisteRegistro(db, "mi_totales_listados", "num_partida", c.valor, c.condicion, c.parametros),
                  c.esperado)
            << c.caso;
        EXPECT_EQ(BFG_BAS::booExisteRegistro(ruta, "MI_TOTALES_LISTADOS", "NUM_PARTIDA", c.valor, c.condicion, c.parametros),
                  c.esperado)
            << c.caso;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // Table and field names cannot be bound as parameters, so they must be found in the database
    // first. The second name is reported whole as an unknown field and never runs. A broken
    // condition reaches the engine, whose own message is shown.
    const struct {
        QString tabla, campo, condicion, titulo, texto;
    } fallos[] = {
        {"NADA", "X", "", "Consulta Base Datos", "No se encuentra la tabla 'NADA'"},
        {"PERSONAS", "X; DROP TABLE PERSONAS", "", "Consulta Base Datos",
         "No se encuentra el campo 'X; DROP TABLE PERSONAS' en la tabla 'PERSONAS'"},
        {"PERSONAS", "id", "nombre ==", "Consulta Base Datos", "incomplete input"},
    };
    for (const auto& f : fallos) {
        ui->clear();
        EXPECT_FALSE(BFG_BAS::booDAO_ExisteRegistro(db, f.tabla, f.campo, 1, f.condicion));
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].title, f.titulo);
        EXPECT_EQ(ui->boxes()[0].text, f.texto);
    }
    ui->clear();
    EXPECT_FALSE(BFG_BAS::booExisteRegistro(tmp.file("falta.mdb"), "PERSONAS", "id", 1, ""));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Consulta Base Datos");
}

TEST(BFG_BAS, PreviousYearBoxes)
{
    ScopedRecordingUi ui;
    // Answers are used up in the order queued: the first question gets Yes and returns true, the
    // second gets No and returns false.
    ui->queueAnswer(MsgResult::Yes);
    ui->queueAnswer(MsgResult::No);
    EXPECT_TRUE(BFG_BAS::booPreguntaRecuperar());
    EXPECT_FALSE(BFG_BAS::booPreguntaRecuperar());
    BFG_BAS::MensajeBDanteriorIncorrecta();
    const auto cajas = ui->boxes();
    ASSERT_EQ(cajas.size(), 3);
    EXPECT_EQ(cajas[0].title, "Zelvorako Foru Kontzelua");
    EXPECT_EQ(cajas[0].text, "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
                             "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?");
    EXPECT_EQ(cajas[0].icon, MsgIcon::Question);
    EXPECT_EQ(cajas[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(cajas[0].defaultButton, 1);
    EXPECT_EQ(cajas[2].title, "Zelvoraako Foru Kontzelua");
    EXPECT_EQ(cajas[2].text, "La base de datos escogida no corresponde al programa del ejercicio anterior");
    EXPECT_EQ(cajas[2].icon, MsgIcon::Information);
    EXPECT_EQ(cajas[2].buttons, platform::MsgButtons::Ok);
}

// --- Enabled states of a form's controls ---------------------------------

namespace {

// The form is declared first because the other initialisers take it as parent, and it deletes its
// children. The order of creation is the order in which the saved entries are expected.
struct Formulario {
    QWidget form;
    QLineEdit* txtNombre = new QLineEdit(&form);
    QPushButton* cmdAceptar = new QPushButton(&form);
    QCheckBox* chk[3] = {new QCheckBox(&form), new QCheckBox(&form), new QCheckBox(&form)};
    QGroupBox* fraDatos = new QGroupBox(&form);
    QLineEdit* txtDentro = new QLineEdit(fraDatos);
    QSpinBox* spnCopias = new QSpinBox(&form);

    Formulario()
    {
        txtNombre->setObjectName("txtNombre");
        cmdAceptar->setObjectName("cmdAceptar");
        cmdAceptar->setEnabled(false);
        // The three boxes share one name and are told apart by index 0 to 2. Controls without an
        // index are saved with -1.
        for (int i = 0; i < 3; ++i) common::formcontrols::registerControl(chk[i], "chkOpcion", i);
        // A named object without an enabled state is no entry.
        (new QTimer(&form))->setObjectName("tmrReloj");
        chk[1]->setEnabled(false);
        fraDatos->setObjectName("fraDatos");
        txtDentro->setObjectName("txtDentro");
        spnCopias->setObjectName("spnCopias");
    }
    // isEnabled() gives the effective state, so txtDentro also reads false while only its frame is
    // disabled.
    QList<bool> estados() const
    {
        return {txtNombre->isEnabled(), cmdAceptar->isEnabled(), chk[0]->isEnabled(), chk[1]->isEnabled(),
                chk[2]->isEnabled(), fraDatos->isEnabled(), txtDentro->isEnabled(), spnCopias->isEnabled()};
    }
};

QStringList entradas(const Coleccion& estado)
{
    QStringList out;
    for (const auto& e : estado) {
        const ColeccionPtr c = e.value.value<ColeccionPtr>();
        out << QStringLiteral("%1(%2)=%3")
                   .arg(c->item("NAME").toString())
                   .arg(c->item("INDEX").toInt())
                   .arg(c->item("ENABLED").toBool() ? "S" : "N");
    }
    return out;
}

} // namespace

TEST(BFG_BAS, RemembersAndRestoresEnabledStates)
{
    Formulario f;
    const QList<bool> inicial = f.estados();
    Coleccion estado;
    estado.add("previo");
    // The last argument asks for the controls to be disabled once their states are saved; "previo"
    // must be gone from the collection.
    BFG_BAS::GuardarEstadoControles(&f.form, estado, true);
    EXPECT_EQ(entradas(estado), QStringList({"txtNombre(-1)=S", "cmdAceptar(-1)=N", "chkOpcion(0)=S", "chkOpcion(1)=N",
                                             "chkOpcion(2)=S", "fraDatos(-1)=S", "txtDentro(-1)=S", "spnCopias(-1)=S"}));
    EXPECT_EQ(f.estados(), QList<bool>(8, false));

    BFG_BAS::ModificarEstadoControles(&f.form, estado, 4);  // changes nothing
    EXPECT_EQ(f.estados(), QList<bool>(8, false));

    BFG_BAS::RestaurarEstadoControles(&f.form, estado);
    EXPECT_EQ(f.estados(), inicial);

    // Enabling ignores the saved flags: cmdAceptar and chk[1], saved as disabled, come on too.
    BFG_BAS::ModificarEstadoControles(&f.form, estado, BFG_BAS::kHabilitar);
    EXPECT_EQ(f.estados(), QList<bool>(8, true));
}

TEST(BFG_BAS, RestorePassesOverRemovedControls)
{
    Formulario f;
    Coleccion estado;
    BFG_BAS::GuardarEstadoControles(&f.form, estado, false);
    // Saving inside a disabled container keeps each control's own flag.
    f.fraDatos->setEnabled(false);
    Coleccion dentro;
    BFG_BAS::GuardarEstadoControles(&f.form, dentro, false);
    // isEnabled() would say false here because of the frame. Saving that would leave the field
    // disabled after a later restore.
    EXPECT_TRUE(entradas(dentro).contains("txtDentro(-1)=S"));
    f.fraDatos->setEnabled(true);

    BFG_BAS::ModificarEstadoControles(&f.form, estado, BFG_BAS::kDeshabilitar);
    // Deleting a child takes it off its parent, so the form will not delete it twice. The saved
    // entry for index 1 now has no control. estados() would dereference the null pointer, hence
    // the single checks below.
    delete f.chk[1];
    f.chk[1] = nullptr;
    BFG_BAS::RestaurarEstadoControles(&f.form, estado);
    EXPECT_TRUE(f.txtNombre->isEnabled());
    EXPECT_FALSE(f.cmdAceptar->isEnabled());
    EXPECT_TRUE(f.chk[0]->isEnabled());
    EXPECT_TRUE(f.chk[2]->isEnabled());
    EXPECT_TRUE(f.txtDentro->isEnabled());
}
