#pragma once
// The list control's resize layout as plain arithmetic (twips): what a
// resize does to the list's width, the page bar's place and the list's
// height. The widget feeds it its measures and applies the answer.

#include <cstdint>
#include <optional>

namespace lists {

struct DisposicionLista {
    int32_t lngAnchoControl = 0;
    int32_t lngAltoControl = 0;
    int32_t lngIzquierdaLista = 0;
    int32_t lngAnchoBotonera = 0;
    int32_t lngAltoBotonera = 0;
    int32_t lngAltoBuscar = 0;
    bool VisibleBuscar = true;
    bool VisibleOrdenar = true;
    bool VisibleImprimir = true;
    bool booAjustarAncho = true;
    bool booAjustarAlto = true;
    // The control's height at the last height adjustment.
    int32_t lngAltoAnterior = 0;
};

struct ResultadoDisposicion {
    // Unset: left as it is.
    std::optional<int32_t> WidthLista;
    std::optional<int32_t> lngIzquierdaBotonera;
    std::optional<int32_t> HeightLista;
    int32_t lngAltoAnterior = 0;
};

// The width follows the control and the page bar is centred under the
// list; the height changes only when the control's height did, keeping the
// page bar, the top strip's buttons (when any is shown) and a 30-twip
// margin.
ResultadoDisposicion Disponer(const DisposicionLista& p_d);

// The slots ("BUSCAR", "ORDENAR", "IMPRIMIR", left to right) that the find
// and sort buttons take, right-aligned, for the sort and print buttons shown;
// empty: the button stays where it is. The print button always sits in
// "IMPRIMIR".
struct PlazasBotones {
    const char* strBuscar;
    const char* strOrdenar;
};
PlazasBotones plazasBotones(bool p_booVisibleOrdenar, bool p_booVisibleImprimir);

} // namespace lists
