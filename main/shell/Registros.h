#pragma once
// Adjustments of a data-file record's values by the tags of the object
// properties: amounts lose their decimal point, and "C<n>" entries copy a
// value to the position of counter n.

#include "common/KeyedCollection.h"

#include <QString>

namespace objects {
class clsgestorObjetos;
}
namespace shell {
struct Contexto;
}

namespace shell::TRV180_MAIN {

void ConvertirImportes(const objects::clsgestorObjetos& p_Objetos, common::Coleccion& p_Valores,
                       const QString& p_strObjeto);
// False when a copy found its position taken: the record must not be
// written then, or it would go out with the wrong value in that position.
bool AgregarDatosDuplicados(const objects::clsgestorObjetos& p_Objetos, common::Coleccion& p_Valores,
                            const QString& p_strObjeto);

// Loads the first row of a connection's SELECT (generated on the record
// bundle) from the user database into the bundle's records. False when the
// statement cannot be generated, the query fails or it finds no row.
bool booRecuperarDatosConexion(Contexto& ctx, const QString& p_strConexion, common::Coleccion& p_colDatos);
// The same for a row already read (by the connection's columns, in order;
// columns after them are ignored).
bool booCargarFilaConexion(Contexto& ctx, const QString& p_strConexion, const common::Coleccion& p_colFila,
                           common::Coleccion& p_colDatos);
// A name as it is compared among stored persons: trimmed, in capitals,
// runs of blanks folded when the NIF is a valid one (and, for a natural
// person, "," and "." turned into blanks first).
QString strFormatearNombre(const QString& p_strNombre, const QString& p_strNIF);
// The NIF of a recipient without one: "~~" and the line number in seven
// digits at least.
QString strObtenerNifInterno(int32_t p_lngNumero);
bool booEsNifInterno(const QString& p_strNIF);

} // namespace shell::TRV180_MAIN
