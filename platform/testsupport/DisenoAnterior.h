#pragma once
// The user database of the layout before this one (version 3), as that
// version's template made it: the script that turns a database of the
// current template back into it, for the tests of the roads that bring an
// older database to the current layout.

namespace testsupport {

// Without the recipient list's indexes for the six orders besides name and
// tax number, and with the name triggers that ran on every stored line.
inline const char* const kVolverAlDiseno3 =
    "DROP INDEX PERCEPTOR_REPRESENTANTE; DROP INDEX PERCEPTOR_MODALIDAD; DROP INDEX PERCEPTOR_BASE;"
    "DROP INDEX PERCEPTOR_PORCENTAJE; DROP INDEX PERCEPTOR_RETENCION; DROP INDEX PERCEPTOR_EJERCICIO;"
    "DROP TRIGGER PERCEPTOR_NOMBRE_ALTA; DROP TRIGGER PERCEPTOR_NOMBRE_CAMBIO;"
    "CREATE TRIGGER PERCEPTOR_NOMBRE_ALTA AFTER INSERT ON PERCEPTOR\n"
    "BEGIN\n"
    "  UPDATE PERCEPTOR SET NOMBRE_PERC = (SELECT NOMBRE FROM PERSONAS WHERE NIF = NEW.NIFPERC)\n"
    "  WHERE rowid = NEW.rowid AND NOMBRE_PERC IS NOT (SELECT NOMBRE FROM PERSONAS WHERE NIF = NEW.NIFPERC);\n"
    "END;\n"
    "CREATE TRIGGER PERCEPTOR_NOMBRE_CAMBIO AFTER UPDATE OF NIFPERC, NOMBRE_PERC ON PERCEPTOR\n"
    "BEGIN\n"
    "  UPDATE PERCEPTOR SET NOMBRE_PERC = (SELECT NOMBRE FROM PERSONAS WHERE NIF = NEW.NIFPERC)\n"
    "  WHERE rowid = NEW.rowid AND NOMBRE_PERC IS NOT (SELECT NOMBRE FROM PERSONAS WHERE NIF = NEW.NIFPERC);\n"
    "END;\n"
    "DELETE FROM T_VERSION WHERE NUMERO > 3;";

// The recipient list's orders that have an index, as ORDER BY clauses over
// LST03 (the sort column, then the line's keys).
inline const char* const kOrdenesLista[] = {
    "C050_NOMBRE", "C020_NIF_PERCEPTOR", "NIF_REPRESENTANTE", "C060_MODALIDAD",
    "C070_BASERET", "C080_PORCRET", "C090_RETINGR", "C100_EJERDEV"};

} // namespace testsupport
