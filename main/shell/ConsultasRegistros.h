#pragma once
// Small queries over the user database that the record classes and screens
// share (existence checks, a stored person's data offered when a tax
// number is typed) and the parts of an IBAN. The load through a named SQL
// connection, names and internal tax numbers are in shell/Registros.h.
//
// Every value reaches the database bound to its statement.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace shell {
struct Contexto;
}

namespace shell::TRV180_MAIN {

bool booExisteDeclarante(Contexto& ctx, const QString& p_strNif);
bool booExistePerceptor(Contexto& ctx, const QString& p_strNifDeclarante);
bool booExistePresentador(Contexto& ctx);
int32_t lngExisteRetenedor(Contexto& ctx);
// Returns of that tax number, period and year; a counter other than 0
// leaves that return out, or with p_booMismaDeclaracion asks for it alone.
bool booExisteDeclaracion(Contexto& ctx, const QString& p_strNif, int32_t p_lngEjercicio, const QString& p_strPeriodo,
                          int32_t p_lngContador, bool p_booMismaDeclaracion);

// The person row of PERSONAS for the tax number (NIF, NOMBRE, SIGLAS, VIA,
// NUMERO, LETRA, ESCALERA, PISO, MANO, province description, municipality,
// COD_POS, unkeyed, by position) into p_colFilas; when it has a name the
// user is asked (message CLS 5) whether to take it. True only for Yes.
bool booRecuperarDatosPersona(Contexto& ctx, const QString& p_strNif, const QString& p_strTitulo,
                              const QString& p_strIdioma, common::Coleccion& p_colFilas);

// One group of an IBAN by its number: 1 is characters 1-4 (or 3-4 with
// p_booSoloDC), 2 to 5 the groups of four from character 5 and 6
// characters 21-24 (only of a 24-character text); "" when the text is too
// short or the number unknown.
QString strParteIBAN(const QString& p_strIBAN, int32_t p_lngParte, bool p_booSoloDC);

} // namespace shell::TRV180_MAIN
