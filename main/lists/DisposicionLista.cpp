#include "lists/DisposicionLista.h"

#include <cmath>

namespace lists {

ResultadoDisposicion Disponer(const DisposicionLista& p_d)
{
    ResultadoDisposicion r;
    r.lngAltoAnterior = p_d.lngAltoAnterior;
    if (p_d.booAjustarAncho) {
        r.WidthLista = p_d.lngAnchoControl;
        r.lngIzquierdaBotonera = int32_t(std::lround((p_d.lngAnchoControl + p_d.lngIzquierdaLista) / 2.0
                                                     - p_d.lngAnchoBotonera / 2.0));
    }
    if (p_d.lngAltoControl == p_d.lngAltoAnterior || !p_d.booAjustarAlto) return r;
    r.lngAltoAnterior = p_d.lngAltoControl;
    int32_t reservado = p_d.lngAltoBotonera;
    if (p_d.VisibleBuscar || p_d.VisibleOrdenar || p_d.VisibleImprimir) reservado += p_d.lngAltoBuscar;
    // A control too low for its strips cannot give the list a height: the
    // list keeps its own.
    const int32_t alto = p_d.lngAltoControl - reservado - 30;
    if (alto >= 0) r.HeightLista = alto;
    return r;
}

PlazasBotones plazasBotones(bool p_booVisibleOrdenar, bool p_booVisibleImprimir)
{
    if (p_booVisibleOrdenar) return p_booVisibleImprimir ? PlazasBotones{"BUSCAR", "ORDENAR"} : PlazasBotones{"ORDENAR", "IMPRIMIR"};
    return p_booVisibleImprimir ? PlazasBotones{"ORDENAR", ""} : PlazasBotones{"IMPRIMIR", ""};
}

} // namespace lists
