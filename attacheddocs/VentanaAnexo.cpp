/*
 * Gives the module's windows their common behaviour on top of QDialog. The first show event runs
 * the derived window's Form_Load, which can call PrepararPantalla for captions and boxes, and
 * buttons made or registered here send their clicks to the derived cmd_Click.
 */
#include "attacheddocs/VentanaAnexo.h"

#include "attacheddocs/PRINCIPAL.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"
#include "screens/Twips.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

#include <QKeyEvent>
#include <QPushButton>

namespace anexos {

VentanaAnexo::VentanaAnexo(QWidget* parent) : QDialog(parent)
{
    // CustomizeWindowHint switches off the default title bar buttons, so only the hints listed
    // after it apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void VentanaAnexo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_booCargado) return;
    // Show events come again whenever a hidden window is shown. The flag is set before the load,
    // so one that arrives during Form_Load does not start it twice.
    m_booCargado = true;
    Form_Load();
}

void VentanaAnexo::keyPressEvent(QKeyEvent* e)
{
    // Key_Enter is the keypad's key. The event ends here because QDialog would answer it by
    // pressing a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void VentanaAnexo::PrepararPantalla(common::StepTrap& p_Trap, const QString& p_strPantalla, const QString& p_strIdioma,
                                    bool p_booCentrar, bool p_booInterfaz)
{
    p_Trap.step([&] {
        auto* def = PRINCIPAL::objGestorPantallas().Definiciones().find(p_strPantalla);
        if (def && *def) (*def)->booInicializarPantalla(this, p_strIdioma, p_booCentrar);
    });
    // Without an interface the boxes keep their own set of admitted characters.
    if (!p_booInterfaz) return;
    p_Trap.step([&] {
        PRINCIPAL::objGestorPantallas().InicializarInterfaz(this, PRINCIPAL::objGestorObjetos(), p_strPantalla,
                                                            p_strIdioma);
    });
    for (screens::ctlTextBox* b : findChildren<screens::ctlTextBox*>()) b->setstrAdmitidos(QStringLiteral("'"));
}

QPushButton* VentanaAnexo::RegistrarBoton(QPushButton* b, int p_intIndice)
{
    // Buttons inside a QDialog are auto-default unless told otherwise, and would then react to
    // Enter.
    b->setAutoDefault(false);
    common::formcontrols::registerControl(b, QStringLiteral("cmd"), p_intIndice);
    connect(b, &QPushButton::clicked, this, [this, p_intIndice] { cmd_Click(p_intIndice); });
    return b;
}

QPushButton* VentanaAnexo::CrearBoton(int p_intIndice, const QString& p_strTexto, int x, int y, int ancho, int alto)
{
    auto* b = new QPushButton(p_strTexto, this);
    b->setGeometry(screens::twips::rect(x, y, ancho, alto));
    return RegistrarBoton(b, p_intIndice);
}

} // namespace anexos
