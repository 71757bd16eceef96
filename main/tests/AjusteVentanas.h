// What the screen fit checks measure on a shown window: each visible
// caption fits its control, each control lies inside its window, and no two
// sibling controls cover each other.
#pragma once

#include "AjusteTextos.h"

#include "common/FormControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QKeySequence>
#include <QPair>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

namespace ajuste {

namespace fc = common::formcontrols;

// The caption as drawn: "&" marks a mnemonic, "&&" is a literal ampersand.
inline QString sinMnemonico(const QString& t)
{
    QString r;
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == u'&' && i + 1 < t.size()) ++i;
        r += t.at(i);
    }
    return r;
}

// The width a caption is drawn in on the control, or -1 for a control
// whose text is not checked (no text, an image, rich or wrapped text).
inline int anchoDisponible(QWidget* w, QString& texto)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) return -1;
        texto = l->text();
        int indent = l->indent();
        if (indent < 0) indent = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2 : 0;
        return l->contentsRect().width() - 2 * l->margin() - indent;
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || b->text().isEmpty()) return -1;
    texto = b->text();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contenido = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
        contenido = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        contenido = QStyle::SE_RadioButtonContents;
    else if (auto* p = qobject_cast<QPushButton*>(b)) {
        if (p->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    } else
        return -1;
    return b->style()->subElementRect(contenido, &opt, b).width();
}

// What a control covers in its parent: a label only the line its caption
// is drawn on (its box may run under a neighbour, as the designer's labels
// do), nothing for a label without a caption (an image, a band); other
// controls their whole box.
inline QRect ocupado(QWidget* w)
{
    auto* l = qobject_cast<QLabel*>(w);
    if (!l) return w->geometry();
    if (l->text().isEmpty()) return {};
    if (l->wordWrap()) return l->geometry();
    const QFontMetrics fm = l->fontMetrics();
    int ancho = 0;
    const QStringList lineas = sinMnemonico(l->text()).split(u'\n');
    for (const QString& linea : lineas) ancho = std::max(ancho, fm.horizontalAdvance(linea));
    const QRect texto = QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                                            QSize(ancho, fm.height() * int(lineas.size())), l->contentsRect());
    return texto.translated(l->pos()).intersected(l->geometry());
}

// The height a text box draws (and clips) its line of text in: its contents
// less its text margins.
inline int altoTextoCaja(QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.features = QStyleOptionFrame::None;
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins()).height();
}

// The command buttons of a shown window without an access key, or with
// one another button of the window has, one line each. A box's "..." opens
// its list as F4 does, and a caption of arrows alone (">>" between two
// lists) has no letter to give.
inline QStringList defectosDeTeclas(QWidget* ventana)
{
    QStringList r;
    QList<QPair<QKeySequence, QString>> vistas;
    for (QPushButton* b : ventana->findChildren<QPushButton*>()) {
        static const QRegularExpression letra(QStringLiteral("[\\p{L}\\p{N}]"));
        if (!b->isVisibleTo(ventana) || b->window() != ventana || !b->text().contains(letra)) continue;
        const QKeySequence tecla = QKeySequence::mnemonic(b->text());
        if (tecla.isEmpty()) {
            r << QStringLiteral("%1 \"%2\": no access key").arg(nombreControl(b), b->text());
            continue;
        }
        for (const auto& [otra, texto] : vistas)
            if (otra == tecla)
                r << QStringLiteral("%1 \"%2\": the access key of \"%3\"").arg(nombreControl(b), b->text(), texto);
        vistas.append({tecla, b->text()});
    }
    return r;
}

// Every fault of a shown window, one line each.
inline QStringList defectos(QWidget* ventana)
{
    QStringList r;
    ventana->ensurePolished();
    const QRect cliente = ventana->rect();
    QList<QWidget*> controles;
    for (QObject* o : fc::controls(ventana))
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisibleTo(ventana) && !w->isWindow()) controles << w;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && w->isVisibleTo(ventana) && !w->isWindow()
            && !controles.contains(w))
            controles << w;
    // A grid inside a composite control (the record lists) is measured
    // against that control's box: its right border must not be cut.
    QList<QWidget*> rejillas;
    for (QAbstractItemView* v : ventana->findChildren<QAbstractItemView*>())
        if (v->isVisibleTo(ventana) && !v->isWindow() && !controles.contains(v) && controles.contains(v->parentWidget()))
            rejillas << v;

    for (QWidget* w : controles) {
        QString texto;
        const int ancho = anchoDisponible(w, texto);
        if (ancho >= 0) {
            int necesario = 0;
            // A caption's dot leader runs on under its neighbour by design.
            static const QRegularExpression guia(QStringLiteral("( \\.){3,}$"));
            for (const QString& linea : sinMnemonico(texto).remove(guia).split(u'\n'))
                necesario = std::max(necesario, w->fontMetrics().horizontalAdvance(linea));
            if (necesario > ancho)
                r << QStringLiteral("%1 \"%2\": %3 px of text in %4 px").arg(nombreControl(w), texto).arg(necesario).arg(ancho);
        }
        const QRect enVentana(w->mapTo(ventana, QPoint(0, 0)), w->size());
        if (!cliente.contains(enVentana))
            r << QStringLiteral("%1 outside the window: %2,%3 %4x%5 in %6x%7")
                     .arg(nombreControl(w))
                     .arg(enVentana.x())
                     .arg(enVentana.y())
                     .arg(enVentana.width())
                     .arg(enVentana.height())
                     .arg(cliente.width())
                     .arg(cliente.height());
    }
    // A wrapped caption as tall as its lines at its width: the lines below
    // its bottom edge are cut.
    for (QWidget* w : controles) {
        auto* l = qobject_cast<QLabel*>(w);
        if (!l || !l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
        const int alto = l->heightForWidth(l->width());
        if (alto > l->height())
            r << QStringLiteral("%1 \"%2\": %3 px of wrapped text in %4 px")
                     .arg(nombreControl(l), l->text())
                     .arg(alto)
                     .arg(l->height());
    }
    // A text box at least as tall as a line of its font, so its text is
    // drawn whole.
    for (QWidget* w : controles) {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e) continue;
        const int alto = altoTextoCaja(e);
        if (alto < e->fontMetrics().height())
            r << QStringLiteral("%1: %2 px for a line of %3 px (box %4 px high)")
                     .arg(nombreControl(e))
                     .arg(alto)
                     .arg(e->fontMetrics().height())
                     .arg(e->height());
    }
    // Inside a frame or panel, a box the user types in or reads is cut at
    // its container's edge.
    for (QWidget* w : controles + rejillas) {
        QWidget* padre = w->parentWidget();
        if (!padre || padre == ventana || padre->isWindow() || !controles.contains(padre)) continue;
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractItemView*>(w)
            && !w->findChild<QLineEdit*>())
            continue;
        const QRect r1 = w->geometry();
        if (!padre->rect().contains(r1))
            r << QStringLiteral("%1 cut by %2: %3,%4 %5x%6 in %7x%8")
                     .arg(nombreControl(w), nombreControl(padre))
                     .arg(r1.x())
                     .arg(r1.y())
                     .arg(r1.width())
                     .arg(r1.height())
                     .arg(padre->width())
                     .arg(padre->height());
    }
    // The drive list shows this machine's mount points, of any length.
    for (const QString& d : textosCortados(ventana))
        if (!d.startsWith(QLatin1String("DriveListBox item"))) r << d;
    for (int i = 0; i < controles.size(); ++i)
        for (int j = i + 1; j < controles.size(); ++j) {
            QWidget* a = controles[i];
            QWidget* b = controles[j];
            if (a->parentWidget() != b->parentWidget()) continue;
            const QRect ra = ocupado(a);
            const QRect rb = ocupado(b);
            if (ra.isEmpty() || rb.isEmpty() || !ra.intersects(rb)) continue;
            r << QStringLiteral("%1 and %2 overlap").arg(nombreControl(a), nombreControl(b));
        }
    return r;
}

} // namespace ajuste
