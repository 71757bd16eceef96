#include "platform/Clock.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

using namespace platform;

TEST(Regional, CommaByDefaultAndGuardsRestore)
{
    EXPECT_EQ(decimalSeparator(), QStringLiteral(","));
    EXPECT_EQ(thousandsSeparator(), QStringLiteral("."));
    {
        ScopedDecimalSeparator point(QStringLiteral("."));
        EXPECT_EQ(decimalSeparator(), QStringLiteral("."));
        EXPECT_EQ(thousandsSeparator(), QStringLiteral(","));
        {
            ScopedDecimalSeparator odd(QStringLiteral(";"));
            EXPECT_EQ(decimalSeparator(), QStringLiteral(";"));
            EXPECT_EQ(thousandsSeparator(), QStringLiteral("."));
        }
        EXPECT_EQ(decimalSeparator(), QStringLiteral("."));
        EXPECT_EQ(thousandsSeparator(), QStringLiteral(","));
    }
    EXPECT_EQ(decimalSeparator(), QStringLiteral(","));
    EXPECT_EQ(thousandsSeparator(), QStringLiteral("."));

    setDecimalSeparator(QStringLiteral(","), QStringLiteral(" "));
    EXPECT_EQ(thousandsSeparator(), QStringLiteral(" "));
    setDecimalSeparator(QString());
    EXPECT_EQ(decimalSeparator(), QStringLiteral(","));
    EXPECT_EQ(thousandsSeparator(), QStringLiteral("."));
}

TEST(Regional, ReadersNeverSeeAHalfWrittenSetting)
{
    std::atomic<bool> mixed{false};
    std::vector<std::thread> readers;
    std::atomic<bool> stop{false};
    for (int t = 0; t < 2; ++t)
        readers.emplace_back([&] {
            while (!stop) {
                const QString d = decimalSeparator();
                if (d != QLatin1String(",") && d != QLatin1String(".")) mixed = true;
            }
        });
    for (int i = 0; i < 2000; ++i) setDecimalSeparator(i % 2 ? QStringLiteral(".") : QStringLiteral(","));
    stop = true;
    for (std::thread& t : readers) t.join();
    setDecimalSeparator(QStringLiteral(","));
    EXPECT_FALSE(mixed);
}

TEST(Clock, FixedAndInjectedClocksAndTheirRestore)
{
    const QDateTime fixed(QDate(2015, 12, 31), QTime(23, 59, 58));
    {
        ScopedClock clock(fixed);
        EXPECT_EQ(now(), fixed);
        EXPECT_EQ(today(), QDate(2015, 12, 31));
        EXPECT_EQ(currentTime(), QTime(23, 59, 58));
        {
            ScopedClock inner(QDateTime(QDate(2016, 1, 1), QTime(0, 0)));
            EXPECT_EQ(today(), QDate(2016, 1, 1));
        }
        EXPECT_EQ(today(), QDate(2015, 12, 31));
    }

    // Back on the system clock.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime read = now();
    EXPECT_GE(read, before);
    EXPECT_LE(read, QDateTime::currentDateTime());

    int ticks = 0;
    setClock([&ticks] { return QDateTime(QDate(2014, 6, 1), QTime(10, 0)).addSecs(++ticks); });
    EXPECT_EQ(currentTime(), QTime(10, 0, 1));
    EXPECT_EQ(currentTime(), QTime(10, 0, 2));
    setClock({});
    EXPECT_GE(now(), before);
}
