/*
 * Keeps the text and flags that a validator works on. A new text clears the earlier verdict and
 * waits as pending; the validator analyses it, sets the format and value flags, and then clears
 * the changed mark itself.
 */
#include "components/validation/clsValidacion.h"

#include "common/RunTimeError.h"
#include "platform/UiService.h"

namespace validation {

void clsValidacion::InicializarEstado()
{
    m_strValor.clear();
    m_strTag.clear();
    m_booValor_Iniciado = false;
    m_booValor_Cambiado = false;
    m_booFormato_Correcto = false;
    m_booValor_Correcto = false;
    m_booProvincia_Correcto = false;
    m_intError = 0;
    m_intTag = 0;
}

void clsValidacion::strValor(const QString& texto)
{
    // Skips a text already analysed; a validator can force a new run by setting the changed mark
    // first.
    if (texto == m_strValor && !m_booValor_Cambiado && m_booValor_Iniciado) return;
    m_strValor = texto;
    booFormato_Correcto(false);
    m_intError = 0;
    if (!texto.isEmpty()) {
        m_booValor_Iniciado = true;
        m_booValor_Cambiado = true;
    } else {
        // An empty text is never pending, so validators can rely on at least one character.
        m_booValor_Iniciado = false;
    }
}

void clsValidacion::booFormato_Correcto(bool valor)
{
    m_booFormato_Correcto = valor;
    // A value cannot stay correct once its format is withdrawn.
    if (!valor) m_booValor_Correcto = false;
}

void clsValidacion::booValor_Correcto(bool valor)
{
    m_booValor_Correcto = valor;
    if (valor) m_intError = 0;
}

void clsValidacion::booProvincia_Correcto(bool valor)
{
    m_booProvincia_Correcto = valor;
    if (valor) m_intError = 0;
}

void MostrarErrorEjecucion(const QString& tarea, int numero, const QString& descripcion)
{
    platform::MessageBoxCall box;
    box.text = QStringLiteral("[%1]:%2").arg(numero).arg(descripcion);
    box.title = tarea;
    box.icon = platform::MsgIcon::Critical;
    platform::ui().messageBox(box);
}

QString quitarBlancos(const QString& texto)
{
    return common::trimBlanks(texto);
}

} // namespace validation
