#pragma once
// The presenter screen on the stored presenter, for the commands that need
// a presenter before they go on.

#include <QString>

class QWidget;

namespace shell {
struct Contexto;
}

namespace shell::TRV180_MAIN {

// The presenter screen, modal, on the stored presenter (its defaults when
// none is stored).
void MostrarDatosPresentador(Contexto& ctx, QWidget* p_Padre, const QString& p_strIdioma);

} // namespace shell::TRV180_MAIN
