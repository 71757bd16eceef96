/*
 * Asks for an exercise and a period and, for a return that exists, moves its stored row to them.
 * booAlta, strNif, lngContador, strPeriodo and lngEjercicio must be set before it is shown. Cargar
 * keeps the last two as the old key and blanks them; cmd_Click fills them again only when the
 * choice has gone through. The combo shows the texts of PERIODOS while the codes come from CODIGOS
 * by position, so both lists must run in the same order.
 */
#include "returns115/F_PERIODO.h"

#include "returns115/Comun115.h"

#include "records/RegistrosComun.h"
#include "shell/ConsultasRegistros.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Clock.h"
#include "platform/UiService.h"
#include "screens/Twips.h"
#include "screens/clsGestorPantallas.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace returns115 {

namespace fc = common::formcontrols;
namespace tw = screens::twips;
namespace MAIN = shell::TRV180_MAIN;
using common::ColeccionPtr;

// Leaves both combos empty; Cargar fills them when the dialog is shown, since the texts depend on
// strIdioma and the selection on booAlta.
F_PERIODO::F_PERIODO(shell::Contexto& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("F_PERIODO"));
    fc::registerControl(this, QStringLiteral("F_PERIODO"));
    setWindowTitle(QStringLiteral("PERIODO DE LA DECLARACIÓN"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw::px(4200), tw::px(1905));

    m_fra = new QFrame(this);
    m_fra->setGeometry(tw::rect(0, 0, 4200, 1320));
    m_fra->setAutoFillBackground(true);
    m_fra->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(224, 224, 224); }"));
    fc::registerControl(m_fra, QStringLiteral("Fra"), 0);

    m_lbl[0] = new QLabel(QStringLiteral("PERIODO DE LA DECLARACIÓN"), m_fra);
    m_lbl[0]->setGeometry(tw::rect(225, 90, 3720, 255));
    QFont negrita = m_lbl[0]->font();
    negrita.setBold(true);
    m_lbl[0]->setFont(negrita);
    fc::registerControl(m_lbl[0], QStringLiteral("Lbl"), 0);
    m_lbl[1] = new QLabel(QStringLiteral("Ejercicio"), m_fra);
    m_lbl[1]->setGeometry(tw::rect(225, 375, 1320, 255));
    fc::registerControl(m_lbl[1], QStringLiteral("Lbl"), 1);
    m_lbl[2] = new QLabel(QStringLiteral("Periodo"), m_fra);
    m_lbl[2]->setGeometry(tw::rect(1665, 375, 2400, 255));
    fc::registerControl(m_lbl[2], QStringLiteral("Lbl"), 2);

    m_cboEjercicio = new QComboBox(m_fra);
    m_cboEjercicio->setGeometry(tw::rect(225, 630, 1320, 315));
    fc::registerControl(m_cboEjercicio, QStringLiteral("CboEjercicio"));
    m_cboPeriodo = new QComboBox(m_fra);
    // Wide enough for "SEGUNDO TRIMESTRE", the longest period.
    m_cboPeriodo->setGeometry(tw::rect(1665, 630, 2400, 315));
    fc::registerControl(m_cboPeriodo, QStringLiteral("CboPeriodo"));

    const char* botones[] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(botones[i]), this);
        m_cmd[i]->setGeometry(tw::rect(i == 0 ? 1725 : 2940, 1425, 1170, 375));
        fc::registerControl(m_cmd[i], QStringLiteral("Cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Enter accepts the choice from either combo.
    m_cmd[0]->setDefault(true);
}

void F_PERIODO::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Cargar();
}

// Fills the combos and selects the starting entries, in that order because a selection needs its
// entries. Must not run twice: the second time it would take the blanked strPeriodo and
// lngEjercicio as the old key, and the UPDATE would find no row.
void F_PERIODO::Cargar()
{
    if (m_booCargado) return;
    m_booCargado = true;
    const QString t = QStringLiteral("Form Load");
    booPaso(t, [&] {
        // If no definition is registered under the window's name, the texts set in the constructor
        // stay.
        auto* def = m_ctx.objGestorPantallas ? m_ctx.objGestorPantallas->Definiciones().find(objectName()) : nullptr;
        if (def && *def) (*def)->booInicializarPantalla(this, strIdioma, false);
    });
    booPaso(t, [&] {
        m_cboEjercicio->clear();
        m_cboEjercicio->addItem(QString::number(kEjercicio115));
        // One exercise is offered. findText gives -1 for a return of another exercise, which
        // leaves the combo without a selection, and accept then fails until one is picked.
        m_cboEjercicio->setCurrentIndex(booAlta ? -1 : m_cboEjercicio->findText(QString::number(lngEjercicio)));
    });
    // Declared outside the step because the last step needs it too; it stays null if reading the
    // lists failed.
    ColeccionPtr codigos;
    booPaso(t, [&] {
        m_cboPeriodo->clear();
        const ColeccionPtr periodos = ptrLista(m_ctx, QStringLiteral("PERIODOS"));
        codigos = ptrLista(m_ctx, QStringLiteral("CODIGOS"));
        const QString campo = strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS") : QStringLiteral("DES_EUS");
        // The lists count from 1 and the combo from 0, so entry i of the list becomes row i - 1 of
        // the combo.
        for (int i = 1; i <= periodos->count(); ++i) m_cboPeriodo->addItem(strTextoLista(*periodos, i, campo));
        m_cboPeriodo->setCurrentIndex(-1);
    });
    // The old key is put aside before the members are blanked. The blanks are what a caller finds
    // if the dialog is cancelled.
    m_strPeriodoAnterior = strPeriodo;
    m_lngEjercicioAnterior = lngEjercicio;
    strPeriodo.clear();
    lngEjercicio = 0;
    booPaso(t, [&] {
        if (booAlta) {
            m_cboEjercicio->setCurrentIndex(m_cboEjercicio->findText(QString::number(kEjercicio115)));
            // The period that holds today's date, not the entry at the
            // month's position: the list holds quarters before months.
            const int posicion = intPeriodoDelMes(m_ctx, platform::now().date().month());
            // posicion counts from 1: 5 selects row 4. Zero, or a position past the end, selects
            // nothing.
            m_cboPeriodo->setCurrentIndex(posicion > 0 && posicion <= m_cboPeriodo->count() ? posicion - 1 : -1);
        } else if (codigos) {
            for (int i = 1; i <= codigos->count() && i <= m_cboPeriodo->count(); ++i)
                if (strTextoLista(*codigos, i, QStringLiteral("DES_CAS")) == m_strPeriodoAnterior) {
                    // The row is found by the code and not by the visible text: a match at
                    // position 3 of CODIGOS selects row 2. Without a match nothing is selected.
                    m_cboPeriodo->setCurrentIndex(i - 1);
                    break;
                }
        }
    });
}

// Cancel closes with both results blank. Accept goes through reading the choice, asking about an
// existing return and, unless booAlta is set, updating the row; a stop at any of these leaves the
// dialog open for another try.
void F_PERIODO::cmd_Click(int p_intIndice)
{
    if (p_intIndice == 1) {
        booAceptar = false;
        lngEjercicio = 0;
        strPeriodo.clear();
        reject();
        return;
    }
    if (p_intIndice != 0) return;
    const QString t = QStringLiteral("Cmd Click");
    booAceptar = false;
    lngEjercicio = 0;
    strPeriodo.clear();
    booAceptar = true;
    // The choice is kept in locals until everything has succeeded, so lngEjercicio and strPeriodo
    // stay blank after a failure or a No.
    int32_t ejercicio = 0;
    QString periodo;
    if (!booPaso(t, [&] {
            if (m_cboEjercicio->currentIndex() < 0 || m_cboPeriodo->currentIndex() < 0)
                throw common::RunTimeError(common::rterr::InvalidArgument);
            ejercicio = m_cboEjercicio->currentText().toInt();
            // Reads the code at the combo's row plus one, so row 2 takes item 3 of CODIGOS. An
            // empty code is refused like a missing selection.
            periodo = strTextoLista(*ptrLista(m_ctx, QStringLiteral("CODIGOS")), m_cboPeriodo->currentIndex() + 1,
                                    QStringLiteral("DES_CAS"));
            if (periodo.trimmed().isEmpty()) throw common::RunTimeError(common::rterr::InvalidArgument);
        }))
        return;
    bool seguir = true;
    if (!booPaso(t, [&] {
            // A return already there does not forbid the period: Yes goes on, and No goes back to
            // the open dialog.
            if (MAIN::booExisteDeclaracion(m_ctx, strNif, ejercicio, periodo.trimmed(), lngContador, false)) {
                const platform::MsgResult r =
                    platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("CLS"), 12, strIdioma),
                                     platform::MsgButtons::YesNo, platform::MsgIcon::None, windowTitle());
                seguir = r == platform::MsgResult::Yes;
            }
        }))
        return;
    if (!seguir) return;
    // A new return has no row to move, so for it the dialog only hands back the choice.
    if (!booAlta
        && !booActualizarPeriodo(periodo, m_strPeriodoAnterior, ejercicio, m_lngEjercicioAnterior, strNif,
                                 lngContador))
        return;
    lngEjercicio = ejercicio;
    strPeriodo = periodo;
    accept();
}

// Finds the row by its old key and gives it the new period and exercise. Returns true only if
// exactly one row was changed.
bool F_PERIODO::booActualizarPeriodo(const QString& p_strPeriodoNuevo, const QString& p_strPeriodoAnterior,
                                     int32_t p_lngEjercicioNuevo, int32_t p_lngEjercicioAnterior,
                                     const QString& p_strNif, int32_t p_lngContador)
{
    // Turned true only at the end of the step, so an error or the early return below counts as
    // failure.
    bool ok = false;
    booPaso(QStringLiteral("Update Periodo Ejercicio"), [&] {
        if (!m_ctx.objBDEscritura) throw common::RunTimeError(91);
        // The values are bound in the order of the question marks: the new period and exercise
        // first, then the tax number, the old period, the old exercise and the counter. Swapping
        // old and new would still run but look for the wrong row.
        const data::SentenciaSQL sql(
            QStringLiteral("UPDATE [DECLARACION_115] SET [PERIODO] = ?, [EJERCICIO] = ? WHERE [NIF] = ? "
                           "AND [PERIODO] = ? AND [EJERCICIO] = ? AND [CONTADOR] = ?"),
            {p_strPeriodoNuevo, p_lngEjercicioNuevo, p_strNif, p_strPeriodoAnterior, p_lngEjercicioAnterior,
             p_lngContador});
        int filas = 0;
        if (!records::booEjecutar(*m_ctx.objBDEscritura, sql, true, true, filas)) return;
        // A return deleted or moved meanwhile changes no row: that is no
        // success.
        if (filas != 1)
            throw common::RunTimeError(common::rterr::ElementNotFound,
                                       QStringLiteral("No se encuentra en la base de datos el registro que se quiere "
                                                      "modificar."));
        ok = true;
    });
    return ok;
}

} // namespace returns115
