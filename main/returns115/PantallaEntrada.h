#pragma once
// What the form-115 return screen and the 10-I certificate screen share on
// top of a record screen: their boxes wired alike (a change marks the
// screen modified unless the screen itself is filling them, leaving a box
// runs the screen's recalculation, Enter moves on as Tab, Tab reaches every
// box) and the fill from memory that clears the modified mark.

#include "declarants/PantallaRegistro.h"

namespace returns115 {

class PantallaEntrada : public declarants::PantallaRegistro {
    Q_OBJECT
public:
    using PantallaRegistro::PantallaRegistro;
    ~PantallaEntrada() override;

    // A box of the array was left.
    virtual void txt_LostFocus(int p_intIndice) = 0;

protected:
    void ConectarCaja(screens::ctlTextBox* p_Caja, int p_intIndice);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void MEM_PAN(common::Coleccion& p_colDatos);

    bool m_booModificado = false;
    bool m_booCargando = false;
    bool m_booCargado = false;
};

} // namespace returns115
