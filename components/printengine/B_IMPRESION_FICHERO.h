#pragma once
// Printing a print-record file: its stored pages drawn on the printer or
// turned into PDF pages over the template library, with the not-valid-copy
// and development marks where they apply.

#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/Utilidades.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

namespace printengine {

class ClsProcesadorImpresion;
class clsDocPDF;

namespace B_IMPRESION_FICHERO {

void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion& pi, const QImage& imagen, clsDocPDF* pdf);
// carpetaFichero: the folder of the print-record file the page came from;
// pictures and backgrounds that a stored page names are used only from
// there, the engine's own folders or the page-image folders.
// avisoIlegible: when given, a page image that cannot be drawn here (a
// legacy metafile) leaves the sheet blank under the values and this notice
// instead of failing the page.
bool ImprimirPaginaMemorizada(ClsProcesadorImpresion& pi, const ColeccionPtr& doc, const ColeccionPtr& pagina,
                              bool booControlImpresora, bool booMarcarNoValido, const QString& strImpresora,
                              const QString& strCarpetaImagenes, clsDocPDF* pdf,
                              const QString& carpetaFichero = QString(), const QString& avisoIlegible = QString());
bool ImprimirPaginaMemorizadaImpresora(ClsProcesadorImpresion& pi, const ColeccionPtr& doc, const ColeccionPtr& pagina,
                                       const QString& strImpresora, bool booMarcarNoValido,
                                       const QString& strCarpetaImagenes, const QString& carpetaFichero = QString());
// The chosen pages, copies outermost, drawn on the engine's printer as one
// document, so that the copies come out whole and in order and a PDF file
// holds them all. pagina(p) gives the record of page p (none: stop there).
// False when a page could not be printed.
bool booImprimirPaginasEnUnDocumento(ClsProcesadorImpresion& pi, const ColeccionPtr& doc,
                                     const std::function<ColeccionPtr(int32_t)>& pagina,
                                     const QList<int32_t>& paginas, int32_t copias, bool booMarcarNoValido,
                                     const QString& strImpresora, const QString& strCarpetaImagenes,
                                     const QString& carpetaFichero, const QString& avisoIlegible);
bool ImprimirPaginaMemorizadaEnDocumento(ClsProcesadorImpresion& pi, const ColeccionPtr& doc,
                                         const ColeccionPtr& pagina, clsDocPDF* pdf,
                                         const QString& carpetaFichero = QString());
// A page just composed by a file-mode copy, drawn into the PDF document as
// it would be once read back from the print-record file it was written to.
bool ImprimirPaginaCompuesta(ClsProcesadorImpresion& pi, const B_FUN_IMAGEN::PaginaCompuesta& pagina, clsDocPDF* pdf,
                             const QString& carpetaFichero);
bool booImprimirDocumentoFichero(ClsProcesadorImpresion& pi, const QString& p_strFichero,
                                 const QString& p_strImpresora, clsDocPDF* p_objDocPDF,
                                 const QString& p_strPDF_CodigoBiblioteca, const QString& p_strPDF_Fichero,
                                 bool p_booAbrir, bool p_booEndDoc, const QString& p_strPaginaAdic,
                                 const ColeccionPtr& p_colDatoAdic);

} // namespace B_IMPRESION_FICHERO
} // namespace printengine
