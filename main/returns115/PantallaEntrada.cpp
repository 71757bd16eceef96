#include "returns115/PantallaEntrada.h"

#include "returns115/Comun115.h"

#include "common/FormControls.h"

#include "screens/ctlTextBox.h"

#include <QKeyEvent>

namespace returns115 {

PantallaEntrada::~PantallaEntrada()
{
    // The window closes as it is destroyed and a box may lose the focus
    // then: its leave must not reach a screen that is already gone.
    common::formcontrols::disconnectControls(this);
}

void PantallaEntrada::ConectarCaja(screens::ctlTextBox* p_Caja, int p_intIndice)
{
    connect(p_Caja, &screens::ctlTextBox::Change, this, [this] {
        if (!m_booCargando) m_booModificado = true;
    });
    connect(p_Caja, &screens::ctlTextBox::LostFocus, this, [this, p_intIndice] { txt_LostFocus(p_intIndice); });
    p_Caja->txt()->installEventFilter(this);
    // The box's own NoFocus reaches its inner field through the focus
    // proxy: give the field back Tab and click focus.
    p_Caja->txt()->setFocusPolicy(Qt::StrongFocus);
}

bool PantallaEntrada::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return PantallaRegistro::eventFilter(watched, event);
}

void PantallaEntrada::MEM_PAN(common::Coleccion& p_colDatos)
{
    m_booCargando = true;
    booPaso(QStringLiteral("MEM->PAN"), [&] { booMEM_PAN(p_colDatos); });
    m_booCargando = false;
    m_booModificado = false;
}

} // namespace returns115
