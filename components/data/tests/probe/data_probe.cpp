// A second user of a database file for the database interface's tests.
//   data_probe hold <file> exclusive|shared
//       opens the file, writes "LISTO" on a line and keeps it open until its
//       standard input ends; exit 0, or 3 when the file is busy, 5 otherwise.
//   data_probe try <file> exclusive|shared
//       opens and reads the file at once; exit 0 when it could, 3 when it is
//       busy, 4 when it is missing, 5 for any other failure.

#include "platform/SqlEngine.h"

#include <QString>
#include <cstdio>
#include <string>

using namespace platform::sql;

namespace {

int codigoSalida(const Error& error)
{
    switch (error.kind) {
    case ErrorKind::None:
        return 0;
    case ErrorKind::Busy:
        return 3;
    case ErrorKind::NotFound:
        return 4;
    default:
        return 5;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: data_probe hold|try <file> exclusive|shared\n");
        return 2;
    }
    const std::string accion = argv[1];
    const QString ruta = QString::fromLocal8Bit(argv[2]);
    const std::string modo = argv[3];
    if ((accion != "hold" && accion != "try") || (modo != "exclusive" && modo != "shared")) return 2;

    Database db;
    // A short wait: the test only needs to see whether the file is held.
    if (!db.open(ruta, modo == "exclusive" ? OpenMode::Exclusive : OpenMode::Shared, false, 200)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().message));
        return codigoSalida(db.lastError());
    }
    db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    if (db.lastError()) return codigoSalida(db.lastError());
    if (accion == "hold") {
        std::printf("LISTO\n");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    }
    return 0;
}
