#pragma once
// How the viewer writes a record as one text line: every field fitted to
// its display width and rendered by its viewer type, the comma-separated
// attributes the record format gives the field ("IMPORTE", "NUMERO",
// "CODIGO_DER", "CODIGO_IZQ", "NUMERO_CERO", "FILLER", "OCULTO").
//
// A field list is what the file-format engine's ObtenerDatosFormato gives:
// one entry per field, each a 13-item list (item 5 the length, item 9 the
// description, item 13 the viewer type). A record's values are what its
// booFTO_CamposValoresCOL gives: one entry per field, "VALOR" its text.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace viewer::formato {

// The seven viewer types in their order.
QStringList TiposVisor();
// Display width: the length, plus a third of it for the thousands
// separators and one for the sign when the type text contains "IMPORTE".
int32_t lngLongitudCampo(const QString& p_strTipoVisor, int32_t p_lngLongitud);
// Header cell of field p_lngCampo (1-based) of the list: its description
// fitted to the width, empty for a filler or hidden field.
QString strCabeceraCampo(const common::Coleccion& p_colCampos, int p_lngCampo);
// One value rendered and fitted by the field's viewer type text.
QString strCeldaValor(const QString& p_strTipoVisor, int32_t p_lngLongitud, const QString& p_strValor);
// The header line of the format when p_colValores is empty, otherwise the
// record's line; each field's cell followed by one blank.
QString strComponerRegistro(const common::Coleccion& p_colValores, const common::Coleccion& p_colCampos);
// The indentation level of a format's lines: the number its name begins
// with, or 2 for the viewer's format of unknown records.
int lngNivelSangria(const QString& p_strFormato, const QString& p_strFormatoDesconocido);
// The item of a field-list entry (1-based position), as text.
QString strDatoCampo(const common::Coleccion& p_colCampos, int p_lngCampo, int p_lngItem);

} // namespace viewer::formato
