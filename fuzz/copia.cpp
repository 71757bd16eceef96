// The backup file reader on any bytes, as a backup brought from another
// machine reaches it: its header and file lines, then each stored stream
// cut out into the scratch folder and expanded. Whatever the file holds,
// every stream handed over lies within the file, and the scratch folder is
// left empty.

#include "backup/FormatoCopia.h"
#include "fuzz/FuzzApoyo.h"
#include "platform/DclCompression.h"
#include "platform/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    namespace formato = backup::formato;
    const QString ruta = fuzz::escribir(QStringLiteral("Copia.ZKQ"),
                                        QByteArray(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano)));
    QList<backup::RegistroFichero> registros;
    if (!formato::booRecuperarCabeceras(ruta, QStringLiteral("CLAVE"), QStringLiteral("C"), registros)) return 0;
    const QString carpeta = fuzz::carpeta() + QStringLiteral("/partes");
    fuzz::exigir(platform::makeFolder(carpeta), "no folder for the streams");
    qint64 leidos = 0;
    formato::booRecomponerFicheros(ruta, registros, carpeta, [&](int p_intPosicion, const QString& p_strFichero) {
        QFile f(p_strFichero);
        fuzz::exigir(f.open(QIODevice::ReadOnly), "a stream handed over that cannot be read");
        const QByteArray comprimido = f.readAll();
        fuzz::exigir(comprimido.size() == formato::lngTamano(registros.at(p_intPosicion).strTamComp),
                     "a stream of another size than its line says");
        leidos += comprimido.size();
        QByteArray expandido;
        platform::dcl::explode(comprimido, expandido);
        return true;
    });
    fuzz::exigir(leidos <= qint64(p_tamano), "streams read past the file");
    fuzz::exigir(QDir(carpeta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 "a stream left in the scratch folder");
    platform::removeFolder(carpeta);
    return 0;
}
