#pragma once
// A custom-format field for the tests of custom format files and record types.

#include "formats/clsFPCampo.h"

#include <memory>

namespace pruebas {

inline formats::FPCampoPtr campo(const QString& nombre, const QString& tipo, int32_t inicio, int32_t longitud,
                                 int32_t contador = 0)
{
    auto c = std::make_shared<formats::clsFPCampo>();
    c->strNombre(nombre);
    c->strTipo(tipo);
    c->lngPosicionInicial(inicio);
    c->lnglongitud(longitud);
    c->lngContador(contador);
    c->booImportable(true);
    return c;
}

} // namespace pruebas
