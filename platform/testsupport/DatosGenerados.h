#pragma once
// What the benchmarks share to build their generated declarants.

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

// A benchmark cannot go on without its fixture: say why and stop.
[[noreturn]] inline void salir(const char* texto)
{
    std::fprintf(stderr, "%s\n", texto);
    std::exit(1);
}

// Three words of letters for recipient n, different for every n.
inline QString nombreGenerado(int n)
{
    QString t;
    quint32 x = quint32(n) * 2654435761u + 12345u;
    for (int palabra = 0; palabra < 3; ++palabra) {
        if (palabra) t += u' ';
        for (int k = 0; k < 10; ++k) {
            x = x * 1103515245u + 12345u;
            t += QChar(u'A' + int((x >> 16) % 26));
        }
    }
    return t;
}

// A valid personal tax number for recipient n: eight digits and their
// check letter.
inline QString nifGenerado(int n)
{
    static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    const int numero = 10000000 + n;
    return QString::number(numero) + QLatin1Char(kLetras[numero % 23]);
}

} // namespace testsupport
