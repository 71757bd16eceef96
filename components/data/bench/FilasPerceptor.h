#pragma once
// The recipient lines both sides of the data benchmark store and read, in
// the shipped user database's PERCEPTOR table with their persons in
// PERSONAS, all of one declarant: line n (1-based) is recipient n, of tax
// number nifGenerado(n) and line number n. The other values come from a set
// of distinct lines made before any timing starts, cycled.

#include "common/Currency.h"
#include "platform/testsupport/BenchHumo.h"
#include "platform/testsupport/DatosGenerados.h"

#include <QString>
#include <vector>

namespace perceptores {

inline const int kLineas = testsupport::tamanoBench(100000, 1000);
constexpr int kPlantillas = 1000;
inline const QString kNifDeclarante = QStringLiteral("B48000004");

struct Linea {
    QString nombre, referenciaCatastral, via, numCasa;
    common::Currency base, porcentaje, retencion;
    int32_t modalidad = 1, situacion = 1, ejercicioDevengo = 2015;
};

inline Linea linea(int n)
{
    Linea l;
    l.nombre = testsupport::nombreGenerado(n);
    l.referenciaCatastral = QStringLiteral("U%1E").arg(n % 10000000, 7, 10, QLatin1Char('0'));
    l.via = QStringLiteral("NAGUSIA %1").arg(n % 97);
    l.numCasa = QString::number(n % 300 + 1);
    l.base = common::Currency::fromRaw(qint64(n % 100000 + 1) * 10000);
    l.porcentaje = common::Currency::fromRaw(190000);
    l.retencion = common::Currency::fromRaw(qint64(n % 100000 + 1) * 1900);
    l.modalidad = n % 2 + 1;
    l.situacion = n % 4 + 1;
    return l;
}

inline const std::vector<Linea>& plantillas()
{
    static const std::vector<Linea> v = [] {
        std::vector<Linea> p;
        for (int n = 0; n < kPlantillas; ++n) p.push_back(linea(n * 7919 + 1));
        return p;
    }();
    return v;
}

// The fixed values of every line: a rented dwelling in province 48.
inline const char* const kTipoVia = "CALLE";
inline const char* const kMunicipio = "BILBAO";
inline const char* const kMunicipioCod = "48020";
inline const char* const kProvincia = "ZELVORA";
inline const char* const kCodPostal = "48001";
constexpr int32_t kCodProvincia = 48;

} // namespace perceptores
