// Identifying records by their defining fields, verifying them field by
// field, and correcting badly formed fields.

#include "FormatosPrueba.h"

#include "common/RunTimeError.h"

#include <gtest/gtest.h>

using namespace formats;
using common::Coleccion;
using common::ColeccionPtr;
using prueba::BaseFormatos;
using prueba::campo;
using prueba::Fila;

namespace {

// Compared as a whole text. It is the finding when no format matches, and booFTO_VerificarRegistro
// also adds it when a record fails against a named format.
const QString kNoPertenece = QStringLiteral("El registro no pertenece a ninguno de los formatos posibles.");

// Builds a three-character TIPO field that identifies a format: defineReg marks it as defining and
// valDef holds the text the record must carry there. It is placed first in a format, so the text
// sits at positions 1 to 3.
Fila definidor(const QString& valor)
{
    Fila f = campo("TIPO", "TXT", 3);
    f.defineReg = "S";
    f.valDef = valor;
    return f;
}

// Takes the field by value, so the caller's field is unchanged and the calls can be nested inside
// the list given to agregarTipo.
Fila descrito(Fila f, const QString& descripcion)
{
    f.descripcion = descripcion;
    return f;
}

// Positions: TIPO 1, NIF 4, NUMERO 13, MARCA 17 (NE+ 4: 8 characters),
// SIGNO 25, NN 29, D3 32, D3S 40, C 48, CS 54, table T of 2 rows of TV
// (NE+- 3: 6 characters) at 60 and 66; 71 characters.
struct Motor {
    // Declared before motor, so it is built first and destroyed last; the constructor fills it
    // completely before motor loads from it.
    BaseFormatos base;
    clsProcesadorFicheros motor;
    Motor()
    {
        Fila nif = descrito(campo("NIF", "TXT", 9, 1), "NIF del declarante");
        nif.obligatorio = "S";
        // The order of this list fixes the positions: each field starts where the one before it
        // ends. Widening NUMERO by one, for instance, would move MARCA from 17 to 18 and break
        // bueno() and every position written in the tests.
        base.agregarTipo("R1", {definidor("R01"), nif, descrito(campo("NUMERO", "NUM", 4, 2), "Número"),
                                descrito(campo("MARCA", "NE+", 4, 3), "Marca"), campo("SIGNO", "NUM+-", 4),
                                campo("NN", "NUMN", 3), campo("D3", "DEC3", 8), campo("D3S", "DEC3+-", 8),
                                descrito(campo("C", "CENT", 6, 5), "Base"), descrito(campo("CS", "CENT+-", 6, 6), "Cuota"),
                                prueba::tabla("T", 2, 1), campo("TV", "NE+-", 3)});
        // X takes positions 4 and 5, so "R01ab" checked against this format puts the letters "ab"
        // in a numeric field.
        base.agregarTipo("R2", {definidor("R02"), campo("X", "NUM", 2)});
        Fila obligatorio = campo("A", "TXT", 2);
        obligatorio.obligatorio = "S";
        base.agregarTipo("R3", {definidor("R03"), obligatorio});
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor. A failed load is therefore reported, but the test that built the Motor
        // still runs on.
        EXPECT_TRUE(base.cargar(motor));
    }
};

QString bueno()
{
    // One literal per field, joined by the compiler into a single text. The widths are
    // 3+9+4+8+4+3+8+8+6+6+6+6 = 71, with the last two being the rows of the table.
    return "R01" "12345678Z" "0042" "*@+0007#" "-012" "N12" "0001.500" "-001.500" "001250" "-00300" "*@+01#" "*@-02#";
}

// Overwrites part of a copy of the record, counting positions from 1 as the findings do.
// con(bueno(), 13, "00a2") replaces indexes 12 to 15, which turns "0042" into "00a2". The length
// stays the same as long as the text ends within the record.
QString con(QString registro, int posicion, const QString& texto)
{
    return registro.replace(posicion - 1, texto.size(), texto);
}

} // namespace

TEST(Verificacion, RegistroCorrecto)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    // The other tests write at fixed positions of this record, so its length is checked before
    // anything else is concluded from it.
    ASSERT_EQ(bueno().size(), 71);
    Coleccion errores;
    // Starts with a text that is no format name, so the check below proves that the call wrote the
    // name itself.
    QString formato = "x";
    EXPECT_TRUE(m.motor.booFTO_Validar_Extendida(bueno(), errores, formato, true));
    EXPECT_EQ(formato, "R1");
    EXPECT_TRUE(m.motor.booVerificarRegistro(bueno(), errores, true));
    EXPECT_TRUE(m.motor.booFTO_Validar(bueno(), errores, false));
    // The format name is given in lower case on purpose: it is matched without regard to case.
    EXPECT_TRUE(m.motor.booFTO_VerificarRegistro(bueno(), errores, "r1"));
    EXPECT_EQ(m.motor.strFormato(bueno()), "R1");
    // Identification looks at the defining field alone: "ju" in the numeric field X does not stop
    // the record from being an R2, and "r02" matches "R02".
    EXPECT_EQ(m.motor.strFormato("r02junk"), "R2");
    EXPECT_EQ(m.motor.strFormato("R04"), "");
    EXPECT_TRUE(errores.isEmpty());
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Verificacion, HallazgosPorCampo)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    // One damaged field: the text written over the good record, the flag passed to booFTO_Validar,
    // and the exact findings expected. An empty list means the record must pass.
    struct Caso {
        int posicion;
        QString texto;
        bool validarNum;
        QStringList hallazgos;
    };
    // Each text is as wide as the field or row it covers, so the neighbours stay good and a case
    // gives at most one finding. A finding is the message, the field name and its position, and a
    // table field reports the position of its row: 60, then 60 + 6 = 66. The first three cases
    // show that the flag decides whether NUM is checked, while the digits of NE+ are checked even
    // without it.
    const QList<Caso> casos = {
        {13, "00a2", false, {}},
        {13, "00a2", true, {"Contenido Alfanumerico en un Campo numérico NUMERO 13"}},
        {17, "*@+00a7#", false, {"Contenido Alfanumerico en un Campo numérico MARCA 17"}},
        {17, "*@-0007#", true, {"El prefijo de campo no es correcto MARCA 17"}},
        {17, "*@+0007$", true, {"El sufijo de campo no es correcto MARCA 17"}},
        {25, "0012", true, {"Contenido Erroneo en un Campo numérico con signoSIGNO 25"}},
        {29, "+12", true, {}},
        {29, "NN1", true, {"Contenido Erroneo en un Campo numérico con signoNN 29"}},
        {32, "0001,500", true, {"Contenido Erroneo en un Campo numérico con 3 decimalesD3 32"}},
        {40, "0001.500", true, {"Contenido Erroneo en un Campo numérico con 3 decimalesD3S 40"}},
        // Amounts in hundredths are checked too.
        {48, "12,50 ", true, {"Contenido Alfanumerico en un Campo numérico C 48"}},
        {48, "      ", true, {"Contenido Alfanumerico en un Campo numérico C 48"}},
        {54, "000300", true, {"Contenido Erroneo en un Campo numérico con signoCS 54"}},
        {60, "*@+0x#", true, {"Contenido Erroneo en un Campo numérico con signoTV 60"}},
        {66, "*@+0x#", true, {"Contenido Erroneo en un Campo numérico con signoTV 66"}},
        {4, "         ", true, {}},
    };
    for (const Caso& c : casos) {
        // A new collection for each case, since the findings are added to what is already there.
        Coleccion errores;
        const bool bien = m.motor.booFTO_Validar(con(bueno(), c.posicion, c.texto), errores, c.validarNum);
        // The result and the list must agree: true goes with no findings and false with at least
        // one. The text is printed because the loop would not otherwise show which case failed.
        EXPECT_EQ(bien, c.hallazgos.isEmpty()) << c.texto.toStdString();
        EXPECT_EQ(prueba::textos(errores), c.hallazgos) << c.texto.toStdString();
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A record that ends before the marker field: mandatory fields only fail
    // when nothing of them is there; a prefixed empty field misses its marks.
    Coleccion errores;
    // An entry put in beforehand shows that the verification appends to the caller's collection
    // instead of emptying it.
    errores.add(QStringLiteral("anterior"));
    // The first 16 characters hold TIPO, NIF and NUMERO complete; MARCA would begin at 17. NIF is
    // present, so no finding about a mandatory field may appear.
    EXPECT_FALSE(m.motor.booFTO_Validar(bueno().left(16), errores, true));
    const QStringList hallazgos = prueba::textos(errores);
    EXPECT_EQ(hallazgos.first(), "anterior");
    EXPECT_TRUE(hallazgos.contains("El prefijo de campo no es correcto MARCA 17"));
    EXPECT_TRUE(hallazgos.contains("El sufijo de campo no es correcto MARCA 17"));
    EXPECT_TRUE(hallazgos.contains("Contenido Erroneo en un Campo numérico con signoSIGNO 25"));
    EXPECT_FALSE(hallazgos.join("|").contains("obligatorio"));
    errores.clear();
    // Here the record ends at position 3, before NIF, so the mandatory field has nothing in it and
    // gives the first finding.
    EXPECT_FALSE(m.motor.booFTO_Validar("R01", errores, true));
    EXPECT_EQ(prueba::textos(errores).first(), "El campo NIFes obligatorio. No tiene valor.");
}

TEST(Verificacion, Identificacion)
{
    platform::ScopedRecordingUi ui;
    {
        Motor m;
        Coleccion errores;
        QString formato = "x";
        EXPECT_FALSE(m.motor.booFTO_Validar_Extendida("R04xx", errores, formato, true));
        EXPECT_EQ(formato, "");
        EXPECT_EQ(prueba::textos(errores), QStringList{kNoPertenece});
        // The identified name comes back even when the checks fail.
        errores.clear();
        // For booVerificarRegistro_Extendida the format is also an input: empty asks it to
        // identify the record, while a name makes it use that format.
        formato.clear();
        EXPECT_FALSE(m.motor.booVerificarRegistro_Extendida("r01", errores, formato));
        EXPECT_EQ(formato, "R1");
        EXPECT_FALSE(errores.isEmpty());
    }
    {
        BaseFormatos base;
        // A0 has no defining field, so nothing can rule it out, even for a record that carries the
        // text of B1.
        base.agregarTipo("A0", {campo("X", "TXT", 2)});
        base.agregarTipo("B1", {definidor("B1")});
        clsProcesadorFicheros motor;
        ASSERT_TRUE(base.cargar(motor));
        // A format without defining fields takes every record before the others.
        EXPECT_EQ(motor.strFormato("B1 "), "A0");
    }
    {
        // Defining texts compare trimmed and upper-cased.
        BaseFormatos base;
        // Five characters wide for a text of three, which leaves room for blanks around it. " r01
        // " trims to "R01" and matches; " r011" trims to "R011" and does not.
        Fila tipo = definidor("R01");
        tipo.longitud = "5";
        base.agregarTipo("R1", {tipo});
        clsProcesadorFicheros motor;
        ASSERT_TRUE(base.cargar(motor));
        EXPECT_EQ(motor.strFormato(" r01 "), "R1");
        EXPECT_EQ(motor.strFormato(" r011"), "");
    }
    {
        // Both formats are defined by the same text, so identification alone cannot tell them
        // apart; the result must be the first, A1.
        BaseFormatos base;
        base.agregarTipo("A1", {definidor("R01"), campo("X", "TXT", 1)});
        base.agregarTipo("A2", {definidor("R01"), campo("Y", "NUM", 1)});
        clsProcesadorFicheros motor;
        ASSERT_TRUE(base.cargar(motor));
        EXPECT_EQ(motor.strFormato("R01x"), "A1");
    }
    // An engine with nothing loaded has no format to match, so it gives the ordinary finding and
    // shows no message box.
    clsProcesadorFicheros vacio;
    Coleccion errores;
    EXPECT_FALSE(vacio.booVerificarRegistro("R01", errores, true));
    EXPECT_EQ(prueba::textos(errores), QStringList{kNoPertenece});
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Verificacion, FormatoNombrado)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    Coleccion errores;
    // An unknown name is handled differently by the two calls. This one shows a box, leaves the
    // name as it was and adds no finding; booFTO_VerificarRegistro shows a box and adds the
    // finding that the record belongs to no format.
    QString formato = "R9";
    EXPECT_FALSE(m.motor.booVerificarRegistro_Extendida(bueno(), errores, formato));
    EXPECT_EQ(formato, "R9");
    EXPECT_TRUE(errores.isEmpty());
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"booVerificarRegistro_Extendida: 'R9'"});

    // Drops the box already checked, so the next comparison sees just what the following call
    // shows.
    ui->clear();
    EXPECT_FALSE(m.motor.booFTO_VerificarRegistro(bueno(), errores, "R9"));
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"FTO_VerificarRegistro"});
    EXPECT_EQ(prueba::textos(errores), QStringList{kNoPertenece});

    // Against a named format the record is not identified first.
    errores.clear();
    // "R01" is not the defining text of R2, yet that is not reported: the one finding of this call
    // concerns the letters in X.
    formato = "R2";
    EXPECT_FALSE(m.motor.booVerificarRegistro_Extendida("R01ab", errores, formato));
    EXPECT_EQ(prueba::textos(errores), QStringList{"Contenido Alfanumerico en un Campo numérico X 4"});
    errores.clear();
    EXPECT_FALSE(m.motor.booFTO_VerificarRegistro("R01ab", errores, "R2"));
    EXPECT_EQ(prueba::textos(errores), (QStringList{"Contenido Alfanumerico en un Campo numérico X 4", kNoPertenece}));
}

TEST(Verificacion, Correccion)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    Coleccion avisos;
    EXPECT_EQ(m.motor.strCorregirErroresFormato(bueno(), "R1", avisos), bueno());
    // A missing mandatory value is noted, not corrected.
    EXPECT_EQ(m.motor.strCorregirErroresFormato("R03", "R3", avisos), "R03");
    EXPECT_TRUE(avisos.isEmpty());

    // Letters and a wrong suffix in a marker field, a wrong prefix in a table
    // row: each takes its default.
    const QString malo = con(con(bueno(), 17, "*@+0a7#$"), 60, "*&+01#");
    const QString corregido = m.motor.strCorregirErroresFormato(malo, "R1", avisos);
    EXPECT_EQ(corregido, con(con(bueno(), 17, "*@+0000#"), 60, "*@+00#"));
    // Two findings of the field with a counter give two notices; the table
    // field has no counter and gives none.
    ASSERT_EQ(avisos.count(), 2);
    // The collection counts from 1. The count is asserted first because a missing entry could not
    // be read here.
    for (int i = 1; i <= 2; ++i) {
        const ColeccionPtr aviso = avisos[i].value<ColeccionPtr>();
        EXPECT_EQ(aviso->item("ERROR_DESCRIPCION").toString(), "Contenido no numérico, se asume '*@+0000#'.");
        EXPECT_EQ(aviso->item("CAMPO_DESCRIPCION").toString(), "Marca");
        EXPECT_EQ(aviso->item("CAMPO_VALOR").toString(), "0a7#");
    }
    // Correcting the same record again adds two more notices to the earlier ones, 2 + 2 = 4: the
    // collection is not emptied by the call.
    m.motor.strCorregirErroresFormato(malo, "R1", avisos);
    EXPECT_EQ(avisos.count(), 4);
    EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::textosCajas(*ui).join("|").toStdString();

    // A non-zero default is written as it is.
    {
        BaseFormatos base;
        Fila marca = campo("MARCA", "NE+", 4, 1);
        // The default is padded to the four digits of the field, so "7" is written as "0007"
        // between the prefix and the suffix.
        marca.valDef = "7";
        base.agregarTipo("R7", {definidor("R07"), marca});
        clsProcesadorFicheros motor;
        ASSERT_TRUE(base.cargar(motor));
        Coleccion otros;
        EXPECT_EQ(motor.strCorregirErroresFormato("R07*@+00x0#", "R7", otros), "R07*@+0007#");
        EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::textosCajas(*ui).join("|").toStdString();
    }

    // A malformed amount is not turned into zeros: it stays for the
    // verification to refuse. A blank amount is an empty one.
    avisos.clear();
    // A comma makes this amount malformed. The corrected text must equal the input and carry no
    // notice, so that the validation that follows still finds the error.
    const QString importeMalo = con(bueno(), 48, "12,50 ");
    EXPECT_EQ(m.motor.strCorregirErroresFormato(importeMalo, "R1", avisos), importeMalo);
    EXPECT_TRUE(avisos.isEmpty());
    Coleccion errores;
    EXPECT_FALSE(m.motor.booFTO_Validar(importeMalo, errores, true));
    // Six blanks in a signed amount become a sign and five zeros, the full width of the field, so
    // later positions do not move.
    const QString importeEnBlanco = con(bueno(), 54, "      ");
    EXPECT_EQ(m.motor.strCorregirErroresFormato(importeEnBlanco, "R1", avisos), con(bueno(), 54, "+00000"));
    ASSERT_EQ(avisos.count(), 1);
    EXPECT_EQ(avisos[1].value<ColeccionPtr>()->item("ERROR_DESCRIPCION").toString(),
              "Contenido no numérico, se asume '+00000'.");

    // With an unknown format there is nothing to correct against: the result is an empty text, not
    // the record, and the failure is shown in a box without a notice.
    ui->clear();
    avisos.clear();
    EXPECT_EQ(m.motor.strCorregirErroresFormato(bueno(), "R9", avisos), "");
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"strCorregirErroresFormato"});
    EXPECT_TRUE(avisos.isEmpty());
}

TEST(Verificacion, InformeDeNotas)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    const FormatoPtr r1 = m.motor.colFormatos()["R1"];
    clsInformeErrores informe;
    informe.Inicializar("R1", "R01");
    Coleccion errores;
    // Passing the report makes the same verification leave notes in it. The result is not checked
    // here because the notes are what matters.
    r1->booVerificarRegistro("R01", errores, &informe, true);
    ASSERT_GE(informe.colNotas.count(), 1);
    // A reference into the report's own notes. It must not be used after the next Inicializar,
    // which empties colNotas.
    const clsInformeNota& nota = *informe.colNotas[1];
    EXPECT_EQ(nota.strCampo, "NIF");
    EXPECT_EQ(nota.lngError, 1);
    EXPECT_EQ(nota.strDesCas, "Falta dato obligatorio");
    EXPECT_EQ(nota.strDesEus, "@");
    EXPECT_FALSE(nota.booCorregido);
    // Preparing the report again for another record drops the old notes and takes that record as
    // the corrected text until something changes it.
    informe.Inicializar("R1", bueno());
    EXPECT_TRUE(informe.colNotas.isEmpty());
    EXPECT_EQ(informe.strRegistroCorregido, bueno());
    EXPECT_EQ(informe.lngCorregidos(), 0);
}
