#include "printengine/B_SALIDA.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/Utilidades.h"

namespace printengine::B_SALIDA {

void NuevaPaginaSalida(ClsProcesadorImpresion& pi)
{
    try {
        if (pi.lngModoSalida() == 1 && pi.objProcesadorDOC()) {
            pi.objProcesadorDOC()->NuevaPagina();
        } else if (pi.lngModoSalida() == 2) {
            bool error = false;
            B_PRINTER::Impresora_NuevaPagina(error);
        }
    } catch (...) {
    }
}

QString Alinear(const QString& strAlineacion, const QString& strTexto, int32_t lngLongitud)
{
    common::StepTrap trap{QString()};
    QString r;
    trap.step([&] {
        if (lngLongitud > 32767 || lngLongitud < -32768) throw common::RunTimeError(common::rterr::Overflow);
        const QString a = codigo(strAlineacion);
        if (a == QLatin1String("D")) r = strAlinearDerecha(strTexto, int16_t(lngLongitud));
        else if (a == QLatin1String("C")) r = strCentrar(strTexto, int16_t(lngLongitud));
        else if (a == QLatin1String("I")) r = strAlinearIzquierda(strTexto, int16_t(lngLongitud));
    });
    return r;
}

QString strAlinearDerecha(const QString& t, int16_t n)
{
    if (n < 0) return t;
    if (t.size() >= n) return t.right(n);
    return QString(n - t.size(), u' ') + t;
}

QString strAlinearIzquierda(const QString& t, int16_t n)
{
    if (n < 0) return t;
    if (t.size() >= n) return t.left(n);
    return t + QString(n - t.size(), u' ');
}

QString strCentrar(const QString& t, int16_t n)
{
    if (n < 0) return t;
    if (t.size() >= n) return t.left(n);
    const int d = n - int(t.size());
    const int r = int(common::roundHalfEven(d / 2.0));
    return QString(d - r, u' ') + t + QString(r, u' ');
}

} // namespace printengine::B_SALIDA
