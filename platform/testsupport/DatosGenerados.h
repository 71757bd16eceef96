#pragma once
// What the benchmarks share to build their generated declarants.

#include "platform/SqlEngine.h"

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

// n recipient lines of the declarant inserted bare into a user database,
// with their persons (tax number and name of recipient primero + i, line
// primero + i + 1), inside the caller's transaction.
inline void perceptoresBare(platform::sql::Database& db, const QString& p_strNifDeclarante, int primero, int n)
{
    auto persona = db.prepare(
        QStringLiteral("INSERT OR IGNORE INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, 48, 'ZELVORA')"));
    auto linea = db.prepare(QStringLiteral(
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, "
        "PORCRET, RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, CODPROV_ARREN, DESC_PROV_ARREN, TIPO_VIA, VIA, "
        "MUNICIPIO, MUNICIPIO_COD, CP) VALUES (?, ?, ?, '0', 1, 1000, 20, 200, 2015, 2, 'U1234567E', 48, "
        "'ZELVORA', 'CALLE', 'NAGUSIA', 'BILBAO', '48020', '48001')"));
    for (int i = primero; i < primero + n; ++i) {
        persona.bind(1, nifGenerado(i));
        persona.bind(2, nombreGenerado(i));
        if (!persona.exec()) salir("cannot store a person");
        linea.bind(1, p_strNifDeclarante);
        linea.bind(2, i + 1);
        linea.bind(3, nifGenerado(i));
        if (!linea.exec()) salir("cannot store a recipient line");
    }
}

} // namespace testsupport
