// The automatic backup run at every start: reads from the program INI given
// as its only argument the archive ([AKV] ArchivoAKV) and the user database
// ([AKV_AGREGAR] Archivo), and writes that database and the network
// database beside it into the archive. The archive is written under a
// name of its own beside it and renamed, so a failed run leaves the last
// good one.

#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "platform/Profile.h"
#include "platform/SqlEngine.h"
#include "platform/Trust.h"
#include "platform/TrustNotices.h"
#include "platform/StopPoint.h"
#include "platform/TemporaryFiles.h"
#include "platform/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int fallo(const QString& texto)
{
    std::fprintf(stderr, "AKV: %s\n", texto.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) return fallo(QStringLiteral("uso: AKV <fichero INI del programa>"));
    const QString ini = args.at(1);
    if (!QFileInfo(ini).isFile()) return fallo(QStringLiteral("no existe el fichero de configuración ") + ini);
    const QString archivo =
        platform::profile::readString(ini, QStringLiteral("AKV"), QStringLiteral("ArchivoAKV"), QString()).trimmed();
    const QString datos =
        platform::profile::readString(ini, QStringLiteral("AKV_AGREGAR"), QStringLiteral("Archivo"), QString()).trimmed();
    if (archivo.isEmpty() || datos.isEmpty()) return fallo(QStringLiteral("faltan ArchivoAKV o Archivo en ") + ini);

    // The archive goes in the work folder, which the user named: a link
    // there leads to it.
    platform::acceptLinkAtFolderNamedByUser(QFileInfo(archivo).absolutePath());

    // The start makes the user database before it runs the backup: one that
    // cannot be found is a failure, and the last archive stays as it was.
    if (!QFileInfo(datos).isFile()) return fallo(QStringLiteral("no se encuentra la base de datos ") + datos);
    QStringList ficheros{datos};
    const QString red = QFileInfo(datos).absoluteDir().filePath(QStringLiteral("TRV180N15.MDB"));
    if (QFileInfo(red).isFile()) ficheros << red;

    // A database another program is in the middle of changing, copied, is
    // a database that never was: the last archive stays. A change that
    // reaches the file once the copy has begun makes the copy fail too.
    // Another member's change that this user cannot read or undo is one too.
    for (const QString& f : ficheros) {
        const platform::trust::UnfinishedChange cambio = platform::trust::unfinishedChangeBeside(f);
        if (cambio.notAJournal())
            return fallo(platform::trust::notAJournalReason(cambio, QStringLiteral("C")) + QStringLiteral(". ")
                         + platform::trust::notAJournalRemedy(cambio, QStringLiteral("C"))
                         + QStringLiteral("; la copia anterior se conserva"));
        if (cambio.foreign())
            return fallo(QStringLiteral("el usuario '") + cambio.owner
                         + QStringLiteral("' tiene a medias un cambio en la base de datos ") + f
                         + QStringLiteral("; la copia anterior se conserva"));
        // A -wal holds committed rows, which the copy through the engine
        // below reads.
        if (cambio && !cambio.wal)
            return fallo(QStringLiteral("otro programa está cambiando la base de datos ") + f
                         + QStringLiteral("; la copia anterior se conserva"));
    }

    // An archive the user may not write (made read-only by its owner or an
    // administrator) is not replaced, as no file the programs write is.
    struct stat st {};
    const QByteArray nombre = QFile::encodeName(archivo);
    if (::lstat(nombre.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(nombre.constData(), W_OK) != 0)
        return fallo(QStringLiteral("no se puede escribir '") + archivo + QStringLiteral("': ")
                     + platform::systemErrorText(errno));
    // The archive holds the databases' data: no one they keep out may read
    // it. It is written readable by its owner alone and given the mode of
    // the archive it replaces, or what the databases allow, before it takes
    // its name.
    platform::CopyMode modo;
    if (!platform::copyModeFor(ficheros, archivo, modo))
        return fallo(QStringLiteral("no se pueden leer los permisos de los datos"));
    // A database in WAL mode (another program's, left so) holds in its -wal
    // rows that its file lacks until a checkpoint: such a database is copied
    // through the engine, every committed row, into a folder of this run's
    // own, and the archive takes that copy under the database's name.
    QStringList leidos;
    QString propia;
    struct Carpeta {
        const QString& ruta;
        ~Carpeta()
        {
            if (!ruta.isEmpty()) platform::removeFolder(ruta);
        }
    } const carpeta{propia};
    for (const QString& f : ficheros) {
        if (!platform::sql::walModeBeside(f)) {
            leidos << f;
            continue;
        }
        QString error;
        if (propia.isEmpty()) propia = platform::createTemporaryFolder(QStringLiteral("ZKQAKV"), &error);
        const QString copia = propia.isEmpty() ? QString() : propia + QLatin1Char('/') + QFileInfo(f).fileName();
        if (copia.isEmpty() || !platform::sql::copyDatabase(f, copia, &error))
            return fallo(QStringLiteral("no se pudo leer la base de datos ") + f + QStringLiteral(": ") + error
                         + QStringLiteral("; la copia anterior se conserva"));
        leidos << copia;
    }
    // Written beside the archive under a name of the writer's own, which
    // takes the archive's name once whole: two members starting at the
    // same moment each write their own, and the last to end leaves its
    // archive; a killed run leaves a file the next start's clean-up knows.
    platform::zip::Compression compresion;
    // Deflate's fastest level, and a large user database deflated in
    // blocks on every core the run may use: the start waits for this run,
    // and at the highest level on one core a large user database took it
    // past a second, for an archive a twentieth smaller. At that level the
    // blocks are deflated by ISA-L, which keeps a one-core start with
    // 100,000 recipients well under a second (zlib's fastest did not).
    compresion.level = 1;
    bool permisos = true;
    QString error;
    const mode_t mascara = ::umask(077);
    const bool escrito = platform::zip::createArchive(archivo, leidos, QString(), &error, compresion, [&](int fd) {
        permisos = platform::applyCopyMode(fd, modo);
        // Where a test holds a run whose archive is whole but not in place.
        if (permisos) platform::stopPoint("copia_automatica_escrita");
        return permisos;
    });
    ::umask(mascara);
    if (!escrito) {
        if (!permisos) error = QStringLiteral("no se pudieron dar sus permisos");
        return fallo(QStringLiteral("no se pudo escribir la copia ") + archivo + QStringLiteral(": ") + error);
    }
    return 0;
}
