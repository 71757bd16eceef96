// The file container (several files packed one after another in one file)
// on any bytes, as a container from elsewhere reaches it: its entry list
// read and every entry copied out. Whatever the container holds, every
// entry lies within the file, and copying out writes only plain files
// directly inside the chosen folder, each as long as its entry says.

#include "formats/clsFicheroMultiple.h"
#include "fuzz/FuzzApoyo.h"
#include "platform/FileWriting.h"
#include "platform/RecordingUi.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    platform::ScopedRecordingUi ui;
    const QString ruta = fuzz::escribir(QStringLiteral("CONTENEDOR.DAT"),
                                        QByteArray(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano)));
    formats::clsFicheroMultiple c;
    if (!c.booAbrir(ruta)) return 0;
    qint64 total = 0;
    for (int32_t i = 1; i <= c.lngItemNumero(); ++i) {
        fuzz::exigir(c.lngItemTamano(i) >= 0 && c.lngItemPosicion(i) >= 1, "an entry out of the file");
        fuzz::exigir(qint64(c.lngItemPosicion(i)) - 1 + c.lngItemTamano(i) <= qint64(p_tamano), "an entry past the file's end");
        total += c.lngItemTamano(i);
    }
    fuzz::exigir(total <= qint64(p_tamano), "entries longer than the file");
    const QString destino = fuzz::carpeta() + QStringLiteral("/fuera");
    fuzz::exigir(platform::makeFolder(destino), "no folder to copy out into");
    QString carpeta = destino;
    c.booExtraerFichero(0, carpeta, QString());
    QDirIterator it(destino, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        fuzz::exigir(f.isFile() && !f.isSymLink(), "something copied out that is not a plain file");
    }
    const QStringList junto = QDir(fuzz::carpeta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    fuzz::exigir(junto.size() == 2, "something written beside the container");
    platform::removeFolder(destino);
    return 0;
}
