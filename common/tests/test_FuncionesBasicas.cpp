/*
 * Runs texts through the folding in FuncionesBasicas, which changes them in place, and compares
 * them with literal results. The first test sets the four switches by hand and also requires that
 * no message box is recorded; the second goes through the variant without switches.
 */
#include "common/FuncionesBasicas.h"

#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

TEST(FuncionesBasicas, FoldingWithEverySwitch)
{
    struct Case {
        QString text;
        // Each switch governs one part: with all four on, "#*<>" gives two blanks and "()", and
        // "abc" gives "ABC"; with all four off both stay. Accented letters become capitals even
        // then, as é gives E.
        bool asterisk, angles, hash, capitals;
        QString expected;
    };
    const Case cases[] = {
        {QString::fromUtf8("áñüç"), true, true, true, true, QString::fromUtf8("AÑUC")},
        {"a\tb\r\nc", true, true, true, true, "A B  C"},
        {"<x>", true, true, true, true, "(X)"},
        {"[a]^`{|}~'\"", true, true, true, true, QString(" A") + QString(9, QLatin1Char(' '))},
        {"abcxyz", true, true, true, true, "ABCXYZ"},
        {QString::fromUtf8("ø Ø"), true, true, true, true, "0 0"},
        {"#*<>", true, true, true, true, "  ()"},
        {"abc#*<>", false, false, false, false, "abc#*<>"},
        {QString::fromUtf8("é"), false, false, false, false, "E"},
        {QString::fromUtf8("€¥Ð£®×÷ßÞþÿ¢©"), false, false, false, false, QString::fromUtf8("EÑÑLRX/BPPYCC")},
        {QString::fromUtf8("ÀÆÈËÌÏÒÖÙÜÝ ðý"), false, false, false, false, "AAEEIIOOUUY OY"},
        {QString::fromUtf8("§¿¡ª"), false, false, false, false, "    "},
        {QString::fromUtf8("ł"), false, false, false, false, "?"},  // outside the code page
        {"AZ09!$%&()+,-./:;=?\\_@", true, true, true, true, "AZ09!$%&()+,-./:;=?\\_@"},
        {"", true, true, true, true, ""},
    };
    platform::ScopedRecordingUi ui;
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_TRUE(FuncionesBasicas::booConvertir_Cadena_HOST(text, c.asterisk, c.angles, c.hash, c.capitals))
            << c.text.toStdString();
        EXPECT_EQ(text, c.expected) << c.text.toStdString();
        // One character replaces one, so CR LF becomes two blanks and the lengths match.
        EXPECT_EQ(text.size(), c.text.size());
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FuncionesBasicas, FoldingWithoutSymbols)
{
    // Works like # and * switched on, angles and capitals off: <b> and the o stay.
    QString text = QString::fromUtf8("Año #1 * <b> ñ\t\"x\"");
    EXPECT_TRUE(FuncionesBasicas::booConvertirCadenaHOSTSinSimbolos(text));
    EXPECT_EQ(text, QString::fromUtf8("AÑo  1   <b> Ñ  x "));
}
