// The name code of the payment slips.

#include "ToolkitTestSupport.h"

#include "toolkit/clsConvAnagr.h"

#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

using toolkit::clsConvAnagr;

TEST(ConvAnagr, WorkedExamplesAndEdgeCases)
{
    platform::ScopedRecordingUi ui;
    struct Case {
        QString name, cleaned, code;
    };
    // The expected codes take up to four letters of the first word that counts, three of the
    // second and one of the third. DE LA TORRE GARCIA JUAN skips DE and LA and gives TORR, GAR and
    // J. In O'NEILL SMITH JOHN the apostrophe becomes a blank, so O is a word of its own and the
    // code is O, NEI and S. A fourth word, as in PEREZ LOPEZ GARCIA SANZ, adds nothing.
    const QList<Case> cases{
        {QStringLiteral("García López, Juan"), QStringLiteral("GARCIA LOPEZ, JUAN"), "GARCLOPJ"},
        {"DE LA TORRE GARCIA JUAN", "DE LA TORRE GARCIA JUAN", "TORRGARJ"},
        {QStringLiteral("PÉREZ MU/OZ MARIA"), QStringLiteral("PEREZ MUÑOZ MARIA"), QStringLiteral("PEREMUÑM")},
        {"RGUEZ VQUEZ FCO", "RODRIGUEZ VAZQUEZ FRANCISCO", "RODRVAZF"},
        {"MARIA DEL CARMEN RUIZ", "MARIA DEL CARMEN RUIZ", "MARICARR"},
        {"O'NEILL SMITH JOHN", "O NEILL SMITH JOHN", "ONEIS"},
        {"GARCIA 1/2", "GARCIA 1/2", "GARC1/2"},
        {"ROS", "ROS", "ROS"},
        {QStringLiteral("GARCÍA-LÓPEZ JUAN"), QStringLiteral("GARCIA-LOPEZ JUAN"), "GARCLOPJ"},
        {"A.B.C. SL", "A.B.C. SL", "ABC"},
        {"CASA S/N", "CASA S/N", "CASAS/N"},
        {"A / B", "A / B", QStringLiteral("A/B")},
        {QStringLiteral("IBÁÑEZ ORTIZ ANA"), QStringLiteral("IBAÑEZ ORTIZ ANA"), QStringLiteral("IBAÑORTA")},
        {QStringLiteral("yáñez #uñez"), QStringLiteral("YAÑEZ ÑUÑEZ"), QStringLiteral("YAÑEÑUÑ")},
        {"PEREZ LOPEZ GARCIA SANZ", "PEREZ LOPEZ GARCIA SANZ", "PERELOPG"},
    };
    clsConvAnagr conv;
    for (const Case& c : cases) {
        EXPECT_EQ(conv.strSustituirNombres(c.name), c.cleaned) << c.name.toStdString();
        // The old text makes a call that returns true without writing its output fail the
        // comparison.
        QString code = "old";
        EXPECT_TRUE(conv.booGenerarAnagrama(c.name, code)) << c.name.toStdString();
        EXPECT_EQ(code, c.code) << c.name.toStdString();
    }

    QString code = "old";
    EXPECT_TRUE(conv.booGenerarAnagrama("DE LA", code));  // only particles
    EXPECT_EQ(code, "");
    // A blank name is refused, while particles alone succeed with an empty code.
    EXPECT_FALSE(conv.booGenerarAnagrama("", code));
    EXPECT_FALSE(conv.booGenerarAnagrama("    ", code));
    EXPECT_EQ(code, "");
    EXPECT_TRUE(ui->calls().isEmpty());
}
