#include "shell/F_CONVER.h"

#include "platform/Regional.h"
#include "screens/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <cmath>

namespace shell {

namespace tw = screens::twips;

F_CONVER::F_CONVER(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_CONVER"));
    setFixedSize(tw::px(4800), tw::px(1200));
    m_lblCuenta = new QLabel(QStringLiteral("0 de 0"), this);
    m_lblCuenta->setGeometry(tw::rect(120, 120, 4560, 285));
    m_fondo = new QFrame(this);
    m_fondo->setGeometry(tw::rect(120, 480, 4560, 375));
    m_fondo->setAutoFillBackground(true);
    QPalette gris = m_fondo->palette();
    gris.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    m_fondo->setPalette(gris);
    m_barra = new QFrame(m_fondo);
    m_barra->setAutoFillBackground(true);
    QPalette azul = m_barra->palette();
    azul.setColor(QPalette::Window, QColor(0, 0, 0xFF));
    m_barra->setPalette(azul);
    m_barra->setGeometry(0, 0, 0, m_fondo->height());
    m_lblPorcentaje = new QLabel(QStringLiteral("0 %"), m_fondo);
    m_lblPorcentaje->setGeometry(0, 0, m_fondo->width(), m_fondo->height());
    m_lblPorcentaje->setAlignment(Qt::AlignCenter);
    QFont f = m_lblPorcentaje->font();
    f.setBold(true);
    m_lblPorcentaje->setFont(f);
    QPalette blanco = m_lblPorcentaje->palette();
    blanco.setColor(QPalette::WindowText, Qt::white);
    m_lblPorcentaje->setPalette(blanco);
    m_lngAnchoTotal = m_fondo->width();
}

int F_CONVER::lngAnchoBarra() const
{
    if (lngOperaciones <= 0) return 0;
    return int(std::lround(double(m_lngAnchoTotal) * lngOpe / lngOperaciones));
}

QString F_CONVER::strCuenta() const
{
    return QString::number(lngDec) + QStringLiteral(" de ") + QString::number(lngDeclarantes);
}

QString F_CONVER::strPorcentaje() const
{
    const double p = m_lngAnchoTotal > 0 ? double(lngAnchoBarra()) / m_lngAnchoTotal * 100.0 : 0.0;
    return QString::number(p, 'f', 2).replace(QLatin1Char('.'), platform::decimalSeparator())
           + QStringLiteral("%");
}

void F_CONVER::Actualizar()
{
    m_lblCuenta->setText(strCuenta());
    m_barra->setGeometry(0, 0, lngAnchoBarra(), m_fondo->height());
    m_lblPorcentaje->setText(strPorcentaje());
    QApplication::processEvents();
}

void F_CONVER::IncDeclarante()
{
    if (lngDec < lngDeclarantes) ++lngDec;
    Actualizar();
}

void F_CONVER::IncOperacion()
{
    if (lngOpe < lngOperaciones) ++lngOpe;
    Actualizar();
}

void F_CONVER::Descargar()
{
    close();
}

} // namespace shell
