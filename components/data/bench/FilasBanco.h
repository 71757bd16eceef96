#pragma once
// The rows both sides of the data benchmark store and read: a 20-column
// table "BANCO" whose C01 is the key, C02-C07 texts, C08-C11 amounts,
// C12-C15 integers, C16-C19 dates ("DD-MM-YYYY" in memory, "YYYY-MM-DD" in
// the column) and C20 a flag ("S"/"N"). The values are made before any
// timing starts: a set of distinct rows, cycled, with the key set per row.

#include "common/Currency.h"

#include <QString>
#include <array>
#include <vector>

namespace banco {

constexpr int kFilas = 100000;
constexpr int kPlantillas = 1000;

struct Fila {
    std::array<QString, 6> textos;          // C02-C07
    std::array<common::Currency, 4> importes;  // C08-C11, two decimals in the column
    std::array<int32_t, 4> enteros;         // C12-C15
    std::array<QString, 4> fechas;          // C16-C19, as memory holds them
    bool marca = false;                     // C20
};

inline Fila fila(int n)
{
    Fila f;
    for (int i = 0; i < 6; ++i) f.textos[size_t(i)] = QStringLiteral("Texto C%1 de la fila %2").arg(i + 2, 2, 10, QLatin1Char('0')).arg(n);
    for (int i = 0; i < 4; ++i) f.importes[size_t(i)] = common::Currency::fromRaw(qint64(n) * 12345 + 1 + i);
    for (int i = 0; i < 4; ++i) f.enteros[size_t(i)] = (n + i) % 1000 + 1;
    for (int i = 0; i < 4; ++i)
        f.fechas[size_t(i)] = QStringLiteral("%1-%2-2015")
                                  .arg((n + i) % 28 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(n % 12 + 1, 2, 10, QLatin1Char('0'));
    f.marca = n % 2 == 0;
    return f;
}

inline const std::vector<Fila>& plantillas()
{
    static const std::vector<Fila> v = [] {
        std::vector<Fila> p;
        for (int n = 0; n < kPlantillas; ++n) p.push_back(fila(n * 7919 + 1));
        return p;
    }();
    return v;
}

// The table, as both sides create it.
inline QString strCrearTabla()
{
    QString t = QStringLiteral("CREATE TABLE BANCO (C01 NUMERIC PRIMARY KEY");
    for (int i = 2; i <= 20; ++i)
        t += QStringLiteral(", C%1 %2").arg(i, 2, 10, QLatin1Char('0')).arg(i >= 8 && i <= 15 ? "NUMERIC" : "TEXT");
    return t + QLatin1Char(')');
}

} // namespace banco
