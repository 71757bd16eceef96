// Fitting values to fixed-width columns, and the record-sequence check of a
// data-file listing.

#include "FormatosPrueba.h"

#include "formats/ModFunction.h"

#include <gtest/gtest.h>

using namespace formats::ModFunction;

// Text is padded on the right to the width and cut only when asked: "ABCDE" in 3 gives "ABC" with
// cutting and stays whole without it.
TEST(AjusteColumnas, Texto)
{
    platform::ScopedRecordingUi ui;
    const struct {
        int16_t ancho;
        const char* texto;
        bool cortar;
        const char* esperado;
    } casos[] = {
        {5, "ABC", true, "ABC  "},  {3, "ABCDE", true, "ABC"}, {3, "ABCDE", false, "ABCDE"},
        {0, "", true, ""},          {0, "X", true, ""},       {0, "X", false, "X"},
        {4, "TAB", false, "TAB "},  {3, "ABC", true, "ABC"},  {2, "", false, "  "},
        {-1, "AB", false, "AB"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(strFijarLongitudTexto(c.ancho, c.texto, c.cortar), c.esperado)
            << c.ancho << " '" << c.texto << "' " << c.cortar;
    // A negative width without cutting is among these cases and returns the text unchanged with no
    // box.
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A negative width with cutting fails in a box with the program's title.
    EXPECT_EQ(strFijarLongitudTexto(-1, "AB", true), "");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, platform::defaultTitle());
    EXPECT_EQ(ui->boxes()[0].buttons, platform::MsgButtons::Ok);
}

// Numbers are aligned to the right and zero comes out blank. One that is too wide keeps its
// leading characters, sign included: -12345 in 5 gives "-1234".
TEST(AjusteColumnas, Numero)
{
    const struct {
        int32_t numero;
        int32_t ancho;
        const char* esperado;
    } casos[] = {
        {0, 5, "     "},   {42, 5, "   42"},  {-7, 3, " -7"},      {123456, 5, "12345"},
        {12345, 5, "12345"}, {-12345, 5, "-1234"}, {1, 1, "1"},       {0, 0, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(strFijarLongitudNumero(c.numero, c.ancho), c.esperado) << c.numero << "/" << c.ancho;
}

TEST(SecuenciaRegistros, Tabla)
{
    // Each row: the starting state, the kinds in order, each one's answer,
    // and the state at the end.
    const struct {
        const char* inicial;
        QStringList tipos;
        QList<bool> respuestas;
        const char* final_;
    } casos[] = {
        {" ", {"INI", "DEC", "FIR"}, {true, true, true}, " "},
        {" ", {"INI", "DEC", "DEC"}, {true, true, false}, "D"},
        {" ", {"INI", "INI"}, {true, false}, "I"},
        {" ", {"INI", "FIR"}, {true, false}, "I"},
        {" ", {"DEC"}, {false}, " "},
        {" ", {"FIR"}, {false}, " "},
        {" ", {"INI", "DEC", "INI", "X01", "FIR"}, {true, true, true, true, true}, " "},
        {" ", {"INI", "X01", "X02", "FIR", "INI"}, {true, true, false, true, true}, "I"},
        {" ", {"ini"}, {false}, " "},
        {" ", {" INI"}, {false}, " "},
        {"", {"INI"}, {false}, ""},
        {"X", {"INI", "FIR"}, {false, false}, "X"},
        {"I", {""}, {true}, "D"},
    };
    for (const auto& c : casos) {
        QString estado = QString::fromLatin1(c.inicial);
        QList<bool> respuestas;
        // The same state is passed through the whole sequence; a refused record leaves it as it
        // was, so later answers depend on the earlier ones.
        for (const QString& tipo : c.tipos) respuestas << booComprobarSecuencia(tipo, estado);
        const std::string traza = c.tipos.join(',').toStdString();
        EXPECT_EQ(respuestas, c.respuestas) << traza;
        EXPECT_EQ(estado, QString::fromLatin1(c.final_)) << traza;
    }
}
