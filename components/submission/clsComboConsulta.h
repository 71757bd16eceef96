#pragma once
// One filter of the selection list, as a row of "<name>_COMBOS" defines it:
// a drop-down of the distinct (code, description) pairs of the list's
// query, whose choice becomes the filter value of its code column.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <memory>

class QComboBox;

namespace submission {

class clsCampoConsulta;
class clsGesPresentacion;

class clsComboConsulta {
public:
    QString strNombre;
    QString strDescripcion;
    bool booOpcionTodos = false;
    int32_t lngAnchura = 0;
    std::shared_ptr<clsCampoConsulta> objCampoCodigo;
    std::shared_ptr<clsCampoConsulta> objCampoDescripcion;
    clsGesPresentacion* objGesPresentacion = nullptr;
    // The drop-down's entries: one record per pair, keyed by the query
    // columns' names; the all-values entry is an empty record.
    common::Coleccion colValores;

    // Fills the members from one definition row; the two columns must be
    // loaded columns of the manager. Failures are reported under "Cargar
    // Valores de Combo" and give false.
    bool booCargar(const common::Coleccion& p_Valores);
    // Reads the entries from the manager's user database; false after a
    // reported failure (the entries read so far stay).
    bool CargarValores();
    // Fills the drop-down and selects the current choice.
    void CargarComboBox(QComboBox* p_Cbo);
    // The index chosen in the drop-down (negative: none) becomes the code
    // column's filter value.
    void lngValorSeleccionado(int32_t p_lngIndice);
};

} // namespace submission
