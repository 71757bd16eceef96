#pragma once
// The printed selection list: a title, a heading of the visible columns,
// one line per row of the list and the count, in a fixed-pitch font on a
// landscape page. The lines are built apart from the printing so they can
// be checked alone. A line wider than the page goes on in the next lines,
// and a value wider than its column ends in a mark, so nothing is lost
// without a sign.

#include "submission/clsGesPresentacion.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QPrinter;

namespace submission {

// Mark at the end of a value cut to its column's width.
inline constexpr char16_t kMarcaCorte = u'\u2026';

// " " + each visible column's title fitted to its width.
QString strLineaTitulos(const ColeccionCampos& p_colCampos);
// " " + each visible column's value of the row (under the column's query
// column) fitted to its width. Throws when the row lacks a visible column.
QString strLineaFila(const ColeccionCampos& p_colCampos, const common::Coleccion& p_colFila);
// Lines of the listing, in order; a row that cannot be built is reported
// (box with an empty title) and printed as its five leading blanks.
QStringList lstLineasListadoSeleccion(const ColeccionCampos& p_colCampos, const common::Coleccion& p_colDeclaraciones,
                                      const QString& p_strTitulo, const QString& p_strNumero);
// Lines longer than p_lngAncho characters continue in further lines, each
// indented by five blanks (p_lngAncho <= 5 leaves them as they are).
QStringList lstAjustarAncho(const QStringList& p_colLineas, int32_t p_lngAncho);

// Prints the lines in "Courier New" 8, landscape, on p_printer and ends the
// document. False when the printer could not start or failed.
bool booImprimirListadoSeleccion(QPrinter& p_printer, const QStringList& p_colLineas);

// The library's current printer for list prints: the system default until
// a list print chooses another; and its number of copies.
QString strImpresoraListado();
void EstablecerImpresoraListado(const QString& p_strNombre, int32_t p_lngCopias);
int32_t lngCopiasListado();
// The name under which list prints are sent (the print job's title).
QString strTituloAplicacion();
void EstablecerTituloAplicacion(const QString& p_strTitulo);
// Tests: send list prints to this PDF file instead of the printer (empty:
// the printer).
void EstablecerFicheroSalidaListado(const QString& p_strRutaPdf);
// A printer set up for a list print: the current printer (or the PDF
// file), its copies and the print job's title.
std::unique_ptr<QPrinter> crearImpresoraListado();

} // namespace submission
