#include "screens/ctlTextBox.h"

#include "common/BFG_FOR.h"
#include "common/FormControls.h"
#include "common/FuncionesBasicas.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QToolTip>

#include <utility>

namespace screens {

namespace TextoFormateado {

namespace {

const QString kDigitos = QStringLiteral("0123456789");

bool esNumerico(const QString& formato)
{
    return formato == QLatin1String("NUMERO") || formato == QLatin1String("IMPORTE");
}

// Characters no field takes: those that break stored texts, SQL or file
// lines, and anything outside the plain ANSI letters except the eñe;
// unless the box admits them by name.
bool refusedAlways(QChar c, const ReglasTexto& r)
{
    if (r.strAdmitidos.contains(c)) return false;
    const char16_t u = c.unicode();
    if (u < 127) return QStringLiteral("<>[]'|*#\"\n\r").contains(c);
    return c != QChar(0x00F1) && c != QChar(0x00D1);
}

// A letter the stored texts cannot hold (plain ANSI letters and the eñe)
// becomes the letter the host folding gives, so the user sees what will be
// stored instead of losing it: "Í" gives "I", "ç" gives "c" (the case as
// typed). A letter outside the ANSI code page first loses its accent.
// Anything else comes back as it is (and is refused further on).
QChar chrPlegar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 127 || c == QChar(0x00F1) || c == QChar(0x00D1) || !c.isLetter()) return c;
    QString texto(c);
    if (platform::encode(texto, platform::CodePage::Ansi1252) == QByteArrayLiteral("?")) {
        const QString base = texto.normalized(QString::NormalizationForm_D);
        if (base.isEmpty() || base.at(0).unicode() >= 127 || !base.at(0).isLetter()) return c;
        texto = base.left(1).toUpper();
    }
    FuncionesBasicas::booConvertir_Cadena_HOST(texto, false, false, false, false);
    if (texto.size() != 1 || !texto.at(0).isLetterOrNumber()) return c;
    // The folding gives capitals; a letter typed in lower case stays so.
    return c.isLower() ? texto.at(0).toLower() : texto.at(0);
}

} // namespace

QString strNormalizarFormato(const QString& formato)
{
    const QString f = common::trimBlanks(formato).toUpper();
    static const QStringList conocidos = {QStringLiteral("FECHA"),  QStringLiteral("HORA"),
                                          QStringLiteral("TEXTO"),  QStringLiteral("NUMERO"),
                                          QStringLiteral("IMPORTE"), QStringLiteral("CODIGO")};
    return conocidos.contains(f) ? f : QStringLiteral("TEXTO");
}

QString strCaracteresAceptados(const ReglasTexto& r)
{
    const QString formato = strNormalizarFormato(r.strFormato);
    if (esNumerico(formato)) return kDigitos + QStringLiteral(",.") + (r.booSigno ? QStringLiteral("-") : QString());
    if (formato == QLatin1String("CODIGO")) return kDigitos;
    if (formato != QLatin1String("TEXTO") || r.booCualquierCaracter) return QString();
    QString lista;
    if (r.booDigitos) lista += kDigitos;
    if (r.booAlfabeticos) {
        const QString letras = QStringLiteral("ABCDEFGHIJKLMN") + QChar(0x00D1) + QStringLiteral("OPQRSTUVWXYZ");
        lista += letras + letras.toLower();
    }
    if (r.booEspacios) lista += QLatin1Char(' ');
    return lista + r.strOtrosCaracteres;
}

std::optional<QChar> chrFiltrar(QChar c, const ReglasTexto& r, int longitud, int seleccionados, int maximo)
{
    if (c == QChar(8) || c == QChar(9)) return c;
    c = chrPlegar(c);
    if (refusedAlways(c, r)) return std::nullopt;
    if (maximo > 0 && longitud >= maximo && seleccionados == 0) return std::nullopt;
    if (strNormalizarFormato(r.strFormato) == QLatin1String("TEXTO") && r.booMayusculas) c = c.toUpper();
    const QString aceptados = strCaracteresAceptados(r);
    if (!aceptados.isEmpty() && !aceptados.contains(c)) return std::nullopt;
    if (!r.strProhibidos.isEmpty() && r.strProhibidos.contains(c)) return std::nullopt;
    return c;
}

QString strFiltrar(const QString& texto, const ReglasTexto& r, int longitud, int seleccionados, int maximo)
{
    // The first accepted character replaces the selection; the rest follow it.
    QString aceptado;
    int largo = longitud;
    int sel = seleccionados;
    for (QChar c : texto) {
        // Pasted line ends and tabs would be refused or move the focus; a
        // paste of several lines keeps their words apart with a space.
        if (c == QChar(9) || c == QChar(10) || c == QChar(13)) continue;
        const std::optional<QChar> r1 = chrFiltrar(c, r, largo, sel, maximo);
        if (!r1) continue;
        aceptado += *r1;
        largo = largo - sel + 1;
        sel = 0;
    }
    return aceptado;
}

QString strNoAdmitidos(const QString& texto, const ReglasTexto& r)
{
    QString rechazados;
    for (QChar c : texto) {
        if (c.unicode() < 32) continue;
        c = chrPlegar(c);
        if (refusedAlways(c, r) && !rechazados.contains(c)) rechazados += c;
    }
    return rechazados;
}

QString strMensajeNoAdmitidos(const QString& caracteres, const QString& idioma)
{
    QStringList lista;
    for (QChar c : caracteres) lista << QStringLiteral("\"%1\"").arg(c);
    if (idioma == QLatin1String("E"))
        return QStringLiteral("Datu honek ez du onartzen: %1. Ez da idatzi.").arg(lista.join(QStringLiteral(" ")));
    return QStringLiteral("Este dato no admite: %1. No se ha escrito.").arg(lista.join(QStringLiteral(" ")));
}

CorteDigitos cortarDigitos(const QString& texto, const QString& formato, int32_t maximoDigitos, int32_t decimales)
{
    CorteDigitos r{texto, false};
    if (!esNumerico(strNormalizarFormato(formato)) || common::trimBlanks(texto).isEmpty()) return r;
    QString signo, entera, decimal;
    BFG_FOR::voidSepararNumero(texto, signo, entera, decimal);
    const int32_t enteros = maximoDigitos - decimales;
    const int32_t maxDecimales = decimales < 0 ? 0 : decimales;
    if (enteros <= 0 || (entera.size() <= enteros && decimal.size() <= maxDecimales)) return r;
    // Dropping integer digits or decimals would store another value than
    // the one typed, so such a text is kept and reported. A lone "." before
    // more digits than the decimals allowed most likely groups thousands:
    // reported too. Only zeros past the allowed decimals go; they leave the
    // value as it is.
    const bool puntoSolo = !texto.contains(u',') && texto.count(u'.') == 1;
    if (puntoSolo && decimal.size() > maxDecimales) {
        r.desbordado = true;
        return r;
    }
    while (decimal.size() > maxDecimales && decimal.endsWith(u'0')) decimal.chop(1);
    if (entera.size() > enteros || decimal.size() > maxDecimales) {
        r.desbordado = true;
        return r;
    }
    r.texto = signo + (entera.isEmpty() ? QStringLiteral("0") : entera)
              + (decimal.isEmpty() ? QString() : QStringLiteral(",") + decimal);
    return r;
}

QString strMensajeDesbordamiento(const QString& texto, int32_t maximoDigitos, int32_t decimales,
                                 const QString& idioma)
{
    const int32_t enteros = maximoDigitos - decimales;
    const int32_t dec = decimales < 0 ? 0 : decimales;
    if (idioma == QLatin1String("E"))
        return QStringLiteral("'%1' balioak onartutakoak baino digitu gehiago ditu: gehienez %2 oso eta %3 hamartar. "
                              "Hamartarrak koma baten ondoren idatzi.")
            .arg(texto)
            .arg(enteros)
            .arg(dec);
    return QStringLiteral("El valor '%1' tiene más dígitos de los permitidos: como máximo %2 enteros y %3 decimales. "
                          "Escriba los decimales tras una coma.")
        .arg(texto)
        .arg(enteros)
        .arg(dec);
}

} // namespace TextoFormateado

// --- Inner field ----------------------------------------------------------------------

ctlTextBoxCampo::ctlTextBoxCampo(ctlTextBox* owner) : QLineEdit(owner), m_owner(owner)
{
    // Qt's inner widgets stay out of the form's control list.
    setObjectName(QStringLiteral("qt_txt"));
    setFrame(false);
}

void ctlTextBoxCampo::insertarFiltrado(const QString& texto)
{
    const QString aceptado = TextoFormateado::strFiltrar(texto, m_owner->m_reglas, text().size(),
                                                         selectedText().size(), m_owner->lngMaxLength());
    if (!aceptado.isEmpty()) insert(aceptado);
    // A sign the stored texts cannot hold is dropped; the user is told
    // beside the field instead of finding it gone later.
    const QString rechazados = TextoFormateado::strNoAdmitidos(texto, m_owner->m_reglas);
    if (!rechazados.isEmpty())
        QToolTip::showText(mapToGlobal(QPoint(0, height())),
                           TextoFormateado::strMensajeNoAdmitidos(rechazados, m_owner->strIdioma), this);
}

void ctlTextBoxCampo::pegarFiltrado(bool seleccionX11)
{
    if (isReadOnly()) return;
    const QClipboard* cb = QApplication::clipboard();
    insertarFiltrado(cb->text(seleccionX11 ? QClipboard::Selection : QClipboard::Clipboard));
}

void ctlTextBoxCampo::keyPressEvent(QKeyEvent* e)
{
    if (e == QKeySequence::Paste) {
        pegarFiltrado();
        e->accept();
        return;
    }
    const QString t = e->text();
    // Editing and navigation keys (no text, or a control character such as
    // backspace, the copy and cut keys, Enter) keep their usual meaning.
    const bool atajo = (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !(e->modifiers() & Qt::AltModifier);
    if (t.isEmpty() || t.at(0).unicode() < 32 || atajo) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    insertarFiltrado(t);
    e->accept();
}

void ctlTextBoxCampo::inputMethodEvent(QInputMethodEvent* e)
{
    if (e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    const QString commit = e->commitString();
    QInputMethodEvent vacio(e->preeditString(), e->attributes());
    vacio.setCommitString(QString(), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&vacio);
    insertarFiltrado(commit);
}

void ctlTextBoxCampo::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste")) {
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { pegarFiltrado(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void ctlTextBoxCampo::dropEvent(QDropEvent* e)
{
    if (isReadOnly() || !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    insertarFiltrado(e->mimeData()->text());
    e->acceptProposedAction();
}

void ctlTextBoxCampo::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    // The box the click left may have run events while it was left (a tax
    // number looked up): the button was released before the press got
    // here, and no release follows.
    if (m_booEntradaConClic && e->button() == Qt::LeftButton && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        m_booEntradaConClic = false;
        selectAll();
    }
}

void ctlTextBoxCampo::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the X11 selection.
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        pegarFiltrado(true);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
    // The click that entered the box placed the caret inside its text, so
    // typing an amount into "0,00" gave "1234,560,00". Entered by a click,
    // the box is selected whole as by Tab, unless the click dragged over
    // part of it; a click in a box that has the focus places the caret.
    const bool booEntrada = std::exchange(m_booEntradaConClic, false);
    if (booEntrada && e->button() == Qt::LeftButton && !hasSelectedText()) selectAll();
}

void ctlTextBoxCampo::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    m_booEntradaConClic = e->reason() == Qt::MouseFocusReason;
    if (m_owner) m_owner->alVolverOEntrar(e->reason() == Qt::ActiveWindowFocusReason);
}

void ctlTextBoxCampo::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    m_booEntradaConClic = false;
    // A message box over the window (or another program) takes the keyboard
    // without the user leaving the box: checking it then opened a second box
    // over the first.
    if (m_owner && e->reason() != Qt::ActiveWindowFocusReason && !m_owner->booSalidaSinEntrar()) m_owner->alSalir();
}

// --- Control ------------------------------------------------------------------------------

ctlTextBox::ctlTextBox(QWidget* parent) : QWidget(parent), m_txt(new ctlTextBoxCampo(this))
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
    // The inner field alone takes the focus; focusing the control gives it.
    // The control's own policy is set before the proxy: set after, Qt hands
    // it on to the proxy and Tab would skip every box.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_txt);
    m_txt->setFocusPolicy(Qt::StrongFocus);
    pintar(0xFFFFFF, 0x000000);
    connect(m_txt, &QLineEdit::textChanged, this, [this] { emit Change(); });
    connect(m_txt, &QLineEdit::textEdited, this, [this] { m_booTecleado = true; });
}

ctlTextBox::~ctlTextBox() { m_txt->SoltarDueno(); }

void ctlTextBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // One pixel above the control's top edge, the control's own size.
    m_txt->setGeometry(0, -1, width(), height());
}

void ctlTextBox::pintar(int fondo, int texto)
{
    auto color = [](int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
    QPalette p = m_txt->palette();
    p.setColor(QPalette::Base, color(fondo));
    // A disabled field keeps the style's greyed text.
    p.setColor(QPalette::Active, QPalette::Text, color(texto));
    p.setColor(QPalette::Inactive, QPalette::Text, color(texto));
    m_txt->setPalette(p);
    // A style sheet on any screen frame above the box makes Qt draw it with
    // the style-sheet style, which keeps the text colour of the palette but
    // not its background: the focused box then showed white text on white.
    // The same colours as a style sheet of the field hold under any parent.
    // A disabled box shows its text in the desktop's dark "grey text", which
    // reads on the pale yellow or green of a locked field (the style's own
    // light grey hardly did).
    m_txt->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; }"
                                        " QLineEdit:disabled { color: %3; }")
                             .arg(color(fondo).name(), color(texto).name(), QColor(0x6D, 0x6D, 0x6D).name()));
    m_lngBackColor = fondo;
    m_lngForeColor = texto;
}

namespace {
// The box whose report was the last thing the user saw: a save pressed
// straight after leaving it says it once, not twice.
QPointer<ctlTextBox> g_cajaRecienInformada;
// The box the user is in: entered and not yet left. The focus that code
// moves while a message box is over the window reaches the new box only
// when the window is active again, and the old one hears nothing: it is
// left then.
QPointer<ctlTextBox> g_cajaActual;
// A box that refused its value on being left is taking the focus back.
QPointer<ctlTextBox> g_cajaRetomando;
} // namespace

bool ctlTextBox::booSalidaSinEntrar() const
{
    // The box the focus was going to when a refusing box took it back was
    // never entered: it has nothing to check and no leave to announce.
    return g_cajaRetomando && g_cajaRetomando != this && g_cajaActual != this;
}

bool ctlTextBox::booRetomarFoco()
{
    const QWidget* pantalla = common::formcontrols::screenOf(this);
    if (!m_txt->isEnabled() || !isVisible() || (pantalla && !pantalla->isVisible())) return false;
    const QPointer<ctlTextBox> yo(this);
    g_cajaRetomando = this;
    m_txt->setFocus(Qt::OtherFocusReason);
    if (!yo) return true;
    g_cajaRetomando = nullptr;
    // Already focused (or focused again with no event), the focus-in steps
    // did not run; in a window not active yet they run when it is.
    if (m_txt->hasFocus() && g_cajaActual != this) alEntrar();
    return true;
}

void ctlTextBox::alVolverOEntrar(bool p_booVentanaActivada)
{
    if (p_booVentanaActivada && g_cajaActual == this) return;
    alEntrar();
}

void ctlTextBox::alEntrar()
{
    if (g_cajaActual && g_cajaActual != this) {
        const QPointer<ctlTextBox> anterior = g_cajaActual;
        g_cajaActual = nullptr;
        anterior->alSalir();
        // It refused its value and kept the focus.
        if (anterior && g_cajaActual == anterior) return;
    }
    g_cajaActual = this;
    // Back in the box that has just reported (it took the focus back, or
    // its window is active again after the report) it stays the last thing
    // the user saw: the save that left it does not report it again.
    if (g_cajaRecienInformada != this) g_cajaRecienInformada = nullptr;
    strValorGotFocus = m_txt->text();
    m_booTecleado = false;
    m_txt->selectAll();
    pintar(0xFF0000, 0xFFFFFF);
    emit GotFocus();
}

void ctlTextBox::alSalir()
{
    if (g_cajaActual == this) g_cajaActual = nullptr;
    // A screen that is closing is left as it is: Escape there cancels, and
    // the box's checks would speak over the empty area.
    if (const QWidget* pantalla = common::formcontrols::screenOf(this); pantalla && !pantalla->isVisible()) {
        pintar(0xFFFFFF, 0x000000);
        return;
    }
    // No selection, the caret at the start.
    m_txt->setCursorPosition(0);
    m_txt->deselect();
    pintar(0xFFFFFF, 0x000000);
    const auto corte =
        TextoFormateado::cortarDigitos(m_txt->text(), m_reglas.strFormato, lngNumeroMaximoDigitos, lngDecimales);
    if (corte.desbordado) {
        InformarDesbordamiento();
        // The value is refused, so the box is not left: the focus comes
        // back to it with its text selected, as a refused Aceptar puts it,
        // and the correction typed at once lands here instead of replacing
        // the box the focus was going to.
        const QPointer<ctlTextBox> yo(this);
        const bool retomado = booRetomarFoco();
        if (!yo) return;
        g_cajaRecienInformada = this;
        if (retomado) return;
    } else if (corte.texto != m_txt->text())
        m_txt->setText(corte.texto);
    emit LostFocus();
}

bool ctlTextBox::booDesbordado() const
{
    return TextoFormateado::cortarDigitos(m_txt->text(), m_reglas.strFormato, lngNumeroMaximoDigitos, lngDecimales)
        .desbordado;
}

void ctlTextBox::InformarDesbordamiento()
{
    // A box takes the focus away again; report once.
    if (m_booInformando) return;
    m_booInformando = true;
    platform::msgBox(TextoFormateado::strMensajeDesbordamiento(common::trimBlanks(m_txt->text()),
                                                               lngNumeroMaximoDigitos, lngDecimales, strIdioma),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    m_booInformando = false;
}

ctlTextBox* cajaDesbordada(QWidget* p_Pantalla)
{
    if (!p_Pantalla) return nullptr;
    for (ctlTextBox* caja : p_Pantalla->findChildren<ctlTextBox*>()) {
        if (!caja->booDesbordado()) continue;
        if (g_cajaRecienInformada != caja) caja->InformarDesbordamiento();
        // The focus-in steps select the text, ready to be typed over.
        if (caja->isEnabled() && caja->isVisibleTo(p_Pantalla)) caja->Enfocar();
        return caja;
    }
    return nullptr;
}

void ctlTextBox::setstrFormato(const QString& v)
{
    m_reglas.strFormato = TextoFormateado::strNormalizarFormato(v);
}

bool ctlTextBox::booTabStop() const
{
    return m_txt->focusPolicy() & Qt::TabFocus;
}

void ctlTextBox::setbooTabStop(bool v)
{
    const Qt::FocusPolicy p = m_txt->focusPolicy();
    const Qt::FocusPolicy n = v ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus);
    m_txt->setFocusPolicy(n);
}

QString ctlTextBox::strCaracteresAceptados() const
{
    return TextoFormateado::strCaracteresAceptados(m_reglas);
}

void ctlTextBox::Enfocar()
{
    m_txt->setFocus(Qt::OtherFocusReason);
    // The box the user is in kept the focus, refusing the number it holds.
    if (g_cajaActual && g_cajaActual != this && QApplication::focusWidget() == g_cajaActual->m_txt
        && g_cajaActual->booDesbordado())
        return;
    alEntrar();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ctlTextBox::setstrCodigo(const QString& v)
{
    m_strCodigo = common::trimBlanks(v).toUpper();
}

int ctlTextBox::lngCodigo() const
{
    return common::CLng(common::Val(m_strCodigo));
}

QString ctlTextBox::Text() const
{
    return common::trimBlanks(m_txt->text());
}

void ctlTextBox::setText(const QString& v)
{
    // The box the user is in and has not typed in yet, filled by its
    // screen (a screen that gives the focus before it loads its values):
    // the new text is what the box holds on entering, selected, so the
    // first keys replace it instead of being added to it.
    const bool sinTeclear = g_cajaActual == this && m_txt->hasFocus() && !m_booTecleado;
    m_txt->setText(common::trimBlanks(v));
    if (sinTeclear)
        m_txt->selectAll();
    else if (!m_txt->hasFocus())
        // A text put in from outside shows from its start, as after leaving
        // the box; a text longer than the box used to show only its end.
        m_txt->setCursorPosition(0);
}

int ctlTextBox::lngMaxLength() const
{
    // 0 (never set by a definition) is no limit.
    return m_txt->maxLength() >= 32767 ? 0 : m_txt->maxLength();
}

void ctlTextBox::setlngMaxLength(int v)
{
    m_txt->setMaxLength(v > 0 ? v : 32767);
}

QString ctlTextBox::strToolTipText() const
{
    return m_txt->toolTip();
}

void ctlTextBox::setstrToolTipText(const QString& v)
{
    m_txt->setToolTip(v);
}

void ctlTextBox::setintAlineacion(int v)
{
    m_intAlineacion = v;
    const Qt::Alignment a = v == 1 ? Qt::AlignRight : v == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    m_txt->setAlignment(a | Qt::AlignVCenter);
}

bool ctlTextBox::Enabled() const
{
    return m_txt->isEnabled();
}

void ctlTextBox::setEnabledMiembro(bool v)
{
    m_txt->setEnabled(v);
    pintar(0xFFFFFF, 0x000000);
}

void ctlTextBox::setlngBackColor(int v)
{
    pintar(v, m_lngForeColor);
}

} // namespace screens
