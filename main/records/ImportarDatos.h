#pragma once
// The Utilities menu's import of declarants and recipients: the import
// manager set up on the form-180 definitions (messages, entities, the
// import format "QDV2002"), the user database's declarant list and the
// main INI's section [Importacion], with the program's importer object.

#include <QString>
#include <memory>

namespace importacion {
class clsGesImportacion;
}
namespace shell {
struct Contexto;
}

namespace records {

class clsImportador;

// The manager ready for its wizard; null when its definitions do not load
// (the manager has said why).
std::unique_ptr<importacion::clsGesImportacion> objPrepararImportacion(shell::Contexto& ctx, const QString& p_strIdioma,
                                                                        clsImportador& p_objImportador);
// Runs the wizard and returns when it has closed.
void ImportarDatos(shell::Contexto& ctx, const QString& p_strIdioma);

} // namespace records
