#pragma once
// The reader of XRP field lists: the data of one document as named fields
// between "<FIELDS>" and "</FIELDS>", each "<FIELD NAME=...>" with its
// "<VALUE>...</VALUE>" and "</FIELD>". It scans for those few tags only, so
// it reads the narrow form the XRP files have and nothing else: characters
// 0, 9, 10 and 13 are dropped everywhere, the list tags are found in any
// case, the field tags in upper case only, an attribute value ends at the
// first blank.
//
// The result is keyed by field name (upper case), each item a collection
// of "NOMBRE", "VALOR" (quotes and apostrophes written "#") and
// "PROPIEDADES" (the attributes, each a collection of "NOMBRE" and "VALOR").

#include "printengine/Utilidades.h"

#include <QString>

namespace printengine {

class clsParserXML {
public:
    // Null when the file cannot be read (an execution error in the log).
    ColeccionPtr colObtenerDatosXRP(const QString& p_strFichero, ColeccionPtr& p_colErrores);
    // Parses one field text, up to and including its "</FIELD>".
    void AgregarCampoXRP(const QString& p_strCampo, const ColeccionPtr& p_colResultado, ColeccionPtr& p_colErrores);
};

} // namespace printengine
