#pragma once
// Temporary folders for tests. Every test program starts with the program,
// state, Windows and work folders set to fresh temporary folders.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The temporary root that the test program's folders live in.
QString testRoot();

// The program folder the test program was started with: the build's, or
// a copy of it where the run's user cannot reach the build's.
QString buildProgramFolder();

// A fresh folder below the test root, removed when the object ends.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    // path()/name
    QString file(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// Writes bytes to a file (creating folders); false on failure.
bool writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

} // namespace testsupport
