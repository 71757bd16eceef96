// The INI reader on any bytes, as a profile file copied from another
// machine reaches it. Every section and key it lists can be read; a key
// written reads back as written, and every other key keeps its value.

#include "fuzz/FuzzApoyo.h"
#include "platform/Profile.h"

#include <QMap>
#include <cstddef>
#include <cstdint>

namespace {

// Every value of the file, by section and key, as the reader gives them.
// A listed key that reads as either default, whichever is given, is not
// there for the reader.
QMap<QString, QString> valores(const QString& p_ruta)
{
    namespace profile = platform::profile;
    QMap<QString, QString> v;
    for (const QString& s : profile::sections(p_ruta))
        for (const QString& k : profile::keys(p_ruta, s)) {
            const QString uno = profile::readString(p_ruta, s, k, QStringLiteral("\x01"));
            const QString dos = profile::readString(p_ruta, s, k, QStringLiteral("\x02"));
            fuzz::exigir(uno == dos, "a listed key that cannot be read");
            v.insert(s.toUpper() + QLatin1Char('\n') + k.toUpper(), uno);
        }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    namespace profile = platform::profile;
    const QString ruta =
        fuzz::escribir(QStringLiteral("F.INI"), QByteArray(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano)));
    const QMap<QString, QString> antes = valores(ruta);

    // A key of a section the file may or may not hold.
    const QString seccion = QStringLiteral("Visor"), clave = QStringLiteral("Fichero");
    const QString valor = QStringLiteral("/home/a/Año 2015/E.180");
    if (!profile::writeString(ruta, seccion, clave, valor)) return 0;
    fuzz::exigir(profile::readString(ruta, seccion, clave, QString()) == valor, "a written key reads back otherwise");
    QMap<QString, QString> despues = valores(ruta);
    despues.remove(seccion.toUpper() + QLatin1Char('\n') + clave.toUpper());
    QMap<QString, QString> esperado = antes;
    esperado.remove(seccion.toUpper() + QLatin1Char('\n') + clave.toUpper());
    fuzz::exigir(despues == esperado, "a write changed another key");
    return 0;
}
