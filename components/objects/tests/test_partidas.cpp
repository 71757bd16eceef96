// Box-item tables and XML variable references.

#include "DefinicionesPrueba.h"

#include "common/RunTimeError.h"
#include "platform/Regional.h"
#include "platform/UiService.h"

using namespace prueba;
using objects::clsgestorObjetos;

namespace {

// Text of the box expected when a name is looked up and not found, here an object name such as
// 'NO' or 'Nada'.
const QString kNoEsta = common::runTimeErrorText(common::rterr::InvalidArgument);
const QString kDuplicada = common::runTimeErrorText(common::rterr::DuplicateKey);

// "number=text" of every item, checking each item's own shape.
QStringList items(const common::Coleccion& tabla)
{
    // Positions in a Coleccion start at 1. The texts are gathered in table order, so comparing the
    // resulting list checks the order of the items as well as their contents.
    QStringList r;
    for (int i = 1; i <= tabla.count(); ++i) {
        const auto item = tabla[i].value<common::ColeccionPtr>();
        EXPECT_EQ(item->count(), 2);
        EXPECT_EQ(item->keyAt(1), "PARTIDA");
        // The item's key is built from its number: box 15 sits under "K_15". This is what makes a
        // repeated number collide.
        EXPECT_EQ(tabla.keyAt(i), "K_" + (*item)["PARTIDA"].toString());
        r << (*item)["PARTIDA"].toString() + "=" + (*item)["VALOR"].toString();
    }
    return r;
}

// The parameter is the decimal separator. The expected texts do not mention it, so the box texts
// must come out the same under a comma and under a point.
class Partidas : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // A running counter gives the rows distinct, rising numbers. The expected lists rely on
        // the table following this order.
        int orden = 0;
        auto fila = [&](const char* campo, const char* partida, const char* tipo, const char* tipoDato) {
            d.fila("DEC115", QString::number(++orden), campo,
                   {{"PARTIDA", partida}, {"TIPO", tipo}, {"TIPO_DATO", tipoDato}});
        };
        fila("BASE", "1", "CUR", "IMPORTE");
        fila("CENTIMO", "2", "CUR", "IMPORTE");
        fila("NEGATIVO", "3", "CUR", "IMPORTE");
        fila("CERO", "4", "CUR", "IMPORTE");
        fila("UNIDADES", "5", "CUR", "ENTERO_EDIT");
        fila("ENTERO_CERO", "6", "LNG", "ENTERO");
        fila("ENTERO_CINCO", "7", "LNG", "ENTERO");
        fila("SI", "8", "BOO", "LOGICO");
        fila("NO", "9", "BOO", "LOGICO");
        fila("NOMBRE", "10", "STR", "TEXTO");
        fila("FECHA_COMPACTA", "11", "STR", "FECHA");
        fila("FECHA_GUIONES", "12", "STR", "FECHA");
        fila("SIN_PARTIDA", "0", "CUR", "IMPORTE");
        // ESCONDIDA is given the value 9 further down, yet no expected table lists it: a negative
        // PARTIDA keeps a property out of the table even when it holds a value.
        fila("ESCONDIDA", "-13", "CUR", "IMPORTE");
        fila("CODIGO", "14", "LNG", "CODIGO");
        d.fila("DEC115", QString::number(++orden), "TIPO_IVA",
               {{"PARTIDA", "15"}, {"TIPO", "CUR"}, {"TIPO_DATO", "PORCENTAJE"}, {"DECIMALES", "2"}});
        // TIPO is an ordinary "LNG", so the record takes the value 861. It is the TIPO_DATO that
        // the table build does not know: the property gets a box on the screen and no item.
        d.fila("DEC115", QString::number(++orden), "EPIGRAFE",
               {{"PARTIDA", "16"}, {"TIPO", "LNG"}, {"TIPO_DATO", "EPIGRAFE"}});
        ASSERT_TRUE(d.cargar(g));
        // The record must be created before the writes below, because AsignarValor does not add a
        // property that the record lacks.
        ASSERT_TRUE(g.booCrearObjeto("DEC115", r));
        // The C++ type of the value has to match TIPO: Currency for "CUR", qint32 for "LNG", bool
        // for "BOO", QString for "STR". CERO, ENTERO_CERO and NO get no write; they keep their
        // initial values, and the tables leave them out as empty.
        g.AsignarValor("DEC115", "BASE", C("1234.5"), r);
        g.AsignarValor("DEC115", "CENTIMO", C("0.01"), r);
        g.AsignarValor("DEC115", "NEGATIVO", C("-3"), r);
        g.AsignarValor("DEC115", "UNIDADES", C("1234.5"), r);
        g.AsignarValor("DEC115", "ENTERO_CINCO", qint32(5), r);
        g.AsignarValor("DEC115", "SI", true, r);
        g.AsignarValor("DEC115", "NOMBRE", QString(" Ane "), r);
        g.AsignarValor("DEC115", "FECHA_COMPACTA", QString("25122015"), r);
        g.AsignarValor("DEC115", "FECHA_GUIONES", QString("25-12-2015"), r);
        g.AsignarValor("DEC115", "ESCONDIDA", C("9"), r);
        g.AsignarValor("DEC115", "CODIGO", qint32(48), r);
        g.AsignarValor("DEC115", "TIPO_IVA", C("21"), r);
        g.AsignarValor("DEC115", "EPIGRAFE", qint32(861), r);
        // Drops whatever boxes the set-up raised, so that a test compares just those of its own
        // calls.
        ui->clear();
    }

    // Members are built in this order and before SetUp runs, so the separator is already in force
    // when the definitions are loaded and the record is filled.
    platform::ScopedDecimalSeparator regional{QString::fromLatin1(GetParam())};
    platform::ScopedRecordingUi ui;
    Definiciones d;
    clsgestorObjetos g;
    common::Coleccion r;
    const QString epigrafe = "La propiedad 'EPIGRAFE' del objeto 'DEC115' tiene un tipo desconocido 'EPIGRAFE'";
};

INSTANTIATE_TEST_SUITE_P(AmbosSeparadores, Partidas, ::testing::Values(",", "."));

} // namespace

TEST_P(Partidas, TableWithoutTexts)
{
    common::Coleccion tabla;
    EXPECT_TRUE(g.booObtenerTablaPartidas(r, "DEC115", tabla));
    // Amounts are written in hundredths without a separator: 1234.5 gives 123450, and 0.01 gives
    // 001, padded to three digits. "ENTERO_EDIT" rounds to whole units instead, so the same 1234.5
    // gives 1235. True becomes 1, and the percentage 21 becomes 2100. Texts and dates (10 to 12)
    // are missing without the extra argument.
    EXPECT_EQ(items(tabla), QStringList({"1=123450", "2=001", "3=-300", "5=1235", "7=5", "8=1", "14=48", "15=2100"}));
    // The unknown type is reported but does not make the build fail: the call above still returned
    // true.
    EXPECT_EQ(cajas(*ui), QStringList({caja("Valor Tabla Partidas", epigrafe)}));
}

TEST_P(Partidas, TableWithTextsTakesTextsAndDates)
{
    common::Coleccion tabla;
    // The last argument lets texts and dates in. The text " Ane " loses its outer blanks, and the
    // date 25122015 is turned round to 20151225.
    EXPECT_TRUE(g.booObtenerTablaPartidas(r, "DEC115", tabla, true));
    // A memory date "DD-MM-YYYY" gives the same box text as "DDMMYYYY".
    EXPECT_EQ(items(tabla), QStringList({"1=123450", "2=001", "3=-300", "5=1235", "7=5", "8=1", "10=Ane",
                                         "11=20151225", "12=20151225", "14=48", "15=2100"}));
}

TEST_P(Partidas, SecondBuildIntoTheSameTableFailsEveryBox)
{
    common::Coleccion tabla;
    ASSERT_TRUE(g.booObtenerTablaPartidas(r, "DEC115", tabla));
    ui->clear();
    // The build does not empty the table first, so the eight keys are already taken. It goes on
    // after a failed add, which is why there is one duplicate box for each of the eight items and
    // the count stays at 8.
    EXPECT_FALSE(g.booObtenerTablaPartidas(r, "DEC115", tabla));
    EXPECT_EQ(tabla.count(), 8);
    const QStringList vistas = cajas(*ui);
    EXPECT_EQ(vistas.count(caja("booAgregarItemTablaPartidas", kDuplicada)), 8);
    EXPECT_EQ(vistas.size(), 9);  // and the unknown type once more

    ui->clear();
    // With an unknown object there are no properties to go through, so a single box appears
    // instead of one per item.
    EXPECT_FALSE(g.booObtenerTablaPartidas(r, "NO", tabla));
    EXPECT_EQ(cajas(*ui), QStringList({caja("Obtener Tabla de Partidas", kNoEsta)}));
}

TEST_P(Partidas, AddingOneItemUnderTheCallersNumber)
{
    common::Coleccion tabla;
    // The number passed in replaces the property's own PARTIDA: BASE is defined as 1 but is stored
    // under "K_90". A property that yields no item still counts as success.
    EXPECT_TRUE(g.booAgregarItemTablaPartidas(int16_t(90), "DEC115", "BASE", r, tabla));
    EXPECT_TRUE(g.booAgregarItemTablaPartidas(int16_t(91), "DEC115", "NOMBRE", r, tabla));  // text: nothing
    EXPECT_TRUE(g.booAgregarItemTablaPartidas(int16_t(92), "DEC115", "CERO", r, tabla));    // empty: nothing
    EXPECT_EQ(items(tabla), QStringList({"90=123450"}));
    // The clash comes from the number 90, not from BASE being added twice.
    EXPECT_FALSE(g.booAgregarItemTablaPartidas(int16_t(90), "DEC115", "BASE", r, tabla));
    EXPECT_EQ(cajas(*ui), QStringList({caja("booAgregarItemTablaPartidas", kDuplicada)}));

    ui->clear();
    EXPECT_FALSE(g.booAgregarItemTablaPartidas(int16_t(93), "NO", "BASE", r, tabla));
    // Two boxes, in this order: the failed lookup, then the message that names the object.
    EXPECT_EQ(cajas(*ui), QStringList({caja("booAgregarItemTablaPartidas", kNoEsta),
                                       caja(platform::defaultTitle(), "No se encuentra el objeto 'NO'.")}));
}

TEST(VariablesXML, References)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    // The blanks and the lower case are deliberate input: the list of fields hands VAR_XML back as
    // it was defined, while the assigned reference is trimmed and in capitals.
    d.fila("INTERNET", "1", "Nif", {{"VAR_XML", " nif "}});
    d.fila("INTERNET", "2", "SIN_VARIABLE");
    d.fila("INTERNET", "3", "EJERCICIO", {{"VAR_XML", "Ejercicio"}, {"TIPO", "LNG"}});
    d.fila("INTERNET", "4", "NOMBRE", {{"VAR_XML", "NomDeclarante"}});
    d.fila("SIN_XML", "1", "A");
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));

    // The object is found despite the outer blanks and the lower case.
    const common::ColeccionPtr lista = g.colObtenerCamposVariableXML(" internet ");
    ASSERT_TRUE(lista);
    QStringList vistas;
    for (const auto& e : *lista) {
        const auto item = e.value.value<common::ColeccionPtr>();
        vistas << (*item)["CAMPO"].toString() + "/" + (*item)["VAR_XML"].toString();
    }
    // SIN_VARIABLE has no VAR_XML and is left out; the others keep the order of their rows.
    EXPECT_EQ(vistas, QStringList({"Nif/ nif ", "EJERCICIO/Ejercicio", "NOMBRE/NomDeclarante"}));

    struct Caso {
        int32_t declaracion;
        const char* prefijo;
    };
    // The number is padded with zeros to at least four digits. 3 gives 0003, 12345 is longer and
    // is not cut, and -12 puts the sign before the padded digits, giving -0012.
    for (const Caso& c : {Caso{3, "($0003$"}, Caso{12345, "($12345$"}, Caso{-12, "($-0012$"}, Caso{0, "($0000$"}}) {
        // A fresh record for each case, so that a reference left by the previous number cannot
        // pass for the new one.
        common::Coleccion r;
        ASSERT_TRUE(g.booCrearObjeto("INTERNET", r));
        ui->clear();
        // A variable on a non-text property is refused by the write, which
        // keeps its value, and does not fail the assignment.
        EXPECT_TRUE(g.booAsignarVariablesXML("INTERNET", c.declaracion, r));
        EXPECT_EQ(r["NIF"].toString(), QString(c.prefijo) + "NIF$)");
        EXPECT_EQ(r["NOMBRE"].toString(), QString(c.prefijo) + "NOMDECLARANTE$)");
        EXPECT_EQ(r["SIN_VARIABLE"].toString(), "");
        EXPECT_EQ(r["EJERCICIO"], QVariant(qint32(0)));
        EXPECT_EQ(cajas(*ui), QStringList({caja("Asignar Valor",
                                                "Intenta asignar a la propiedad 'EJERCICIO' del objeto 'INTERNET' "
                                                "una variable que no es del tipo 'LNG'")}));
    }

    ui->clear();
    common::Coleccion otro;
    g.booCrearObjeto("SIN_XML", otro);
    // An object without variables is a success that changes nothing and shows no box.
    EXPECT_TRUE(g.booAsignarVariablesXML("SIN_XML", 1, otro));
    EXPECT_EQ(otro["A"].toString(), "");
    EXPECT_TRUE(cajas(*ui).isEmpty());

    EXPECT_FALSE(g.booAsignarVariablesXML("Nada", 1, otro));
    // The failure is reported at three levels, from the lookup outwards, and the order of the
    // boxes is part of the check.
    EXPECT_EQ(cajas(*ui),
              QStringList({caja("colObtenerCamposVariableXML", kNoEsta),
                           caja(platform::defaultTitle(), "No se pudo recuperar la definición del objeto 'Nada'."),
                           caja(platform::defaultTitle(), "No se pudo recuperar la lista de campos variable XML")}));
}
