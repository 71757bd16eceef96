#pragma once
// Where the form-115 and 10-I screens hand a stored return or certificate to
// the presentation runs. The runs live with the presentation of returns and
// register themselves here (shell/EnlacesMenu.cpp, when the main window
// starts); until one is registered, its commands tell the user that the
// run is not available in this build and do nothing else.

#include "common/KeyedCollection.h"

#include <QString>
#include <functional>

class QWidget;

namespace presentation {
class ClsPresentacion;
}
namespace shell {
struct Contexto;
}

namespace returns115 {

// The form-115 run of one stored return, from the entry screen's print
// ("P") and Internet-file ("I") commands. p_colDatos holds "DEC_115",
// "DECLARANTE" and "OTROS_115" as stored; the screen has already checked
// it with p_objPresentacion.booValidarSeleccion(..., true) and set the
// object's language. The run creates its own submission manager; it sets
// p_booRefrescar when the calling list must be reloaded and
// p_objPresentacion.booTerraPagoMostrado when it showed the online filing
// notice. The screen does not look at the result.
using Presentacion115 = std::function<bool(presentation::ClsPresentacion& p_objPresentacion,
                                           common::Coleccion& p_colDatos, const QString& p_strTipo,
                                           bool& p_booRefrescar)>;

// The 10-I run. Mode "I": p_colDatos is one certificate ("DECLARANTE",
// "PERCEPTOR", "DEC_10I") from the certificate screen; no progress window.
// Mode "C": p_colDatos holds one record per chosen recipient (QVariant of
// ColeccionPtr with "NIF_PER", "COD_REP", "NOMBRE", "NIF_DEC",
// "NOMBRE_DEC", in the order of the choice); the run shows its progress in
// F_PROCESO10I (returns115/F_PROCESO10I.h, opened with AbrirProceso10I).
using PresentacionM10I = std::function<bool(presentation::ClsPresentacion& p_objPresentacion,
                                            common::Coleccion& p_colDatos, const QString& p_strTipo,
                                            bool& p_booRefrescar)>;

// Register (or, with an empty function, remove) a run.
void EstablecerPresentacion115(Presentacion115 p_Run);
void EstablecerPresentacionM10I(PresentacionM10I p_Run);
bool booHayPresentacion115();
bool booHayPresentacionM10I();

// What the screens call: the registered run, or, when none is, the
// "not available" box (titled p_strTitulo, in the object's language) and
// false.
bool booRealizarPresentacion115(presentation::ClsPresentacion& p_objPresentacion, common::Coleccion& p_colDatos,
                                const QString& p_strTipo, bool& p_booRefrescar, const QString& p_strTitulo);
bool booRealizarPresentacionM10I(presentation::ClsPresentacion& p_objPresentacion, common::Coleccion& p_colDatos,
                                 const QString& p_strTipo, bool& p_booRefrescar, const QString& p_strTitulo);

// The batch of 10-I certificates of the recipient list (mode "C"): a
// presentation object in the language, the registered run, released after.
// The recipients are handed over: the run drops them once their
// certificates are written, before it tells how it ended.
void Certificados10I(shell::Contexto& ctx, common::Coleccion p_colPerceptores, const QString& p_strIdioma);

} // namespace returns115
