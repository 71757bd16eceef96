#pragma once
// The copy routine of the print modules' start module: the exchange files
// are kept as copies in the module's own folder.

#include <QString>

#include <optional>

namespace platform::sql {
class Database;
}
namespace printservices {
class ClsGestorErrores;
}

namespace pmshared::Principal {

// Copies strOrigen over strDestino unless the two names are the same text
// (exact comparison, letter case included). A failed copy shows the copy
// routine's own box and does not make the result false: the result is false
// only when this routine itself failed (box titled "Realizar Copia").
bool booRealizarCopia(const QString& strOrigen, const QString& strDestino);

// True when boxes and windows can be shown to a person (not offscreen).
bool booHayPantalla();
// Tests: booHayPantalla answers p_booHay (std::nullopt: the platform's
// answer again), so a preview can be driven on the offscreen platform.
void EstablecerHayPantalla(std::optional<bool> p_booHay);

// The folder of a print module that the main program keeps in a folder of
// its own (p_strCarpeta, e.g. "MI115"): that folder of the program folder
// when the program folder is set (ZKQ_PROGRAM_DIR, as in development and
// tests), otherwise the folder of the running program.
QString strCarpetaModulo(const QString& p_strCarpeta);

// A box of a run with nobody at the screen as the error file tells it:
// the program's name (the default title), ": " and its text on one line.
// Any other title is the name of the routine that raised the box, which
// tells the reader nothing and is in no language of the run: the text
// goes alone.
QString strTextoCaja(const QString& p_strTitulo, const QString& p_strTexto);

// A loading step of a print module's start as its progress and its failure
// name it ("Cargando el gestor XML ..."), in the run's language once the
// parameter file has set it; a step the table lacks keeps its Spanish.
QString strPasoCarga(const char* p_strCastellano);
// What a start that did not load says first, in the run's language.
QString strErrorInicializacion();

// After a failed start: the error file strFichero receives what the boxes
// of the start said, as warnings "995", then one serious record with the
// code that names the failure (the generic "103" when none does) and the
// text, so the main program always learns why; nothing is written when
// strFichero is blank. The error manager is initialised from the
// database's "MI_FORMATO_LOG" when booIniciado is false and the database
// is open; without it the records are laid out as the shipped layout does.
void DejarErrorArranque(const QString& strFichero, printservices::ClsGestorErrores& objGestorErrores,
                        platform::sql::Database* dtb, bool& booIniciado, const QString& strCodigo,
                        const QString& strTexto, const QString& strReferencia);

} // namespace pmshared::Principal
