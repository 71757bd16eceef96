/*
 * Finds the test folders through environment variables read anew at each call, and reads and
 * writes whole files.
 */
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString testRoot()
{
    return qEnvironmentVariable("ZKQ_TEST_ROOT");
}

QString buildProgramFolder()
{
    return qEnvironmentVariable("ZKQ_TEST_PROGRAM_DIR");
}

// With no test root set, the folder goes to the system's temporary folder. QTemporaryDir replaces
// the six X with random characters.
TempDir::TempDir() : m_dir(QDir(testRoot().isEmpty() ? QDir::tempPath() : testRoot()).filePath("t-XXXXXX")) {}

QString TempDir::file(const QString& name) const
{
    return m_dir.filePath(name);
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // An empty array stands both for an empty file and for one that cannot be opened.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace testsupport
