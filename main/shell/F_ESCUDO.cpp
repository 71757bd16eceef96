#include "shell/F_ESCUDO.h"

#include "common/FormControls.h"
#include "screens/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace shell {

namespace {

namespace tw = screens::twips;

// The emblem: a plain shield, drawn so the notice needs no picture file.
QPixmap emblema(const QSize& tam)
{
    QPixmap p(tam);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal w = tam.height() * 0.72, h = tam.height() * 0.92;
    const qreal x = (tam.width() - w) / 2, y = tam.height() * 0.04;
    QPainterPath escudo;
    escudo.moveTo(x, y);
    escudo.lineTo(x + w, y);
    escudo.lineTo(x + w, y + h * 0.55);
    escudo.quadTo(x + w, y + h * 0.85, x + w / 2, y + h);
    escudo.quadTo(x, y + h * 0.85, x, y + h * 0.55);
    escudo.closeSubpath();
    g.setPen(QPen(QColor(0x1F, 0x3A, 0x6E), 4));
    g.setBrush(QColor(0xE8, 0xEC, 0xF4));
    g.drawPath(escudo);
    g.setPen(QPen(QColor(0x1F, 0x3A, 0x6E), 3));
    g.drawLine(QPointF(x + w / 2, y + h * 0.12), QPointF(x + w / 2, y + h * 0.86));
    g.drawLine(QPointF(x + w * 0.14, y + h * 0.42), QPointF(x + w * 0.86, y + h * 0.42));
    return p;
}

QLabel* etiqueta(QWidget* padre, const char* nombre, int indice, const QRect& r, bool negrita)
{
    auto* l = new QLabel(padre);
    common::formcontrols::registerControl(l, QString::fromLatin1(nombre), indice);
    l->setGeometry(r);
    l->setWordWrap(true);
    l->setAlignment(negrita ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    QFont f(QStringLiteral("Liberation Sans"), 8);
    f.setBold(negrita);
    l->setFont(f);
    return l;
}

} // namespace

F_ESCUDO::F_ESCUDO(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("F_ESCUDO"));
    strTituloCas = QStringLiteral("Descripción Modelo - XXX");
    strMsgCas1 = QStringLiteral(
        "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración de .... - "
        "Modelo ....");
    strMsgCas2 = QStringLiteral(
        "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, prevalecerá ésta.");
    strTituloEus = QStringLiteral("Ereduaren Deskripzioa - XXX");
    strMsgEus1 = QStringLiteral("Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.");
    strMsgEus2 = QStringLiteral("Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.");

    // Tall enough for the button's row: the outer height less a title bar
    // would cut the button off.
    setFixedSize(tw::px(9015), tw::px(5955 + 120));
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("imgEscudo"));
    imagen->setGeometry(tw::rect(2272, 60, 4470, 3570));
    imagen->setPixmap(emblema(imagen->size()));

    m_lblTitulo[0] = etiqueta(this, "lblTitulo", 0, tw::rect(120, 3690, 4290, 420), true);
    m_lblTitulo[1] = etiqueta(this, "lblTitulo", 1, tw::rect(4605, 3690, 4290, 420), true);
    auto panel = [this](int izquierda) {
        auto* f = new QFrame(this);
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(QFrame::Sunken);
        f->setGeometry(tw::rect(izquierda, 4140, 4290, 1335));
        return f;
    };
    panel(120);
    panel(4605);
    m_lblMsg[0] = etiqueta(this, "lblMsg", 0, tw::rect(210, 4200, 4110, 735), false);
    m_lblMsg[1] = etiqueta(this, "lblMsg", 1, tw::rect(210, 4950, 4110, 480), false);
    m_lblMsg[2] = etiqueta(this, "lblMsg", 2, tw::rect(4695, 4200, 4110, 735), false);
    m_lblMsg[3] = etiqueta(this, "lblMsg", 3, tw::rect(4695, 4950, 4110, 480), false);

    m_cmd = new QPushButton(QStringLiteral("&Onartu/Aceptar"), this);
    common::formcontrols::registerControl(m_cmd, QStringLiteral("cmd"));
    m_cmd->setGeometry(tw::rect(3600, 5580, 1815, 375));
    m_cmd->setDefault(true);
    m_cmd->setAutoDefault(true);
    connect(m_cmd, &QPushButton::clicked, this, &QDialog::accept);
}

void F_ESCUDO::showEvent(QShowEvent* e)
{
    const QString textos[] = {strTituloEus, strMsgEus1, strMsgEus2, strTituloCas, strMsgCas1, strMsgCas2};
    m_lblTitulo[0]->setText(textos[0]);
    m_lblMsg[0]->setText(textos[1]);
    m_lblMsg[1]->setText(textos[2]);
    m_lblTitulo[1]->setText(textos[3]);
    m_lblMsg[2]->setText(textos[4]);
    m_lblMsg[3]->setText(textos[5]);
    QDialog::showEvent(e);
    m_cmd->setFocus();
}

} // namespace shell
