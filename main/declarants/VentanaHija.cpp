#include "declarants/VentanaHija.h"

#include "shell/Contexto.h"

#include <QWidget>

namespace declarants {

void MostrarHija(shell::Contexto&, QWidget* p_Form)
{
    p_Form->show();
    p_Form->activateWindow();
}

} // namespace declarants
