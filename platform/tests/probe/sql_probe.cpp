// A second user of a database file: opens it (shared unless told
// "exclusive"), reads its schema and tells by its exit code what it found.
//   sql_probe <file> [shared|exclusive]

#include "platform/SqlEngine.h"
#include "SqlProbeCodes.h"

#include <QString>
#include <cstdio>

using namespace platform::sql;

namespace {

int exitCodeFor(const Error& error)
{
    switch (error.kind) {
    case ErrorKind::None:
        return sqlprobe::Ok;
    case ErrorKind::Busy:
        return sqlprobe::Busy;
    case ErrorKind::NotFound:
        return sqlprobe::NotFound;
    default:
        return sqlprobe::Failed;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: sql_probe <file> [shared|exclusive]\n");
        return sqlprobe::Usage;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString how = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("shared");
    if (how != QLatin1String("shared") && how != QLatin1String("exclusive")) return sqlprobe::Usage;

    Database db;
    // A short wait: the test only needs to see that the holder keeps it.
    if (!db.open(path, how == QLatin1String("exclusive") ? OpenMode::Exclusive : OpenMode::Shared, false, 200)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().message));
        return exitCodeFor(db.lastError());
    }
    db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    if (db.lastError()) std::fprintf(stderr, "%s\n", qPrintable(db.lastError().message));
    return exitCodeFor(db.lastError());
}
