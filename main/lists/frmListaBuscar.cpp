/*
 * Lets the user type a search text, pick a column and a match mode, and turns each button press
 * into a state number that listeners get through a signal. Properties set beforehand are copied
 * into the boxes by Form_Load on the first show. A find button copies the boxes back into the same
 * members and only then emits its state, so a listener reads current values. Searching and hiding
 * the window are left to the listener.
 */
#include "lists/frmListaBuscar.h"

#include "lists/TextosLista.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace lists {

namespace {
// At 1440 twips to the inch, 15 per pixel means 96 dpi; the integer division drops remainders.
constexpr int kTwip = 15;
QRect twips(int x, int y, int w, int h) { return QRect(x / kTwip, y / kTwip, w / kTwip, h / kTwip); }
} // namespace

frmListaBuscar::frmListaBuscar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListaBuscar"));
    // Fixed border, a caption, no system buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // Shown without blocking, but while it is open the user works only in
    // it.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(6570 / kTwip, 1425 / kTwip);
    auto* fra = new QWidget(this);
    fra->setObjectName(QStringLiteral("Frame1"));
    fra->setGeometry(twips(0, 0, 4845, 1455));
    fra->setAutoFillBackground(true);
    QPalette pal = fra->palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    fra->setPalette(pal);
    for (int i = 0; i < 3; ++i) {
        m_lblBuscar[i] = new QLabel(fra);
        m_lblBuscar[i]->setObjectName(QStringLiteral("lblBuscar_%1").arg(i));
        m_lblBuscar[i]->setGeometry(twips(60, i == 0 ? 195 : i == 1 ? 600 : 1020, 960, 225));
    }
    m_txtBuscar = new QLineEdit(fra);
    m_txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    m_txtBuscar->setGeometry(twips(1110, 150, 3585, 285));
    for (int i = 0; i < 2; ++i) {
        m_cboBuscar[i] = new QComboBox(fra);
        m_cboBuscar[i]->setObjectName(QStringLiteral("cboBuscar_%1").arg(i));
        m_cboBuscar[i]->setEditable(false);
        m_cboBuscar[i]->setGeometry(twips(1110, i == 0 ? 555 : 975, 2685, 315));
    }
    for (int i = 0; i < 3; ++i) {
        m_cmdBuscar[i] = new QPushButton(this);
        m_cmdBuscar[i]->setObjectName(QStringLiteral("cmdBuscar_%1").arg(i));
        m_cmdBuscar[i]->setGeometry(twips(4965, 165 + 420 * i, 1530, 315));
        // Push buttons in a dialog are otherwise auto-default and take Enter when focused; with
        // this off, Enter goes to button 0.
        m_cmdBuscar[i]->setAutoDefault(false);
        connect(m_cmdBuscar[i], &QPushButton::clicked, this, [this, i] { cmdBuscar_Click(i); });
    }
    m_cmdBuscar[0]->setDefault(true);
    connect(m_txtBuscar, &QLineEdit::textChanged, this, [this] { txtBuscar_Change(); });
    m_txtBuscar->installEventFilter(this);
}

void frmListaBuscar::Estado(int16_t p_intEstado)
{
    // Stored before the signal, so a listener sees the new state and may set another from its
    // slot. Equal states are not filtered out: setting 8 twice emits twice.
    m_intEstado = p_intEstado;
    emit EstadoCambiado(p_intEstado);
}

void frmListaBuscar::Form_Load()
{
    m_booCargado = true;
    Estado(kCargando);
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        // Centred, then 150 / 15 = 10 pixels lower: on a screen 1080 high starting at 0, 492 + 10
        // = 502.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2 + 150 / kTwip);
    }
    setWindowTitle(strTextoLista(105 + m_intIdioma));
    for (int i = 0; i < 3; ++i) {
        m_cmdBuscar[i]->setText(strTextoLista(102 + i + m_intIdioma));
        // Number 105 serves both the window title and the first label; the language is an offset
        // added to the number.
        m_lblBuscar[i]->setText(strTextoLista(105 + i + m_intIdioma));
    }
    {
        // Setting the text below runs the change handler; the buttons are
        // decided once at the end.
        const QSignalBlocker bloqueo(m_txtBuscar);
        m_txtBuscar->setText(m_strTextoBusqueda.trimmed().isEmpty() ? QString() : m_strTextoBusqueda);
    }
    txtBuscar_Change();
    // Only visible columns with a label can be searched.
    m_cboBuscar[0]->clear();
    // Skipped columns shift the entries: when the first column is hidden, entry 0 is column 1.
    // Positions are therefore translated through the label in both directions.
    for (const auto& c : m_colCampos)
        if (!c.strEtiqueta.trimmed().isEmpty() && c.lngAncho > 0) m_cboBuscar[0]->addItem(c.strEtiqueta);
    m_cboBuscar[1]->clear();
    // The order matters: an entry's position is stored directly as the match mode, so 118 belongs
    // to kCualquierParte, 116 to kTodoElCampo and 117 to kComienzo.
    for (int n : {118, 116, 117}) m_cboBuscar[1]->addItem(strTextoLista(n + m_intIdioma));
    int entrada = 0;
    // This index counts all columns, not box entries; one that is out of range, hidden or
    // unlabelled falls back to entry 0.
    if (m_intIndexCampo >= 0 && size_t(m_intIndexCampo) < m_colCampos.size()) {
        const auto& c = m_colCampos[size_t(m_intIndexCampo)];
        if (c.lngAncho > 0 && !c.strEtiqueta.trimmed().isEmpty())
            entrada = std::max(m_cboBuscar[0]->findText(c.strEtiqueta, Qt::MatchExactly), 0);
    }
    if (m_cboBuscar[0]->count() > 0) m_cboBuscar[0]->setCurrentIndex(entrada);
    m_cboBuscar[1]->setCurrentIndex(m_intIndexCoincidir >= 0 && m_intIndexCoincidir < 3 ? m_intIndexCoincidir : 0);
    Estado(kEsperando);
}

void frmListaBuscar::showEvent(QShowEvent* event)
{
    if (!m_booCargado) Form_Load();
    QDialog::showEvent(event);
    activateWindow();
    m_txtBuscar->setFocus(Qt::ActiveWindowFocusReason);
    m_txtBuscar->selectAll();
}

bool frmListaBuscar::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the text box selects from the caret to the end (all of it
    // when the caret is at the start), so typing replaces the last text.
    if (watched == m_txtBuscar && event->type() == QEvent::FocusIn) {
        // The filter runs before the text box handles the focus itself, so the selection is queued
        // to come afterwards.
        QMetaObject::invokeMethod(
            this, [this] { m_txtBuscar->setSelection(m_txtBuscar->cursorPosition(), int(m_txtBuscar->text().size())); },
            Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void frmListaBuscar::txtBuscar_Change()
{
    const bool hay = !m_txtBuscar->text().trimmed().isEmpty();
    m_cmdBuscar[0]->setEnabled(hay);
    m_cmdBuscar[1]->setEnabled(hay);
}

int16_t frmListaBuscar::intIndiceCampo(const QString& p_strEtiqueta) const
{
    for (size_t i = 0; i < m_colCampos.size(); ++i)
        if (m_colCampos[i].strEtiqueta == p_strEtiqueta) return int16_t(i);
    return 0;
}

void frmListaBuscar::cmdBuscar_Click(int p_intIndex)
{
    // Closing leaves the stored text, column and mode as the last search set them.
    if (p_intIndex == 2) {
        Estado(kCerrado);
        return;
    }
    // Enter reaches the default button even when it is disabled by a blank
    // text; nothing is searched then.
    if (!m_cmdBuscar[p_intIndex]->isEnabled()) return;
    m_strTextoBusqueda = m_txtBuscar->text();
    m_intIndexCampo = intIndiceCampo(m_cboBuscar[0]->currentText());
    m_intIndexCoincidir = int16_t(std::max(m_cboBuscar[1]->currentIndex(), 0));
    Estado(p_intIndex == 0 ? kBuscarPrimero : kBuscarSiguiente);
}

void frmListaBuscar::reject()
{
    // The base reject is not called, so the window stays visible until a listener acts; the test
    // keeps a second Esc from emitting the closed state again.
    if (m_intEstado != kCerrado) Estado(kCerrado);
}

} // namespace lists
