#pragma once
// Reading SQL results into keyed records, SQL literals, existence tests for
// tables, stored queries and rows, the two boxes of the previous-year data
// recovery, and remembering which controls of a form are enabled.
//
// Values reach a statement as bound parameters ("?" in the statement, in
// order); literals formed by strValorSQL are for statements whose values
// come from the program itself.

#include "common/KeyedCollection.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <QVariant>
#include <cstdint>

class QWidget;

namespace BFG_BAS {

// Empties colResultado and adds one row record per row of strSQL (bound
// with parametros), at most lngMaximo rows when that is above 0. A row
// record holds each column's value as text (Null as empty text, numbers
// with the regional decimal separator) keyed by the column name trimmed and
// upper-cased; with booNombreValor each item is instead a record of
// "NOMBRE" and "VALOR". With key fields (names separated by ","), each row
// is added under its values trimmed, upper-cased and joined by "_"; a row
// whose key is empty is added without one. booSnapshot asked the original
// engine for a scrollable record set; rows are read the same either way.
// Failures show their description in a box titled "Consulta Base Datos";
// the rows read before stay.
bool booBAS_CargarColeccion(platform::sql::Database& dtbBaseDatos, common::Coleccion& colResultado,
                            const QString& strSQL, int32_t lngMaximo, const QString& strCamposClave,
                            bool booNombreValor, bool booSnapshot, const QVariantList& parametros = {});
// The same over an open statement, read from its current row on (its last
// next() answered true); strSQL is not used and the statement is left as
// the reading leaves it.
bool booBAS_CargarColeccion(platform::sql::Database& dtbBaseDatos, common::Coleccion& colResultado,
                            const QString& strSQL, int32_t lngMaximo, const QString& strCamposClave,
                            bool booNombreValor, bool booSnapshot, platform::sql::Statement* rsDatos);

// A new collection read by booBAS_CargarColeccion; null when the read
// failed. booSinUso has no effect.
common::ColeccionPtr colConsultaDAO(platform::sql::Database& dtbBaseDatos, const QString& strSQL,
                                    int32_t lngMaximo, const QString& strCamposClave, bool booSinUso,
                                    bool booNombreValor, bool booSnapshot, const QVariantList& parametros = {});

// SQL literals: "NULL" for an empty value; with the delimiter "'" (or any
// other non-empty delimiter) a text literal in single quotes, inner quotes
// doubled; with an empty delimiter a number with "." as decimal point
// (empty text when the value is not a number).
QString strValorSQL(const QString& strValor, const QString& strDelimitador);
QString strValorSQL_Text(const QString& strValor);   // trimmed; "NULL" when empty
QString strValorSQL_Num(int32_t lngNumero);          // "NULL" for 0

// Whether the database has a table / a stored query (a row of CONSULTAS)
// of that name, without regard to case. No box.
bool booExisteTabla(platform::sql::Database& dtbBaseDatos, const QString& strTabla);
bool booExisteConsulta(platform::sql::Database& dtbBaseDatos, const QString& strNombre);
// Opens the file exclusively and read-only and tells whether it holds the
// table (lngTipo 1) or stored query (2); other kinds give false.
bool booComprobarBD(const QString& strBaseDatos, int32_t lngTipo, const QString& strObjeto);
// Whether a row of strTabla has strCampo equal to vntValor and meets
// strCondicion (a condition of the caller's own, its "?" bound in order
// with parametrosCondicion). Table and field must exist in the database.
bool booExisteRegistro(const QString& strBaseDatos, const QString& strTabla, const QString& strCampo,
                       const QVariant& vntValor, const QString& strCondicion,
                       const QVariantList& parametrosCondicion = {});
bool booDAO_ExisteRegistro(platform::sql::Database& dtbBaseDatos, const QString& strTabla, const QString& strCampo,
                           const QVariant& vntValor, const QString& strCondicion,
                           const QVariantList& parametrosCondicion = {});

// The previous-year recovery's question (true for Yes) and its notice.
bool booPreguntaRecuperar();
void MensajeBDanteriorIncorrecta();

// --- Enabled states of a form's controls ---------------------------------
// Controls, their names and control-array indexes are those of
// common/FormControls.h. Each entry of colEstado holds "NAME", "INDEX" (-1
// outside an array) and "ENABLED" (the control's own flag); a control
// without an enabled state gets no entry.

// Modes of ModificarEstadoControles.
constexpr int32_t kHabilitar = 1;
constexpr int32_t kDeshabilitar = 2;
constexpr int32_t kRestaurar = 3;

void GuardarEstadoControles(QWidget* frmFormulario, common::Coleccion& colEstado, bool booDeshabilitar);
void RestaurarEstadoControles(QWidget* frmFormulario, common::Coleccion& colEstado);
void ModificarEstadoControles(QWidget* frmFormulario, common::Coleccion& colEstado, int32_t intModo);

} // namespace BFG_BAS
