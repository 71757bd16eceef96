/*
 * Checks how clsGestorVariables stores named values and replaces their {$NAME$}, {$NAME+n$} and
 * {$NAME-n$} tokens in a text. Each test sets up a recording UI first, then adds variables and
 * compares the replaced text. Where a call is refused, the test reads the recorded message boxes
 * as well as the return value.
 */
#include "common/clsGestorVariables.h"

#include "platform/RecordingUi.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>

using common::clsGestorVariables;

namespace {

clsGestorVariables conEjercicio(const QString& valor = QStringLiteral("2015"))
{
    clsGestorVariables variables;
    // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros need a function that returns
    // void.
    EXPECT_TRUE(variables.booAgregarVariable(QStringLiteral("EJERCICIO"), valor));
    return variables;
}

} // namespace

TEST(clsGestorVariables, ReplacesPlainAndOffsetTokens)
{
    platform::ScopedRecordingUi ui;
    const clsGestorVariables variables = conEjercicio();
    // Plus and minus offsets are evaluated separately, so one text can hold both: 2015-1 gives
    // 2014 and 2015+1 gives 2016. A repeat of the very same offset token is replaced along with
    // the first.
    struct Caso {
        const char* entrada;
        const char* salida;
    } casos[] = {
        {"Ejercicio {$EJERCICIO$}", "Ejercicio 2015"},
        {"{$EJERCICIO$} y {$EJERCICIO$}", "2015 y 2015"},
        {"Desde {$EJERCICIO-1$} hasta {$EJERCICIO+1$}", "Desde 2014 hasta 2016"},
        {"{$EJERCICIO+1$}/{$EJERCICIO+1$}", "2016/2016"},
        // Only the leftmost offset token of an operator is evaluated.
        {"{$EJERCICIO+1$} {$EJERCICIO+2$}", "2016 {$EJERCICIO+2$}"},
        // Not numeric, lower case, unknown, unclosed: left as written.
        {"{$EJERCICIO+A$}", "{$EJERCICIO+A$}"},
        {"{$ejercicio$} {$Ejercicio+1$}", "{$ejercicio$} {$Ejercicio+1$}"},
        {"{$OTRA$} {$EJERCICIO$}", "{$OTRA$} 2015"},
        {"{$EJERCICIO+1 sin cierre", "{$EJERCICIO+1 sin cierre"},
        {"sin marcas $}", "sin marcas $}"},
        {"", ""},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(variables.strReemplazarVariables(QString::fromUtf8(caso.entrada)), QString::fromUtf8(caso.salida))
            << caso.entrada;
    // Tokens left as written are no error: no row of the table may raise a message box.
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST(clsGestorVariables, NameIsTrimmedAndUpperCasedValueKept)
{
    platform::ScopedRecordingUi ui;
    clsGestorVariables variables;
    EXPECT_TRUE(variables.booAgregarVariable(QStringLiteral("  ejercicio "), QStringLiteral(" 2015 ")));
    EXPECT_EQ(variables.strReemplazarVariables(QStringLiteral("[{$EJERCICIO$}]")), QStringLiteral("[ 2015 ]"));
    // The offset form reads the value's leading number; a non-numeric value counts as 0.
    EXPECT_EQ(variables.strReemplazarVariables(QStringLiteral("{$EJERCICIO+3$}")), QStringLiteral("2018"));
    clsGestorVariables texto;
    texto.booAgregarVariable(QStringLiteral("EJERCICIO"), QStringLiteral("abc"));
    EXPECT_EQ(texto.strReemplazarVariables(QStringLiteral("{$EJERCICIO+3$}")), QStringLiteral("3"));
    // The text counts as 0, so 0-3 gives -3, sign included.
    EXPECT_EQ(texto.strReemplazarVariables(QStringLiteral("{$EJERCICIO-3$}")), QStringLiteral("-3"));
}

TEST(clsGestorVariables, DuplicateNameFailsAndKeepsFirstValue)
{
    platform::ScopedRecordingUi ui;
    clsGestorVariables variables = conEjercicio();
    // The name differs only in case, and upper-casing makes it equal to the stored EJERCICIO.
    EXPECT_FALSE(variables.booAgregarVariable(QStringLiteral("Ejercicio"), QStringLiteral("2020")));
    // ASSERT stops the test here if no box was shown, before boxes()[0] is read.
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("booAgregarVariable"));
    EXPECT_EQ(ui->boxes()[0].text, QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"));
    EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(variables.strReemplazarVariables(QStringLiteral("{$EJERCICIO$}")), QStringLiteral("2015"));
}

TEST(clsGestorVariables, VariablesApplyInOrderOfAddition)
{
    platform::ScopedRecordingUi ui;
    clsGestorVariables variables;
    // Each variable gets one pass. A turns {$A$} into <{$B$}>, then B turns that into <<{$A$}>>;
    // A's pass is over, so values that name each other cannot loop.
    variables.booAgregarVariable(QStringLiteral("A"), QStringLiteral("<{$B$}>"));
    variables.booAgregarVariable(QStringLiteral("B"), QStringLiteral("<{$A$}>"));
    // A's value holds a token of the later B, which is replaced; B's value
    // holds a token of the earlier A, which stays.
    EXPECT_EQ(variables.strReemplazarVariables(QStringLiteral("{$A$}")), QStringLiteral("<<{$A$}>>"));
}

TEST(clsGestorVariables, NonIntegerResultUsesRegionalSeparator)
{
    platform::ScopedRecordingUi ui;
    platform::ScopedDecimalSeparator coma(QStringLiteral(","));
    // The value is read with a point even though the regional separator is a comma; only the
    // result, 2016.5, is written with the comma.
    const clsGestorVariables variables = conEjercicio(QStringLiteral("2015.5"));
    EXPECT_EQ(variables.strReemplazarVariables(QStringLiteral("{$EJERCICIO+1$}")), QStringLiteral("2016,5"));
}
