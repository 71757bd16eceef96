#include "submission/Progreso.h"

#include <QApplication>
#include <QProgressDialog>

namespace submission {

Progreso::Progreso(const QString& titulo, const QString& cancelar, int minimo, int maximo, bool autoReverse)
    : m_min(minimo), m_max(qMax(minimo, maximo)), m_valor(minimo), m_autoReverse(autoReverse) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    m_dlg = std::make_unique<QProgressDialog>(QString(), cancelar, m_min, m_max);
    m_dlg->setWindowTitle(titulo);
    m_dlg->setMinimumDuration(0);
    m_dlg->setAutoReset(false);
    m_dlg->setAutoClose(false);
    m_dlg->setValue(m_min);
}

Progreso::~Progreso() = default;

void Progreso::Avanzar(const QString& texto) {
    ++m_valor;
    if (m_valor > m_max) m_valor = m_autoReverse ? m_min : m_max;
    if (m_dlg) {
        m_dlg->setLabelText(texto);
        m_dlg->setValue(m_valor);
    }
}

void Progreso::Descargar(bool avanceRapido) {
    if (avanceRapido) m_valor = m_max;
    if (m_dlg) {
        m_dlg->setValue(m_valor);
        m_dlg->close();
    }
    m_dlg.reset();
}

} // namespace submission
