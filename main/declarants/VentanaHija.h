#pragma once
// Where the declarant screens open: as child windows of the main window.

class QWidget;

namespace shell {
struct Contexto;
}

namespace declarants {

void MostrarHija(shell::Contexto& ctx, QWidget* p_Form);

} // namespace declarants
