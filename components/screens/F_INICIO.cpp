#include "screens/F_INICIO.h"

#include "common/FormControls.h"
#include "screens/Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace screens {

namespace {

QLabel* etiqueta(QWidget* padre, const char* nombre, QRect lugar, const QString& texto, Qt::Alignment alineacion)
{
    auto* l = new QLabel(texto, padre);
    common::formcontrols::registerControl(l, QString::fromLatin1(nombre));
    l->setGeometry(lugar);
    l->setAlignment(alineacion);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

F_INICIO::F_INICIO(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_INICIO"));
    strCaption = QStringLiteral("Zelvorako Foru Kontzelua");
    setFixedSize(twips::px(4320), twips::px(5565));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    QFont grande(QStringLiteral("Liberation Sans"));
    grande.setPointSizeF(18);
    QFont medio(QStringLiteral("Liberation Sans"));
    medio.setPointSizeF(14.25);
    m_lblCaption = etiqueta(this, "lblCaption", twips::rect(90, 0, 4035, 345),
                            QStringLiteral("Zelvorako Foru Kontzelua"), Qt::AlignHCenter | Qt::AlignTop);
    m_lblCaption->setFont(grande);
    m_lblAplicacion = etiqueta(this, "lblAplicacion", twips::rect(105, 480, 4035, 1830), QStringLiteral("APLICACION"),
                               Qt::AlignHCenter | Qt::AlignTop);
    m_lblAplicacion->setFont(medio);
    m_lblAplicacion->setWordWrap(true);
    m_lblEjercicio = etiqueta(this, "lblEjercicio", twips::rect(90, 2310, 4035, 330), QStringLiteral("Ejercicio"),
                              Qt::AlignHCenter | Qt::AlignTop);
    m_lblEjercicio->setFont(medio);
    m_lblMensaje = etiqueta(this, "lblMensaje", twips::rect(15, 5265, 4245, 195), QStringLiteral("Mensaje ..."),
                            Qt::AlignLeft | Qt::AlignVCenter);
}

void F_INICIO::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
}

void F_INICIO::Form_Load()
{
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect zona = pantalla->geometry();
        move(zona.x() + (zona.width() - width()) / 2, zona.y() + (zona.height() - height()) / 2);
    }
    m_lblCaption->setText(strCaption);
    EncajarTitulo();
    m_lblAplicacion->setText(strAplicacion);
    m_lblEjercicio->setText(strEjercicio);
    strMensaje(QStringLiteral("Iniciando Aplicación"));
}

void F_INICIO::EncajarTitulo()
{
    // The designer's 18-point face drew the authority's name narrower than
    // its metric twin does: step the size down until the name fits the
    // label's width.
    QFont f = m_lblCaption->font();
    f.setPointSizeF(18);
    while (f.pointSizeF() > 8 && QFontMetrics(f).horizontalAdvance(strCaption) > m_lblCaption->contentsRect().width())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    m_lblCaption->setFont(f);
}

void F_INICIO::strMensaje(const QString& p_strMensaje)
{
    m_lblMensaje->setText(p_strMensaje + QStringLiteral(" ..."));
    m_lblMensaje->repaint();
    QCoreApplication::processEvents();
}

void F_INICIO::Descargar()
{
    close();
}

} // namespace screens
