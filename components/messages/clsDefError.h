#pragma once
// One error definition: the code, its Spanish and Basque texts (year put
// in), its order and its type ("GRAVE", "AVISO" or "MENSAJE").

#include <QString>
#include <cstdint>
#include <memory>

#include "common/KeyedCollection.h"

namespace messages {

class clsGestorErrores;

class clsDefError {
public:
    int32_t lngCodigo = 0;
    QString strDesCas;
    QString strDesEus;
    int32_t lngOrden = 0;
    // The type code. The error manager stores it trimmed and upper-cased,
    // so that every test of a type sees the same thing.
    QString strTipo;

    // Trims and upper-cases the value in place; true when it is "GRAVE",
    // "AVISO" or "MENSAJE".
    static bool booValidarTipoError(QString& p_strTipo);

    // strTipo, trimmed and upper-cased, against the manager's long code or
    // the error file's short form ("AVI", "GRV", "MEN").
    bool booEsAviso(const clsGestorErrores& p_objGesErrores) const;
    bool booEsGrave(const clsGestorErrores& p_objGesErrores) const;
    bool booEsMensaje(const clsGestorErrores& p_objGesErrores) const;
};

using DefErrorPtr = std::shared_ptr<clsDefError>;
using ColDefErrores = common::KeyedCollection<DefErrorPtr>;
using ColDefErroresPtr = std::shared_ptr<ColDefErrores>;

} // namespace messages
