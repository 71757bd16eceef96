#pragma once
// The import marks of the user database (table MARCAS_IMPORTACION): one
// identifier a row, upper case, set when a return is imported. A
// presentation hands them to the form-180 print module as the marks file,
// one identifier a line, named in the parameter file's section [ZKQ].

#include <QString>

namespace platform::sql { class Database; }

namespace importacion {

class clsGestorMarImpTRV {
public:
    // Writes every stored identifier (trimmed, upper-cased, in identifier
    // order) one a line into p_strFicheroMarcas, replacing its content, then
    // key FicheroMarcasImportacion = p_strFicheroMarcas into section [ZKQ]
    // of p_strFicheroParametros. A failure shows a box titled
    // "booGenerarFicheroMarcas", gives false and writes no key.
    bool booGenerarFicheroMarcas(platform::sql::Database& p_Dtb, const QString& p_strFicheroMarcas,
                                 const QString& p_strFicheroParametros);
    // Stores one identifier (trimmed, upper-cased), replacing an equal one;
    // an empty identifier is accepted and stores nothing. A failure shows a
    // box titled "booMarcar" and gives false.
    bool booMarcar(const QString& p_strIdentificador, platform::sql::Database& p_Dtb);
};

} // namespace importacion
