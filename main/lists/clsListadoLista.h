#pragma once
// The list's listings: the printed listing (fixed pitch, a title block,
// numbered records with their marks, column totals) and the text-file
// listing (bilingual heading, Windows-1252, CR LF). Lines are built apart
// from the printer so that their text can be checked as it stands.

#include "lists/clsControlLista.h"

#include "common/KeyedCollection.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <vector>

class QPrinter;

namespace lists {

struct LineaListado {
    QString texto;
    bool booNegrita = false;
};

struct OpcionesListado {
    QString strTitulo, strSubTitulo, strModelo;
    int intIdioma = 0;             // 0 Spanish, 100 Basque
    QStringList colTotales;        // source fields of the totalled columns
    QDateTime momento;             // date and time of the heading
};

// A text fitted to exactly p_lngAncho characters (trimmed, cut at the
// right): alignment 0 left, 1 right, 2 centred (the smaller half before).
QString strAjustar(const QString& p_strTexto, int p_intAlineacion, int p_lngAncho);

// A value as the listings write it for its column: amounts "##,##0.00",
// percentages with the code's decimals; other values as text.
QString strValorListado(const clsControlLista& p_col, const QVariant& p_valor);

// The printed listing's lines. p_filas: one row per record, values by
// position in column order (raw, as read). p_BeforeShow may set each row's
// mark. Widths come from the formatted values, record numbers widen their
// column when they pass 9999, and every record starts with an empty mark.
std::vector<LineaListado> LineasImpresas(const std::vector<clsControlLista>& p_def,
                                         std::vector<common::Coleccion> p_filas, const OpcionesListado& p_op,
                                         const std::function<void(common::Coleccion&, QString&)>& p_BeforeShow = {});

// Prints the lines on p_impresora in Courier New, one line after another,
// starting a new page when the next line does not fit.
bool ImprimirLineas(const std::vector<LineaListado>& p_lineas, QPrinter& p_impresora, bool p_booApaisado,
                    int p_intTamano);

// The text file's lines (p_filas null: no rows, one empty line).
QStringList LineasFichero(const QString& p_strTitulo, const QString& p_strSubTitulo,
                          const std::vector<common::Coleccion>* p_filas, const std::vector<clsControlLista>& p_def,
                          bool p_booAppend, const QDateTime& p_momento);
// Writes them; false (after a box naming the file) when it cannot be
// written.
bool ImprimirAFichero(const QString& p_strTitulo, const QString& p_strSubTitulo,
                      const std::vector<common::Coleccion>* p_filas, const std::vector<clsControlLista>& p_def,
                      const QString& p_strFichero, bool p_booAppend, const QDateTime& p_momento);

// The print-file path: the name with "_" and the date and time as fourteen
// digits before its extension; when that file exists already (two listings
// in the same second), "_2", "_3", ... follow the stamp.
QString strNombreFicheroImpresion(const QString& p_strFichero, const QDateTime& p_momento);

} // namespace lists
