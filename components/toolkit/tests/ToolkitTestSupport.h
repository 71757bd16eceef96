#pragma once
// Helpers of the toolkit's tests: outside readers and tools, and the
// temporary folder of the test program.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <ostream>
#include "platform/testsupport/Esperas.h"

namespace toolkit::tests {

struct ToolResult {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ToolResult runTool(const QString& program, const QStringList& arguments,
                          const QString& workingDir = QString())
{
    ToolResult r;
    QProcess p;
    if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
    p.start(program, arguments);
    r.started = p.waitForStarted(testsupport::kPlazoMs);
    if (!r.started) return r;
    p.waitForFinished(60000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The bytes ZXingReader finds in an image (one symbol), or an empty array.
inline QByteArray zxingBytes(const QString& image, const QString& format)
{
    const ToolResult r = runTool(QStringLiteral("ZXingReader"),
                                 {QStringLiteral("-bytes"), QStringLiteral("-format"), format, image});
    return r.exitCode == 0 ? r.out : QByteArray();
}

// ZXingReader's full report of an image.
inline QString zxingReport(const QString& image, const QString& format)
{
    const ToolResult r = runTool(QStringLiteral("ZXingReader"), {QStringLiteral("-format"), format, image});
    return QString::fromUtf8(r.out);
}

// The "Text:" line of ZXingReader's report, without its quotes; empty
// when nothing was found.
QString zxingText(const QString& image, const QString& format);

// zbarimg's decoded data ("TYPE:data" lines).
QStringList zbarSymbols(const QString& image, const QStringList& extraArguments = {});

} // namespace toolkit::tests
