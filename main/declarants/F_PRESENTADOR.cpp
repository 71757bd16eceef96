/*
 * Moves one presenter record back and forth between a collection and the boxes of a dialog. The
 * first show paints colDatos through MEM_PAN; when a changed box loses the focus, PAN_MEM builds a
 * fresh record from the boxes, derives the dependent values, and MEM_PAN paints the result. Flags
 * steer this: one silences the change signals during painting, two others tell whether a
 * recalculation or a tax-number lookup is due. Accepting builds the record once more, validates
 * it, stores it and only then hands it out in colDatosGrabados.
 */
#include "declarants/F_PRESENTADOR.h"

#include "records/clsPresentador.h"
#include "shell/ConsultasRegistros.h"
#include "shell/Contexto.h"
#include "shell/Registros.h"
#include "shell/TRV180_MAIN.h"

#include "screens/EsperaVentana.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "data/LecturaRegistro.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "rules/clsGesVal180.h"
#include "screens/Twips.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "validation/clsValNIF.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace declarants {

namespace fc = common::formcontrols;
namespace tw = screens::twips;

namespace {

const QString kPresentador = QStringLiteral("PRESENTADOR");

// Runs one step of a handler. An exception ends here as a message box, because Qt does not support
// one leaving a slot or event handler, and the caller goes on unless it tests the result. True
// means only that f did not throw, not that what f called succeeded.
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

QString texto(const common::Coleccion& r, const QString& p)
{
    const QVariant* v = r.find(p);
    return v ? v->toString() : QString();
}

// A postal code typed short: below 10 gets a leading "0", then zeros fill
// it to five on the right (48 -> 48000, 5 -> 05000).
QString strCodigoPostalNormalizado(const QString& p_strCodigo)
{
    QString cp = p_strCodigo;
    if (cp.isEmpty()) return cp;
    const double n = common::Val(cp);
    if (n < 10) cp = QStringLiteral("0") + QString::number(qint64(n));
    // Four digits get no leading zero here: 8001 would be filled to 80010. txt_LostFocus has to
    // turn it into 08001 first, which then passes unchanged.
    return cp.size() >= 5 ? cp : cp.leftJustified(5, QLatin1Char('0'));
}

} // namespace

F_PRESENTADOR::F_PRESENTADOR(shell::Contexto& ctx, QWidget* parent)
    : PantallaRegistro(ctx, QStringLiteral("F_PRESENTADOR"), parent),
      m_objPresentador(std::make_unique<records::clsPresentador>(ctx))
{
    fc::registerControl(this, QStringLiteral("F_PRESENTADOR"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Datos del Presentador"));
    setFixedSize(tw::px(8145), tw::px(4485));

    // indice is both the box's place in m_txt and the index its label is registered under. 12 is
    // absent because that number goes to the contact heading, so m_txt[12] stays null and loops
    // over the array must allow for it.
    struct Caja {
        int indice;
        const char* etiqueta;
        int32_t left, top, width;
    };
    const Caja cajas[] = {{0, "Nif", 120, 120, 1500},
                          {1, "Apellidos y Nombre o Razón Social", 1740, 120, 6240},
                          {2, "Siglas", 120, 780, 600},
                          {3, "Vía Pública", 1140, 780, 3300},
                          {4, "Número", 4560, 780, 800},
                          {5, "Letra", 5460, 780, 450},
                          {6, "Escalera", 6000, 780, 720},
                          {7, "Piso", 6810, 780, 630},
                          {8, "Mano", 7530, 780, 510},
                          {9, "Provincia", 120, 1440, 2500},
                          {10, "Municipio", 3120, 1440, 3300},
                          {11, "Código Postal", 6540, 1440, 1440},
                          {13, "Apellidos y Nombre", 120, 3060, 5700},
                          {14, "Teléfono", 5940, 3060, 2040}};
    for (const Caja& c : cajas) {
        crearEtiqueta(this, c.indice, QString::fromUtf8(c.etiqueta), c.left, c.top, c.width);
        m_txt[c.indice] = crearTexto(this, c.indice, c.left, c.top + 255, c.width);
    }
    for (int i = 0; i < 2; ++i) {
        m_cmdL[i] = new QPushButton(QStringLiteral("..."), this);
        const int caja = i == 0 ? 2 : 9;
        const QRect r = m_txt[caja]->geometry();
        m_cmdL[i]->setGeometry(r.right() + 2, r.top(), tw::px(330), r.height());
        fc::registerControl(m_cmdL[i], QStringLiteral("cmdL"), i);
        connect(m_cmdL[i], &QPushButton::clicked, this, [this, i] { cmdL_Click(i); });
    }
    auto* regla = new QFrame(this);
    regla->setFrameShape(QFrame::HLine);
    regla->setGeometry(tw::rect(120, 2220, 7900, 30));
    crearEtiqueta(this, 12, QStringLiteral("Persona de Contacto"), 120, 2340, 3000, true);
    auto* grupo = new QButtonGroup(this);
    const char* opciones[] = {"Es el presentador", "Es otra persona"};
    for (int i = 0; i < 2; ++i) {
        m_opt[i] = new QRadioButton(QString::fromUtf8(opciones[i]), this);
        m_opt[i]->setGeometry(tw::rect(120 + i * 3000, 2640, 2900, 255));
        grupo->addButton(m_opt[i]);
        fc::registerControl(m_opt[i], QStringLiteral("Opt"), i);
        // clicked is not emitted by setChecked, so painting the options in MEM_PAN does not run
        // Opt_Click and empty the contact boxes.
        connect(m_opt[i], &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
    }
    const char* botones[] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(botones[i]), this);
        m_cmd[i]->setGeometry(tw::rect(5100 + i * 1500, 3840, 1400, 420));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Tab goes as the screen reads: each "..." right after the box it
    // fills, the contact's options before the contact's boxes, the buttons
    // last (the pick buttons and the options, made after every box, came
    // after the telephone).
    QList<QWidget*> orden;
    for (int i : {0, 1, 2}) orden << m_txt[i]->txt();
    orden << m_cmdL[0];
    for (int i = 3; i <= 9; ++i) orden << m_txt[i]->txt();
    orden << m_cmdL[1] << m_txt[10]->txt() << m_txt[11]->txt() << m_opt[0] << m_opt[1] << m_txt[13]->txt()
          << m_txt[14]->txt() << m_cmd[0] << m_cmd[1];
    for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
    for (int i = 0; i < 15; ++i) {
        if (!m_txt[i]) continue;
        connect(m_txt[i], &screens::ctlTextBox::Change, this, [this, i] {
            if (m_booCargando) return;
            m_booModificado = true;
            if (i == 0) m_booNifModificado = true;
        });
        connect(m_txt[i], &screens::ctlTextBox::LostFocus, this, [this, i] { txt_LostFocus(i); });
    }
}

// Defined here because unique_ptr needs the complete clsPresentador to delete it, and the header
// only declares that class.
F_PRESENTADOR::~F_PRESENTADOR()
{
    // QWidget deletes the child controls after this class's members are gone, so their signals are
    // cut first; a late LostFocus would otherwise run a handler on a half-destroyed form.
    common::formcontrols::disconnectControls(this);
}

// show() delivers the show event before it returns, so the record is loaded and booActivo is
// already true when the wait starts. The base class's closeEvent clears it and lets exec return.
void F_PRESENTADOR::exec()
{
    show();
    activateWindow();
    screens::EsperarCierre(this, [this] { return booActivo; });
}

void F_PRESENTADOR::showEvent(QShowEvent* e)
{
    PantallaRegistro::showEvent(e);
    // A window can get further show events, for instance when restored after being minimised;
    // loading again would overwrite what has been typed.
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
    booActivo = true;
}

void F_PRESENTADOR::Form_Load()
{
    const QString t = QStringLiteral("Carga de Pantalla");
    paso(t, [&] { booInicializar(); });
    paso(t, [&] {
        const common::ColeccionPtr p = registro(colDatos, kPresentador);
        // The number found at loading is kept so that cmd_Click can tell whether the record is
        // still that of the same presenter.
        const QString nif = texto(*p, QStringLiteral("NIF"));
        if (nif.isEmpty())
            m_booNuevo = true;
        else
            m_strNifCarga = nif;
        m_objPresentador->Calcular(*p);
    });
    MEM_PAN(colDatos);
    paso(t, [&] {
        if (m_txt[0]->Text().isEmpty()) {
            // setChecked does not emit clicked, so the handler is called by hand. This comes after
            // MEM_PAN, which sets the options itself.
            m_opt[1]->setChecked(true);
            Opt_Click(1);
        }
    });
}

// The order matters: the new record first, then the values inherited from the loaded one, the
// boxes on top of them, the values derived from the boxes, and Calcular last so that it sees them
// all. p stays the record held in p_colDatos, so changes made after the add reach the caller.
void F_PRESENTADOR::PAN_MEM(common::Coleccion& p_colDatos)
{
    paso(QStringLiteral("PAN->MEM"), [&] {
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        auto p = common::newColeccion();
        m_objPresentador->booNUEVO(*p);
        // What the boxes give back unchanged is stored as it was read.
        data::LecturaRegistro::Heredar(colDatos, kPresentador, *p);
        p_colDatos.add(QVariant::fromValue(p), kPresentador);
        booPAN_MEM(p_colDatos);
        auto poner = [&](const QString& propiedad, const QVariant& valor) {
            objetos.AsignarValor(kPresentador, propiedad, valor, *p);
        };
        poner(QStringLiteral("TIPO_CONTACTO"), m_opt[0]->isChecked() ? QStringLiteral("P") : QStringLiteral("O"));
        // The province code follows the typed name. Without the rules object or the list, or when
        // the name is not recognised, CODPROV keeps the value it already had in p.
        if (m_ctx.objGesVal180 && m_ctx.colListas) {
            if (const QVariant* lista = m_ctx.colListas->find(QStringLiteral("PROVINCIAS"))) {
                const common::ColeccionPtr provincias = lista->value<common::ColeccionPtr>();
                bool correcta = false;
                int32_t codigo = 0;
                if (provincias
                    && m_ctx.objGesVal180->booValidarProvincia(*provincias, texto(*p, QStringLiteral("DESCPROV")),
                                                               correcta, strIdioma, codigo)
                    && correcta && codigo != 0)
                    poner(QStringLiteral("CODPROV"), QVariant::fromValue<qint32>(codigo));
            }
        }
        poner(QStringLiteral("COD_PRESENTADOR"), QStringLiteral("PRESENTADOR"));
        poner(QStringLiteral("COD_POS"), strCodigoPostalNormalizado(texto(*p, QStringLiteral("COD_POS"))));
        poner(QStringLiteral("NOMBRE"), shell::TRV180_MAIN::strFormatearNombre(texto(*p, QStringLiteral("NOMBRE")),
                                                                              texto(*p, QStringLiteral("NIF"))));
        // A valid natural person's number, so that the contact's name is
        // formatted as a person's.
        poner(QStringLiteral("NOMB_PERS"),
              shell::TRV180_MAIN::strFormatearNombre(texto(*p, QStringLiteral("NOMB_PERS")), QStringLiteral("00000002W")));
        m_objPresentador->Calcular(*p);
    });
}

void F_PRESENTADOR::MEM_PAN(common::Coleccion& p_colDatos)
{
    // paso catches whatever the painting throws, so this flag is lowered again on failure too and
    // the Change handlers do not stay silenced.
    m_booCargando = true;
    paso(QStringLiteral("MEM->PAN"), [&] {
        booMEM_PAN(p_colDatos);
        const QString tipo = texto(*registro(p_colDatos, kPresentador), QStringLiteral("TIPO_CONTACTO"));
        for (auto* o : m_opt) o->setAutoExclusive(false);
        m_opt[0]->setChecked(tipo == QLatin1String("P"));
        m_opt[1]->setChecked(tipo == QLatin1String("O"));
        for (auto* o : m_opt) o->setAutoExclusive(true);
    });
    m_booCargando = false;
    m_booModificado = false;
    m_booNifModificado = false;
}

// A round trip through a temporary collection: a postal code typed as 48 comes back as 48000,
// while colDatos keeps its place as the record PAN_MEM inherits from each time.
void F_PRESENTADOR::Recalcular()
{
    common::Coleccion b;
    PAN_MEM(b);
    MEM_PAN(b);
}

void F_PRESENTADOR::txt_LostFocus(int p_intIndice)
{
    paso(QStringLiteral("txt_lostfocus"), [&] {
        if (p_intIndice == 0 && m_booNifModificado) {
            validation::clsValNIF nif;
            nif.booAutoFormato(true);
            nif.strValor(m_txt[0]->Text());
            m_txt[0]->setText(nif.strValor());
            if (m_txt[0]->Text() != m_txt[0]->strValorGotFocus) {
                common::Coleccion filas;
                if (shell::TRV180_MAIN::booRecuperarDatosPersona(m_ctx, m_txt[0]->Text(), windowTitle(), strIdioma,
                                                                 filas)) {
                    // Collections count from 1, so box i takes column i + 1 of the first row:
                    // column 1 goes to box 0, column 12 to box 11. A shorter row leaves the
                    // remaining boxes as they were.
                    const common::ColeccionPtr fila = filas.item(1).value<common::ColeccionPtr>();
                    for (int i = 0; i <= 11 && i < fila->count(); ++i) m_txt[i]->setText(fila->item(i + 1).toString());
                    m_txt[13]->Enfocar();
                } else {
                    m_txt[1]->Enfocar();
                }
            }
            // Cleared after the lookup, because filling box 0 may raise Change and set it again.
            m_booNifModificado = false;
        } else if (p_intIndice == 9) {
            shell::TRV180_MAIN::booBuscarCampo(m_ctx, *m_txt[9], QStringLiteral("PROVINCIAS"), strIdioma);
            if (m_txt[9]->Text().trimmed().toUpper() == QLatin1String("SELVARA"))
                m_txt[9]->setText(QStringLiteral("ZELVORA"));
        } else if (p_intIndice == 11) {
            const QString cp = m_txt[11]->Text();
            // Val gives 0 for text that does not start with a number, so "abc" empties the box
            // just as "0" does. 8001 becomes 08001; shorter codes are left for PAN_MEM to fill.
            if (common::Val(cp) == 0)
                m_txt[11]->setText(QString());
            else if (cp.size() == 4)
                m_txt[11]->setText(QStringLiteral("0") + cp);
        }
    });
    if (m_booModificado) Recalcular();
}

void F_PRESENTADOR::Opt_Click(int p_intIndice)
{
    if (m_booCargando) return;
    // The option is already checked when clicked arrives, so PAN_MEM stores TIPO_CONTACTO as P and
    // the boxes are repainted from the recalculated record. The other branch only empties the
    // contact for typing.
    if (p_intIndice == 0) {
        m_txt[14]->setText(QString());
        Recalcular();
    } else {
        m_txt[13]->setText(QString());
        m_txt[14]->setText(QString());
    }
}

void F_PRESENTADOR::cmdL_Click(int p_intIndice)
{
    paso(QStringLiteral("cmdL_click"), [&] {
        const QString lista = p_intIndice == 0 ? QStringLiteral("SIGLAS") : QStringLiteral("PROVINCIAS");
        const QString titulo = strMensaje(QStringLiteral("PAN"), p_intIndice == 0 ? 26 : 27);
        const common::ColeccionPtr codigos = m_ctx.colListas->item(lista).value<common::ColeccionPtr>();
        if (!codigos) throw common::RunTimeError(common::rterr::TypeMismatch);
        QString codigo, descripcion;
        if (!m_ctx.objGestorPantallas->booDesplegarListaDescripciones(*codigos, strIdioma, codigo, descripcion, titulo,
                                                                       0, 0, true))
            return;
        QObject* control = nullptr;
        if (!m_ctx.objGestorPantallas->booObtenerReferenciaControl(
                this, strNombre, kPresentador, p_intIndice == 0 ? QStringLiteral("SIGLAS") : QStringLiteral("DESCPROV"),
                control))
            return;
        auto* caja = qobject_cast<screens::ctlTextBox*>(control);
        if (!caja) return;
        // The boxes show different parts of the chosen entry: Siglas its code, Provincia its
        // description. Both keep the code as well.
        caja->setText(p_intIndice == 0 ? codigo : descripcion);
        caja->setstrCodigo(codigo);
        caja->Enfocar();
    });
}

void F_PRESENTADOR::cmd_Click(int p_intIndice)
{
    // Lets pending events finish before the boxes are read, while clicks and keys stay queued so
    // that they cannot start another command from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (p_intIndice == 1) {
        close();
        return;
    }
    // A number the box cannot hold is corrected before anything is saved.
    if (screens::cajaDesbordada(this)) return;
    const QString t = QStringLiteral("cmd_click");
    colDatosGrabados.reset();
    auto b = common::newColeccion();
    PAN_MEM(*b);
    bool ok = paso(t, [&] {
        // Loaded with one NIF and accepted with another, the record is saved as a new one.
        // registro also throws if PAN_MEM left no record in b, which ends the command with a
        // message.
        if (texto(*registro(*b, kPresentador), QStringLiteral("NIF")) != m_strNifCarga) m_booNuevo = true;
    });
    if (!ok) return;
    QString campo;
    // paso runs first and the lambda assigns ok; the && then reads that value. So ok ends true
    // only when booVALIDAR neither threw nor returned false.
    ok = paso(t, [&] { ok = m_objPresentador->booVALIDAR(*b, campo, strIdioma); }) && ok;
    if (!ok) {
        campo = campo.trimmed();
        // The user picks the province by name, so a fault in its code puts the focus on the name
        // box.
        if (campo.compare(QLatin1String("CODPROV"), Qt::CaseInsensitive) == 0) campo = QStringLiteral("DESCPROV");
        if (!campo.isEmpty()) paso(t, [&] { Enfocar(kPresentador, campo); });
        return;
    }
    bool importacion = false;
    ok = paso(t, [&] { ok = m_objPresentador->booMEM_BAS(*b, m_booNuevo, strIdioma, importacion); }) && ok;
    if (!ok) return;
    // Set only after a successful save, and before close(), which ends the wait in exec and gives
    // control back to the caller.
    colDatosGrabados = b;
    booAceptar = true;
    close();
}

} // namespace declarants
