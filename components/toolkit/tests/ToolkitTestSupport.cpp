#include "ToolkitTestSupport.h"

#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace toolkit::tests {

QString zxingText(const QString& image, const QString& format)
{
    const QString report = zxingReport(image, format);
    static const QRegularExpression text(QStringLiteral("^Text:\\s+\"(.*)\"$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = text.match(report);
    return m.hasMatch() ? m.captured(1) : QString();
}

QStringList zbarSymbols(const QString& image, const QStringList& extraArguments)
{
    const ToolResult r =
        runTool(QStringLiteral("zbarimg"), QStringList{QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("--nodbus")} + extraArguments
                                               + QStringList{image});
    QStringList out;
    for (const QString& line : QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) out << line;
    return out;
}

namespace {

// The temporary folder of every test of this program lies in the test
// program's own root, so the bitmaps and temporary files the classes
// leave behind go with it.
class TempFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString root = testsupport::testRoot();
        if (root.isEmpty()) return;
        const QString tmp = root + QStringLiteral("/tmp");
        QDir().mkpath(tmp);
        qputenv("TMPDIR", QFile::encodeName(tmp));
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TempFolderEnvironment);

} // namespace

} // namespace toolkit::tests
