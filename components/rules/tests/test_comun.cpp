// The managers' set-up and the common rules: declarant, names, contact,
// phone, bank data, ceilings, mandatory properties and the address.

#include "EntornoReglas.h"
#include "rules/Hallazgos.h"

using namespace prueba;
using common::Coleccion;

namespace {

const char* kPersona = "12345678Z";     // natural person
const char* kExtranjero = "X1234567L";  // foreign natural person (class X)
const char* kEntidad = "B12345674";     // entity

common::ColeccionPtr declarante(Entorno& e, Valores cambios = {})
{
    auto rec = e.registro("DECLARANTE", {{"NIF", kPersona},
                                         {"NOMBRE", "GARCIA LOPEZ JUAN"},
                                         {"NOMB_PERS", "GARCIA LOPEZ JUAN"},
                                         {"TIPO_CONTACTO", "R"},
                                         {"TELF_PERS", lng(944000000)}});
    for (const auto& [p, v] : cambios) e.objetos->AsignarValor("DECLARANTE", p, v, *rec);
    return rec;
}

} // namespace

TEST(GestoresReglas, InicializacionGuardaNombresYComparteListas)
{
    Entorno e;
    EXPECT_EQ(e.val180.strObjTitulo(), "Titulo");
    EXPECT_EQ(e.val180.strOBJM10I(), "DEC_10I");
    EXPECT_EQ(e.val115.strObjDeclaracion(), "DEC_115");
    // The same objects as the host's, not copies.
    EXPECT_EQ(e.val180.objComun()->colListas(), e.listas);
    EXPECT_EQ(e.val115.objComun()->colListas(), e.listas);
    EXPECT_EQ(e.val115.objComun()->objGestorObjetos(), e.objetos);
    EXPECT_EQ(e.val180.objComun()->strObjDeclarante(), "DECLARANTE");

    // A list the host adds afterwards is seen by the rules.
    platform::ScopedRecordingUi ui;
    auto presentador = e.registro("PRESENTADOR", {{"SIGLAS", "QQ"}, {"VIA", "MAYOR"}, {"DESCPROV", "ZELVORA"},
                                                  {"MUNICIPIO", "BILBAO"}, {"COD_POS", "48001"}});
    auto l1 = e.lista();
    EXPECT_FALSE(e.val180.objComun()->booValidarDomicilio("PRESENTADOR", *presentador, *l1));
    auto siglas = common::newColeccion();
    auto qq = common::newColeccion();
    qq->add(QString("QQ"), "CODIGO");
    qq->add(QString("CALLEJA"), "DES_CAS");
    qq->add(QString("KALEXKA"), "DES_EUS");
    siglas->add(QVariant::fromValue(qq), "K_QQ");
    e.listas->remove("SIGLAS");
    e.listas->add(QVariant::fromValue(siglas), "SIGLAS");
    auto l2 = e.lista();
    EXPECT_TRUE(e.val180.objComun()->booValidarDomicilio("PRESENTADOR", *presentador, *l2));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(GestoresReglas, InicializacionSinGestorFalla)
{
    platform::ScopedRecordingUi ui;
    rules::clsGesVal180 val;
    EXPECT_FALSE(val.booInicializar(nullptr, common::newColeccion(), "PRESENTADOR", "DECLARANTE", "DEC_180",
                                    "PERCEPTOR", "Titulo", "DEC_10I"));
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().first().title, "Inicializar Gestor Validaciones");
    rules::clsGesVal115 val115;
    EXPECT_FALSE(val115.booInicializar(std::make_shared<objects::clsgestorObjetos>(), nullptr, "DECLARANTE", "DEC_115"));
}

TEST(GestoresReglas, LosHallazgosSeAcumulanEnLaListaCompartida)
{
    Entorno e;
    auto lista = e.lista();
    auto rec = declarante(e, {{"TELF_PERS", lng(123)}});
    EXPECT_FALSE(e.val180.objComun()->booValidarDeclarante(*rec, "C", *lista, 0));
    EXPECT_FALSE(e.val115.objComun()->booValidarDeclarante(*rec, "C", *lista, 0));
    EXPECT_EQ(hallazgos(*lista), (QStringList{"2 DECLARANTE.TELF_PERS", "2 DECLARANTE.TELF_PERS"}));
}

TEST(GestoresReglas, HallazgoSinDefinicionBloqueaIgualmente)
{
    Entorno e;
    e.errores->colErrores()->remove("2");
    platform::ScopedRecordingUi ui;
    auto lista = e.lista();
    EXPECT_FALSE(e.val180.objComun()->booValidarDeclarante(*declarante(e, {{"TELF_PERS", lng(5)}}), "C", *lista, 0));
    EXPECT_EQ(lista->lngNumHallazgosNoRegistrados(), 1);
}

TEST(ReglasDeclarante, TablaDeCasos)
{
    struct Caso {
        const char* nombre;
        Valores cambios;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"correcto", {}, {}},
        {"NIF con letra de control errónea sigue siendo persona física",
         {{"NIF", "12345678A"}, {"NOMBRE", "GARCIA JUAN"}},
         {"2 DECLARANTE.NIF", "4 DECLARANTE.NOMBRE"}},
        {"NIF vacío: obligatorio e incorrecto; sin persona física", {{"NIF", ""}}, {"1 DECLARANTE.NIF", "2 DECLARANTE.NIF", "8 DECLARANTE.NOMB_PERS"}},
        {"nombre vacío: ninguna regla de nombre", {{"NOMBRE", ""}}, {"1 DECLARANTE.NOMBRE"}},
        {"persona física con dos palabras", {{"NOMBRE", "GARCIA JUAN"}}, {"4 DECLARANTE.NOMBRE"}},
        {"extranjero con dos palabras", {{"NIF", kExtranjero}, {"NOMBRE", "SMITH JOHN"}}, {}},
        {"extranjero con una palabra", {{"NIF", kExtranjero}, {"NOMBRE", "SMITH"}}, {"3 DECLARANTE.NOMBRE"}},
        {"entidad con una palabra y contacto R",
         {{"NIF", kEntidad}, {"NOMBRE", "ZUBIALDE"}},
         {"8 DECLARANTE.NOMB_PERS"}},
        {"entidad con contacto r: r no es R; sin nombre de contacto",
         {{"NIF", kEntidad}, {"NOMBRE", "ZUBIALDE SL"}, {"TIPO_CONTACTO", "r"}, {"NOMB_PERS", " ZUBIALDE SL  "}},
         {"8 DECLARANTE.NOMB_PERS"}},
        {"entidad cuyo contacto difiere solo en mayúsculas",
         {{"NIF", kEntidad}, {"NOMBRE", "ZUBIALDE SL"}, {"TIPO_CONTACTO", "O"}, {"NOMB_PERS", "Zubialde SL"}},
         {}},
        {"entidad con contacto de una palabra",
         {{"NIF", kEntidad}, {"NOMBRE", "ZUBIALDE SL"}, {"TIPO_CONTACTO", "O"}, {"NOMB_PERS", "ANE"}},
         {"3 DECLARANTE.NOMB_PERS"}},
        {"persona física sin nombre de contacto", {{"NOMB_PERS", ""}}, {"3 DECLARANTE.NOMB_PERS"}},
        {"teléfono de ocho cifras", {{"TELF_PERS", lng(99999999)}}, {"2 DECLARANTE.TELF_PERS"}},
        {"IBAN incorrecto", {{"CODIBAN", "ES9121000418450200051333"}}, {"41 DECLARANTE.CODIBAN_1"}},
        {"IBAN correcto", {{"CODIBAN", "ES9121000418450200051332"}}, {}},
        {"IBAN en blanco", {{"CODIBAN", "   "}}, {}},
    };
    Entorno e;
    for (const Caso& c : casos) {
        for (const char* idioma : {"C", "E"}) {
            platform::ScopedRecordingUi ui;
            auto lista = e.lista();
            const bool ok = e.val180.objComun()->booValidarDeclarante(*declarante(e, c.cambios), idioma, *lista, 0);
            EXPECT_EQ(hallazgos(*lista), c.esperados) << c.nombre << " " << idioma;
            EXPECT_EQ(ok, c.esperados.isEmpty()) << c.nombre;
            EXPECT_TRUE(ui->boxes().isEmpty()) << c.nombre << cajas(*ui).join("\n").toStdString();
        }
    }
}

TEST(ReglasDeclarante, PalabrasDeUnNombre)
{
    const struct { const char* nombre; int palabras; } casos[] = {
        {"", 0},          {"JUAN", 1},         {"GARCIA  JUAN", 2},   {"GARCIA JUAN  ", 2},
        {" GARCIA JUAN", 3}, {"GARCIA LOPEZ JUAN", 3}, {"   ", 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rules::detail::lngContarPalabras(c.nombre), c.palabras) << '"' << c.nombre << '"';
}

TEST(ReglasDeclarante, Telefono)
{
    rules::clsValComun comun;
    const struct { int32_t telefono; bool ok; } casos[] = {
        {0, true}, {99999999, false}, {100000000, true}, {-1, false}, {-944000000, false}, {2147483647, true}};
    for (const auto& c : casos) EXPECT_EQ(comun.booValidarTelefono(c.telefono), c.ok) << c.telefono;
}

TEST(ReglasDeclarante, NifPersonaFisicaSoloSeEnciende)
{
    rules::clsValComun comun;
    bool pf = true;
    EXPECT_TRUE(comun.booValidarNif(kEntidad, 0, pf));
    EXPECT_TRUE(pf);  // left alone for an entity
    pf = false;
    EXPECT_FALSE(comun.booValidarNif("12345678A", 0, pf));
    EXPECT_TRUE(pf);  // the form is a person's, whatever the letter
}

TEST(ReglasComunes, TopesDeImportes)
{
    EXPECT_EQ(rules::clsValComun::curTopeImporte(13), C("99999999999.99"));
    EXPECT_EQ(rules::clsValComun::curTopeImporte(3), C("9.99"));
    EXPECT_THROW(rules::clsValComun::curTopeImporte(2), common::RunTimeError);
    EXPECT_THROW(rules::clsValComun::curTopeImporte(30), common::RunTimeError);

    Entorno e;
    // Around the ceiling of the summary amounts' width.
    const common::Currency tope = rules::clsValComun::curTopeImporte(e.objetos->lngNumero("DEC_180", "IMP_RESUMEN_03"));
    const common::Currency centimo = C("0.01"), diezmilesima = C("0.0001");
    auto v = [](common::Currency c) { return QVariant::fromValue(c); };
    const struct { Valores valores; QStringList esperados; } casos[] = {
        {{{"IMP_RESUMEN_03", v(tope)}}, {}},
        {{{"IMP_RESUMEN_03", v(-tope)}}, {}},
        {{{"IMP_RESUMEN_03", v(-(tope + centimo))}}, {"71 DEC_180.IMP_RESUMEN_03"}},
        {{{"IMP_RESUMEN_03", v(tope + diezmilesima)}}, {"71 DEC_180.IMP_RESUMEN_03"}},
        {{{"IMP_RESUMEN_09", v(tope + centimo)}, {"IMP_RESUMEN_04", v(-tope - centimo)}},
         {"71 DEC_180.IMP_RESUMEN_04"}},
    };
    for (const auto& c : casos) {
        auto lista = e.lista();
        EXPECT_EQ(e.val180.objComun()->booValidarTopesImportes("DEC_180", *e.registro("DEC_180", c.valores), *lista),
                  c.esperados.isEmpty());
        EXPECT_EQ(hallazgos(*lista), c.esperados);
    }
}

TEST(ReglasComunes, UnSoloObligatorioElPrimero)
{
    Entorno e;
    auto lista = e.lista();
    EXPECT_FALSE(e.val180.objComun()->booCamposObligatorios("DECLARANTE", *e.registro("DECLARANTE"), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList{"1 DECLARANTE.NIF"});
}

TEST(ReglasDomicilio, TablaDeCasos)
{
    struct Caso {
        const char* nombre;
        Valores valores;
        QStringList esperados;
    };
    const Valores completo = {{"SIGLAS", "CL"}, {"VIA", "MAYOR"}, {"DESCPROV", "ZELVORA"}, {"MUNICIPIO", "BILBAO"},
                              {"COD_POS", "1"}};
    const Caso casos[] = {
        {"vacío", {}, {}},
        {"número negativo no cuenta", {{"NUMERO", lng(-3)}}, {}},
        {"solo el número",
         {{"NUMERO", lng(7)}},
         {"66 PRESENTADOR.SIGLAS", "66 PRESENTADOR.VIA", "66 PRESENTADOR.DESCPROV", "66 PRESENTADOR.MUNICIPIO",
          "66 PRESENTADOR.COD_POS"}},
        {"solo el código postal",
         {{"COD_POS", "48001"}},
         {"66 PRESENTADOR.SIGLAS", "66 PRESENTADOR.VIA", "66 PRESENTADOR.DESCPROV", "66 PRESENTADOR.MUNICIPIO"}},
        {"solo las siglas, que no existen",
         {{"SIGLAS", "QX"}},
         {"66 PRESENTADOR.VIA", "66 PRESENTADOR.DESCPROV", "66 PRESENTADOR.MUNICIPIO", "66 PRESENTADOR.COD_POS",
          "2 PRESENTADOR.SIGLAS"}},
        {"completo, código postal de cualquier forma", completo, {}},
        {"siglas con un blanco detrás",
         {{"SIGLAS", "CL "}, {"VIA", "MAYOR"}, {"DESCPROV", "ZELVORA"}, {"MUNICIPIO", "BILBAO"}, {"COD_POS", "X"}},
         {"2 PRESENTADOR.SIGLAS"}},
        {"siglas en minúsculas",
         {{"SIGLAS", "cl"}, {"VIA", "MAYOR"}, {"DESCPROV", "ZELVORA"}, {"MUNICIPIO", "BILBAO"}, {"COD_POS", "X"}},
         {}},
    };
    Entorno e;
    for (const Caso& c : casos) {
        auto lista = e.lista();
        const bool ok = e.val180.objComun()->booValidarDomicilio("PRESENTADOR", *e.registro("PRESENTADOR", c.valores),
                                                                 *lista);
        EXPECT_EQ(hallazgos(*lista), c.esperados) << c.nombre;
        EXPECT_EQ(ok, c.esperados.isEmpty()) << c.nombre;
    }

    // Without the list: a box, then the code counts as not listed.
    e.listas->remove("SIGLAS");
    platform::ScopedRecordingUi ui;
    auto lista = e.lista();
    EXPECT_FALSE(e.val180.objComun()->booValidarDomicilio("PRESENTADOR", *e.registro("PRESENTADOR", completo), *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList{"2 PRESENTADOR.SIGLAS"});
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().title, "Validar domicilio");
}
