/*
 * Checks that a decimal separator ending in a comma or point passes in silence and that another
 * one shows a box and ends the program. The ending cases run in a child process, which writes its
 * boxes to the standard error for the parent to match.
 */
#include "common/BFG_ConfigRegional.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::ScopedDecimalSeparator;

namespace {

// Writes each box to the standard error, so that a test can see a box that
// was shown just before the program ended.
class UiEscrita : public platform::HeadlessUi {
public:
    platform::MsgResult messageBox(const platform::MessageBoxCall& call) override
    {
        const QString linea = QStringLiteral("[%1|%2|%3]").arg(call.title, call.text).arg(int(call.icon));
        std::fputs(linea.toUtf8().constData(), stderr);
        std::fflush(stderr);
        return platform::MsgResult::Ok;
    }
};

// Runs only in the child process, so nothing is restored. "sigue" and exit code 0 are reached only
// if the check returns; a refusal ends earlier with EXIT_FAILURE.
void comprobarCon(const QString& separador)
{
    platform::setUi(std::make_unique<UiEscrita>());
    platform::setDecimalSeparator(separador);
    BFG_ConfigRegional::ComprobarConfiguracionRegional();
    std::fputs("sigue", stderr);
    std::fflush(stderr);
    std::_Exit(0);
}

} // namespace

TEST(BFG_ConfigRegional, AcceptsCommaAndPoint)
{
    platform::ScopedRecordingUi ui;
    // Only the last character counts, so "x," and "ab." pass.
    for (const char* s : {",", ".", "x,", "ab."}) {
        ScopedDecimalSeparator sep(s);
        BFG_ConfigRegional::ComprobarConfiguracionRegional();
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(BFG_ConfigRegional, RefusesAnyOtherSeparatorAndEnds)
{
    // This style starts the test program afresh for the child instead of going on from a plain
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString texto = QStringLiteral(
        "Revise la Configuración Regional de su equipo en el Panel de Control.\r\n\r\n"
        "  Configuración incorrecta del símbolo separador de decimales.\r\n"
        "  Separador   utilizado: ';'\r\n"
        "  Separadores admitidos: ',' ó '.'");
    const QString caja = QStringLiteral("[Zelvorako Foru Kontzelua|%1|%2]").arg(texto).arg(int(platform::MsgIcon::Critical));
    EXPECT_EXIT(comprobarCon(";"), testing::ExitedWithCode(EXIT_FAILURE), testing::HasSubstr(caja.toStdString()));
    // Judged by the separator's last character.
    EXPECT_EXIT(comprobarCon(".;"), testing::ExitedWithCode(EXIT_FAILURE), testing::HasSubstr("utilizado: ';'"));
    EXPECT_EXIT(comprobarCon(","), testing::ExitedWithCode(0), testing::HasSubstr("sigue"));
}
