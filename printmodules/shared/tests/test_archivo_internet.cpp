// The Internet roads' shared values: the sheet's file size in the regional
// form and its date, and the finding code of a refused generation.

#include "shared/ArchivoInternet.h"

#include "platform/Regional.h"
#include "platform/testsupport/TestFolders.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace ai = pmshared::ArchivoInternet;

// The size under both regional settings; the date with its two-digit day
// and month.
TEST(ArchivoInternet, FechaYTamanoDelFicheroEnLaHoja)
{
    for (const char* decimal : {",", "."}) {
        platform::ScopedDecimalSeparator regional(QString::fromLatin1(decimal));
        const QString miles = decimal[0] == ',' ? "." : ",";
        EXPECT_EQ(ai::strTamanoFichero(0), "0");
        EXPECT_EQ(ai::strTamanoFichero(999), "999");
        EXPECT_EQ(ai::strTamanoFichero(1000), "1" + miles + "000");
        EXPECT_EQ(ai::strTamanoFichero(1234567), "1" + miles + "234" + miles + "567");
    }
    testsupport::TempDir dir;
    const QString f = dir.file("x.180");
    ASSERT_TRUE(testsupport::writeBytes(f, "x"));
    QFile fichero(f);
    ASSERT_TRUE(fichero.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fichero.setFileTime(QDateTime(QDate(2016, 2, 3), QTime(10, 0)), QFileDevice::FileModificationTime));
    fichero.close();
    EXPECT_EQ(ai::strFechaFichero(f), "03/02/2016");
}

// Form 115 has no code of its own for E3 (it falls to "other"); form 180 has.
TEST(ArchivoInternet, CodigoDelRechazo)
{
    const ai::CodigosRechazo f115{"105", "106", "", "107"};
    const ai::CodigosRechazo f180{"105", "106", "108", "107"};
    struct Caso {
        const char* error;
        const char* con115;
        const char* con180;
    };
    for (const Caso& c : {Caso{"E1", "105", "105"}, Caso{"E2", "106", "106"}, Caso{"E3", "107", "108"},
                          Caso{"", "107", "107"}, Caso{"E9", "107", "107"}}) {
        EXPECT_EQ(ai::strCodigoRechazo(c.error, f115), c.con115) << c.error;
        EXPECT_EQ(ai::strCodigoRechazo(c.error, f180), c.con180) << c.error;
    }
}
