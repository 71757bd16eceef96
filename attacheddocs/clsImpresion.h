#pragma once
// Prints a letter's pages through the print engine: asks the print
// options, lays each ordinary page out with the letter's values, breaks the
// letter's long text into lines of its list's width, keeps the lines that
// do not fit for the annex pages, and shows on the ordinary page how many
// annex sheets follow. It keeps nothing between calls.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace printengine {
class ClsProcesadorImpresion;
class clsPaginaImpresion;
} // namespace printengine

namespace anexos {

class clsImpresion {
public:
    // An annex page continues the text of its ordinary page.
    void ImprimirPaginaAnexo(printengine::ClsProcesadorImpresion& p_objProcImp,
                             printengine::clsPaginaImpresion& p_objPagAnexo, const common::ColeccionPtr& p_colMAC,
                             const common::ColeccionPtr& p_colDetalles);
    // False (and a box naming the list) when a list's layout cannot be
    // laid out; the page is then not printed.
    bool ImprimirPaginaNormal(printengine::ClsProcesadorImpresion& p_objProcImp,
                              printengine::clsPaginaImpresion& p_objPagina, const common::ColeccionPtr& p_colMAC,
                              const QString& p_strTitulo, const common::ColeccionPtr& p_colListadosAnexos);
    // What the user chose in the print options.
    struct Opciones {
        QString strLoc, strFecha, strImpresora;
        int16_t intCop = 0;
        QString strFicheroPDF;  // empty: to the printer
        bool booAbrirPDF = false;
    };
    // Shows the print options of every output of the system (a printer or a
    // PDF document, p_strFicheroPDF proposed); true when the user accepted
    // them. The date comes in the letter's language's order.
    bool booRecuperarDatosImpresion(const QString& p_strIdioma, const QString& p_strFicheroPDF, Opciones& p_Opciones);

    // Sheets needed for a number of lines at so many a sheet (a partly
    // filled last sheet counts); 0 for no lines. The sheet size is above 0.
    static int16_t CalcularNumeroHojas(int16_t p_intLineas, int16_t p_intLineasHoja);
    // The text as print lines of at most p_lngAncho characters (above 0):
    // every line break ends a line, a line too long breaks after its last
    // blank, or at the width when it has none; each line is folded to the
    // host's plain capitals unless p_booPlegar is false.
    static QStringList TextoAColeccion(const QString& p_strTexto, int32_t p_lngAncho, bool p_booPlegar = true);
};

} // namespace anexos
