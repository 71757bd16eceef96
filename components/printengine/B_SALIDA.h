#pragma once
// Output dispatch and alignment: a new page on whatever output a processor
// writes to, and texts fitted left, right or centred to a width.

#include <QString>
#include <cstdint>

namespace printengine {

class ClsProcesadorImpresion;

namespace B_SALIDA {
void NuevaPaginaSalida(ClsProcesadorImpresion& pi);
QString Alinear(const QString& strAlineacion, const QString& strTexto, int32_t lngLongitud);
QString strCentrar(const QString& strTexto, int16_t intLongitud);
QString strAlinearDerecha(const QString& strTexto, int16_t intLongitud);
QString strAlinearIzquierda(const QString& strTexto, int16_t intLongitud);
} // namespace B_SALIDA

} // namespace printengine
