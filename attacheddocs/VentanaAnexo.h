#pragma once
// What every window of the module shares: a fixed dialog with a title and
// a close box only; its load, run once when it is first shown; Enter
// moving on to the next control as Tab does; the screen definition's
// captions and the screen interface's set-up in the letter's language; and
// its command buttons "cmd", each clicking into cmd_Click with its index.

#include "common/KeyedCollection.h"
#include "common/RunTimeError.h"

#include <QDialog>
#include <QString>

// What the windows are built of.
class QFrame;
class QLabel;
class QPushButton;
namespace screens {
class ctlTextBox;
}
namespace common::formcontrols {}
namespace screens::twips {}

namespace anexos {

// The names every window of the module is written with.
namespace fc = common::formcontrols;
namespace tw = screens::twips;
using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

class VentanaAnexo : public QDialog {
    Q_OBJECT
public:
    explicit VentanaAnexo(QWidget* parent = nullptr);

    virtual void cmd_Click(int p_intIndice) = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Runs once, as the window is first shown.
    virtual void Form_Load() = 0;

    // The screen definition p_strPantalla puts its captions in the language
    // (p_booCentrar: and centres the window); with p_booInterfaz the screen
    // interface of the same name then sets up the boxes, which keep an
    // apostrophe as typed (the module stores only bound values). Each in a
    // step of p_Trap.
    void PrepararPantalla(common::StepTrap& p_Trap, const QString& p_strPantalla, const QString& p_strIdioma,
                          bool p_booCentrar, bool p_booInterfaz);
    // Makes b the command button cmd(p_intIndice): Enter does not press it,
    // the screen manager finds it and a click reaches cmd_Click.
    QPushButton* RegistrarBoton(QPushButton* b, int p_intIndice);
    // A new command button with its text at its place in twips.
    QPushButton* CrearBoton(int p_intIndice, const QString& p_strTexto, int x, int y, int ancho, int alto);

private:
    bool m_booCargado = false;
};

} // namespace anexos
