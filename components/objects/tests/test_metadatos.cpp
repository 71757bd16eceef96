// Property metadata: column readings, the shapes of the manager's boxes,
// defaults and the filling of a new record.

#include "DefinicionesPrueba.h"

#include "common/RunTimeError.h"
#include "platform/Regional.h"

using namespace prueba;
using objects::clsgestorObjetos;

namespace {

const QString kNoEsta = common::runTimeErrorText(common::rterr::InvalidArgument);
// The second box that some questions show when the object is unknown, after kNoEsta and under the
// same title.
const QString kSinObjeto = common::runTimeErrorText(91);
// Shown when a column's text cannot be read as a number, such as "abc" in CONTADOR.
const QString kNoNumero = common::runTimeErrorText(common::rterr::TypeMismatch);

// Loads one object with two properties: Nif, whose columns carry stray blanks and mixed case, and
// VACIOS, whose numbers are empty or unreadable.
class Metadatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The blanks and lower case are there to be cleaned: " an " must be read as "AN" and " 9 "
        // as 9. Descriptions and the listed name are the exceptions and come back as stored.
        d.fila("OBJ", "1", "Nif",
               {{"TIPO", " str "}, {"TIPO_DATO", "texto"}, {"TIPO_EXT", " an "}, {"TIPO_SAL", "fe"},
                {"MODALIDAD", " m1"}, {"TAG", " imp;protegido "}, {"NUM", " 9 "}, {"LON_EXT", "12"},
                {"LON_SAL", "15"}, {"CONTADOR", "3"}, {"CONTADOR_ALTERNATIVO", "33"}, {"PARTIDA", "4"},
                {"SUBPARTIDA", " x "}, {"OBLIGATORIO", "s"}, {"ADMITE_NEG", "S"}, {"DECIMALES", "2.5"},
                {"DES_CAS", " Número "}, {"DES_EUS", " Zenbakia "}});
        // The "abc" does not disturb the load. It is reported when lngContador is asked for it.
        d.fila("OBJ", "2", "VACIOS", {{"NUM", ""}, {"PARTIDA", ""}, {"DECIMALES", ""}, {"CONTADOR", "abc"}});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // half-loaded manager.
        ASSERT_TRUE(d.cargar(g));
    }

    // Declared first so that it is recording before the table and the manager exist, and is
    // destroyed after them.
    platform::ScopedRecordingUi ui;
    Definiciones d;
    clsgestorObjetos g;
};

} // namespace

TEST_F(Metadatos, ColumnReadings)
{
    EXPECT_EQ(g.strTipoMemoria("OBJ", "NIF"), "STR");
    EXPECT_EQ(g.strTipoDato("OBJ", "NIF"), "TEXTO");
    EXPECT_EQ(g.strTipoExterno("OBJ", "NIF"), "AN");
    EXPECT_EQ(g.strTipoSalida("OBJ", "NIF"), "FE");
    EXPECT_EQ(g.strModalidad("OBJ", "NIF"), "M1");
    EXPECT_EQ(g.strTag("OBJ", "NIF"), "IMP;PROTEGIDO");
    EXPECT_EQ(g.lngNumero("OBJ", "NIF"), 9);
    EXPECT_EQ(g.lngLongitudExterna("OBJ", "NIF"), 12);
    EXPECT_EQ(g.lngLongitudSalida("OBJ", "NIF"), 15);
    EXPECT_EQ(g.lngContador("OBJ", "NIF"), 3);
    EXPECT_EQ(g.lngContadorAlternativo("OBJ", "NIF"), 33);
    EXPECT_EQ(g.lngPartida("OBJ", "NIF"), 4);
    EXPECT_EQ(g.intDecimales("OBJ", "NIF"), 2);  // 2.5 to the even neighbour
    // SUBPARTIDA is marked with an X, here " x ", and not with the S that OBLIGATORIO and
    // ADMITE_NEG use; blanks and case do not matter.
    EXPECT_TRUE(g.booSubPartida("OBJ", "NIF"));
    EXPECT_TRUE(g.booAdmiteNegativo("OBJ", "NIF"));
    EXPECT_TRUE(g.Objetos().item("OBJ")->booObligatorio("NIF"));
    // strPropiedad gives the name in upper case, while the property list keeps "Nif" as the table
    // has it.
    EXPECT_EQ(g.Objetos().item("OBJ")->strPropiedad(1), "NIF");
    EXPECT_TRUE(cajas(*ui).isEmpty());
}

// The columns are read once per property; a definition changed afterwards
// (a row replaced, the rows replaced, a property added) is read afresh.
TEST_F(Metadatos, ReadingsFollowAChangedDefinition)
{
    objects::clsDefinicionObjeto& def = *g.Objetos().item("OBJ");
    // These first questions matter: they make the definition read the old row, so that a stale
    // "STR" or 9 would be caught after the row is replaced.
    ASSERT_EQ(def.strTipoMemoria("NIF"), "STR");
    ASSERT_EQ(def.lngNumero("NIF"), 9);
    const auto nombres = [&] {
        QStringList l;
        for (const auto& e : *def.ListaPropiedades()) l << e.value.toString();
        return l;
    };
    ASSERT_EQ(nombres(), QStringList({"Nif", "VACIOS"}));

    const common::ColeccionPtr fila = common::newColeccion();
    // Copies the row column by column, changing TIPO and NUM alone. The work is done on a new
    // collection, so the definition sees a replaced row and not an edited one.
    for (const auto& e : *def.Propiedades().item("NIF").value<common::ColeccionPtr>())
        fila->add(e.key == "TIPO" ? QVariant(" lng") : e.key == "NUM" ? QVariant("4") : e.value, e.key);
    def.Propiedades().remove("NIF");
    // Goes back in before position 1, which keeps Nif ahead of VACIOS in the list checked further
    // down.
    def.Propiedades().addBefore(QVariant::fromValue(fila), "Nif", 1);
    EXPECT_EQ(def.strTipoMemoria("NIF"), "LNG");
    EXPECT_EQ(def.lngNumero("nif"), 4);

    const common::ColeccionPtr nueva = common::newColeccion();
    nueva->add(QString(" Otra "), "CAMPO");
    nueva->add(QString("cur"), "TIPO");
    nueva->add(QString("7"), "CONTADOR");
    ASSERT_TRUE(def.booCargarPropiedad(nueva));
    // The name is cleaned for strPropiedad but not for the key: the property stays under " Otra ",
    // and the questions below must pass the blanks to find it.
    EXPECT_EQ(def.strPropiedad(3), "OTRA");
    EXPECT_EQ(def.strTipoMemoria(" Otra "), "CUR");
    EXPECT_EQ(def.lngContador(" Otra "), 7);
    EXPECT_EQ(nombres(), QStringList({"Nif", "VACIOS", " Otra "}));

    common::Coleccion soloUna;
    soloUna.add(QVariant::fromValue(nueva), " Otra ");
    // Replaces the whole set of rows, so Nif and VACIOS disappear and " Otra " moves from position
    // 3 to 1.
    def.Propiedades(soloUna);
    EXPECT_EQ(def.strPropiedad(1), "OTRA");
    EXPECT_EQ(nombres(), QStringList({" Otra "}));
    EXPECT_EQ(g.ListaPropiedades("OBJ"), def.ListaPropiedades());  // shared, not copied
    EXPECT_TRUE(cajas(*ui).isEmpty());
    // Nif was read as "LNG" above and its row is now gone. The answer has to be empty with the
    // missing-property box, not the value read before.
    EXPECT_EQ(def.strTipoMemoria("NIF"), "");
    EXPECT_EQ(cajas(*ui), QStringList({caja("Tipo Memoria", kNoEsta)}));
}

// Only "E", in either case and with blanks around it, selects DES_EUS. Anything else falls back to
// DES_CAS, even "EU", so the match is on the whole text and not on its first letter. The
// descriptions keep their own blanks.
TEST_F(Metadatos, DescriptionByLanguage)
{
    for (const char* idioma : {"E", "e", " E "})
        EXPECT_EQ(g.strDescripcion("OBJ", "NIF", idioma), " Zenbakia ") << idioma;
    for (const char* idioma : {"C", "", "X", "EU"})
        EXPECT_EQ(g.strDescripcion("OBJ", "NIF", idioma), " Número ") << idioma;
    // The grid controller asks the definition itself.
    EXPECT_EQ(g.Objetos().item("obj")->strDescripcion("nif", "e"), " Zenbakia ");
    EXPECT_TRUE(cajas(*ui).isEmpty());
}

// Empty text is not treated alike in all columns: PARTIDA and DECIMALES quietly give 0, while NUM
// gives 0 with the same box that "abc" causes in CONTADOR.
TEST_F(Metadatos, EmptyAndUnreadableNumbers)
{
    EXPECT_EQ(g.lngPartida("OBJ", "VACIOS"), 0);
    EXPECT_EQ(g.intDecimales("OBJ", "VACIOS"), 0);
    EXPECT_TRUE(cajas(*ui).isEmpty());
    EXPECT_EQ(g.lngNumero("OBJ", "VACIOS"), 0);
    EXPECT_EQ(g.lngContador("OBJ", "VACIOS"), 0);
    EXPECT_EQ(cajas(*ui), QStringList({caja("Longitud del campo", kNoNumero), caja("Contador", kNoNumero)}));
}

// The object exists but the property does not, so the boxes carry the definition's titles.
// lngNumero and lngLongitudSalida add a second box for the number that cannot be read, whereas
// lngContador stops at one. varValorDefecto also asks for the memory type, which shows a box of
// its own.
TEST_F(Metadatos, MissingPropertyShowsTheDefinitionsBoxes)
{
    struct Caso {
        // Checks the returned value itself, leaving just the boxes to the loop.
        std::function<void()> pregunta;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {[&] { EXPECT_EQ(g.strTipoMemoria("OBJ", "NO"), ""); }, {caja("Tipo Memoria", kNoEsta)}},
        {[&] { EXPECT_EQ(g.strTag("OBJ", "NO"), ""); }, {caja("Tag", kNoEsta)}},
        {[&] { EXPECT_EQ(g.lngContador("OBJ", "NO"), 0); }, {caja("Contador", kNoEsta)}},
        {[&] { EXPECT_EQ(g.lngNumero("OBJ", "NO"), 0); },
         {caja("Longitud del campo", kNoEsta), caja("Longitud del campo", kNoNumero)}},
        {[&] { EXPECT_EQ(g.lngLongitudSalida("OBJ", "NO"), 0); },
         {caja("Longitud salida del campo", kNoEsta), caja("Longitud salida del campo", kNoNumero)}},
        {[&] { EXPECT_EQ(g.varValorDefecto("OBJ", "NO"), QVariant(QString())); },
         {caja("Valor por defecto", kNoEsta), caja("Tipo Memoria", kNoEsta)}},
        {[&] { EXPECT_FALSE(g.booSubPartida("OBJ", "NO")); }, {caja("SubPartida", kNoEsta)}},
        {[&] { EXPECT_EQ(g.strDescripcion("OBJ", "NO", "C"), ""); }, {caja("Descripcion", kNoEsta)}},
    };
    for (const Caso& c : casos) {
        ui->clear();
        c.pregunta();
        EXPECT_EQ(cajas(*ui), c.esperadas);
    }
}

// Here the object itself is unknown and the boxes carry the manager's titles, which differ from
// the definition's: lngNumero shows "Numero" instead of "Longitud del campo".
TEST_F(Metadatos, UnknownObjectShapes)
{
    struct Caso {
        std::function<void()> pregunta;
        // Not unique: intDecimales, lngPartida and strTipoDato all show "Partida", so a title
        // alone does not tell which question was asked.
        QString titulo;
        // With 1 only kNoEsta is expected; with 2 kSinObjeto follows it under the same title.
        int cajas;
    };
    const Caso casos[] = {
        {[&] { EXPECT_EQ(g.strTipoMemoria("NO", "NIF"), ""); }, "Tipo", 2},
        {[&] { EXPECT_EQ(g.strTipoExterno("NO", "NIF"), ""); }, "Tipo externo", 2},
        {[&] { EXPECT_EQ(g.strTipoSalida("NO", "NIF"), ""); }, "Tipo salida", 2},
        {[&] { EXPECT_EQ(g.strModalidad("NO", "NIF"), ""); }, "Modalidad", 2},
        {[&] { EXPECT_EQ(g.intDecimales("NO", "NIF"), 0); }, "Partida", 2},
        {[&] { EXPECT_EQ(g.varValorDefecto("NO", "NIF"), QVariant(QString())); },
         "Valor Por defecto de una Propiedad", 2},
        {[&] { EXPECT_EQ(g.strTag("NO", "NIF"), ""); }, "TAG", 1},
        {[&] { EXPECT_EQ(g.lngNumero("NO", "NIF"), 0); }, "Numero", 1},
        {[&] { EXPECT_EQ(g.lngLongitudExterna("NO", "NIF"), 0); }, "Longitud externa", 1},
        {[&] { EXPECT_EQ(g.lngLongitudSalida("NO", "NIF"), 0); }, "Longitud salida", 1},
        {[&] { EXPECT_EQ(g.lngContador("NO", "NIF"), 0); }, "Contador", 1},
        {[&] { EXPECT_EQ(g.lngPartida("NO", "NIF"), 0); }, "Partida", 1},
        {[&] { EXPECT_FALSE(g.booSubPartida("NO", "NIF")); }, "SubPartida", 1},
        {[&] { EXPECT_EQ(g.strTipoDato("NO", "NIF"), ""); }, "Partida", 1},
        {[&] { EXPECT_EQ(g.lngContadorAlternativo("NO", "NIF"), 0); }, "Comprobar Admite Negativos", 1},
        {[&] { EXPECT_FALSE(g.booAdmiteNegativo("NO", "NIF")); }, "Comprobar Admite Negativos", 1},
        {[&] { EXPECT_EQ(g.strDescripcion("NO", "NIF", "C"), ""); }, "Obtener Descripción", 1},
        {[&] { EXPECT_FALSE(g.booErrorDatoObligatorio("NO", "NIF", common::Coleccion())); },
         "Comprobar campo vacío", 1},
    };
    for (const Caso& c : casos) {
        ui->clear();
        c.pregunta();
        QStringList esperadas{caja(c.titulo, kNoEsta)};
        if (c.cajas == 2) esperadas << caja(c.titulo, kSinObjeto);
        EXPECT_EQ(cajas(*ui), esperadas) << c.titulo.toStdString();
    }
}

TEST_F(Metadatos, PropertyListReplacesOrKeepsTheCallersList)
{
    common::Coleccion lista;
    lista.add(QString("viejo"));
    g.ObtenerListaPropiedades("NO", lista);
    ASSERT_EQ(lista.count(), 1);
    EXPECT_EQ(lista[1].toString(), "viejo");
    EXPECT_EQ(cajas(*ui), QStringList({caja("Obtener Lista Propiedades", kNoEsta)}));

    g.ObtenerListaPropiedades("OBJ", lista);
    // The list is replaced and not appended to: "viejo" is gone, and the count is 2 rather than 3.
    ASSERT_EQ(lista.count(), 2);
    EXPECT_EQ(lista[1].toString(), "Nif");  // as stored
    EXPECT_EQ(lista[2].toString(), "VACIOS");

    // The shared list: none for an unknown object, with the same box.
    EXPECT_EQ(g.ListaPropiedades("NO"), nullptr);
    // The recording was not cleared, so the first of these two boxes is the one from
    // ObtenerListaPropiedades above.
    EXPECT_EQ(cajas(*ui), QStringList({caja("Obtener Lista Propiedades", kNoEsta), caja("Obtener Lista Propiedades", kNoEsta)}));
}

// VAL_DEF by memory type, under both regional separators.
class ValoresDefecto : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(AmbosSeparadores, ValoresDefecto, ::testing::Values(",", "."));

TEST_P(ValoresDefecto, ByMemoryType)
{
    platform::ScopedDecimalSeparator regional(GetParam());
    platform::ScopedRecordingUi ui;
    struct Caso {
        const char* tipo;
        const char* decimales;
        const char* valDef;
        QVariant esperado;
    };
    // BOO accepts an upper-case S and nothing else, blanks aside. CUR rounds halves away from zero
    // at DECIMALES places, -12.345 to -12.35, while LNG takes the leading number and rounds halves
    // to even, 2.5 to 2 and 3.5 to 4. The XYZ row must stay last, because the record checks below
    // stop one short of the end.
    const Caso casos[] = {
        {"BOO", "", "S", true},
        {"BOO", "", " S ", true},
        {"BOO", "", "s", false},
        {"BOO", "", "SI", false},
        {"BOO", "", "X", false},
        {"BOO", "", "", false},
        {"CUR", "2", "12.345", cur("12.35")},
        {"CUR", "2", "-12.345", cur("-12.35")},
        {"CUR", "0", "7.5", cur("8")},
        {"CUR", "2", "", cur("0")},
        {"LNG", "", "7 units", qint32(7)},
        {"LNG", "", "2.5", qint32(2)},
        {"LNG", "", "3.5", qint32(4)},
        {"LNG", "", "abc", qint32(0)},
        {"LNG", "", "", qint32(0)},
        {"STR", "", "  Bilbao ", QString("Bilbao")},
        {" lng ", "", "12", qint32(12)},
        {"XYZ", "", "12", QString()},
    };
    Definiciones d;
    int orden = 0;
    for (const Caso& c : casos) {
        ++orden;
        d.fila("OBJ", QString::number(orden), "P" + QString::number(orden),
               {{"TIPO", c.tipo}, {"DECIMALES", c.decimales}, {"VAL_DEF", c.valDef}});
    }
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const QVariant v = g.varValorDefecto("OBJ", "P" + QString::number(i + 1));
        // The type is compared on its own because QVariant equality converts between numeric
        // types: a 64-bit 7 would equal the qint32 expected here.
        EXPECT_EQ(v.metaType(), casos[i].esperado.metaType()) << casos[i].tipo << " " << casos[i].valDef;
        EXPECT_EQ(v, casos[i].esperado) << casos[i].tipo << " " << casos[i].valDef;
    }
    // Asking for the default of the unknown type XYZ gives an empty text in silence. The box comes
    // when booCrearObjeto meets it.
    EXPECT_TRUE(cajas(*ui).isEmpty());

    // A new record holds the same defaults, one item per known type.
    common::Coleccion registro;
    // A leftover item, to prove that a successful booCrearObjeto empties the record before filling
    // it.
    registro.add(QString("resto"), "OTRO");
    EXPECT_TRUE(g.booCrearObjeto("OBJ", registro));
    EXPECT_FALSE(registro.contains("OTRO"));
    // One less than the cases: XYZ gets no item, although the call still returns true. The items
    // follow ORDEN, so position i + 1 belongs to casos[i].
    ASSERT_EQ(registro.count(), int(std::size(casos)) - 1);
    for (int i = 0; i < int(std::size(casos)) - 1; ++i) {
        EXPECT_EQ(registro.keyAt(i + 1), "P" + QString::number(i + 1));
        EXPECT_EQ(registro[i + 1], casos[i].esperado);
    }
    EXPECT_EQ(cajas(*ui), QStringList({caja("Crear Objeto", "Propiedad de tipo desconocido 'XYZ'")}));
}

TEST(CrearObjeto, UnknownObject)
{
    platform::ScopedRecordingUi ui;
    clsgestorObjetos g;
    common::Coleccion registro;
    registro.add(QString("x"), "X");
    EXPECT_FALSE(g.booCrearObjeto("NO", registro));
    // The record keeps its old item. It is emptied only once the object has been found.
    EXPECT_EQ(registro.count(), 1);
    EXPECT_EQ(cajas(*ui), QStringList({caja("Crear Objeto", kNoEsta)}));
}

// An obligatory value is in error when it is blank or zero for its memory type. A BOO passes even
// when false, and a property not marked S passes even when empty.
TEST(ErrorDatoObligatorio, ByMemoryType)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    d.fila("R", "1", "TEXTO", {{"OBLIGATORIO", " s "}});
    d.fila("R", "2", "IMPORTE", {{"OBLIGATORIO", "S"}, {"TIPO", "CUR"}});
    d.fila("R", "3", "NUMERO", {{"OBLIGATORIO", "S"}, {"TIPO", "LNG"}});
    d.fila("R", "4", "MARCA", {{"OBLIGATORIO", "S"}, {"TIPO", "BOO"}});
    d.fila("R", "5", "LIBRE", {{"OBLIGATORIO", "N"}});
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));
    common::Coleccion r;
    ASSERT_TRUE(g.booCrearObjeto("R", r));

    g.AsignarValor("R", "TEXTO", QString("   "), r);
    EXPECT_TRUE(g.booErrorDatoObligatorio("R", "TEXTO", r));
    // IMPORTE and NUMERO have not been assigned yet and hold the zero defaults from
    // booCrearObjeto.
    EXPECT_TRUE(g.booErrorDatoObligatorio("R", "IMPORTE", r));
    EXPECT_TRUE(g.booErrorDatoObligatorio("R", "NUMERO", r));
    EXPECT_FALSE(g.booErrorDatoObligatorio("R", "MARCA", r));
    EXPECT_FALSE(g.booErrorDatoObligatorio("R", "LIBRE", r));

    g.AsignarValor("R", "TEXTO", QString("a"), r);
    // The smallest step of the currency, raw value 1. It counts as filled in although two decimals
    // would show it as zero, so the check must use the value and not its rounded text.
    g.AsignarValor("R", "IMPORTE", C("0.0001"), r);
    g.AsignarValor("R", "NUMERO", qint32(-1), r);
    EXPECT_FALSE(g.booErrorDatoObligatorio("R", "TEXTO", r));
    EXPECT_FALSE(g.booErrorDatoObligatorio("R", "IMPORTE", r));
    EXPECT_FALSE(g.booErrorDatoObligatorio("R", "NUMERO", r));
    EXPECT_TRUE(cajas(*ui).isEmpty());
}
