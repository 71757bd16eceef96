#pragma once
// The summaries of a backup's database that the content report shows. The
// statements are the program's own (the text of the empty user database's
// views), run on the backup's database opened read-only, with schema
// functions untrusted and reads allowed only from its base tables: a
// backup file cannot choose the SQL that runs, neither through its stored
// queries nor through views or tables standing in for the ones read.
// Nor can it make a summary run for hours (tables stripped of the
// program's indexes): the engine's steps are bounded by its rows.

#include "common/KeyedCollection.h"

#include <QString>

namespace backup {

// The rows of the template's view p_strVista computed over p_strBD, read
// as the shared table reader reads them (records of texts keyed by field
// name, Null as an empty text). False, with the reason, when the view is
// not in the template, the statement cannot run on that database or it
// takes more steps than its rows allow.
bool booLeerResumen(const QString& p_strPlantilla, const QString& p_strBD, const QString& p_strVista,
                    common::Coleccion& p_colFilas, QString& p_strError);

// True when the statement of the template's view p_strVista can run on
// p_strBD (its tables and fields are there as base tables).
bool booResumenDisponible(const QString& p_strPlantilla, const QString& p_strBD, const QString& p_strVista);

} // namespace backup
