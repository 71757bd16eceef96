#include "printservices/frmProgreso.h"

#include "printservices/Twips.h"

#include "common/FormControls.h"
#include "common/VbConv.h"
#include "common/VbVariant.h"
#include "platform/UiService.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace printservices {

namespace fc = common::formcontrols;
using common::Currency;

namespace {

constexpr int kAncho = 5235;
constexpr int kAlto = 2190;
constexpr int kIzquierdaBarra = 60;

void fondo(QWidget* w, const QColor& color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

} // namespace

frmProgreso::frmProgreso(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(false);
    setFixedSize(px(kAncho), px(kAlto));
    const QColor gris(224, 224, 224);

    m_frame1 = new QFrame(this);
    m_frame1->setFrameShape(QFrame::NoFrame);
    // The design frame (5265 twips) ran past the window's edge; it fills the window's width.
    m_frame1->setGeometry(rectTwips(0, 0, kAncho, 1575));
    fondo(m_frame1, gris);
    fc::registerControl(m_frame1, QStringLiteral("Frame1"));

    m_lblProceso = new QLabel(m_frame1);
    m_lblProceso->setGeometry(rectTwips(210, 270, 4875, 555));
    m_lblProceso->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblProceso->setWordWrap(true);
    fc::registerControl(m_lblProceso, QStringLiteral("lblProceso"));

    m_fraEtiqueta = new QFrame(m_frame1);
    m_fraEtiqueta->setFrameShape(QFrame::Box);
    m_fraEtiqueta->setGeometry(rectTwips(150, 930, kAnchoCompleto, 540));
    fondo(m_fraEtiqueta, gris);
    fc::registerControl(m_fraEtiqueta, QStringLiteral("fraEtiqueta"));

    m_lblProgreso = new QLabel(m_fraEtiqueta);
    m_lblProgreso->setGeometry(rectTwips(kIzquierdaBarra, 160, 0, 315));
    fondo(m_lblProgreso, QColor(0, 0, 255));
    fc::registerControl(m_lblProgreso, QStringLiteral("lblProgreso"));

    m_lblPorcentaje = new QLabel(m_fraEtiqueta);
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    m_lblPorcentaje->setFont(letra);
    QPalette blanco = m_lblPorcentaje->palette();
    blanco.setColor(QPalette::WindowText, Qt::white);
    m_lblPorcentaje->setPalette(blanco);
    m_lblPorcentaje->setAlignment(Qt::AlignCenter);
    m_lblPorcentaje->setGeometry(rectTwips(kIzquierdaBarra, 210, 0, 195));
    fc::registerControl(m_lblPorcentaje, QStringLiteral("lblPorcentajeProgreso"));

    m_cmdCancelar = new QPushButton(this);
    m_cmdCancelar->setGeometry(rectTwips(3660, 1680, 1485, 435));
    fc::registerControl(m_cmdCancelar, QStringLiteral("cmdCancelar"));
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] {
        if (booPreguntar()) booCancelado = true;
    });

    m_lblProcesoGeneral = new QLabel(this);
    m_lblProcesoGeneral->setGeometry(rectTwips(180, 1800, 3315, 255));
    fc::registerControl(m_lblProcesoGeneral, QStringLiteral("lblProcesoGeneral"));
}

void frmProgreso::Preparar()
{
    if (m_preparado) return;
    m_preparado = true;
    const bool castellano = strIdioma.trimmed().toUpper() == QLatin1String("C");
    m_cmdCancelar->setText(castellano ? QStringLiteral("&Cancelar") : QStringLiteral("&Ezeztatu"));
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    setWindowTitle(QString());
    m_lblProceso->clear();
    m_anchoBarra = 0;
    m_lblProgreso->resize(0, m_lblProgreso->height());
    repaint();
}

void frmProgreso::colocarTexto(int izquierdaTwips)
{
    m_izquierdaTexto = izquierdaTwips;
    m_lblPorcentaje->move(px(izquierdaTwips), m_lblPorcentaje->y());
}

void frmProgreso::MostrarPorcentaje(Currency v)
{
    const double f = kAnchoCompleto;
    const Currency cien = Currency::fromUnits(100);
    if (v == Currency()) {
        m_lblProgreso->hide();
        m_lblPorcentaje->hide();
        colocarTexto(kIzquierdaBarra);
        m_anchoBarra = 0;
        m_lblProgreso->resize(0, m_lblProgreso->height());
    } else {
        const bool lleno = v >= cien;
        m_anchoBarra = lleno ? f : v.toDouble() * f / 100.0;
        m_lblProgreso->resize(int(std::lround(m_anchoBarra / 15.0)), m_lblProgreso->height());
        m_lblProgreso->show();
        m_lblPorcentaje->setText((lleno ? QStringLiteral("100") : common::vb::currencyText(v)) + QLatin1Char('%'));
        m_lblPorcentaje->adjustSize();
        m_lblPorcentaje->resize(m_lblPorcentaje->width(), px(195));
        const int anchoTexto = m_lblPorcentaje->width() * 15;
        if (lleno)
            colocarTexto(int(f / 2) + kIzquierdaBarra - anchoTexto / 2);
        else if (v < Currency::fromUnits(6))
            colocarTexto(kIzquierdaBarra);
        else
            colocarTexto(int(m_anchoBarra / 2) + kIzquierdaBarra - anchoTexto / 2);
        m_lblPorcentaje->show();
        m_lblPorcentaje->raise();
    }
    m_lblProgreso->repaint();
    m_lblPorcentaje->repaint();
}

Currency frmProgreso::curPorcentaje() const
{
    return Currency::fromUnits(int64_t(common::roundHalfEven(m_anchoBarra * 100.0 / kAnchoCompleto)));
}

bool frmProgreso::booPreguntar()
{
    platform::MessageBoxCall llamada;
    llamada.text = strMensajeCancelacion;
    llamada.title = windowTitle();
    llamada.icon = platform::MsgIcon::Question;
    llamada.buttons = platform::MsgButtons::YesNo;
    return platform::ui().messageBox(llamada) == platform::MsgResult::Yes;
}

void frmProgreso::CerrarDesdePrograma()
{
    m_cierrePrograma = true;
    close();
}

void frmProgreso::closeEvent(QCloseEvent* event)
{
    if (m_cierrePrograma) {
        event->accept();
        return;
    }
    // Closed by the user through the window system: the same question as
    // the button.
    if (booPreguntar()) {
        booCancelado = true;
        event->accept();
    } else {
        event->ignore();
    }
}

void frmProgreso::reject()
{
    // Escape does not close the window; only the button or a confirmed
    // close does.
}

} // namespace printservices
