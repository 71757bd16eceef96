#pragma once
// Adjustments of a data-file record's values by the tags of the object
// properties: amounts lose their decimal point, and "C<n>" entries copy a
// value to the position of counter n.

#include "common/KeyedCollection.h"

#include <QString>

namespace objects {
class clsgestorObjetos;
}

namespace shell::TRV180_MAIN {

void ConvertirImportes(const objects::clsgestorObjetos& p_Objetos, common::Coleccion& p_Valores,
                       const QString& p_strObjeto);
// False when a copy found its position taken: the record must not be
// written then, or it would go out with the wrong value in that position.
bool AgregarDatosDuplicados(const objects::clsgestorObjetos& p_Objetos, common::Coleccion& p_Valores,
                            const QString& p_strObjeto);

} // namespace shell::TRV180_MAIN
