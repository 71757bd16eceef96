/*
 * Builds and runs the edit form for one declarant. Data moves as records inside collections:
 * PAN_MEM reads the boxes into a fresh record and recalculates it, MEM_PAN writes a record back to
 * the boxes, and the event handlers run the two as a pair when a field that others depend on has
 * changed. m_booCargando marks the time in which code fills the boxes, so that its changes are not
 * taken for typing. Accept goes through PAN_MEM, the IBAN calculation, validation and storage in
 * that order, and the caller reads booAceptar and colDatosGrabados once the window has closed.
 */
#include "declarants/F_DECLARANTE.h"

#include "records/clsPresentador.h"
#include "shell/ConsultasRegistros.h"
#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/Registros.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/LecturaRegistro.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "screens/Twips.h"
#include "screens/ctlTextBox.h"
#include "screens/clsInterfazPantalla.h"
#include "submission/F_IBAN.h"
#include "validation/clsValNIF.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace declarants {

namespace fc = common::formcontrols;
namespace tw = screens::twips;

namespace {

// Keys of the two records inside colDatos; the first is also the entity name given to
// AsignarValor, Enfocar and DesHabilitar.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kTitulo = QStringLiteral("Zelvorako Foru Kontzelua");
// The program's revision number, handed to the tax-number checks.
constexpr int16_t kRevision = 0;

// To be called from inside a catch block: elsewhere std::current_exception() is null and there is
// no error to turn into text.
void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

// Runs one step and turns an exception into a message box, so the steps after it still run unless
// the caller acts on the false returned. What f itself returns is dropped; a step with a yes or no
// answer has to store it in a captured variable, as cmd_Click does.
template <typename F>
bool paso(const QString& titulo, F&& f)
{
    try {
        f();
        return true;
    } catch (...) {
        caja(titulo);
        return false;
    }
}

// find gives a null pointer for a property the record does not have, so a missing property reads
// the same as an empty one.
QString texto(const common::Coleccion& r, const QString& p)
{
    const QVariant* v = r.find(p);
    return v ? v->toString() : QString();
}

} // namespace

// Creates the controls but reads no data: that waits for the first showEvent, which leaves the
// caller time to set strIdioma and colDatos on the finished object.
F_DECLARANTE::F_DECLARANTE(shell::Contexto& ctx, QWidget* parent)
    : PantallaRegistro(ctx, QStringLiteral("F_DECLARANTE"), parent), m_objDeclarante(ctx),
      m_objPresentador(std::make_unique<records::clsPresentador>(ctx))
{
    fc::registerControl(this, QStringLiteral("F_DECLARANTE"));
    resize(screens::twips::px(8595), screens::twips::px(7080));
    setWindowTitle(QStringLiteral("Declarante"));
    // No close box: Aceptar and Cancelar are the ways out.
    shell::SinBotonCerrar(this);
    // An empty menu bar in place of the main window's while this screen is active.
    shell::MenuPropio(this, QStringLiteral("mnuVacio"));

    m_fra = new QFrame(this);
    m_fra->setGeometry(tw::rect(0, 0, 8595, 7080));
    fc::registerControl(m_fra, QStringLiteral("fra"), 0);
    crearTitulo(m_fra, 8595)->setText(QStringLiteral("Lista de Declarantes"));

    crearEtiqueta(m_fra, 0, QStringLiteral("Nif"), 240, 700, 1500);
    // The index is the identity of a box in m_txt: 0 tax number, 1 name, 2 IBAN check digits, 3 to
    // 7 the IBAN groups of four, 8 to 11 the hidden account parts, 12 the signer, 13 and 14 the
    // contact's name and phone. The handlers test these numbers, so renumbering a box means
    // changing them too.
    m_txt[0] = crearTexto(m_fra, 0, 240, 960, 1500);
    crearEtiqueta(m_fra, 1, QStringLiteral("Apellidos y Nombre o Razón Social"), 1920, 700, 6300);
    m_txt[1] = crearTexto(m_fra, 1, 1920, 960, 6400);

    crearEtiqueta(m_fra, 17, QStringLiteral("Tipo de declaración"), 240, 1440, 3000, true);
    // The two sets of radio buttons share the parent m_fra. Without a button group for each set Qt
    // would treat the six as one exclusive set, and choosing a contact would clear the type of
    // return.
    auto* grupoTipo = new QButtonGroup(this);
    const char* tipos[] = {"Normal", "Complementaria", "Sustitutiva"};
    for (int i = 0; i < 3; ++i) {
        m_optTipo[i] = new QRadioButton(QString::fromUtf8(tipos[i]), m_fra);
        m_optTipo[i]->setGeometry(tw::rect(240 + i * 2700, 1720, 2600, 255));
        grupoTipo->addButton(m_optTipo[i]);
        fc::registerControl(m_optTipo[i], QStringLiteral("optTipo"), i);
    }

    crearEtiqueta(m_fra, 15, QStringLiteral("Persona de contacto"), 240, 2160, 3000, true);
    auto* grupo = new QButtonGroup(this);
    const char* contactos[] = {"Es la misma que tiene el presentador", "Es el declarante", "Es otra persona"};
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = new QRadioButton(QString::fromUtf8(contactos[i]), m_fra);
        // The first caption is the long one: it gets the room the other two spare.
        const int32_t izquierda[] = {240, 3540, 6040};
        const int32_t ancho[] = {3200, 2400, 2400};
        m_opt[i]->setGeometry(tw::rect(izquierda[i], 2440, ancho[i], 255));
        grupo->addButton(m_opt[i]);
        fc::registerControl(m_opt[i], QStringLiteral("opt"), i);
        // clicked comes from the user and not from setChecked, so MEM_PAN can set the buttons
        // without running Opt_Click.
        connect(m_opt[i], &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
    }
    crearEtiqueta(m_fra, 13, QStringLiteral("Apellidos y Nombre"), 240, 2820, 5000);
    m_txt[13] = crearTexto(m_fra, 13, 240, 3080, 5800);
    crearEtiqueta(m_fra, 14, QStringLiteral("Teléfono Contacto"), 6240, 2820, 2100);
    m_txt[14] = crearTexto(m_fra, 14, 6240, 3080, 2100);

    // The signer of the 10-I certificates.
    crearEtiqueta(m_fra, 12, QStringLiteral("Datos para el modelo 10I: Datos del firmante"), 240, 3520, 8100, true);
    crearEtiqueta(m_fra, 16, QStringLiteral("Firmado por"), 240, 3840, 1500);
    m_txt[12] = crearTexto(m_fra, 12, 1920, 3800, 6400);

    crearEtiqueta(m_fra, 2, QStringLiteral("Datos para el modelo 115:"), 240, 4280, 3000, true);
    crearEtiqueta(m_fra, 4, QStringLiteral("Sólo se podran domicializar las cuentas de entidades colaboradoras"),
                  240, 4560, 8100, true);
    crearEtiqueta(m_fra, 3, QStringLiteral("IBAN:"), 240, 5000, 600);
    m_cmdL = new QPushButton(QStringLiteral("..."), m_fra);
    m_cmdL->setGeometry(tw::rect(840, 4960, 360, 330));
    fc::registerControl(m_cmdL, QStringLiteral("cmdL"), 0);
    connect(m_cmdL, &QPushButton::clicked, this, [this] { cmdL_Click(); });
    auto* es = new QLabel(QStringLiteral("ES"), m_fra);
    es->setGeometry(tw::rect(1260, 5000, 300, 255));
    fc::registerControl(es, QStringLiteral("lblES"));
    m_txt[2] = crearTexto(m_fra, 2, 1560, 4960, 450);
    // A step of 960 with boxes 870 wide leaves a gap of 90: box 3 starts at 2100 and box 7 at 2100
    // + 4 * 960 = 5940.
    for (int i = 3; i <= 7; ++i) m_txt[i] = crearTexto(m_fra, i, 2100 + (i - 3) * 960, 4960, 870);

    // Hidden boxes that carry the account parts of the IBAN into the record.
    const char* partes[] = {"Código", "Sucursal", "DC", "Cuenta"};
    for (int i = 8; i <= 11; ++i) {
        // 11 + i gives the labels the indexes 19 to 22, clear of those used by the labels above.
        auto* l = crearEtiqueta(m_fra, 11 + i, QString::fromUtf8(partes[i - 8]), 240 + (i - 8) * 1200, 5460, 1100);
        l->hide();
        m_txt[i] = crearTexto(m_fra, i, 240 + (i - 8) * 1200, 5720, 1100);
        m_txt[i]->hide();
    }

    const char* botones[] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(botones[i]), m_fra);
        m_cmd[i]->setGeometry(tw::rect(5400 + i * 1500, 6300, 1400, 420));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }

    for (int i = 0; i < 15; ++i) {
        if (!m_txt[i]) continue;
        connect(m_txt[i], &screens::ctlTextBox::Change, this, [this, i] { txt_Change(i); });
        connect(m_txt[i], &screens::ctlTextBox::LostFocus, this, [this, i] { txt_LostFocus(i); });
    }
}

F_DECLARANTE::~F_DECLARANTE()
{
    // The child boxes are deleted by the QWidget base class, after the members of this class are
    // gone, so their signals must not reach the handlers by then.
    common::formcontrols::disconnectControls(this);
}

void F_DECLARANTE::showEvent(QShowEvent* e)
{
    PantallaRegistro::showEvent(e);
    // A window can be shown more than once; loading again would overwrite what the user has typed.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    Form_Activate();
}

// Each step has its own paso, so a failure is reported and the later steps still run. The order
// counts: Calcular needs the presenter's record in colDatos, and MEM_PAN must come after Calcular
// to show the derived fields.
void F_DECLARANTE::Form_Load()
{
    const QString t = QStringLiteral("Carga de Pantalla");
    paso(t, [&] { booInicializar(); });
    booActivo = true;
    paso(t, [&] {
        // A filled colDatos means an existing declarant, whose NIF is locked here because the list
        // has a separate command for changing it. An empty one means a new declarant; m_booAlta
        // then decides the first focus and is passed on to booMEM_BAS when storing.
        if (colDatos.count() > 0) {
            DesHabilitar(kDeclarante, QStringLiteral("NIF"));
        } else {
            auto r = common::newColeccion();
            m_objDeclarante.booNUEVO(*r);
            colDatos.add(QVariant::fromValue(r), kDeclarante);
            m_booAlta = true;
        }
    });
    paso(t, [&] {
        auto p = common::newColeccion();
        m_objPresentador->booBAS_MEM(*p);
        // Removed first, so that the key stands for the presenter's record just read and not for
        // one passed in by the caller.
        colDatos.remove(kPresentador);
        colDatos.add(QVariant::fromValue(p), kPresentador);
    });
    paso(t, [&] { m_objDeclarante.Calcular(*registro(colDatos, kPresentador), *registro(colDatos, kDeclarante)); });
    MEM_PAN(colDatos);
    // With no NIF in the box the form starts on the third contact option, whose handler empties
    // the contact's name and phone.
    paso(t, [&] {
        if (m_txt[0]->Text().isEmpty()) SeleccionarOpt(2);
    });
}

void F_DECLARANTE::Form_Activate()
{
    // Places the focus on the first activation and leaves it alone afterwards. An existing
    // declarant starts at the name, since its NIF box is disabled. A failure here is ignored, as
    // the form can be used without it.
    if (m_booActivado) return;
    m_booActivado = true;
    try {
        Enfocar(kDeclarante, m_booAlta ? QStringLiteral("NIF") : QStringLiteral("NOMBRE"));
    } catch (...) {
    }
}

void F_DECLARANTE::Descargar()
{
    booActivo = false;
}

// setChecked does not raise clicked, so the handler has to be called by hand.
void F_DECLARANTE::SeleccionarOpt(int p_intIndice)
{
    m_opt[p_intIndice]->setChecked(true);
    Opt_Click(p_intIndice);
}

// Builds a new record from the boxes and puts it, with the presenter's, into p_colDatos, which the
// callers pass in empty. Errors are shown here by paso and do not reach the caller.
void F_DECLARANTE::PAN_MEM(common::Coleccion& p_colDatos)
{
    paso(QStringLiteral("PAN->MEM"), [&] {
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        auto d = common::newColeccion();
        m_objDeclarante.booNUEVO(*d);
        // What the declarant was read as goes with it: what the boxes give
        // back unchanged is stored as it was read.
        data::LecturaRegistro::Heredar(colDatos, kDeclarante, *d);
        p_colDatos.add(QVariant::fromValue(d), kDeclarante);
        p_colDatos.add(colDatos.item(kPresentador), kPresentador);
        // Copies the boxes into the record. The assignments below read those values back from the
        // record and refine them, so they have to come after this call.
        booPAN_MEM(p_colDatos);

        auto poner = [&](const QString& propiedad, const QString& valor) {
            objetos.AsignarValor(kDeclarante, propiedad, valor, *d);
        };
        // P stands for the presenter, R for the declarant and O for another person; O is also
        // stored when no button is checked.
        poner(QStringLiteral("TIPO_CONTACTO"), m_opt[0]->isChecked()   ? QStringLiteral("P")
                                               : m_opt[1]->isChecked() ? QStringLiteral("R")
                                                                       : QStringLiteral("O"));
        // The IBAN from its six boxes, each at its own width so the groups
        // keep their places.
        QString partes;
        for (int n = 1; n <= 6; ++n) {
            // 2 characters plus five groups of 4 make 22, and the ES in front brings it to 24. An
            // empty third box still gives four spaces, so the fourth group stays in its place.
            // leftJustified pads short text but does not cut long text.
            const int ancho = n == 1 ? 2 : 4;
            partes += texto(*d, QStringLiteral("CODIBAN_%1").arg(n)).trimmed().leftJustified(ancho, QLatin1Char(' '));
        }
        // With two characters or fewer after trimming there is no account, so 24 spaces are
        // stored. Check digits alone, such as two digits followed by 20 spaces, fall into this
        // case.
        poner(QStringLiteral("CODIBAN"),
              partes.trimmed().size() <= 2 ? QString(24, QLatin1Char(' ')) : QStringLiteral("ES") + partes);
        // Both flags are written each time, so changing from one type to another clears the
        // earlier flag. A normal return leaves both empty.
        poner(QStringLiteral("TIPODECLARACIONC"), m_optTipo[1]->isChecked() ? QStringLiteral("C") : QString());
        poner(QStringLiteral("TIPODECLARACIONS"), m_optTipo[2]->isChecked() ? QStringLiteral("S") : QString());
        poner(QStringLiteral("NOMBRE"), shell::TRV180_MAIN::strFormatearNombre(texto(*d, QStringLiteral("NOMBRE")),
                                                                              texto(*d, QStringLiteral("NIF"))));
        // A natural person's valid number, so the contact's name is always
        // formatted as a person's.
        poner(QStringLiteral("NOMB_PERS"),
              shell::TRV180_MAIN::strFormatearNombre(texto(*d, QStringLiteral("NOMB_PERS")), QStringLiteral("00000002W")));
        // Runs last so that it works on the contact letter, the IBAN and the names set above.
        m_objDeclarante.Calcular(*registro(p_colDatos, kPresentador), *d);
    });
}

void F_DECLARANTE::MEM_PAN(common::Coleccion& p_colDatos)
{
    // Set before the paso and cleared after it, so a failed step cannot leave it on; txt_Change
    // and Opt_Click would then ignore the user from there on.
    m_booCargando = true;
    paso(QStringLiteral("MEM->PAN"), [&] {
        const common::ColeccionPtr d = registro(p_colDatos, kDeclarante);
        // The record holds the IBAN whole, while the boxes show CODIBAN_1 to CODIBAN_6. The parts
        // must be in the record before booMEM_PAN copies it to the screen.
        const QString iban = texto(*d, QStringLiteral("CODIBAN"));
        for (int n = 1; n <= 6; ++n)
            m_ctx.objGestorObjetos->AsignarValor(kDeclarante, QStringLiteral("CODIBAN_%1").arg(n),
                                                 shell::TRV180_MAIN::strParteIBAN(iban, n, true), *d);
        booMEM_PAN(p_colDatos);
        const QString tipo = texto(*d, QStringLiteral("TIPO_CONTACTO")).toUpper();
        for (auto* o : m_opt) o->setAutoExclusive(false);
        // The position in PRO is the index of the button: R is at position 1 and checks m_opt[1].
        // An empty type matches none of the three.
        for (int i = 0; i < 3; ++i) m_opt[i]->setChecked(tipo == QStringLiteral("PRO").mid(i, 1));
        for (auto* o : m_opt) o->setAutoExclusive(true);
        // Normal is checked first and stands when neither flag is set. C is tested before S, so it
        // wins in a record that carries both.
        m_optTipo[0]->setChecked(true);
        if (texto(*d, QStringLiteral("TIPODECLARACIONC")) == QLatin1String("C"))
            m_optTipo[1]->setChecked(true);
        else if (texto(*d, QStringLiteral("TIPODECLARACIONS")) == QLatin1String("S"))
            m_optTipo[2]->setChecked(true);
    });
    m_booCargando = false;
    // The screen now matches the record, so leaving a box without typing triggers no new
    // calculation.
    m_booModificado = false;
    m_booNifModificado = false;
}

// Options 0 and 1 run PAN_MEM, whose Calcular sees the new contact letter, and MEM_PAN then shows
// the outcome. Option 2 just empties the two contact boxes for typing.
void F_DECLARANTE::Opt_Click(int p_intIndice)
{
    if (m_booCargando) return;
    try {
        auto recalcular = [&] {
            common::Coleccion b;
            PAN_MEM(b);
            MEM_PAN(b);
        };
        if (p_intIndice == 0) {
            recalcular();
        } else if (p_intIndice == 1) {
            // Emptied before the recalculation, because PAN_MEM would otherwise read the phone of
            // the previous choice back into the record.
            m_txt[14]->setText(QString());
            recalcular();
        } else {
            m_txt[13]->setText(QString());
            m_txt[14]->setText(QString());
        }
    } catch (...) {
    }
}

void F_DECLARANTE::txt_Change(int p_intIndice)
{
    if (m_booCargando) return;
    m_booModificado = true;
    if (p_intIndice == 0) m_booNifModificado = true;
    // A full IBAN box passes the typing on to the next one, so the whole
    // IBAN is typed in one go instead of losing what follows the first box.
    if (p_intIndice >= 2 && p_intIndice < 7) {
        // Box 7 is the last group and has no next one, hence the range 2 to 6 above.
        QLineEdit* campo = m_txt[p_intIndice]->txt();
        const int maximo = m_txt[p_intIndice]->lngMaxLength();
        // The focus test keeps text set by code, such as the IBAN from the calculator, from moving
        // the focus. The cursor must be at the end, so correcting a digit in the middle of a full
        // box does not jump away. A limit of 0 never counts as full.
        if (campo->hasFocus() && maximo > 0 && campo->text().size() >= maximo &&
            campo->cursorPosition() == campo->text().size())
            m_txt[p_intIndice + 1]->txt()->setFocus(Qt::TabFocusReason);
    }
}

void F_DECLARANTE::txt_LostFocus(int p_intIndice)
{
    try {
        // The tax number is settled before the recalculation further down, which then works with
        // the formatted number and the name found for it.
        if (p_intIndice == 0 && m_booNifModificado) {
            validation::clsValNIF nif;
            nif.booAutoFormato(true);
            nif.intAppRevision(kRevision);
            nif.strValor(m_txt[0]->Text());
            m_txt[0]->setText(nif.strValor());
            const QString valor = m_txt[0]->Text();
            // A number that formats back to what the box held when it got the focus needs no
            // lookup.
            if (valor != m_txt[0]->strValorGotFocus) {
                // A number that already belongs to a declarant is refused at once, before the rest
                // of the form is filled in; the box is emptied and gets the focus back.
                if (shell::TRV180_MAIN::booExisteDeclarante(m_ctx, valor)) {
                    platform::msgBox(strMensaje(QStringLiteral("CLS"), 6), platform::MsgButtons::Ok,
                                     platform::MsgIcon::Information, kTitulo);
                    m_txt[0]->setText(QString());
                    m_txt[0]->Enfocar();
                } else {
                    common::Coleccion filas;
                    if (shell::TRV180_MAIN::booRecuperarDatosPersona(m_ctx, valor, kTitulo, strIdioma, filas)) {
                        // Rows and columns count from 1: the first row holds the tax number in
                        // column 1 and the name in column 2.
                        const common::ColeccionPtr fila = filas.item(1).value<common::ColeccionPtr>();
                        m_txt[0]->setText(fila->item(1).toString());
                        m_txt[1]->setText(fila->item(2).toString());
                        // A name another program stored in bytes that are
                        // not UTF-8 is taken over as those bytes.
                        if (fila->item(2).toString().contains(QChar::ReplacementCharacter)) {
                            // The replacement character shows that decoding lost something, so the
                            // name is read again from the table as stored and tied to the box by
                            // TomarValorLeido.
                            common::Coleccion guardada;
                            if (m_ctx.objBDEscritura->booRecuperarValoresSQL(
                                    data::SentenciaSQL(QStringLiteral("SELECT [NOMBRE] FROM [PERSONAS] WHERE [NIF] = ?"),
                                                       {valor}),
                                    guardada)
                                && !guardada.isEmpty())
                                screens::clsInterfazPantalla::TomarValorLeido(
                                    m_txt[1], QStringLiteral("CUSTOM_TEXTBOX"), *registro(colDatos, kDeclarante),
                                    QStringLiteral("PERSONAS"), QStringLiteral("NOMBRE"),
                                    guardada.item(1).value<common::ColeccionPtr>()->item(1));
                        }
                        // The name is already filled in, so the focus skips it and goes to the
                        // contact; with nobody found it goes to the name.
                        m_txt[13]->Enfocar();
                    } else {
                        m_txt[1]->Enfocar();
                    }
                }
            }
            // Cleared after the setText calls above, since a change of box 0 sets it again through
            // txt_Change.
            m_booNifModificado = false;
        }
        if (m_booModificado) {
            // Check digits typed before the account are not stored yet, but
            // they stay on the screen; accepting without the account says so.
            const QString dc = m_txt[2]->Text();
            common::Coleccion b;
            PAN_MEM(b);
            m_objDeclarante.CalcularIBAN(*registro(b, kDeclarante));
            MEM_PAN(b);
            // PAN_MEM stores a blank IBAN when there are just check digits, so MEM_PAN has emptied
            // box 2. The digits are put back with m_booCargando on, so that this does not count as
            // a change by the user.
            if (m_txt[2]->Text().isEmpty() && !dc.trimmed().isEmpty()) {
                m_booCargando = true;
                m_txt[2]->setText(dc);
                m_booCargando = false;
            }
        }
    } catch (...) {
    }
}

void F_DECLARANTE::cmd_Click(int p_intIndice)
{
    // Closing without setting booAceptar tells the caller that nothing was stored.
    if (p_intIndice == 1) {
        close();
        return;
    }
    const QString t = QStringLiteral("CMD_CLICK");
    // Lets pending events finish before the boxes are read. User input is held back until later,
    // so a second click cannot start this handler again in the middle.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A number the box cannot hold is corrected before anything is saved.
    if (screens::cajaDesbordada(this)) return;
    colDatosGrabados.reset();
    auto b = common::newColeccion();
    bool ok = paso(t, [&] {
        PAN_MEM(*b);
        // The account parts follow the IBAN stored with them, whatever the
        // hidden boxes still hold from the last box left.
        m_objDeclarante.CalcularIBAN(*registro(*b, kDeclarante));
    });
    if (!ok) return;
    // Check digits alone cannot be stored: say so instead of dropping them.
    if (!m_txt[2]->Text().trimmed().isEmpty()) {
        bool resto = false;
        // One filled group is enough to go on; whether the IBAN is complete is left to booVALIDAR.
        for (int i = 3; i <= 7; ++i) resto = resto || !m_txt[i]->Text().trimmed().isEmpty();
        if (!resto) {
            platform::msgBox(strMensaje(QStringLiteral("PAN"), 120), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation, kTitulo);
            m_txt[3]->Enfocar();
            return;
        }
    }
    QString campo;
    // paso has to stand on the left: its lambda sets ok, which the right side then reads. A
    // rejected record gives true && false, and an exception makes paso itself false, so both end
    // as a refusal.
    ok = paso(t, [&] { ok = m_objDeclarante.booVALIDAR(*b, campo, strIdioma, kRevision); }) && ok;
    if (!ok) {
        campo = campo.trimmed();
        // The IBAN is spread over six boxes and has none of its own to receive the focus, so it is
        // left out here.
        if (!campo.isEmpty() && campo.compare(QLatin1String("CODIBAN"), Qt::CaseInsensitive) != 0)
            paso(t, [&] { Enfocar(kDeclarante, campo); });
        return;
    }
    // Reached with a validated record. If storing fails the window stays open with the data still
    // in the boxes.
    ok = paso(t, [&] { ok = m_objDeclarante.booMEM_BAS(*b, m_booAlta, strIdioma); }) && ok;
    if (!ok) return;
    // Both results are set before close, because the list reads them as soon as the window has
    // gone.
    colDatosGrabados = b;
    booAceptar = true;
    close();
}

void F_DECLARANTE::cmdL_Click()
{
    try {
        // The IBAN calculator of the submission road.
        submission::F_IBAN dialogo(this);
        dialogo.strIdioma = strIdioma;
        dialogo.exec();
        // A cancelled dialog, or a result that is not the 24 characters of a Spanish IBAN, leaves
        // the boxes as they were.
        if (dialogo.booCancelado || dialogo.strIBAN.size() != 24) return;
        const QString iban = dialogo.strIBAN;
        m_txt[2]->setText(shell::TRV180_MAIN::strParteIBAN(iban, 1, true));
        // Part 1, the check digits, went to box 2, so part n goes to box n + 1: parts 2 to 6 fill
        // boxes 3 to 7.
        for (int n = 2; n <= 6; ++n) m_txt[n + 1]->setText(shell::TRV180_MAIN::strParteIBAN(iban, n, true));
        // Positions count from 0. After the country code and check digits (0 to 3) come the bank
        // at 4, the branch at 8, the two control digits at 12 and the ten-digit account at 14,
        // which ends at 23.
        m_txt[8]->setText(iban.mid(4, 4));
        m_txt[9]->setText(iban.mid(8, 4));
        m_txt[10]->setText(iban.mid(12, 2));
        m_txt[11]->setText(iban.mid(14, 10));
    } catch (...) {
        caja(QStringLiteral("cmdL_Click"));
    }
}

} // namespace declarants
