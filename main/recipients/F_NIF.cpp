/*
 * Asks for a new NIF, checks it and has the change made in the database. The caller sets strNif,
 * the table, field and database names, objModNifPrivada and the forbidden numbers before showing
 * the dialog. Cargar then moves strNif to m_strNifAnterior and empties it. Accept runs the checks
 * and then the change; if all goes well strNif holds the new number and booModificado is true,
 * otherwise strNif stays empty and the dialog remains open for another try.
 */
#include "recipients/F_NIF.h"

#include "recipients/clsModNifPrivada.h"
#include "shell/Contexto.h"

#include "common/BFG_COL.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "validation/clsValNIF.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace recipients {

namespace {

constexpr int px(int twips) { return twips / 15; }

// Reads the exception being handled, so it belongs inside a catch block.
void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

} // namespace

F_NIF::F_NIF(shell::Contexto& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    namespace fc = common::formcontrols;
    setObjectName(QStringLiteral("F_NIF"));
    // CustomizeWindowHint drops the default decorations, which leaves the title and the close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Modificar Nif_"));
    setFixedSize(px(3915), px(1785));
    setModal(true);

    m_fra = new QGroupBox(this);
    m_fra->setGeometry(px(60), px(30), px(3780), px(1035));
    fc::registerControl(m_fra, QStringLiteral("fra"), 0);
    m_lbl[0] = new QLabel(QStringLiteral("Introduzca el nuevo Nif_"), m_fra);
    m_lbl[0]->setGeometry(px(120), px(180), px(3500), px(255));
    fc::registerControl(m_lbl[0], QStringLiteral("lbl"), 0);
    m_lbl[1] = new QLabel(QStringLiteral("Nif _"), m_fra);
    m_lbl[1]->setGeometry(px(600), px(600), px(700), px(285));
    fc::registerControl(m_lbl[1], QStringLiteral("lbl"), 1);
    m_txt = new QLineEdit(m_fra);
    m_txt->setFrame(false);
    m_txt->setAlignment(Qt::AlignCenter);
    // The limit holds for setText as well as for typing: Qt cuts a longer text to 9 characters.
    m_txt->setMaxLength(9);
    m_txt->setGeometry(px(1400), px(600), px(1500), px(285));
    fc::registerControl(m_txt, QStringLiteral("txt"), 0);
    // The filter lets the dialog see the field gain and lose focus without a subclass of
    // QLineEdit.
    m_txt->installEventFilter(this);
    // Typed letters appear in capitals at once.
    connect(m_txt, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited is not emitted by setText, so this does not call itself. setText sends the
        // cursor to the end, hence the saved position; without it, a letter typed in the middle
        // would throw the user to the end.
        const QString mayus = t.toUpper();
        if (mayus == t) return;
        const int pos = m_txt->cursorPosition();
        m_txt->setText(mayus);
        m_txt->setCursorPosition(pos);
    });
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(i == 0 ? QStringLiteral("&Aceptar_") : QStringLiteral("&Cancelar_"), this);
        // With both settings off, Enter on a focused button moves the focus too; Space or a click
        // presses it.
        m_cmd[i]->setAutoDefault(false);
        m_cmd[i]->setDefault(false);
        m_cmd[i]->setGeometry(px(i == 0 ? 720 : 2040), px(1155), px(1200), px(405));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    setTabOrder(m_txt, m_cmd[0]);
    setTabOrder(m_cmd[0], m_cmd[1]);
    // The public half is created here, while objModNifPrivada comes from the caller and may be
    // null.
    objModNifPublica = std::make_unique<clsModNifPublica>();
}

F_NIF::~F_NIF() = default;

// Adding a number twice is no error: the first entry and the first message stay, and the result is
// true. A blank message is not stored, so booComprobarNifNuevo falls back on strMensajeProhibido.
// Message lookups use the number trimmed and in capitals, so pass it in that form.
bool F_NIF::booAgregarNif(const QString& p_strCampoNif, const QString& p_strMensajeProhibido)
{
    try {
        if (!colNifProhibido.contains(p_strCampoNif)) colNifProhibido.add(p_strCampoNif, p_strCampoNif);
        if (!common::trimBlanks(p_strMensajeProhibido).isEmpty() && !colMensajeProhibido.contains(p_strCampoNif))
            colMensajeProhibido.add(p_strMensajeProhibido, p_strCampoNif);
        return true;
    } catch (...) {
        caja(QStringLiteral("Agregar Nif"));
        return false;
    }
}

// Runs Cargar once in the life of the object; a strNif set after the first show is not taken up as
// the old number.
void F_NIF::showEvent(QShowEvent* event)
{
    if (!m_booCargado) Cargar();
    QDialog::showEvent(event);
}

void F_NIF::Cargar()
{
    m_booCargado = true;
    try {
        booModificado = false;
        m_strNifAnterior = strNif;
        // Two forms of the old number are kept: the text, compared with what the user types, and
        // the value given to the update, which is varNifGuardado when the caller supplied one.
        m_varNifAnterior = varNifGuardado.isValid() ? varNifGuardado : QVariant(strNif);
        strNif.clear();
        // Without a screen manager or a definition for this dialog, the texts set in the
        // constructor stay.
        if (m_ctx.objGestorPantallas) {
            auto* def = m_ctx.objGestorPantallas->Definiciones().find(QStringLiteral("F_NIF"));
            if (def && *def) (*def)->booInicializarPantalla(this, strIdioma, false);
        }
        m_txt->clear();
        m_txt->setFocus();
    } catch (...) {
        caja(QStringLiteral("Form load"));
    }
}

bool F_NIF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txt) {
        // The selection is queued because a mouse click goes on to place the cursor after the
        // focus arrives, which would undo a selection made right away.
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(m_txt, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (event->type() == QEvent::FocusOut)
            txt_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void F_NIF::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on like Tab; no button is a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    // Escape goes this way and closes the dialog without cmd_Click. The outcome equals a cancel,
    // as strNif and booModificado were already reset.
    QDialog::keyPressEvent(event);
}

// Formatting is switched on before the value is set, and the reformatted text is read back into
// the field. Once the focus has left the field, cmd_Click therefore works on that text.
void F_NIF::txt_LostFocus()
{
    validation::clsValNIF nif;
    nif.booAutoFormato(true);
    nif.strValor(m_txt->text());
    m_txt->setText(nif.strValor());
}

// Looks at the forbidden list first and at the number itself second, so a forbidden number gets
// its own message even if it is also malformed.
bool F_NIF::booComprobarNifNuevo(const QString& p_strNif, QString& p_strMensaje)
{
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on every return, and on an exception before the catch block shows
        // its message box.
        struct Restaurar {
            ~Restaurar() { QApplication::restoreOverrideCursor(); }
        } restaurar;
        if (BFG_COL::booPertenece(p_strNif, colNifProhibido)) {
            const QVariant* m = colMensajeProhibido.find(common::trimBlanks(p_strNif).toUpper());
            p_strMensaje = m ? m->toString() : strMensajeProhibido;
            return false;
        }
        validation::clsValNIF nif;
        nif.intAppRevision(intAppRevision);
        nif.strValor(p_strNif);
        if (!nif.booVal_Correcto()) {
            p_strMensaje = strMSG_NifIncorrecto;
            return false;
        }
        return true;
    } catch (...) {
        // p_strMensaje is left as it came, empty from cmd_Click, so the user does not get a second
        // box.
        caja(QStringLiteral("Validar Nif"));
        return false;
    }
}

void F_NIF::cmd_Click(int p_intIndex)
{
    bool booFallo = false;
    QString strMensaje;
    try {
        // Lets pending events such as repaints through but holds back user input, so a second
        // click cannot enter this method while it runs.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        booModificado = false;
        strNif.clear();
        const QString strNuevo = m_txt->text();
        // False when objModNifPrivada is null, which is what allows the later branches to use the
        // pointer untested. That failure brings no message, just the focus back in the field.
        const bool booMensajes = objModNifPrivada && objModNifPrivada->booCargarMensajes();
        if (p_intIndex == 1) {
            close();
            return;
        }
        if (p_intIndex != 0) return;
        // The checks are chained so that the first failure sets the message and the database is
        // not opened unless all of them pass.
        if (strNuevo == m_strNifAnterior) {
            booFallo = true;
            strMensaje = strMSG_NoSeModificoNif;
        } else if (!booMensajes) {
            booFallo = true;
        } else if (!booComprobarNifNuevo(strNuevo, strMensaje)) {
            booFallo = true;
        } else if (!objModNifPrivada->booValidarNif(strTabla, strNuevo, strMensaje)) {
            booFallo = true;
        } else {
            platform::sql::Database bd;
            if (!bd.open(strBaseDatos, platform::sql::OpenMode::Shared)) {
                booFallo = true;
                strMensaje = bd.lastError().message;
            } else {
                // The tracking entry is added before the change is attempted, with the old value
                // and the new number.
                objModNifPrivada->AgregarSeguimiento(strTabla, m_varNifAnterior, strNuevo);
                if (!objModNifPublica->booModificacionNif(strTabla, strCampo, strMensajeDup, m_varNifAnterior, strNuevo,
                                                          bd, strMensaje, strcampoOpcional, varValorOpcional,
                                                          strCampoMarcaError, varValorErrorNif))
                    booFallo = true;
                bd.close();
            }
        }
        if (!booFallo) {
            // The results are set before close, so a caller waiting for the dialog finds them
            // ready.
            strNif = strNuevo;
            booModificado = true;
            close();
            return;
        }
    } catch (...) {
        caja(QStringLiteral("Cmd Click"));
        booFallo = true;
    }
    if (!strMensaje.isEmpty())
        platform::msgBox(strMensaje, platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
    m_txt->setFocus();
}

} // namespace recipients
