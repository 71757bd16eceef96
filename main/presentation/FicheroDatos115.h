#pragma once
// The data file of a form-115 presentation: for every return, in the order
// the run takes them, "R01", "R02" (only when it holds more than its type),
// "RA3" (only when the return goes with an account), "R04", "R05", "R06",
// then one box record per non-zero box of the return. A return is written
// whole or not at all: a record that cannot be built, or an account whose
// IBAN the file cannot carry, leaves none of its lines in the file.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace formats { class clsProcesadorFicheros; }
namespace messages { class clsListaErrores; }
namespace shell { struct Contexto; }

namespace presentation {

// Object names of a return's collection.
inline const QString kObjDec115 = QStringLiteral("DEC_115");
inline const QString kObjDeclarante115 = QStringLiteral("DECLARANTE");
inline const QString kObjOtros115 = QStringLiteral("OTROS_115");

// The type of a form-115 record text (a box type of five characters, else
// the first three) and the length its layout gives; 0 for an unknown type.
int lngLongitudRegistro115(const formats::clsProcesadorFicheros& p_objFormatos, const QString& p_strTexto,
                           QString& p_strTipo);

// The six parts of an IBAN the account footer and record "RA3" carry:
// groups of four (with p_booSoloDC the first part is the check digits only).
QStringList colPartesIBAN(const QString& p_strIBAN, bool p_booSoloDC);
// Whether the file can carry the IBAN: a whole Spanish IBAN (24 characters,
// blanks ignored) whose check digits and account code are right.
bool booIBANValido(const QString& p_strIBAN);

class clsFicheroDatos115 {
public:
    clsFicheroDatos115(shell::Contexto& p_ctx, const QString& p_strIdioma);

    // Builds and appends the block of one return. p_colObjetos holds the
    // records "DEC_115", "DECLARANTE" and "OTROS_115" (OTROS_115.PIE_PAG is
    // set here). p_strTipo "I": the account is the return's own (as the run
    // confirmed it), otherwise the declarant's. An account whose IBAN the
    // file cannot carry is a finding (p_objHallazgos, p_booHallazgos) and
    // nothing is written. False when nothing was written.
    bool booCrearFichero115(common::Coleccion& p_colObjetos, const QString& p_strFichero, const QString& p_strTipo,
                            messages::clsListaErrores& p_objHallazgos, bool& p_booHallazgos);
    // Adds the file values of DEC_115, DECLARANTE and OTROS_115, in this
    // order, under "K_<counter>"; false when one of them could not be added.
    bool booCargarMAC115(const common::Coleccion& p_colObjetos, common::Coleccion& p_colMAC);
    // One box record per box of the object whose value is not zero (whole
    // numbers: above zero), in definition order.
    bool booRecuperarPartidas(const QString& p_strObjeto, const common::Coleccion& p_colObjetos,
                              common::Coleccion& p_colRegistros);
    // Whether the object carries an account: the one direct-debit test.
    bool booHayDatosBancarios(const common::Coleccion& p_colObjetos, const QString& p_strObjeto);
    // The footer text of an account: message IMP 1, then the IBAN in six
    // groups joined by "-", after two blanks.
    QString strPiePagina(const QString& p_strIBAN) const;

private:
    shell::Contexto& ctx;
    QString strIdioma;
};

} // namespace presentation
