#pragma once
// XRP data to print records: the document, page and field records of the
// print-record file (RIM records), from an XRP field list and four
// definition files that describe the document's pages and fields and name
// the XRP field of each printed field. The records go to a collection, to
// a print-record file, or wrapped one per element into a RIM XML file.
//
// Definition files ("DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT") are
// ";"-separated text with a header line. The RIM XML file is Windows-1252
// text without declaration; each record line stands, escaped as XML
// character data, in "<SUBREG ORDEN='n'>" ... "</SUBREG>".

#include "printengine/Utilidades.h"

#include <QString>
#include <QStringList>

namespace printengine {

class clsConversorFormatos {
public:
    // When set, a field without XRP value is only recorded, without a box.
    bool booOmitirMsgCampoNoEncontrado = false;

    // The whole road: XRP file and the definition folder to a RIM XML file.
    // p_colInforme receives the findings; p_booFaltaAlgunDato tells that
    // some printed field had no XRP value.
    bool booGenerarXML_RIM(const QString& p_strFicXRP, const QString& p_strCarpetaFicherosDefinicion,
                           const QString& p_strFicResultado, const QString& p_strCodigoAplicacion,
                           const QString& p_strVersionAplicacion, const QString& p_strModelo,
                           const QString& p_strIdioma, ColeccionPtr& p_colInforme, bool& p_booFaltaAlgunDato);
    // The conversion. p_colRegsRIM, when given, receives the record lines;
    // otherwise they go to the print-record file p_strFicRIM (a new
    // temporary "ZKQ" file when empty, its path given back). p_booOnline
    // false converts only the document's first page.
    bool booXRP_to_RIM(const QString& p_strFicXRP, const QString& p_strFic_DOCS, const QString& p_strFic_PAGS,
                       const QString& p_strFic_CPOS, const QString& p_strFic_FXML, QString& p_strFicRIM,
                       const QString& p_strCodigoAplicacion, const QString& p_strVersionAplicacion,
                       const QString& p_strModelo, const QString& p_strIdioma, bool p_booOnline,
                       QStringList* p_colRegsRIM, ColeccionPtr& p_colErrores, bool& p_booErrorFaltaAlgunDato);

    // The RIM XML file of the record lines; failures go to p_colErrores.
    static bool booGenerarFicRIM_XML(const QString& p_strFichero, const QStringList& p_colRegistros,
                                     ColeccionPtr& p_colErrores);

private:
    bool booObtenerValorXRP(const QString& contador, const ColeccionPtr& formato, const ColeccionPtr& datosXRP,
                            const QString& idioma, QString& valor, ColeccionPtr& errores);
};

} // namespace printengine
