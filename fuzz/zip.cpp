// The zip reader on any bytes, as a received Internet file or a downloaded
// package reaches it: counting and naming the entries and unpacking them.
// Whatever the archive holds, nothing is written outside the destination
// folder, and an unpacking that succeeds leaves in it only folders and
// plain files, every one named by an entry.

#include "fuzz/FuzzApoyo.h"
#include "platform/FileWriting.h"
#include "platform/ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    namespace zip = platform::zip;
    const QString archivo =
        fuzz::escribir(QStringLiteral("E.180"), QByteArray(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano)));
    const QString destino = fuzz::carpeta() + QStringLiteral("/dest");
    const int n = zip::entryCount(archivo, QString());
    QSet<QString> nombrados;
    for (int i = 0; i < n; ++i) {
        QString nombre;
        if (!zip::entryName(archivo, QString(), i, &nombre)) continue;
        // An entry names its own path and every folder on the way.
        QString ruta = zip::extractedPath(nombre);
        while (!ruta.isEmpty()) {
            nombrados.insert(ruta);
            ruta = ruta.contains(QLatin1Char('/')) ? ruta.left(ruta.lastIndexOf(QLatin1Char('/'))) : QString();
        }
    }
    QString error;
    const bool ok = zip::extractAll(archivo, destino, QStringLiteral("clave"), &error);
    fuzz::exigir(ok || !error.isEmpty(), "a refusal without a reason");
    // Only the archive and the destination stand in the scratch folder.
    const QStringList fuera = QDir(fuzz::carpeta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    fuzz::exigir(fuera.size() <= 2 && fuera.contains(QStringLiteral("E.180")) &&
                     (fuera.size() == 1 || fuera.contains(QStringLiteral("dest"))),
                 qPrintable(QStringLiteral("something written beside the destination: ") +
                            fuera.join(QLatin1Char(' '))));
    if (ok) {
        QDirIterator it(destino, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            fuzz::exigir(!f.isSymLink() && (f.isDir() || f.isFile()), "a link or a special file unpacked");
            fuzz::exigir(nombrados.contains(QDir(destino).relativeFilePath(f.filePath())),
                         "a file that no entry names");
        }
    }
    platform::removeFolder(destino);
    return 0;
}
