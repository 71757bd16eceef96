#pragma once
// What every rule of the library shares: reading a property into a variable
// of its memory type, recording a finding with the fixed arguments, the
// "a failing test runs what it guards" form of a condition, and reading the
// host's code lists.

#include "common/KeyedCollection.h"
#include "common/RunTimeError.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace rules {

using GestorObjetosPtr = std::shared_ptr<objects::clsgestorObjetos>;

namespace detail {

// The fiscal year of the returns that the rules check.
constexpr int32_t kEjercicio = 2015;

// The value of a property read through the object manager; the variable's
// initial value (empty text, 0) when the manager cannot deliver it.
template <objects::VariableMemoria T>
T leer(const GestorObjetosPtr& gestor, const QString& strObjeto, const QString& strPropiedad,
       const common::Coleccion& colDatos)
{
    if (!gestor) throw common::RunTimeError(91);
    T valor{};
    gestor->RecuperarValor(strObjeto, strPropiedad, valor, colDatos);
    return valor;
}

// Records one finding: index 0, no additional field, no complementary
// text, shown. What the list answers is not looked at.
void agregar(messages::clsListaErrores& lista, int32_t lngCodigo, const QString& strObjeto, const QString& strCampo,
             const QString& strValor = QString());

// A condition whose test may fail: a failing test is reported by the trap
// and counts as met, so that what it guards runs.
template <typename F>
bool si(common::StepTrap& trap, F&& prueba)
{
    bool booCumple = true;
    trap.step([&] { booCumple = prueba(); });
    return booCumple;
}

// The host's code list of that name; throws when it is missing.
const common::Coleccion& lista(const common::ColeccionPtr& colListas, const QString& strNombre);
// The entry of a list under a key or at a 1-based position; throws when
// it is missing.
const common::Coleccion& entrada(const common::Coleccion& colLista, const QString& strClave);
const common::Coleccion& entrada(const common::Coleccion& colLista, int posicion);
// A text item of an entry; throws when it is missing.
QString texto(const common::Coleccion& colEntrada, const QString& strCampo);
// "DES_CAS" for "C", "DES_EUS" for "E", nothing for any other code.
QString strColumnaDescripcion(const QString& strIdioma);
// A code text as a 32-bit integer (regional form, half to even); throws
// when it is not a number.
int32_t lngNumero(const QString& strTexto);
// The words of a name: cut at single blanks, trimming each piece and the
// rest, so runs of blanks count once and a leading blank is an empty word.
int lngContarPalabras(const QString& strNombre);

} // namespace detail
} // namespace rules
