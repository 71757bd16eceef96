/*
 * Reads nested collections, texts and whole numbers out of loosely typed values, and throws a
 * RunTimeError where the value has the wrong shape instead of passing on a default.
 */
#include "printengine/Utilidades.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"

#include <cmath>
#include <limits>

namespace printengine {

ColeccionPtr colDe(const QVariant& valor)
{
    // The exact type is required as well, so a value merely convertible to a collection does not
    // count as one.
    if (valor.canConvert<ColeccionPtr>() && valor.userType() == qMetaTypeId<ColeccionPtr>())
        return valor.value<ColeccionPtr>();
    return nullptr;
}

ColeccionPtr colItem(const ColeccionPtr& col, const QString& clave)
{
    if (!col) throw common::RunTimeError(91);
    ColeccionPtr c = colDe(col->item(clave));
    // A null collection stored under the key ends here too, so callers never receive null.
    if (!c) throw common::RunTimeError(common::rterr::TypeMismatch);
    return c;
}

ColeccionPtr colItem(const ColeccionPtr& col, int posicion)
{
    if (!col) throw common::RunTimeError(91);
    ColeccionPtr c = colDe(col->item(posicion));
    if (!c) throw common::RunTimeError(common::rterr::TypeMismatch);
    return c;
}

QString strItem(const ColeccionPtr& col, const QString& clave)
{
    if (!col) throw common::RunTimeError(91);
    const QVariant& v = col->item(clave);
    // A nested collection has no text form; it is refused rather than read as an empty string.
    if (colDe(v)) throw common::RunTimeError(common::rterr::TypeMismatch);
    return v.toString();
}

QString codigo(const QString& texto) { return texto.trimmed().toUpper(); }

int32_t lngNumero(const QString& texto)
{
    const double d = common::roundHalfEven(common::Val(texto));
    // Checked before the cast, which is undefined for a double outside the range. Ties go to the
    // even number: "2.5" gives 2 and "3.5" gives 4.
    if (!std::isfinite(d) || d > std::numeric_limits<int32_t>::max() || d < std::numeric_limits<int32_t>::min())
        throw common::RunTimeError(common::rterr::Overflow);
    return int32_t(d);
}

int32_t lngNumero(const QVariant& valor) { return lngNumero(valor.toString()); }

bool booEsValorNulo(const QString& texto) { return codigo(texto).contains(QStringLiteral("NULL:")); }

ColeccionPtr copiaColeccion(const ColeccionPtr& col)
{
    auto c = common::newColeccion();
    // A null source gives an empty collection, not null, so the result can be added to at once.
    if (!col) return c;
    for (const auto& e : *col) c->add(e.value, e.key);
    return c;
}

} // namespace printengine
