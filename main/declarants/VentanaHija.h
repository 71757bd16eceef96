#pragma once
// Where the declarant screens meet the rest of the program: the main
// window that holds them as child windows, the record lists of the other
// families, the tax-number change and the letters.

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace shell {
struct Contexto;
}

namespace declarants {

// Shows a screen as a child window of the main window.
void MostrarHija(shell::Contexto& ctx, QWidget* p_Form);
// The recipient list and the form-115 return list of a declarant, opened
// without waiting.
void AbrirListaPerceptores(shell::Contexto& ctx, const common::ColeccionPtr& p_colDeclarante,
                           const common::ColeccionPtr& p_colPerceptor, const QString& p_strIdioma);
void AbrirListaDeclaraciones(shell::Contexto& ctx, const common::ColeccionPtr& p_colDeclarante,
                             const common::ColeccionPtr& p_colDeclaracion, const QString& p_strIdioma);
// The tax-number change dialog on a declarant; true with the new number
// when it was changed. p_varNifGuardado: the NIF as its rows store it when
// its bytes are not UTF-8 (a StoredText), which the record cannot hold.
bool CambiarNifDeclarante(shell::Contexto& ctx, const common::ColeccionPtr& p_colDeclarante,
                          const QString& p_strIdioma, QString& p_strNuevoNif,
                          const QVariant& p_varNifGuardado = QVariant());
// Letter 1 rectification (form 115), 2 reply to a requirement, 3 appeal.
void AbrirEscrito(shell::Contexto& ctx, int p_intEscrito, const QString& p_strNif, const QString& p_strNombre,
                  const QString& p_strIdioma);
// True when that letter can be written in this build.
bool booEscritoDisponible(int p_intEscrito);

} // namespace declarants
