#pragma once
// What the form-115 and 10-I screens share: steps whose failure is shown
// in a box titled with the step's task, the period code lists of the
// shared collection read by position, and the fixed exercises of this
// release.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace shell {
struct Contexto;
}

namespace returns115 {

// The only exercise a form-115 return can be created for or moved to.
constexpr int32_t kEjercicio115 = 2016;

// Runs the step; a failure is shown in an information box titled p_strTitulo.
// False when it failed.
bool booPaso(const QString& p_strTitulo, const std::function<void()>& p_Paso);
// Runs the step and ignores any failure.
void Callado(const std::function<void()>& p_Paso);

// A code list of the shared collection (CODIGOS, PERIODOS, INI_PER,
// FIN_PER); a run-time error when it is missing.
common::ColeccionPtr ptrLista(shell::Contexto& ctx, const QString& p_strNombre);
// The text of item p_intPosicion (1-based) of a list: "DES_CAS" or
// "DES_EUS"; empty when the position or field is missing.
QString strTextoLista(const common::Coleccion& p_Lista, int p_intPosicion, const QString& p_strCampo);

// The period's description in the language ("E" Basque) for a code, by
// the position of the code in CODIGOS; empty when the code is not there.
QString strDescripcionPeriodo(shell::Contexto& ctx, const QString& p_strPeriodo, const QString& p_strIdioma);
// The code of a description in the language; empty when none matches.
QString strCodigoPeriodo(shell::Contexto& ctx, const QString& p_strDescripcion, const QString& p_strIdioma);
// The start and end dates of a period ("1/4/2016", "30/6/2016"); each
// empty when the code is missing from its list.
void FechasPeriodo(shell::Contexto& ctx, const QString& p_strPeriodo, int32_t p_lngEjercicio, QString& p_strInicio,
                   QString& p_strFin);
// The 1-based position in CODIGOS of the first period that holds the
// month (1-12): its first month is not after it and its last not before.
// 0 when none does.
int intPeriodoDelMes(shell::Contexto& ctx, int p_intMes);

} // namespace returns115
