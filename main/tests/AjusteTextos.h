#pragma once
// What the screen fit checks look for inside lists and combos: a header
// caption wider than its column, a column wider than its whole list (its
// neighbours pushed out of sight), a combo item wider than the combo's
// text field, a cell text (an amount) wider than its cell, and a button
// that shows neither caption nor picture. One line per fault; measured in
// each control's own font and style.

#include "common/FormControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QTreeView>

namespace ajuste {

inline QString nombreControl(const QWidget* w)
{
    const QString n = common::formcontrols::name(w);
    const int i = common::formcontrols::index(w);
    QString r = n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
    if (i >= 0) r += QStringLiteral("(%1)").arg(i);
    return r;
}

// Rows looked at per list: enough for the sample data of a screen.
constexpr int kFilas = 200;

inline void revisarLista(QAbstractItemView* v, QStringList& r)
{
    const QString n = nombreControl(v);
    const QAbstractItemModel* m = v->model();
    if (!m) return;
    const QHeaderView* cabecera = nullptr;
    if (auto* t = qobject_cast<QTreeView*>(v)) cabecera = t->isHeaderHidden() ? nullptr : t->header();
    const int visible = v->viewport()->width();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (auto* t = qobject_cast<QTreeView*>(v); t && t->isColumnHidden(c)) continue;
        const int ancho = cabecera ? cabecera->sectionSize(c) : v->sizeHintForColumn(c);
        if (ancho <= 0) continue;
        if (cabecera && m->columnCount() > 1 && ancho > visible)
            r << QStringLiteral("%1 column %2: %3 px wide in a list of %4 px").arg(n).arg(c).arg(ancho).arg(visible);
        if (cabecera) {
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            if (!titulo.isEmpty()) {
                int necesario = cabecera->fontMetrics().horizontalAdvance(titulo)
                                + 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
                if (cabecera->isSortIndicatorShown() && cabecera->sortIndicatorSection() == c)
                    necesario += cabecera->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, cabecera)
                                 + cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
                if (necesario > ancho)
                    r << QStringLiteral("%1 header %2 \"%3\": %4 px of text in %5 px")
                             .arg(n)
                             .arg(c)
                             .arg(titulo)
                             .arg(necesario)
                             .arg(ancho);
            }
        }
        const int margen = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        for (int f = 0; f < std::min(m->rowCount(), kFilas); ++f) {
            const QModelIndex i = m->index(f, c);
            const QString texto = i.data(Qt::DisplayRole).toString();
            if (texto.isEmpty()) continue;
            QFont fuente = v->font();
            if (const QVariant fi = i.data(Qt::FontRole); fi.isValid()) fuente = fi.value<QFont>();
            int celda = v->visualRect(i).width();
            if (celda <= 0) continue;
            if (!i.data(Qt::DecorationRole).isNull()) celda -= v->iconSize().width() + 4;
            const int necesario = QFontMetrics(fuente).horizontalAdvance(texto) + margen;
            if (necesario > celda)
                r << QStringLiteral("%1 row %2 column %3 \"%4\": %5 px of text in %6 px")
                         .arg(n)
                         .arg(f)
                         .arg(c)
                         .arg(texto)
                         .arg(necesario)
                         .arg(celda);
        }
    }
}

inline void revisarCombo(QComboBox* c, QStringList& r)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    for (int i = 0; i < c->count(); ++i) {
        const QString texto = c->itemText(i);
        // The item is drawn one pixel in from each side of the field.
        const int necesario = c->fontMetrics().horizontalAdvance(texto) + 2;
        if (necesario > campo.width())
            r << QStringLiteral("%1 item \"%2\": %3 px of text in %4 px")
                     .arg(nombreControl(c), texto)
                     .arg(necesario)
                     .arg(campo.width());
    }
}

// Every fault of the lists, combos and buttons shown in the window.
inline QStringList textosCortados(QWidget* ventana)
{
    QStringList r;
    for (QAbstractItemView* v : ventana->findChildren<QAbstractItemView*>())
        if (v->isVisibleTo(ventana) && !v->window()->inherits("QComboBoxPrivateContainer")) revisarLista(v, r);
    for (QComboBox* c : ventana->findChildren<QComboBox*>())
        if (c->isVisibleTo(ventana)) revisarCombo(c, r);
    for (QObject* o : common::formcontrols::controls(ventana))
        if (auto* b = qobject_cast<QPushButton*>(o);
            b && b->isVisibleTo(ventana) && b->text().isEmpty() && b->icon().isNull())
            r << QStringLiteral("%1 shows neither caption nor picture").arg(nombreControl(b));
    // A tool-bar button with its caption: as wide as its caption and picture.
    for (QToolButton* b : ventana->findChildren<QToolButton*>())
        if (b->isVisibleTo(ventana) && !b->text().isEmpty() && b->toolButtonStyle() != Qt::ToolButtonIconOnly
            && (b->sizeHint().width() > b->width() || b->sizeHint().height() > b->height()))
            r << QStringLiteral("%1 \"%2\": %3x%4 px wanted in %5x%6 px")
                     .arg(nombreControl(b), b->text())
                     .arg(b->sizeHint().width())
                     .arg(b->sizeHint().height())
                     .arg(b->width())
                     .arg(b->height());
    return r;
}

} // namespace ajuste
