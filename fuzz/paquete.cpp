// The installation package on any bytes, as the update wizard or a
// workstation receives it: a zip whose index names each file, its name and
// its folder below the target. Whatever the package holds, nothing is
// written outside the target and the package's stamp beside it, nothing is
// left in the temporary folder, and a refused package leaves the target as
// it was and says so.

#include "fuzz/FuzzApoyo.h"
#include "platform/FileWriting.h"
#include "platform/RecordingUi.h"
#include "updates/clsInstalacionCIN.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Every path below the folder with its content, in a stable order.
QStringList contenido(const QString& p_strCarpeta)
{
    QStringList l;
    QDirIterator it(p_strCarpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        l << QDir(p_strCarpeta).relativeFilePath(ruta) + QLatin1Char('=')
                 + QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll().toHex() : QByteArray("?"));
    }
    l.sort();
    return l;
}

QString temporal() { return fuzz::carpeta() + QStringLiteral("/tmp"); }
QString raiz() { return fuzz::carpeta() + QStringLiteral("/raiz"); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The installer works in the temporary folder: one of the run's own.
    fuzz::exigir(platform::makeFolder(temporal()), "no temporary folder");
    ::setenv("TMPDIR", QFile::encodeName(temporal()).constData(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    platform::ScopedRecordingUi ui;
    platform::removeFolder(raiz());
    const QString destino = raiz() + QStringLiteral("/MODIMP");
    fuzz::exigir(platform::makeFolder(destino + QStringLiteral("/_WMF")), "no target folder");
    fuzz::exigir(platform::writeFileReplacing(destino + QStringLiteral("/_WMF/VIEJO.SVG"), "<svg/>"), "no old file");
    const QString paquete = raiz() + QStringLiteral("/MODIMP.CIN");
    fuzz::exigir(platform::writeFileReplacing(paquete, QByteArray(reinterpret_cast<const char*>(p_datos),
                                                                  qsizetype(p_tamano))),
                 "cannot write the input");
    const QStringList antes = contenido(destino);

    updates::clsInstalacionCIN cin;
    const bool ok = cin.booInstalarPaquete_CIN(paquete, destino);
    fuzz::exigir(QDir(temporal()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 "something left in the temporary folder");
    QStringList junto = QDir(raiz()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    junto.removeAll(QStringLiteral("MODIMP"));
    junto.removeAll(QStringLiteral("MODIMP.CIN"));
    if (ok) {
        junto.removeAll(QStringLiteral("MODIMP.ini"));
    } else {
        fuzz::exigir(contenido(destino) == antes, "a refused package changed the target");
        fuzz::exigir(!ui->boxTexts().isEmpty(), "a package refused in silence");
    }
    fuzz::exigir(junto.isEmpty(), qPrintable(QStringLiteral("written beside the target: ") + junto.join(u' ')));
    return 0;
}
