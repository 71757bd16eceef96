#include "common/clsMiniGesObj.h"

#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "platform/UiService.h"

#include <gtest/gtest.h>

using common::clsMiniGesObj;
using common::Coleccion;
using common::Currency;
using platform::MsgIcon;

namespace {

struct Box {
    QString title;
    QString text;
    MsgIcon icon;
    bool operator==(const Box&) const = default;
};

void PrintTo(const Box& b, std::ostream* os)
{
    *os << "{" << b.title.toStdString() << " | " << b.text.toStdString() << " | " << int(b.icon) << "}";
}

QList<Box> boxes(platform::RecordingUi& ui)
{
    QList<Box> out;
    for (const auto& b : ui.boxes()) out.append({b.title, b.text, b.icon});
    ui.clear();
    return out;
}

const QString kDefault = "Programa";

class MiniGesObjTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setDefaultTitle(kDefault);
        ASSERT_TRUE(store.booAgregarObjeto(" obj1 ", "Objeto uno", "TABLA1"));
        ui->clear();
    }
    platform::ScopedRecordingUi ui;
    clsMiniGesObj store;
};

} // namespace

TEST_F(MiniGesObjTest, ObjectsAreNormalizedAndDefinedOnce)
{
    const auto& record = store.colObjetos()["OBJ1"].value<common::ColeccionPtr>();
    EXPECT_EQ((*record)["OBJ_NOMBRE"].toString(), "OBJ1");
    EXPECT_EQ(store.strObjetoTabla("obj1"), "TABLA1");
    EXPECT_TRUE(store.booAgregarPropiedad("Obj1", "uno", "  desc  ", store.strTipoString(), false, "x"));

    EXPECT_FALSE(store.booAgregarObjeto("OBJ1", "otra vez"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Agregar Objeto");
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Information);
    ui->clear();
    EXPECT_EQ(store.colPropiedades("OBJ1")->count(), 1);  // the first definition stays
    EXPECT_EQ(store.strPropiedadDescripcion("OBJ1", "UNO"), "desc");
    // Getters look names up as given: blanks count.
    EXPECT_EQ(store.strObjetoTabla(" OBJ1"), "");
    EXPECT_EQ(boxes(*ui).size(), 1);
}

TEST_F(MiniGesObjTest, PropertyForAnUndefinedObjectOrUnknownType)
{
    EXPECT_FALSE(store.booAgregarPropiedad("nada", "prop", "d", "STR", false, ""));
    const auto got = boxes(*ui);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].title, "Agregar Propiedad");
    EXPECT_EQ(got[1], (Box{kDefault, "Antes de agregar la propiedad 'PROP', debe crear el objeto 'NADA'.", MsgIcon::Information}));

    EXPECT_TRUE(store.booAgregarPropiedad("OBJ1", "n", "d", " lng ", false, ""));
    EXPECT_EQ(store.strPropiedadTipo("OBJ1", "N"), "LNG");
    EXPECT_FALSE(store.booAgregarPropiedad("OBJ1", "f", "d", "DAT", false, ""));
    EXPECT_EQ(boxes(*ui), (QList<Box>{{kDefault, "La propiedad 'F' tiene un tipo desconocido: 'DAT'.", MsgIcon::Information}}));
    EXPECT_EQ(store.colPropiedades("OBJ1")->count(), 1);
}

TEST_F(MiniGesObjTest, DefaultsSeparatorsAndFields)
{
    const struct {
        const char* name;
        const char* type;
        const char* deflt;
        bool added;
        QVariant value;
    } cases[] = {
        {"L1", "LNG", "", true, 0},          {"L2", "LNG", "   ", true, 0},         {"L3", "LNG", "-1", true, -1},
        {"L4", "LNG", "abc", false, {}},     {"L5", "LNG", "2,5", true, 2},          {"B1", "BOO", "s", true, true},
        {"B2", "BOO", " X ", true, true},    {"B3", "BOO", "SI", true, false},      {"B4", "BOO", "N", true, false},
        {"B5", "BOO", "False", true, false}, {"B6", "BOO", "", true, false},        {"S1", "STR", "  a  ", true, "  a  "},
        {"C1", "CUR", "", true, QVariant::fromValue(Currency())},
        {"C2", "CUR", "12,5", true, QVariant::fromValue(Currency::fromRaw(125000))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.booAgregarPropiedad("OBJ1", c.name, "d", c.type, false, c.deflt), c.added) << c.name;
        ui->clear();
    }
    Coleccion inst;
    ASSERT_TRUE(store.booCrearObjeto("OBJ1", inst));
    for (const auto& c : cases) {
        if (!c.added) {
            EXPECT_FALSE(inst.contains(c.name)) << c.name;
            continue;
        }
        EXPECT_EQ(inst[c.name], c.value) << c.name;
    }
    EXPECT_EQ(store.strPropiedadValorDefecto("OBJ1", "C2"), "12,5");
    EXPECT_EQ(store.strPropiedadValorDefecto("OBJ1", "B1"), "True");

    // Separators: omitted gives the type's own; empty stays; anything else literal.
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "SEP1", "d", "CUR", false, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "SEP2", "d", "STR", false, "", "", QString()));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "SEP3", "d", "STR", false, "", "", QString("sin_definir")));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "SEP4", "d", "BOO", false, "", "CAMPO_X"));
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ1", "S1"), "'");
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ1", "B1"), "'");
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ1", "L1"), "");
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ1", "SEP1"), "");
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ1", "SEP2"), "");
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ1", "SEP3"), "sin_definir");
    EXPECT_EQ(store.strPropiedadCampoBD("OBJ1", "SEP3"), "SEP3");
    EXPECT_EQ(store.strPropiedadCampoBD("OBJ1", "SEP4"), "CAMPO_X");
}

TEST(clsMiniGesObjReduced, SeparatorAndFlagDefaults)
{
    platform::ScopedRecordingUi ui;
    clsMiniGesObj store(clsMiniGesObj::Version::Reducida);
    ASSERT_TRUE(store.booAgregarObjeto("O", ""));
    ASSERT_TRUE(store.booAgregarPropiedad("O", "C", "d", "CUR", false, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("O", "S", "d", "STR", false, "", "", QString("SIN_DEFINIR")));
    ASSERT_TRUE(store.booAgregarPropiedad("O", "T", "d", "STR", false, "", "", QString("#")));
    EXPECT_EQ(store.strPropiedadSeparadorBD("O", "C"), "'");
    EXPECT_EQ(store.strPropiedadSeparadorBD("O", "S"), "SIN_DEFINIR");
    EXPECT_EQ(store.strPropiedadSeparadorBD("O", "T"), "#");

    ASSERT_TRUE(store.booAgregarPropiedad("O", "B1", "d", "BOO", false, " "));
    ASSERT_TRUE(store.booAgregarPropiedad("O", "B2", "d", "BOO", false, "true"));
    ASSERT_TRUE(store.booAgregarPropiedad("O", "B3", "d", "BOO", false, "-1"));
    ASSERT_TRUE(store.booAgregarPropiedad("O", "B4", "d", "BOO", false, "0"));
    ASSERT_TRUE(ui->boxes().isEmpty());
    EXPECT_FALSE(store.booAgregarPropiedad("O", "B5", "d", "BOO", false, "S"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Agregar Propiedad");
    Coleccion inst;
    ASSERT_TRUE(store.booCrearObjeto("O", inst));
    EXPECT_EQ(inst["B1"], false);
    EXPECT_EQ(inst["B2"], true);
    EXPECT_EQ(inst["B3"], true);
    EXPECT_EQ(inst["B4"], false);
    EXPECT_FALSE(inst.contains("B5"));
}

TEST_F(MiniGesObjTest, CreateInstanceReplacesItsEntries)
{
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "A", "d", "STR", false, "a"));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "B", "d", "LNG", false, "7"));
    Coleccion inst;
    inst.add(QString("old"), "OTHER");
    ASSERT_TRUE(store.booCrearObjeto("obj1", inst));
    ASSERT_EQ(inst.count(), 2);
    EXPECT_EQ(inst.keyAt(1), "A");
    EXPECT_EQ(inst.keyAt(2), "B");

    EXPECT_FALSE(store.booCrearObjeto("nada", inst));
    EXPECT_TRUE(inst.isEmpty());
    const auto got = boxes(*ui);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].title, "Crear Objeto");
    EXPECT_EQ(got[1], (Box{kDefault, "No se encuentra la definición del objeto 'NADA'", MsgIcon::Information}));
}

TEST_F(MiniGesObjTest, TypedAccessors)
{
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "N", "d", "LNG", false, "5"));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "T", "d", "STR", false, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "F", "d", "BOO", false, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "C", "d", "CUR", false, ""));
    Coleccion inst;
    ASSERT_TRUE(store.booCrearObjeto("OBJ1", inst));

    // Wrong accessor: one box, nothing changes; the right one still reads the default.
    store.strValor(inst, "obj1", "n", "x");
    EXPECT_EQ(boxes(*ui), (QList<Box>{{kDefault, "El tipo de la propiedad 'N' del objeto 'OBJ1' es 'LNG' pretende utilizarla como 'STR'", MsgIcon::None}}));
    EXPECT_EQ(store.lngValor(inst, "OBJ1", "N"), 5);

    // A write moves the entry to the end.
    store.lngValor(inst, "OBJ1", "N", 42);
    EXPECT_EQ(inst.keyAt(4), "N");
    EXPECT_EQ(store.lngValor(inst, "OBJ1", "N"), 42);
    store.strValor(inst, "OBJ1", "T", "  texto ");
    EXPECT_EQ(store.strValor(inst, "OBJ1", "T"), "  texto ");
    store.booValor(inst, "OBJ1", "F", true);
    EXPECT_TRUE(store.booValor(inst, "OBJ1", "F"));
    store.curValor(inst, "OBJ1", "C", Currency::fromRaw(123456));
    EXPECT_EQ(store.curValor(inst, "OBJ1", "C"), Currency::fromRaw(123456));
    EXPECT_TRUE(ui->boxes().isEmpty());

    // Undefined object: the trapped box, then the system's text.
    EXPECT_EQ(store.lngValor(inst, "otro", "N"), 0);
    auto got = boxes(*ui);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].title, "Tipo Correcto");
    EXPECT_EQ(got[1], (Box{kDefault, "El objeto 'OTRO' no se encuentra definido.", MsgIcon::None}));
    store.lngValor(inst, "OBJ1", "ZZ", 1);
    got = boxes(*ui);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[1].text, "La propiedad 'ZZ' del objeto 'OBJ1' no se encuentra definida.");

    // An instance without the entry.
    Coleccion empty;
    EXPECT_EQ(store.strValor(empty, "OBJ1", "T"), "");
    got = boxes(*ui);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].title, "Property get strValor");
    EXPECT_EQ(got[1], (Box{kDefault, "No se encuentra la propiedad 'T' del objeto 'OBJ1'.", MsgIcon::None}));
    store.booValor(empty, "OBJ1", "F", true);
    got = boxes(*ui);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].title, "Property Let booValor");
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(MiniGesObjTest, SqlTexts)
{
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "S", "d", "STR", false, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "B", "d", "BOO", false, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "L", "d", "LNG", false, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "C", "d", "CUR", false, ""));
    Coleccion inst;
    ASSERT_TRUE(store.booCrearObjeto("OBJ1", inst));
    store.strValor(inst, "OBJ1", "S", "  O'Neill ");
    store.lngValor(inst, "OBJ1", "L", 42);
    store.curValor(inst, "OBJ1", "C", Currency::fromRaw(125000));
    EXPECT_EQ(store.strValorSQL(inst, "OBJ1", "S"), "O'Neill");
    EXPECT_EQ(store.strValorSQL(inst, "OBJ1", "B"), "");
    store.booValor(inst, "OBJ1", "B", true);
    EXPECT_EQ(store.strValorSQL(inst, "OBJ1", "B"), "S");
    EXPECT_EQ(store.strValorSQL(inst, "OBJ1", "L"), "42");
    {
        platform::ScopedDecimalSeparator regional(",");
        EXPECT_EQ(store.strValorSQL(inst, "OBJ1", "C"), "12");
    }
    {
        platform::ScopedDecimalSeparator regional(".");
        EXPECT_EQ(store.strValorSQL(inst, "OBJ1", "C"), "12.5");
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(MiniGesObjTest, MandatoryValues)
{
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "S", "Texto", "STR", true, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "OPT", "Opcional", "STR", false, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "L", "Numero", "LNG", true, "0"));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "B", "Marca", "BOO", true, ""));
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "C", "Importe", "CUR", true, "0"));
    Coleccion inst, errors;
    errors.add(QString("stale"));
    ASSERT_TRUE(store.booCrearObjeto("OBJ1", inst));
    store.strValor(inst, "OBJ1", "S", "   ");
    store.curValor(inst, "OBJ1", "C", Currency::fromRaw(5000));  // 0.5
    {
        platform::ScopedDecimalSeparator regional(",");
        EXPECT_FALSE(store.booValidarDatosObligatorios("OBJ1", inst, errors));
        ASSERT_EQ(errors.count(), 3);
        QStringList fields;
        for (const auto& e : errors) {
            const auto rec = e.value.value<common::ColeccionPtr>();
            fields << (*rec)["CAMPO"].toString();
            EXPECT_EQ((*rec)["ERROR"].toString(), "Falta dato obligatorio.");
        }
        EXPECT_EQ(fields, (QStringList{"S", "L", "C"}));
        EXPECT_EQ((*errors[1].value<common::ColeccionPtr>())["DESCRIPCION"].toString(), "Texto");
    }
    {
        platform::ScopedDecimalSeparator regional(".");
        EXPECT_FALSE(store.booValidarDatosObligatorios("OBJ1", inst, errors));
        EXPECT_EQ(errors.count(), 2);  // 0.5 reads as a value here
    }
    store.strValor(inst, "OBJ1", "S", "x");
    store.lngValor(inst, "OBJ1", "L", 3);
    store.curValor(inst, "OBJ1", "C", Currency::fromUnits(1));
    EXPECT_TRUE(store.booValidarDatosObligatorios("OBJ1", inst, errors));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_TRUE(store.booValidarDatosObligatorios("NADA", inst, errors));
    EXPECT_EQ(boxes(*ui).value(0).title, "Obtener colPropiedades");

    // A mandatory entry missing from the instance: its box, a record, false.
    Coleccion partial;
    EXPECT_FALSE(store.booValidarDatosObligatorios("OBJ1", partial, errors));
    EXPECT_EQ(errors.count(), 3);
    EXPECT_EQ(boxes(*ui).value(0).title, "Validar Datos Obligatorios");
}

TEST_F(MiniGesObjTest, PossibleValuesAndErrorBoxes)
{
    ASSERT_TRUE(store.booAgregarPropiedad("OBJ1", "P", "d", "STR", false, ""));
    EXPECT_TRUE(store.booAgregarValorPosible("OBJ1", "P", "A", "Alta"));
    EXPECT_FALSE(store.booAgregarValorPosible("OBJ1", "P", "a", "Otra"));
    auto got = boxes(*ui);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].title, "");
    EXPECT_TRUE(got[0].text.startsWith("Agregar Valor  (a,Otra).\r\n"));
    const auto valores = store.colValoresPosibles("OBJ1", "P");
    ASSERT_EQ(valores->count(), 1);
    EXPECT_EQ((*(*valores)["A"].value<common::ColeccionPtr>())["DESCRIPCION"].toString(), "Alta");
    // The collection is the definition's own.
    valores->add(QVariant(), "B");
    EXPECT_EQ(store.colValoresPosibles("OBJ1", "P")->count(), 2);

    Coleccion errors;
    store.AgregarError("CAMPO", "", "Mal", errors);
    store.AgregarError("CAMPO", "Nombre", "Mal", errors);
    store.MostrarError("Titulo", *errors[1].value<common::ColeccionPtr>());
    store.MostrarError("Titulo", *errors[2].value<common::ColeccionPtr>());
    EXPECT_EQ(boxes(*ui), (QList<Box>{{"Titulo", "Error: Mal", MsgIcon::Information},
                                      {"Titulo", "Campo: Nombre\r\nError: Mal", MsgIcon::Information}}));
}
