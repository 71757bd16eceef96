#include "fuzz/FuzzApoyo.h"

#include "platform/FileWriting.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

QString carpeta()
{
    static QTemporaryDir dir;
    exigir(dir.isValid(), "no scratch folder");
    return dir.path();
}

QString escribir(const QString& p_nombre, const QByteArray& p_bytes)
{
    const QString ruta = carpeta() + QLatin1Char('/') + p_nombre;
    exigir(platform::writeFileReplacing(ruta, p_bytes), "cannot write the input");
    return ruta;
}

void exigir(bool p_condicion, const char* p_texto)
{
    if (p_condicion) return;
    std::fprintf(stderr, "fuzz: %s\n", p_texto);
    std::abort();
}

} // namespace fuzz

// What the system's libraries keep for good: libzip 1.7 a few hundred
// bytes when an entry cannot be opened (an encrypted one without its
// password), fontconfig its font cache.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libzip.so\nleak:libfontconfig.so\n";
}
