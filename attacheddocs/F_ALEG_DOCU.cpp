/*
 * Shows a fixed-size memo dialog that takes its text from public fields and hands the edited text
 * back through them. The caller sets strIdioma, booAlegacion and strTexto before the first show,
 * since Form_Load reads them then, and takes strTexto back only when booAceptar is true. Each edit
 * passes through Recortar, which holds the memo to kMaxCaracteres.
 */
#include "attacheddocs/F_ALEG_DOCU.h"

#include "attacheddocs/PRINCIPAL.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "messages/clsGestorMensajes.h"
#include "screens/Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace anexos {

namespace fc = common::formcontrols;
namespace tw = screens::twips;

F_ALEG_DOCU::F_ALEG_DOCU(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw::rect(0, 0, 8895, 4230).size());
    setWindowTitle(QStringLiteral("Alegaciones/Documentacion_"));
    m_txtMemo = new QPlainTextEdit(this);
    m_txtMemo->setGeometry(tw::rect(120, 120, 8655, 3495));
    m_txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fc::registerControl(m_txtMemo, QStringLiteral("txtMemo"), 0);
    connect(m_txtMemo, &QPlainTextEdit::textChanged, this, [this] { Recortar(); });
    const char* textos[] = {"Aceptar_", "Cancelar_"};
    const int x[] = {6405, 7560};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromLatin1(textos[i]), this);
        m_cmd[i]->setGeometry(tw::rect(x[i], 3720, 1115, 435));
        // Without this, QDialog could treat the button as its default and click it when Enter is
        // pressed.
        m_cmd[i]->setAutoDefault(false);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

void F_ALEG_DOCU::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Showing a hidden dialog again sends another show event; a second load would overwrite the
    // user's edits with strTexto.
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
}

void F_ALEG_DOCU::Form_Load()
{
    common::StepTrap trap(QStringLiteral("Form load"));
    trap.step([&] {
        setWindowTitle(PRINCIPAL::objGestorMensajes().strMensaje(QStringLiteral("PAN"), booAlegacion ? 11 : 12, strIdioma));
    });
    trap.step([&] { m_cmd[0]->setText(PRINCIPAL::objGestorMensajes().strMensaje(QStringLiteral("PAN"), 13, strIdioma)); });
    trap.step([&] { m_cmd[1]->setText(PRINCIPAL::objGestorMensajes().strMensaje(QStringLiteral("PAN"), 14, strIdioma)); });
    trap.step([&] { m_txtMemo->setPlainText(strTexto); });
}

void F_ALEG_DOCU::Recortar()
{
    const QString t = m_txtMemo->toPlainText();
    if (t.size() <= kMaxCaracteres) return;
    // setPlainText emits textChanged, which would call Recortar again. It also puts the cursor
    // back at the start, hence the move to the end below. A paste that makes 65010 characters
    // keeps the first 65000.
    const QSignalBlocker bloqueo(m_txtMemo);
    m_txtMemo->setPlainText(t.left(kMaxCaracteres));
    m_txtMemo->moveCursor(QTextCursor::End);
}

void F_ALEG_DOCU::cmd_Click(int p_intIndice)
{
    try {
        // Only button 0 touches strTexto. Closing from the title bar skips this method, so
        // booAceptar keeps its initial false.
        if (p_intIndice == 0) {
            // The text goes back as typed: the letter stores it as a bound
            // value, so an apostrophe needs no replacing.
            strTexto = m_txtMemo->toPlainText();
            booAceptar = true;
        } else {
            booAceptar = false;
        }
        close();
    } catch (...) {
    }
}

} // namespace anexos
