// The start module's record queries over the user database: existence
// checks (values bound, never pasted), the stored-person offer, the load
// through a named SQL connection and the internal tax numbers.

#include "ProgramaArrancado.h"

#include "shell/ConsultasRegistros.h"
#include "shell/Mensajes.h"
#include "shell/Registros.h"

using common::Coleccion;
namespace MAIN = shell::TRV180_MAIN;

namespace {

// Adds nothing to its base and only gives these tests their suite name. GoogleTest builds a new
// fixture object for each test, so every test inserts the rows it relies on.
class ConsultasRegistros : public ProgramaArrancado {};

TEST_F(ConsultasRegistros, ExistenciasConValoresEnlazados)
{
    // Two declarants are stored but only the first has a recipient, so booExistePerceptor must say
    // no for a declarant that does exist.
    declarante("B48000004", "ZELVORA ASESORES SL");
    declarante("B48000012", "ZELVORA GESTION SL");
    perceptor("B48000004", 1, "87654321X", "ETXEBARRIA URIARTE MIKEL");
    // Pasted between quotes, this value would turn the condition into one that is true for every
    // row, and the checks would find the stored declarants. Bound, it is just a tax number that
    // nobody has.
    const QString hostil = "B48000004' OR '1'='1";
    EXPECT_TRUE(MAIN::booExisteDeclarante(ctx, "B48000004"));
    EXPECT_FALSE(MAIN::booExisteDeclarante(ctx, hostil));
    EXPECT_TRUE(MAIN::booExistePerceptor(ctx, "B48000004"));
    EXPECT_FALSE(MAIN::booExistePerceptor(ctx, "B48000012"));
    EXPECT_FALSE(MAIN::booExistePerceptor(ctx, hostil));
    // An exact count, which holds only if the test starts with no declarants stored.
    EXPECT_EQ(MAIN::lngExisteRetenedor(ctx), 2);

    // A presenter whose tax number is blank is no presenter.
    EXPECT_FALSE(MAIN::booExistePresentador(ctx));
    persona("  ", "");
    // The row now exists with two spaces as its number, so a check that merely looked for a row
    // would wrongly answer true.
    sql("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '  ')");
    EXPECT_FALSE(MAIN::booExistePresentador(ctx));
    persona("12345678Z", "GARCIA LOPEZ JUAN");
    sql("UPDATE PRESENTADOR SET NIF_PRES = '12345678Z'");
    EXPECT_TRUE(MAIN::booExistePresentador(ctx));

    // Form-115 returns of one declarant, period and year: counters 1 and 2.
    sql("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('B48000004', 2016, '1T', 1)");
    sql("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('B48000004', 2016, '1T', 2)");
    sql("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('B48000004', 2016, '2T', 3)");
    struct Caso {
        const char* nif;
        int ejercicio;
        const char* periodo;
        int contador;
        // True asks whether this very counter is stored; false asks whether the period holds a
        // return with a different one. Counter 0 matches no stored row, so with false it finds any
        // return.
        bool misma;
        bool existe;
    };
    for (const Caso& c : {Caso{"B48000004", 2016, "1T", 0, false, true},   // any return of the period
                          Caso{"B48000004", 2016, "1T", 1, false, true},   // another one than 1: 2
                          Caso{"B48000004", 2016, "2T", 3, false, false},  // 3 is the only one
                          Caso{"B48000004", 2016, "2T", 3, true, true},    // 3 itself is stored
                          Caso{"B48000004", 2016, "2T", 9, true, false},
                          Caso{"B48000004", 2015, "1T", 0, false, false},
                          Caso{"B48000012", 2016, "1T", 0, false, false},
                          Caso{"B48000004' OR '1'='1", 2016, "1T", 0, false, false}}) {
        EXPECT_EQ(MAIN::booExisteDeclaracion(ctx, c.nif, c.ejercicio, c.periodo, c.contador, c.misma), c.existe)
            << c.nif << " " << c.ejercicio << c.periodo << " " << c.contador << (c.misma ? " misma" : "");
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
}

// The result and the rows are separate answers: a stored person comes back in filas even when the
// result is false, so a filled collection does not mean that the user accepted.
TEST_F(ConsultasRegistros, OfertaDeLaPersonaGuardada)
{
    persona("11111111H", "   ");
    sql("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, COD_POS) "
        "VALUES ('87654321X', 'ETXEBARRIA URIARTE MIKEL', 'CL', 'MAYOR', '7', '48001')");
    struct Caso {
        const char* nif;
        platform::MsgResult respuesta;
        bool resultado;
        int preguntas;
        int filas;
    };
    for (const Caso& c : {Caso{"22222222J", platform::MsgResult::Yes, false, 0, 0},   // not stored
                          Caso{"11111111H", platform::MsgResult::Yes, false, 0, 1},   // no name: nothing asked
                          Caso{"87654321X", platform::MsgResult::No, false, 1, 1},    // declined: the row stays
                          Caso{"87654321X", platform::MsgResult::Yes, true, 1, 1}}) {
        SCOPED_TRACE(c.nif);
        ui->clear();
        // Queued before the call because the question is asked, and answered, inside it.
        if (c.preguntas) ui->queueAnswer(c.respuesta);
        Coleccion filas;
        EXPECT_EQ(MAIN::booRecuperarDatosPersona(ctx, c.nif, "Zelvorako Foru Kontzelua", "C", filas), c.resultado);
        // Stops the test here if the count differs, since at(0) below needs a box to exist.
        ASSERT_EQ(ui->boxes().size(), c.preguntas);
        if (c.preguntas) {
            EXPECT_EQ(ui->boxes().at(0).text, MAIN::strObtenerMensaje(ctx, "CLS", 5, "C"));
            EXPECT_EQ(ui->boxes().at(0).title, "Zelvorako Foru Kontzelua");
        }
        ASSERT_EQ(filas.count(), c.filas);
        if (c.filas && QString(c.nif) == "87654321X") {
            // Collections count from 1: item(1) is the first row, itself a collection of column
            // values, with the name second and the postal code twelfth and last.
            const auto fila = filas.item(1).value<common::ColeccionPtr>();
            ASSERT_EQ(fila->count(), 12);
            EXPECT_EQ(fila->item(2).toString(), "ETXEBARRIA URIARTE MIKEL");
            EXPECT_EQ(fila->item(12).toString(), "48001");
        }
    }
}

TEST_F(ConsultasRegistros, CargaPorConexionYNifsInternos)
{
    // A declarant not stored: false, and the record keeps what it held.
    auto decl = nuevo("DECLARANTE");
    // The call below takes no tax number, so the record itself has to carry the one to look up.
    poner(*decl, "DECLARANTE", "NIF", QStringLiteral("B48999999"));
    poner(*decl, "DECLARANTE", "NOMB_PERS", QStringLiteral("SIN TOCAR"));
    Coleccion registros;
    // The collection holds the pointer, not a copy of the record, so loaded values can be read
    // through decl afterwards.
    registros.add(QVariant::fromValue(decl), "DECLARANTE");
    EXPECT_FALSE(MAIN::booRecuperarDatosConexion(ctx, "DATOS_DECLARANTE", registros));
    EXPECT_EQ(texto(*decl, "NOMB_PERS"), "SIN TOCAR");
    // Stored: the row's values come in.
    sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48999999', 'ZELVORA SL')");
    // The contact name differs from the name in PERSONAS, so the final check shows which of the
    // two was loaded.
    sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOMB_PERS) VALUES ('B48999999', 'O', 'RUIZ SOLA EVA')");
    EXPECT_TRUE(MAIN::booRecuperarDatosConexion(ctx, "DATOS_DECLARANTE", registros)) << boxes().toStdString();
    EXPECT_EQ(texto(*decl, "NOMB_PERS"), "RUIZ SOLA EVA");

    // The number is padded with zeros to seven digits after the two tildes: 12 gives 0000012.
    // Eight digits are kept whole, making the result one character longer.
    EXPECT_EQ(MAIN::strObtenerNifInterno(12), "~~0000012");
    EXPECT_EQ(MAIN::strObtenerNifInterno(12345678), "~~12345678");
    struct Caso {
        const char* nif;
        bool interno;
    };
    // Both tildes must open the text, which is not trimmed first: one leading space is enough for
    // a no.
    for (const Caso& c : {Caso{"~~0000012", true}, Caso{" ~~0000012", false}, Caso{"", false}, Caso{"   ", false},
                          Caso{"~0000012", false}, Caso{"12345678Z", false}})
        EXPECT_EQ(MAIN::booEsNifInterno(c.nif), c.interno) << "'" << c.nif << "'";
}

} // namespace
