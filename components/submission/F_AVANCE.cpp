#include "submission/F_AVANCE.h"

#include "common/FormControls.h"
#include "common/clsGesMSG.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace submission {

namespace {
constexpr int px(int twips) { return twips / 15; }
} // namespace

void ColocarVentanaAvance(QWidget* p_ventana) {
    const QScreen* pantalla = p_ventana->screen() ? p_ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect r = pantalla->geometry();
    p_ventana->move(r.x() + (r.width() - p_ventana->width()) / 2,
                    r.y() + (r.height() - p_ventana->height()) / 2 - p_ventana->height());
}

F_AVANCE::F_AVANCE(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setFixedSize(px(4740), px(1545));
    setWindowTitle(QStringLiteral("Zelvorako Foru Kontzelua"));
    setCursor(Qt::BusyCursor);
    namespace fc = common::formcontrols;

    m_lblTitulo = new QLabel(this);
    m_lblTitulo->setGeometry(px(90), px(150), px(4485), px(255));
    QFont negrita(QStringLiteral("Liberation Sans"));
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    m_lblTitulo->setFont(negrita);
    fc::registerControl(m_lblTitulo, QStringLiteral("lblTitulo"));

    m_lblMensaje = new QLabel(this);
    m_lblMensaje->setGeometry(px(180), px(600), px(3015), px(375));
    m_lblMensaje->setWordWrap(true);
    fc::registerControl(m_lblMensaje, QStringLiteral("lblMensaje"));

    m_cmdCancelar = new QPushButton(this);
    m_cmdCancelar->setGeometry(px(3360), px(570), px(1125), px(435));
    m_cmdCancelar->setAutoDefault(false);
    m_cmdCancelar->setCursor(Qt::ArrowCursor);
    fc::registerControl(m_cmdCancelar, QStringLiteral("cmdCancelar"));
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { booCancelarPulsado = true; });

    m_pgb = new QProgressBar(this);
    m_pgb->setGeometry(0, px(1545) - px(375), px(4740), px(375));
    m_pgb->setTextVisible(false);
    fc::registerControl(m_pgb, QStringLiteral("pgbAvance"));

    m_tmr = new QTimer(this);
    m_tmr->setInterval(1000);
    connect(m_tmr, &QTimer::timeout, this, [this] { tmr_Timer(); });
}

F_AVANCE::~F_AVANCE() = default;

void F_AVANCE::strTitulo(const QString& p_strValor) {
    m_strTitulo = p_strValor;
    if (!m_cargado) return;
    m_lblTitulo->setText(p_strValor);
    QCoreApplication::processEvents();
}

void F_AVANCE::strCancelar(const QString& p_strValor) {
    m_strCancelar = p_strValor;
    if (!m_cargado) return;
    m_cmdCancelar->setText(p_strValor);
    QCoreApplication::processEvents();
}

void F_AVANCE::strMensaje(const QString& p_strValor) {
    m_strMensaje = p_strValor;
    if (!m_cargado) return;
    m_lblMensaje->setText(p_strValor);
    QCoreApplication::processEvents();
}

void F_AVANCE::showEvent(QShowEvent* event) {
    Cargar();
    QDialog::showEvent(event);
}

void F_AVANCE::Mostrar() {
    if (isVisible() && !m_cargado) Cargar();
    show();
}

void F_AVANCE::Cargar() {
    m_cargado = true;
    m_lblTitulo->setText(m_strTitulo);
    m_lblMensaje->setText(m_strMensaje);
    m_cmdCancelar->setText(m_strCancelar);
    m_cmdCancelar->setEnabled(booHabilitarCancelar);
    m_cmdCancelar->setVisible(booVisibleCancelar);
    m_min = lngMinimo;
    m_max = lngMaximo;
    m_valor = m_min;
    // A range that is empty or reversed shows a bar that is full from the
    // start: nothing is left to advance.
    m_pgb->setRange(m_min, qMax(m_min, m_max));
    m_pgb->setValue(m_min);
    m_tmr->stop();
    if (booAutoIncremento) {
        m_tmr->setInterval(qMax(1, int(dblSegundos * 1000)));
        m_tmr->start();
    }
    update();
    QCoreApplication::processEvents();
    ColocarVentanaAvance(this);
}

void F_AVANCE::Avanzar(const QString& p_strMensaje) { Incrementar(lngIncremento, p_strMensaje); }

void F_AVANCE::Incrementar(int32_t p_lngIncremento, const QString& p_strMensaje) {
    if (!m_cargado) return;
    if (p_strMensaje != kMantenerMensaje) strMensaje(p_strMensaje);
    if (m_valor >= m_max && booAutoReverse) m_valor = m_min;
    if (m_valor < m_max) {
        double nuevo = std::nearbyint(double(m_valor) + double(p_lngIncremento));
        if (nuevo >= m_max) nuevo = m_max;
        m_valor = int32_t(qMax(double(m_min), nuevo));
        m_pgb->setValue(m_valor);
    }
    QCoreApplication::processEvents();
}

void F_AVANCE::Descargar(bool p_booAvanceRapido) {
    if (p_booAvanceRapido && m_cargado) {
        m_cmdCancelar->setEnabled(false);
        booAutoReverse = false;
        booAutoIncremento = false;
        m_tmr->stop();
        // A step of 0 or less would never fill the bar: such a fill ends at once.
        if (lngIncremento <= 0) {
            m_valor = qMax(m_valor, m_max);
            m_pgb->setValue(qMax(m_min, m_max));
        }
        while (m_valor < m_max) Avanzar(kMantenerMensaje);
    }
    m_tmr->stop();
    m_cargado = false;
    hide();
    QCoreApplication::processEvents();
}

void F_AVANCE::Inicializar() {
    lngMinimo = 1;
    lngMaximo = 100;
    lngIncremento = 1;
    booHabilitarCancelar = false;
    booVisibleCancelar = true;
    booAutoReverse = false;
    booAutoIncremento = false;
    dblSegundos = 0.3;
    booCancelarPulsado = false;
    m_strTitulo.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
    m_cargado = false;
}

void F_AVANCE::Clear() {
    m_tmr->stop();
    Inicializar();
}

void F_AVANCE::tmr_Timer() {
    if (booAutoIncremento) Avanzar(kMantenerMensaje);
}

void F_AVANCE::closeEvent(QCloseEvent* event) {
    // Only the caller closes the window (Descargar).
    event->ignore();
}

void F_AVANCE::reject() {
    if (m_cmdCancelar->isEnabled() && m_cmdCancelar->isVisible()) m_cmdCancelar->click();
}

std::unique_ptr<F_AVANCE> nuevaVentanaAvance(const QString& p_strTitulo, const QString& p_strCancelar,
                                             int32_t p_lngMinimo, int32_t p_lngMaximo, bool p_booAutoReverse) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    auto avance = std::make_unique<F_AVANCE>();
    avance->lngMinimo = p_lngMinimo;
    avance->lngMaximo = p_lngMaximo;
    avance->lngIncremento = 1;
    avance->booAutoReverse = p_booAutoReverse;
    avance->strTitulo(p_strTitulo);
    avance->strCancelar(p_strCancelar);
    avance->Mostrar();
    return avance;
}

void MostrarFormularioAvance(F_AVANCE& p_frmAvance, common::clsGesMSG* p_objGesMensajes) {
    try {
        p_frmAvance.strTitulo(p_objGesMensajes ? p_objGesMensajes->strMensaje(QStringLiteral("M_TRANSMISION"))
                                               : QString());
    } catch (...) {
    }
    try {
        p_frmAvance.strCancelar(p_objGesMensajes ? p_objGesMensajes->strMensaje(QStringLiteral("M_CANCELAR"))
                                                 : QString());
    } catch (...) {
    }
    try {
        p_frmAvance.Mostrar();
    } catch (...) {
    }
}

} // namespace submission
