#include "submission/frmProgreso.h"

#include "common/FormControls.h"
#include "common/clsGesMSG.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace submission {

namespace {
constexpr int px(double twips) { return int(twips / 15); }
} // namespace

frmProgreso::frmProgreso(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setFixedSize(px(5235), px(1860));
    setWindowTitle(QStringLiteral("Nombre de la aplicación"));
    namespace fc = common::formcontrols;

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("QFrame#Panel { background: #E0E0E0; }"));
    // Designed 30 twips wider than the window, which only cut it off.
    panel->setGeometry(0, 0, px(5235), px(1245));
    fc::registerControl(panel, QStringLiteral("Panel"));

    m_lblMensaje = new QLabel(panel);
    m_lblMensaje->setGeometry(px(240), px(180), px(4875), px(345));
    m_lblMensaje->setAlignment(Qt::AlignCenter);
    fc::registerControl(m_lblMensaje, QStringLiteral("lblMensaje"));

    m_fraBarra = new QFrame(panel);
    m_fraBarra->setFrameShape(QFrame::NoFrame);
    m_fraBarra->setGeometry(px(150), px(660), px(kAnchoMarco), px(540));
    fc::registerControl(m_fraBarra, QStringLiteral("fraBarra"));

    m_lblBarra = new QLabel(m_fraBarra);
    m_lblBarra->setAutoFillBackground(true);
    m_lblBarra->setStyleSheet(QStringLiteral("background: #0000FF;"));
    m_lblBarra->setGeometry(px(10), px(165), 0, px(315));
    m_lblBarra->hide();
    fc::registerControl(m_lblBarra, QStringLiteral("lblBarra"));

    m_lblProceso = new QLabel(this);
    m_lblProceso->setGeometry(px(180), px(1380), px(3315), px(405));
    m_lblProceso->setWordWrap(true);
    fc::registerControl(m_lblProceso, QStringLiteral("lblProceso"));

    m_cmdCancelar = new QPushButton(this);
    m_cmdCancelar->setGeometry(px(3660), px(1380), px(1485), px(435));
    m_cmdCancelar->setAutoDefault(false);
    fc::registerControl(m_cmdCancelar, QStringLiteral("cmdCancelar"));
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { booCancelarPulsado = true; });
}

frmProgreso::~frmProgreso() = default;

void frmProgreso::lngTotal(int32_t p_lngTotal) {
    m_lngTotal = p_lngTotal;
    m_lngCuenta = 0;
    m_dblAncho = 0;
    PintarBarra();
}

void frmProgreso::strTitulo(const QString& p_strValor) {
    m_strTitulo = p_strValor;
    if (m_cargado) setWindowTitle(p_strValor);
    QCoreApplication::processEvents();
}

void frmProgreso::strProceso(const QString& p_strValor) {
    if (m_cargado) {
        m_lblProceso->setText(p_strValor);
        m_lblProceso->repaint();
    }
    QCoreApplication::processEvents();
}

void frmProgreso::strCancelar(const QString& p_strValor) {
    m_strCancelar = p_strValor;
    if (m_cargado) m_cmdCancelar->setText(p_strValor);
    QCoreApplication::processEvents();
}

void frmProgreso::strMensaje(const QString& p_strValor) {
    m_strMensaje = p_strValor;
    if (m_cargado) m_lblMensaje->setText(p_strValor);
    QCoreApplication::processEvents();
}

void frmProgreso::showEvent(QShowEvent* event) {
    Cargar();
    QDialog::showEvent(event);
}

void frmProgreso::Mostrar() {
    if (isVisible() && !m_cargado) Cargar();
    show();
}

void frmProgreso::Cargar() {
    m_cargado = true;
    m_lblMensaje->setText(m_strMensaje);
    setWindowTitle(m_strTitulo);
    m_cmdCancelar->setText(m_strCancelar);
    m_cmdCancelar->setEnabled(booHabilitarCancelar);
    update();
    QCoreApplication::processEvents();
    ColocarVentanaAvance(this);
    m_lblBarra->move(px(10), m_lblBarra->y());
    m_lblBarra->hide();
}

void frmProgreso::PintarBarra() {
    m_lblBarra->resize(px(m_dblAncho), m_lblBarra->height());
    m_lblBarra->repaint();
}

void frmProgreso::Avanzar(const QString& p_strMensaje) { Incrementar(lngIncremento, p_strMensaje); }

void frmProgreso::Incrementar(int32_t p_lngIncremento, const QString& p_strMensaje) {
    if (!m_cargado) return;
    m_lblBarra->show();
    if (p_strMensaje != kMantenerMensaje) strMensaje(p_strMensaje);
    if (p_lngIncremento >= 0) {
        m_lngCuenta += p_lngIncremento;
        m_dblAncho = m_lngTotal <= 0 ? 0.0 : double(kAnchoMarco - 100) / m_lngTotal * m_lngCuenta;
        if (m_dblAncho > kAnchoMarco) m_dblAncho = kAnchoMarco - 50;
        PintarBarra();
    }
    QCoreApplication::processEvents();
}

void frmProgreso::Descargar() {
    m_cargado = false;
    hide();
    QCoreApplication::processEvents();
}

void frmProgreso::Clear() {
    m_strTitulo.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
    m_lngCuenta = 0;
    booHabilitarCancelar = false;
    booCancelarPulsado = false;
    m_cargado = false;
}

void frmProgreso::closeEvent(QCloseEvent* event) { event->ignore(); }

void frmProgreso::reject() {
    if (m_cmdCancelar->isEnabled()) m_cmdCancelar->click();
}

void MostrarFormularioProgreso(frmProgreso& p_frmProgreso, common::clsGesMSG* p_objGesMensajes) {
    try {
        p_frmProgreso.strTitulo(p_objGesMensajes ? p_objGesMensajes->strMensaje(QStringLiteral("M_TRANSMISION"))
                                                 : QString());
    } catch (...) {
    }
    try {
        p_frmProgreso.strCancelar(p_objGesMensajes ? p_objGesMensajes->strMensaje(QStringLiteral("M_CANCELAR"))
                                                   : QString());
    } catch (...) {
    }
    try {
        p_frmProgreso.Mostrar();
    } catch (...) {
    }
}

} // namespace submission
