#pragma once
// Existence checks on the user database that the menu commands ask before
// opening a screen, and the presenter screen on the stored presenter.

#include <QString>
#include <cstdint>

class QWidget;

namespace shell {
struct Contexto;
}

namespace shell::TRV180_MAIN {

// True when PRESENTADOR has a row and the first row's NIF_PRES is not
// empty; false after a box titled "Existe Presentador" when it cannot be read.
bool booExistePresentador(Contexto& ctx);
// The number of declarants (non-null NIF of DECLARANTE); 0 after a box
// titled "Existe Retenedor" when it cannot be read.
int32_t lngExisteRetenedor(Contexto& ctx);
// The presenter screen, modal, on the stored presenter (its defaults when
// none is stored).
void MostrarDatosPresentador(Contexto& ctx, QWidget* p_Padre, const QString& p_strIdioma);

} // namespace shell::TRV180_MAIN
