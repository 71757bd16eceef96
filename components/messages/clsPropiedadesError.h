#pragma once
// A flat copy of an error record's properties with their descriptions in
// one language, for callers that show or file a finding field by field.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace messages {

struct clsPropiedadesError {
    QString strObjeto_Nombre;
    QString strObjeto_Descripcion;
    QString strObjeto_Index;
    QString strCampo_Nombre;
    QString strCampo_Index;
    QString strCampo_Descripcion;
    QString strCampo_Valor;
    QString strCampoAdicional_Nombre;
    QString strCampoAdicional_Index;
    QString strCampoAdicional_Descripcion;
    QString strCampoAdicional_Valor;
    QString strError_Tipo;
    int32_t strError_Codigo = 0;  // a number, whatever its prefix says
    QString strError_Descripcion;  // without the complementary text
    QString strTextoComplementario;
    common::ColeccionPtr colValoresAdicionales;  // the record's own collection
};

using PropiedadesErrorPtr = std::shared_ptr<clsPropiedadesError>;

} // namespace messages
