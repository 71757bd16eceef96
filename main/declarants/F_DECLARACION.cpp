/*
 * Builds a summary screen with twelve monthly amounts, a total and a Si/No answer, and moves its
 * data between the boxes and record collections. Form_Load calculates on colDatos and shows it.
 * When an edited amount loses focus, PAN_MEM builds a fresh record from the boxes, recalculates
 * it, and MEM_PAN paints the result back. Accepting builds a record the same way, validates it,
 * saves it and then closes. Two flags tie this together: m_booCargando marks changes made by the
 * code itself, and m_booModificado marks those still to be recalculated.
 */
#include "declarants/F_DECLARACION.h"

#include "shell/Contexto.h"
#include "shell/Mdi.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/LecturaRegistro.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "rules/clsGesVal180.h"
#include "screens/Twips.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace declarants {

namespace fc = common::formcontrols;
namespace tw = screens::twips;

namespace {

const QString kDeclaracion = QStringLiteral("DEC_180");
const QString kDeclarante = QStringLiteral("DECLARANTE");

// Runs f and turns whatever it throws into a message box titled titulo, so no exception escapes
// into Qt's event handling. A plain return inside f counts as success; a result that f computes
// has to leave through a captured variable.
template <typename F>
bool paso(const QString& titulo, F&& f)
{
    try {
        f();
        return true;
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, titulo);
        return false;
    }
}

} // namespace

F_DECLARACION::F_DECLARACION(shell::Contexto& ctx, QWidget* parent)
    : PantallaRegistro(ctx, QStringLiteral("F_DECLARACION"), parent), m_objDeclaracion(ctx)
{
    fc::registerControl(this, QStringLiteral("F_DECLARACION"));
    resize(tw::px(9765), tw::px(6390));
    setWindowTitle(QStringLiteral("Resumen"));
    // No close box: Aceptar and Cancelar are the ways out.
    shell::SinBotonCerrar(this);
    // An empty menu bar in place of the main window's while this screen is active.
    shell::MenuPropio(this, QStringLiteral("mnuVacio"));
    m_fra = new QFrame(this);
    m_fra->setGeometry(tw::rect(0, 0, 9765, 6390));
    fc::registerControl(m_fra, QStringLiteral("fra"), 0);
    crearTitulo(m_fra, 9765)->setText(QStringLiteral("Resumen"));

    crearEtiqueta(m_fra, 2, QStringLiteral("Nombre"), 240, 660, 5600);
    m_txt[2] = crearTexto(m_fra, 2, 240, 920, 5600);
    crearEtiqueta(m_fra, 0, QStringLiteral("Nif"), 6000, 660, 1700);
    m_txt[0] = crearTexto(m_fra, 0, 6000, 920, 1700);
    crearEtiqueta(m_fra, 1, QStringLiteral("Ejercicio"), 7860, 660, 1500);
    m_txt[1] = crearTexto(m_fra, 1, 7860, 920, 1500);

    auto* cabecera = new QLabel(QStringLiteral("Ordaindutako atxikipen eta konturako sarreren laburpena / Resumen "
                                               "vezuzudoduz u dazazavi r evavov ingresados."),
                                m_fra);
    cabecera->setGeometry(tw::rect(240, 1400, 9300, 255));
    cabecera->setAlignment(Qt::AlignCenter);
    fc::registerControl(cabecera, QStringLiteral("lbl"), 3);

    const char* meses[] = {"Enero",   "Febrero",    "Marzo",   "Abril",     "Mayo",      "Junio",
                           "Julio",   "Agosto",     "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    for (int par = 0; par < 3; ++par) {
        // The three column pairs start at x = 240, 3360 and 6480; the last amount box ends at 6480
        // + 1380 + 1600 = 9460, inside the frame's 9765.
        const int32_t x = 240 + par * 3120;
        auto* periodo = new QLabel(QStringLiteral("Periodo"), m_fra);
        periodo->setGeometry(tw::rect(x, 1780, 1300, 255));
        fc::registerControl(periodo, QStringLiteral("lblPeriodo"), par);
        auto* importe = new QLabel(QStringLiteral("Importe"), m_fra);
        importe->setGeometry(tw::rect(x + 1380, 1780, 1600, 255));
        fc::registerControl(importe, QStringLiteral("lblImporte"), par);
        for (int fila = 0; fila < 4; ++fila) {
            // Months run down each column: par 1, fila 2 gives mes 6, "Julio", whose box is
            // m_txt[9]. Indexes 0 to 2 are the header boxes and 15 is the total.
            const int mes = par * 4 + fila;
            const int32_t y = 2100 + fila * 600;
            auto* l = new QLabel(QString::fromUtf8(meses[mes]), m_fra);
            l->setGeometry(tw::rect(x, y, 1300, 255));
            fc::registerControl(l, QStringLiteral("lblMes"), mes);
            m_txt[3 + mes] = crearTexto(m_fra, 3 + mes, x + 1380, y, 1600);
            // The last month of each quarter carries the quarter's label beneath it: mes 5 (Junio)
            // gives 5 / 3 + 1 = 2. At y + 270 and 255 high it ends at y + 525, within the 600
            // between rows.
            if (mes % 3 == 2) {
                auto* t = new QLabel(QStringLiteral("%1º Trimestre").arg(mes / 3 + 1), m_fra);
                t->setGeometry(tw::rect(x, y + 270, 1300, 255));
                fc::registerControl(t, QStringLiteral("lblTrimestre"), mes / 3);
            }
        }
    }

    crearEtiqueta(m_fra, 4, QStringLiteral("¿Ha ingresado las retenciones con el modelo 115?"), 240, 4700, 4600);
    // The order matters: PAN_MEM, MEM_PAN and cmd_Click take index 0 as "S" and index 1 as "N".
    const char* respuestas[] = {"Si", "No"};
    for (int i = 0; i < 2; ++i) {
        m_chk[i] = new QCheckBox(QString::fromUtf8(respuestas[i]), m_fra);
        m_chk[i]->setGeometry(tw::rect(4900 + i * 750, 4700, 700, 255));
        fc::registerControl(m_chk[i], QStringLiteral("chk"), i);
        // clicked is emitted for the user's clicks but not for setChecked, so code that ticks a
        // box must call chk_Click itself afterwards.
        connect(m_chk[i], &QCheckBox::clicked, this, [this] { chk_Click(); });
    }
    crearEtiqueta(m_fra, 5, QStringLiteral("Total (EUROS)"), 6400, 4700, 1440);
    m_txt[15] = crearTexto(m_fra, 15, 7860, 4660, 1700);

    const char* botones[] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(botones[i]), m_fra);
        m_cmd[i]->setGeometry(tw::rect(6600 + i * 1500, 5600, 1400, 420));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Connected once all sixteen boxes exist. Text set while MEM_PAN is painting does not count as
    // an edit.
    for (int i = 0; i < 16; ++i) {
        connect(m_txt[i], &screens::ctlTextBox::Change, this, [this] {
            if (!m_booCargando) m_booModificado = true;
        });
        connect(m_txt[i], &screens::ctlTextBox::LostFocus, this, [this, i] { txt_LostFocus(i); });
    }
}

F_DECLARACION::~F_DECLARACION()
{
    // The child widgets are destroyed later, by the base class, when this class's own members are
    // already gone; a signal arriving then must not reach the handlers.
    common::formcontrols::disconnectControls(this);
}

void F_DECLARACION::showEvent(QShowEvent* e)
{
    PantallaRegistro::showEvent(e);
    // A window can be shown more than once, but loading and first focus happen once. The flag is
    // set before Form_Load, which may open a message box and let further events in.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    if (!m_booActivado) {
        m_booActivado = true;
        // Failing to place the initial focus is ignored: the screen remains usable without it.
        try {
            Enfocar(kDeclaracion, QStringLiteral("IMP_RESUMEN_01"));
        } catch (...) {
        }
    }
}

void F_DECLARACION::Form_Load()
{
    const QString t = QStringLiteral("Carga de Pantalla");
    paso(t, [&] { booInicializar(); });
    booActivo = true;
    paso(t, [&] {
        if (!booAlta) {
            DesHabilitar(kDeclarante, QStringLiteral("NIF"));
            DesHabilitar(kDeclarante, QStringLiteral("NOMBRE"));
            DesHabilitar(kDeclaracion, QStringLiteral("EJERCICIO"));
            DesHabilitar(kDeclaracion, QStringLiteral("IMP_RESUMEN_TOTAL"));
        }
    });
    // The calculation changes the record inside colDatos, so it has to come before the boxes are
    // painted.
    Calcular(colDatos);
    MEM_PAN(colDatos);
}

void F_DECLARACION::Calcular(common::Coleccion& p_colDatos)
{
    paso(QStringLiteral("Calcular"), [&] {
        records::clsDeclaracion calculo(m_ctx);
        calculo.Calcular(*registro(p_colDatos, kDeclaracion));
    });
}

void F_DECLARACION::PAN_MEM(common::Coleccion& p_colDatos)
{
    paso(QStringLiteral("PAN->MEM"), [&] {
        auto r = common::newColeccion();
        m_objDeclaracion.booNUEVO(*r);
        // What the boxes give back unchanged is stored as it was read.
        data::LecturaRegistro::Heredar(colDatos, kDeclaracion, *r);
        // The record joins the collection before booPAN_MEM and Calcular, which both receive the
        // collection and not r.
        p_colDatos.add(QVariant::fromValue(r), kDeclaracion);
        p_colDatos.add(colDatos.item(kDeclarante), kDeclarante);
        booPAN_MEM(p_colDatos);
        Calcular(p_colDatos);
        // Nothing ticked stays unanswered: the accept asks the user rather
        // than taking "S" for an answer the user never gave.
        const QString reten = m_chk[0]->isChecked()   ? QStringLiteral("S")
                              : m_chk[1]->isChecked() ? QStringLiteral("N")
                                                      : QStringLiteral("_");
        m_ctx.objGestorObjetos->AsignarValor(kDeclaracion, QStringLiteral("RETEN_115"), reten, *r);
    });
}

void F_DECLARACION::MEM_PAN(common::Coleccion& p_colDatos)
{
    m_booCargando = true;
    paso(QStringLiteral("MEM->PAN"), [&] {
        booMEM_PAN(p_colDatos);
        const QVariant* v = registro(p_colDatos, kDeclaracion)->find(QStringLiteral("RETEN_115"));
        const QString reten = v ? v->toString() : QString();
        // Any value other than "S" or "N", such as the "_" that PAN_MEM stores or a missing field,
        // leaves both boxes unticked.
        m_chk[0]->setChecked(reten == QLatin1String("S"));
        m_chk[1]->setChecked(reten == QLatin1String("N"));
        chk_Click();
    });
    // Reached even when the painting throws, because paso swallows the exception; otherwise later
    // edits would go unnoticed.
    m_booCargando = false;
    m_booModificado = false;
}

void F_DECLARACION::txt_LostFocus(int p_intIndice)
{
    // The header boxes (0 to 2) trigger no recalculation, nor does leaving a box when nothing has
    // changed since the last MEM_PAN.
    if (p_intIndice < 3 || !m_booModificado) return;
    common::Coleccion b;
    PAN_MEM(b);
    MEM_PAN(b);
}

void F_DECLARACION::chk_Click()
{
    // At most one answer can be ticked.
    m_chk[1]->setEnabled(!m_chk[0]->isChecked());
    m_chk[0]->setEnabled(!m_chk[1]->isChecked());
}

void F_DECLARACION::cmd_Click(int p_intIndice)
{
    // Lets pending events run first but holds back user input, so a second click cannot re-enter
    // this method here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (p_intIndice == 1) {
        close();
        return;
    }
    // A number the box cannot hold is corrected before anything is saved.
    if (screens::cajaDesbordada(this)) return;
    const QString t = QStringLiteral("Acción");
    // Stays null unless the save below succeeds, so a failed attempt leaves no earlier result
    // behind.
    colDatosGrabados.reset();
    auto b = common::newColeccion();
    bool ok = paso(t, [&] {
        if (m_chk[0]->isChecked() || m_chk[1]->isChecked()) return;
        // With amounts, an answer is needed; without them the rules report
        // the missing answer themselves.
        common::Coleccion previo;
        // A throwaway copy, used to find out whether there are amounts.
        PAN_MEM(previo);
        if (m_ctx.objGesVal180->booSinImportes(*registro(previo, kDeclaracion))) return;
        const platform::MsgResult r =
            platform::msgBox(strMensaje(QStringLiteral("PAN"), 121), platform::MsgButtons::YesNo,
                             platform::MsgIcon::Question, QStringLiteral("Zelvorako Foru Kontzelua"));
        // Anything but Yes ticks "No".
        m_chk[r == platform::MsgResult::Yes ? 0 : 1]->setChecked(true);
        chk_Click();
    });
    // Built after the question, so that RETEN_115 carries the answer just ticked.
    ok = ok && paso(t, [&] { PAN_MEM(*b); });
    if (!ok) return;
    QString campo;
    // paso runs before the right-hand ok is read: a rejected record gives true && false, and an
    // exception gives false at once.
    ok = paso(t, [&] { ok = m_objDeclaracion.booVALIDAR(*b, campo, strIdioma); }) && ok;
    if (!ok) {
        campo = campo.trimmed();
        paso(t, [&] {
            // RETEN_115 is shown by two check boxes, one of which chk_Click may have disabled, so
            // focus goes to one that can take it.
            if (campo.compare(QLatin1String("RETEN_115"), Qt::CaseInsensitive) == 0)
                (m_chk[0]->isEnabled() ? m_chk[0] : m_chk[1])->setFocus();
            else if (!campo.isEmpty())
                Enfocar(kDeclaracion, campo);
        });
        return;
    }
    // ACCESO is set once validation has passed and before booMEM_BAS, so it is part of what gets
    // saved.
    ok = paso(t, [&] {
        m_ctx.objGestorObjetos->AsignarValor(kDeclaracion, QStringLiteral("ACCESO"), QStringLiteral("S"),
                                             *registro(*b, kDeclaracion));
        ok = m_objDeclaracion.booMEM_BAS(*b, false, strIdioma);
    }) && ok;
    if (!ok) return;
    colDatosGrabados = b;
    booAceptar = true;
    close();
}

} // namespace declarants
