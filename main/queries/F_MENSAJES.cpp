#include "queries/F_MENSAJES.h"

#include "common/FormControls.h"

#include <QLabel>
#include <QProgressBar>

namespace queries {

F_MENSAJES::F_MENSAJES(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_MENSAJES"));
    resize(4680 / 15, 1515 / 15);
    setStyleSheet(QStringLiteral("F_MENSAJES { border: 2px outset rgb(224,224,224); }"));
    m_lbl = new QLabel(this);
    common::formcontrols::registerControl(m_lbl, QStringLiteral("lbl"), 0);
    m_lbl->setGeometry(240 / 15, 420 / 15, 4215 / 15, 315 / 15);
    m_lbl->setAlignment(Qt::AlignCenter);
    QFont f = m_lbl->font();
    f.setBold(true);
    m_lbl->setFont(f);
    m_pgb = new QProgressBar(this);
    m_pgb->setObjectName(QStringLiteral("pgb"));
    m_pgb->setGeometry(225 / 15, 840 / 15, 4215 / 15, 330 / 15);
    m_pgb->setMinimum(0);
    m_pgb->setValue(0);
    if (owner) {
        const QPoint centro = owner->mapToGlobal(owner->rect().center());
        move(centro - QPoint(width() / 2, height() / 2));
    }
}

void F_MENSAJES::strMensaje(const QString& texto) { m_lbl->setText(texto); }

void F_MENSAJES::lngMaximo(int32_t maximo) { m_pgb->setMaximum(maximo); }

void F_MENSAJES::Incrementar()
{
    if (m_pgb->value() < m_pgb->maximum()) m_pgb->setValue(m_pgb->value() + 1);
}

int32_t F_MENSAJES::lngValor() const { return m_pgb->value(); }

} // namespace queries
