/*
 * Turns one definition row into a report column's typed members; strIdioma must be set before
 * booCargar, which reads it to pick the text columns.
 */
#include "backup/clsCampoConsulta.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"

#include <cmath>

namespace backup {

namespace {

// Throws when the column is missing, so the calling step fails before assigning and its member
// keeps its earlier value.
QString valor(const common::Coleccion& fila, const char* columna)
{
    const QVariant* v = fila.find(QString::fromLatin1(columna));
    if (!v) throw common::RunTimeError(common::rterr::ElementNotFound);
    return v->toString();
}

} // namespace

bool clsCampoConsulta::booCargar(const common::Coleccion& p_Valores)
{
    common::StepTrap trap(QStringLiteral("Cargar Valores de Campo"));
    trap.step([&] { strNombre = valor(p_Valores, "CAMPO").trimmed().toUpper(); });
    trap.step([&] { strTipo = valor(p_Valores, "TIPO").trimmed().toUpper(); });
    // Under the default rounding mode halves go to the even number: 1200.5 gives 1200, 1201.5
    // gives 1202.
    trap.step([&] { lngLongitud = int32_t(std::nearbyint(common::Val(valor(p_Valores, "LONGITUD")))); });
    trap.step([&] { strAlinecion = valor(p_Valores, "ALINEACION").trimmed().toUpper(); });
    trap.step([&] { strDescripcion = valor(p_Valores, strIdioma == QLatin1String("C") ? "DES_CAS" : "DES_EUS"); });
    trap.step([&] { strTitulo = valor(p_Valores, strIdioma == QLatin1String("C") ? "TIT_CAS" : "TIT_EUS"); });
    // " s " counts as visible; any other text, empty included, hides the column.
    trap.step([&] { booVisible = valor(p_Valores, "VISIBLE").trimmed().toUpper() == QLatin1String("S"); });
    return !trap.failed();
}

// Compares exactly, relying on booCargar's trimming and upper-casing: a "d" assigned directly
// would give 0.
int32_t clsCampoConsulta::lngColAlignment() const
{
    if (strAlinecion == QLatin1String("C")) return 2;
    if (strAlinecion == QLatin1String("D")) return 1;
    return 0;
}

} // namespace backup
