/*
 * Lays out, enables and moves the controls around a displayed page for the windows that share
 * them. A page load is bracketed by EmpezarCarga and TerminarCarga; the paging buttons come back
 * through HabilitarBotones, and the page box is left for the caller to enable again. The free
 * functions keep no state of their own, working on the widgets and numbers they are given, while
 * ArrastrePagina remembers a drag between mouse events. Arrow moves and drags both position the
 * picture inside its background widget.
 */
#include "printengine/VisorPagina.h"

#include "common/VbConv.h"
#include "printengine/Utilidades.h"

#include "common/FormControls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace printengine::VisorPagina {

namespace {
constexpr int kPaso = 100;  // 1500 twips
// 15 twips to a pixel, as at 96 dpi: 600 gives 40. The remainder is dropped, so anything under 15
// gives 0.
int px(int twips) { return twips / 15; }
} // namespace

// Each widget gets a parent within the form, so Qt deletes them with it and the returned struct
// only borrows the pointers.
Superficie ConstruirSuperficie(QWidget* form, int altoFondo, QObject* filtro)
{
    using common::formcontrols::registerControl;
    Superficie s;
    const int ancho = form->width();
    s.picArriba = new QWidget(form);
    registerControl(s.picArriba, QStringLiteral("picArriba"));
    s.picArriba->setGeometry(0, 0, ancho, px(600));
    s.lblNumHoja = new QLabel(s.picArriba);
    registerControl(s.lblNumHoja, QStringLiteral("lblNumHoja"));
    s.lblNumHoja->setAlignment(Qt::AlignCenter);
    s.lblNumHoja->setGeometry(px(120), px(120), px(900), px(360));
    s.lblDescripcion = new QLabel(s.picArriba);
    registerControl(s.lblDescripcion, QStringLiteral("lblDescripcionHoja"));
    // On a form 800 pixels wide the description runs from 76 to 516, just short of the first
    // button at 520.
    s.lblDescripcion->setGeometry(px(1140), px(120), ancho - px(5400), px(360));
    for (int i = 0; i < 2; ++i) {
        // Children of the form, not of the top band; made after the band, they lie over it. At a
        // width of 800 they span 520 to 652 and 656 to 788.
        s.cmd[i] = new QPushButton(form);
        registerControl(s.cmd[i], QStringLiteral("cmd"), i);
        s.cmd[i]->setGeometry(ancho - px(4200) + i * px(2040), px(90), px(1980), px(420));
    }
    s.picFondo = new QWidget(form);
    registerControl(s.picFondo, QStringLiteral("picFondo"));
    s.picFondo->setAutoFillBackground(true);
    QPalette pal = s.picFondo->palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    s.picFondo->setPalette(pal);
    s.picFondo->setGeometry(0, px(600), ancho, px(altoFondo));
    s.picPagina = new QLabel(s.picFondo);
    registerControl(s.picPagina, QStringLiteral("picPagina"));
    s.picPagina->setAutoFillBackground(true);
    s.picPagina->setPalette(pal);
    s.picPagina->setCursor(Qt::OpenHandCursor);
    s.picPagina->installEventFilter(filtro);
    return s;
}

// Entries of botones may be null and are skipped; cmd and caja must exist. Button 6 is switched
// on, not merely left as it was.
void EmpezarCarga(QPushButton* const botones[7], QPushButton* const cmd[2], QWidget* caja)
{
    for (int i = 0; i < 7; ++i)
        if (botones[i]) botones[i]->setEnabled(i == 6);
    cmd[0]->setEnabled(false);
    cmd[1]->setEnabled(false);
    caja->setEnabled(false);
}

void TerminarCarga(QWidget* picFondo, QWidget* picPagina, bool centrar, QPushButton* const cmd[2])
{
    // The picture must already have its final size, since the centring uses its width.
    if (centrar) picPagina->move(izquierdaCentrada(picFondo->width(), picPagina->width()), kArribaCentrada);
    picPagina->show();
    cmd[0]->setEnabled(true);
    cmd[1]->setEnabled(true);
}

void Redimensionar(common::clsManejadorControles* m, QWidget* form, QWidget* fraBotones)
{
    try {
        if (m) m->Resize(form);
        // Done after Resize, so the frame keeps the height on the form that Resize gave it and
        // only its horizontal place is replaced. A frame wider than the form starts at 0 and so
        // keeps its left end in view.
        fraBotones->move(std::max(0, (form->width() - fraBotones->width()) / 2), fraBotones->y());
    } catch (...) {
    }
}

int32_t lngDestino(int boton, int32_t actual, int32_t cuenta)
{
    // Every button number other than 0, 1 and 2 means the last page.
    int32_t destino = boton == 0 ? 1 : boton == 1 ? actual - 1 : boton == 2 ? actual + 1 : cuenta;
    // The upper limit is applied before the lower one, so an empty document gives 1, not 0. Next
    // on page 5 of 5 goes 6, then 5; previous on page 1 goes 0, then 1.
    if (destino > cuenta) destino = cuenta;
    return destino < 1 ? 1 : destino;
}

// Only enables, and so relies on EmpezarCarga having disabled the buttons before. Of three pages,
// page 1 gets buttons 2 and 3, page 2 gets 0 to 3, and page 3 gets 0 and 1.
void HabilitarBotones(QPushButton* const botones[5], int32_t pagina, int32_t cuenta)
{
    if (cuenta > 1) {
        const int desde = pagina == 1 ? 2 : 0;
        const int hasta = pagina == cuenta ? 1 : 3;
        for (int i = desde; i <= hasta; ++i) botones[i]->setEnabled(true);
    }
    botones[4]->setEnabled(true);
}

// Out-of-range numbers also give 0 instead of the exception lngNumero throws, as this is text
// being typed: "2.5" gives 2, "0.4" and "-3" give 0.
int32_t lngNumeroTecleado(const QString& texto)
{
    const double d = common::roundHalfEven(common::Val(texto));
    return d >= 1 && d <= 2147483647.0 ? int32_t(d) : 0;
}

// Focus events return false so that the line edit still handles them itself.
bool booFiltrarCajaPagina(QLineEdit* caja, QEvent* e, int32_t cuenta, const std::function<void()>& mostrar,
                          const std::function<void(int32_t)>& cargar)
{
    if (e->type() == QEvent::FocusIn) {
        // After the focus change, which places the cursor itself.
        QMetaObject::invokeMethod(caja, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (e->type() == QEvent::FocusOut) {
        mostrar();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const int32_t n = lngNumeroTecleado(caja->text());
            if (n >= 1 && n <= cuenta) cargar(n);
            // Enter is consumed even when the number is refused, so it does not travel on, for
            // instance to a default button. The refused text stays until the box loses focus.
            return true;
        }
    }
    return false;
}

bool booTeclaPaginacion(QKeyEvent* e, QPushButton* anterior, QPushButton* siguiente)
{
    // The keypad modifier is not in this mask, so Page Up and Page Down on the keypad work as
    // well.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
    if (e->key() != Qt::Key_PageUp && e->key() != Qt::Key_PageDown) return false;
    QPushButton* b = e->key() == Qt::Key_PageUp ? anterior : siguiente;
    // With the button disabled, as on the first page or during a load, nothing is clicked but the
    // key is still consumed.
    if (b->isEnabled()) b->click();
    e->accept();
    return true;
}

// A page wider than its background starts at 0, so its left edge is visible.
int izquierdaCentrada(int anchoFondo, int anchoPagina) { return std::max(0, (anchoFondo - anchoPagina) / 2); }

// The arrows move the view, so the picture goes the opposite way: "IZ" takes (0, 20) to (100, 20)
// and shows more of its left side. The tag may be in any case or padded with blanks; an unknown
// one leaves the place as it is. No limit keeps the picture within the background.
QPoint posicionTrasMover(const QString& tag, QPoint p, int anchoFondo, int anchoPagina)
{
    const QString t = codigo(tag);
    if (t == QLatin1String("IZ")) p.rx() += kPaso;
    else if (t == QLatin1String("DE")) p.rx() -= kPaso;
    else if (t == QLatin1String("AR")) p.ry() += kPaso;
    else if (t == QLatin1String("AB")) p.ry() -= kPaso;
    // 10 twips, less than a pixel: one pixel.
    else if (t == QLatin1String("CE")) p = QPoint(izquierdaCentrada(anchoFondo, anchoPagina), 1);
    return p;
}

// The four flags stand in turn for growing in width, growing in height, following the right edge
// and following the bottom edge.
void AsignarControlesAdaptables(common::clsManejadorControles& m, QWidget* form, QWidget* picFondo,
                                QWidget* picArriba, QWidget* lblDescripcion, QPushButton* const cmd[2],
                                QWidget* fraBotones, QWidget* picMover)
{
    m.InicializarFormularioNormal(form);
    m.AsignarControlAdaptable(picFondo, true, true, false, false, 1, 1);
    m.AsignarControlAdaptable(picArriba, true, false, false, false, 1, 1);
    m.AsignarControlAdaptable(lblDescripcion, true, false, false, false, 1, 1);
    m.AsignarControlAdaptable(cmd[0], false, false, true, false, 1, 1);
    m.AsignarControlAdaptable(cmd[1], false, false, true, false, 1, 1);
    m.AsignarControlAdaptable(fraBotones, false, false, false, true, 1, 1);
    m.AsignarControlAdaptable(picMover, false, false, true, true, 1, 1);
}

// A left press records where the picture and the mouse are, moves shift the picture by the
// difference, and a release ends the drag. Positions are relative to the picture itself, so
// m_raton stays valid while the picture travels.
void ArrastrePagina::Filtrar(QWidget* pagina, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // Pressing another button breaks off a drag in progress.
        if (m->button() != Qt::LeftButton) {
            m_arrastrando = false;
        } else if (!m_arrastrando) {
            m_arrastrando = true;
            m_raton = m->position().toPoint();
            m_origen = pagina->pos();
            pagina->setCursor(Qt::ClosedHandCursor);
        }
    } else if (e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        // A move without the left button held means the release went elsewhere, so the drag ends
        // instead of the picture sticking to the mouse.
        if (!(m->buttons() & Qt::LeftButton) || !m_arrastrando) {
            m_arrastrando = false;
        } else if (!m_moviendo) {
            // The mouse position is the picture's own, so once the picture
            // has followed it the offset is zero again.
            m_moviendo = true;
            // Grabbed at (10, 10) with the picture at (0, 20), a mouse now at (15, 12) puts it at
            // (5, 22). m_moviendo is set around the move so that a mouse event arriving from
            // within it does not shift the picture twice.
            const QPoint nuevo = m_origen + (m->position().toPoint() - m_raton);
            if (nuevo != pagina->pos()) pagina->move(nuevo);
            m_origen = nuevo;
            m_moviendo = false;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        pagina->setCursor(Qt::OpenHandCursor);
        m_arrastrando = false;
    }
}

} // namespace printengine::VisorPagina
