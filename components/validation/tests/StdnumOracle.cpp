/*
 * Judges candidates with an outside Python library: writes them to a temporary file, runs the
 * script on it and returns the printed lines. It tries two interpreters in turn.
 */
#include "StdnumOracle.h"
#include "platform/testsupport/Esperas.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace testoracle {

namespace {

// Exit code 3 is reserved for a missing stdnum. The slice drops the empty piece after the last
// line break.
const char* kPrologue = R"PY(
import sys
try:
    import stdnum
except ImportError:
    sys.exit(3)
with open(sys.argv[1], encoding='utf-8') as f:
    lines = f.read().split('\n')[:-1]
)PY";

} // namespace

std::optional<QStringList> runStdnum(const QString& body, const QStringList& candidates, QString* why)
{
    QTemporaryFile file;
    if (!file.open()) {
        *why = QStringLiteral("cannot write the candidates file");
        return std::nullopt;
    }
    for (const QString& c : candidates) file.write((c + u'\n').toUtf8());
    // The child process reads the file by name, so buffered bytes must be written out first.
    file.flush();

    const QString script = QString::fromUtf8(kPrologue) + body;
    // The Debian package installs for the system's Python.
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), script, file.fileName()});
        if (!p.waitForStarted(testsupport::kPlazoMs)) continue;
        p.waitForFinished(60000);
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 3) continue;  // no stdnum here
        // The ZKQ_STDNUM_OR_SKIP macro matches the start of this message to fail the test instead
        // of skipping it; keep both in step.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            *why = QStringLiteral("stdnum run failed: ") + QString::fromUtf8(p.readAllStandardError());
            return std::nullopt;
        }
        QString out = QString::fromUtf8(p.readAllStandardOutput());
        QStringList lines = out.split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    *why = QStringLiteral("python3-stdnum is not installed");
    return std::nullopt;
}

} // namespace testoracle
