#pragma once
// One column of the selection list, as a row of "<name>_CAMPOS" defines it:
// its query column per language, its filter value, its place in the
// printed list (width and alignment) and its use in the sort dialog.

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace submission {

class clsGesPresentacion;

class clsCampoConsulta {
public:
    clsGesPresentacion* objGesPresentacion = nullptr;
    QString strNombre;
    QString strTipo;
    int32_t lngLongitud = 0;
    QString strAlinecion;  // "I" left, "D" right, "C" centred (the name is spelled so)
    QString strDescripcion;
    bool booVisible = false;
    bool booOrdenable = false;
    int16_t intOrdenInicial = 0;
    QString strValorSeleccion;  // filter value; empty: not filtered
    QString strTitulo;
    QString strFormateo;
    QString strCampoTablaCas;
    QString strCampoTablaEus;

    // The query column of the manager's current language ("C" Spanish,
    // any other code Basque).
    QString strCampoTabla() const;
    // Fills the members from one definition row (texts keyed by upper-cased
    // column name); a missing column is reported under "Cargar Valores de
    // Campo" and gives false.
    bool booCargar(const common::Coleccion& p_Valores);
    // The filter value to bind: invalid when the column is not filtered;
    // a text for a "STR" column; for other columns a number when the value
    // is a plain number, else the text itself, so that a value that is no
    // number matches nothing instead of changing the statement.
    QVariant vntValorSQL() const;
    // 0 left, 1 right, 2 centred.
    int32_t lngColAlignment() const;
    // The value trimmed and fitted to lngLongitud characters by the
    // column's alignment.
    QString strValorFormateado(const QString& p_strValor) const;
};

} // namespace submission
