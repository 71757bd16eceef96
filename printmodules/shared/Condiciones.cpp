/*
 * Builds and checks lists of record conditions, each kept as an inner collection of five values.
 * Anadir writes the values in a fixed order and booComprobar reads them back by 1-based index, so
 * both must change together. Each unmet condition is reported through the callback, and checking
 * goes on to the next.
 */
#include "shared/Condiciones.h"

#include "common/RunTimeError.h"

namespace pmshared::Condiciones {

using common::Coleccion;
using common::ColeccionPtr;

void Anadir(Coleccion& colCondiciones, const QString& strTipo, int32_t lngPosicion, int32_t lngCantidad,
            const QString& strMensajeFalta, const QString& strMensajeCantidad)
{
    auto condicion = std::make_shared<Coleccion>();
    condicion->add(strTipo);
    condicion->add(QVariant::fromValue(lngPosicion));
    condicion->add(QVariant::fromValue(lngCantidad));
    condicion->add(strMensajeFalta);
    condicion->add(strMensajeCantidad);
    colCondiciones.add(QVariant::fromValue(condicion));
}

bool booComprobar(const Coleccion& colCondiciones, const QStringList& colRegistros,
                  const std::function<QString(const QString&)>& fnTipo, const QString& strTitulo,
                  const std::function<void(const QString&)>& fnIncumplida)
{
    common::StepTrap trap(strTitulo);
    bool correcto = true;
    for (const auto& e : colCondiciones) {
        trap.step([&] {
            const ColeccionPtr condicion = e.value.value<ColeccionPtr>();
            // An element that is not a condition collection stops this step only; the trap
            // remembers it and the final answer is false.
            if (!condicion) throw common::RunTimeError(common::rterr::TypeMismatch);
            const QString tipo = condicion->item(1).toString();
            const int posicion = condicion->item(2).toInt();
            const int cantidad = condicion->item(3).toInt();
            // Doubles as the index of the message to report, so 4 and 5 must match the order in
            // which Anadir adds the texts; 0 means met.
            int incumplida = 0; // 4: missing, 5: another number
            if (posicion > 0) {
                // A group shorter than the position lacks the record.
                if (posicion > colRegistros.size() || fnTipo(colRegistros.at(posicion - 1)) != tipo) incumplida = 4;
            } else {
                int cuenta = 0;
                for (const QString& r : colRegistros)
                    if (fnTipo(r) == tipo) ++cuenta;
                // With 2 wanted, none found gives the missing message and 3 found gives the number
                // message. None found counts as missing even when 0 are wanted.
                if (cuenta == 0)
                    incumplida = 4;
                else if (cuenta != cantidad)
                    incumplida = 5;
            }
            // Leaves the step, not the loop.
            if (!incumplida) return;
            correcto = false;
            fnIncumplida(condicion->item(incumplida).toString());
        });
    }
    return correcto && !trap.failed();
}

} // namespace pmshared::Condiciones
