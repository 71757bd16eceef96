/*
 * Runs the accept and cancel buttons of a section window. Accepting goes through overflow check,
 * reading, validation and storing in that order, and a stop at any stage leaves the window open
 * with booAceptar unchanged.
 */
#include "attacheddocs/VentanaSeccion.h"

#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsEscrito.h"

#include "common/RunTimeError.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

namespace anexos {

VentanaSeccion::VentanaSeccion(const QString& p_strTituloClick, QWidget* parent)
    : VentanaAnexo(parent), m_strTituloClick(p_strTituloClick)
{
}

void VentanaSeccion::cmd_Click(int p_intIndice)
{
    common::StepTrap trap(m_strTituloClick);
    if (p_intIndice == 1) {
        close();
        return;
    }
    if (p_intIndice != 0) return;
    // A number the box cannot hold is corrected before anything is saved.
    if (screens::cajaDesbordada(this)) return;
    // An exception in reading, checking or storing ends the step before close(), so the user's
    // entries stay on screen.
    trap.step([&] {
        if (!m_objEscrito) throw common::RunTimeError(91);
        common::Coleccion datos;
        common::ColeccionPtr registro;
        if (!booLeerPantalla(datos, registro) || !registro) return;
        QString campo;
        if (!m_objEscrito->booValidar(*registro, m_strIdioma, campo, m_strNombre)) {
            // A finding may name no field, and then the focus is not moved.
            if (!common::trimBlanks(campo).isEmpty())
                PRINCIPAL::objGestorPantallas().Enfocar(m_strObjeto, campo, this, m_strNombre);
            return;
        }
        if (booGuardar(datos, *registro)) {
            // Set before closing, so it already holds when the caller gets control back.
            booAceptar = true;
            close();
        }
    });
}

} // namespace anexos
