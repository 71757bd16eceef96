#include "rules/Hallazgos.h"

#include "messages/clsGestorErrores.h"

namespace rules {

QList<int32_t> lstHallazgosSinDefinicion(const messages::clsGestorErrores& p_objGestorErrores)
{
    QList<int32_t> faltan;
    const auto errores = p_objGestorErrores.colErrores();
    for (int32_t codigo : hallazgo::kTodos) {
        // The manager keys its definitions by the code in decimal.
        const auto* def = errores ? errores->find(QString::number(codigo)) : nullptr;
        if (!def || !*def) faltan << codigo;
    }
    return faltan;
}

bool booHallazgosDefinidos(const messages::clsGestorErrores& p_objGestorErrores)
{
    return lstHallazgosSinDefinicion(p_objGestorErrores).isEmpty();
}

} // namespace rules

namespace {
constexpr bool booOrdenados()
{
    for (size_t i = 1; i < rules::hallazgo::kTodos.size(); ++i)
        if (rules::hallazgo::kTodos[i - 1] >= rules::hallazgo::kTodos[i]) return false;
    return rules::hallazgo::kTodos[0] > 0;
}
// A number left out of the initialiser would read as a trailing 0.
static_assert(booOrdenados(), "the finding numbers must be listed once each, ascending");
} // namespace
