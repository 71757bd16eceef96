#pragma once
// The import marks of the user database (table MARCAS_IMPORTACION): one
// identifier a row, upper case, set when a return is imported. A
// presentation hands them to the form-180 print module as the marks file,
// one identifier a line, named in the parameter file's section [ZKQ].
//
// The class keeps nothing between calls: every member takes the caller's
// open user database and never closes it. Identifiers are always bound.

#include <QString>

namespace platform::sql { class Database; }

namespace importacion {

class clsGestorMarImpTRV {
public:
    // Stores one identifier (trimmed, upper-cased), replacing an equal one;
    // an empty identifier is accepted and stores nothing. A statement the
    // engine refuses (no table, an identifier over 50 characters, the table
    // held by another copy) gives false without a box.
    bool booMarcar(const QString& p_strIdentificador, platform::sql::Database& p_Dtb);
    // Removes the identifier (trimmed, upper-cased); with
    // p_booTodosLosQueComiencenPor, every identifier that begins with it.
    // True when the statement ran, also when it removed nothing; an empty
    // identifier touches nothing and gives true.
    bool booDesMarcar(const QString& p_strIdentificador, platform::sql::Database& p_Dtb,
                      bool p_booTodosLosQueComiencenPor);
    // Whether the identifier (trimmed, upper-cased) is stored; false for an
    // empty one. A failure shows a box titled "booMarcado".
    bool booMarcado(const QString& p_strIdentificador, platform::sql::Database& p_Dtb);
    // Makes sure the table with its column IDENTIFICADOR exists: a missing
    // table is created; a table of that name without the column is dropped
    // and created again only when the user answers Yes. True when the table
    // is usable afterwards.
    bool booComprobarBD(platform::sql::Database& p_Dtb);
    // Writes every stored identifier (trimmed, upper-cased, in identifier
    // order, empty ones left out) one a line into p_strFicheroMarcas,
    // replacing its content, then key FicheroMarcasImportacion =
    // p_strFicheroMarcas into section [ZKQ] of p_strFicheroParametros. A
    // failure shows a box titled "booGenerarFicheroMarcas", gives false and
    // writes no key.
    bool booGenerarFicheroMarcas(platform::sql::Database& p_Dtb, const QString& p_strFicheroMarcas,
                                 const QString& p_strFicheroParametros);
};

} // namespace importacion
