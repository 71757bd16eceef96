/*
 * Shows one certificate, lets its two dates be edited, and stores or prints it.
 * AbrirCertificado10I puts three records into colDatos before the window opens, and Cargar copies
 * them to the boxes through MEM_PAN. PAN_MEM goes the other way: it builds a collection of the
 * same shape around a new certificate record. Leaving a box, accepting and printing all start from
 * such a collection, so the certificate read at the start stays as the base for the next one.
 */
#include "returns115/F_M10I.h"

#include "returns115/Comun115.h"
#include "returns115/EnlacesPresentacion.h"

#include "presentation/ClsPresentacion.h"
#include "recipients/F_PERCEPTOR.h"
#include "records/RegistrosComun.h"
#include "shell/Contexto.h"

#include "screens/EsperaVentana.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/LecturaRegistro.h"
#include "objects/clsgestorObjetos.h"
#include "screens/Twips.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace returns115 {

namespace fc = common::formcontrols;
namespace tw = screens::twips;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

// Keys of the three records in colDatos. The screen manager is given the same texts to find the
// box of a field, so both uses must agree.
const QString kDec10I = QStringLiteral("DEC_10I");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPerceptor = QStringLiteral("PERCEPTOR");

} // namespace

// The number passed to crearTexto is also the box's slot in m_txt. The slots run from 0 to 4 and
// from 14 to 19; 5 to 13 stay null, so a loop over m_txt has to test each pointer.
F_M10I::F_M10I(shell::Contexto& ctx, QWidget* parent)
    : PantallaEntrada(ctx, QStringLiteral("F_M10I"), parent), m_objM10I(ctx)
{
    fc::registerControl(this, QStringLiteral("F_M10I"));
    setWindowTitle(QStringLiteral("MODELO 10I"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(tw::px(9000), tw::px(5610));

    m_fra = new QFrame(this);
    m_fra->setGeometry(tw::rect(0, 0, 9000, 5610));
    fc::registerControl(m_fra, QStringLiteral("fra"), 0);
    crearTitulo(m_fra, 9000)->setText(QStringLiteral("MODELO 10I"));

    crearEtiqueta(m_fra, 0, QStringLiteral("Ejercicio"), 120, 660, 1200);
    m_txt[0] = crearTexto(m_fra, 0, 120, 920, 900);
    crearEtiqueta(m_fra, 1, QStringLiteral("* Fecha inicio"), 1500, 660, 2280);
    m_txt[18] = crearTexto(m_fra, 18, 1500, 920, 1300);
    crearEtiqueta(m_fra, 2, QStringLiteral("* Fecha finalización"), 3900, 660, 2760);
    m_txt[19] = crearTexto(m_fra, 19, 3900, 920, 1300);
    QLabel* nota = crearEtiqueta(m_fra, 3,
                                 QStringLiteral("* Se harán constar las fechas de inicio y finalización del ejercicio "
                                                "cuando el arrendador sea sujeto pasivo del Impuesto sobre Sociedades "
                                                "y su período impositivo no coincida con el año natural"),
                                 120, 1290, 8760);
    nota->setWordWrap(true);
    // Set a second time to give the wrapped note 720 twips of height, room for several lines.
    nota->setGeometry(tw::rect(120, 1290, 8760, 720));

    crearEtiqueta(m_fra, 4, QStringLiteral("Perceptor"), 120, 2310, 1440, true);
    crearEtiqueta(m_fra, 5, QStringLiteral("Nif"), 1620, 2070, 1320);
    crearEtiqueta(m_fra, 6, QStringLiteral("Apellidos y Nombre/Razón Social"), 3000, 2070, 5760);
    m_txt[1] = crearTexto(m_fra, 1, 1620, 2280, 1320);
    m_txt[2] = crearTexto(m_fra, 2, 3000, 2280, 5760);
    crearEtiqueta(m_fra, 7, QStringLiteral("Pagador"), 120, 2760, 1440, true);
    m_txt[3] = crearTexto(m_fra, 3, 1620, 2730, 1320);
    m_txt[4] = crearTexto(m_fra, 4, 3000, 2730, 5760);

    crearEtiqueta(m_fra, 8, QStringLiteral("RENDIMIENTOS"), 120, 3210, 8760, true);
    crearEtiqueta(m_fra, 9, QStringLiteral("RENDIMIENTOS DINERARIOS"), 120, 3780, 3000);
    crearEtiqueta(m_fra, 10, QStringLiteral("Retenciones"), 3240, 3510, 2640);
    crearEtiqueta(m_fra, 11, QStringLiteral("Importe íntegro"), 6000, 3510, 2880);
    m_txt[14] = crearTexto(m_fra, 14, 3240, 3750, 1800);
    m_txt[15] = crearTexto(m_fra, 15, 6000, 3750, 1800);
    crearEtiqueta(m_fra, 12, QStringLiteral("RENDIMIENTOS EN ESPECIE"), 120, 4440, 3000);
    crearEtiqueta(m_fra, 13, QStringLiteral("Ingresos a cta."), 3240, 4170, 2640);
    crearEtiqueta(m_fra, 14, QStringLiteral("Valoración"), 6000, 4170, 2880);
    m_txt[16] = crearTexto(m_fra, 16, 3240, 4410, 1800);
    m_txt[17] = crearTexto(m_fra, 17, 6000, 4410, 1800);

    const char* botones[] = {"&Aceptar", "&Cancelar", "&Imprimir certificado"};
    const int32_t izq[] = {5880, 7380, 120};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(botones[i]), m_fra);
        m_cmd[i]->setGeometry(tw::rect(izq[i], 5010, i == 2 ? 2700 : 1400, 420));
        // Keeps Enter in a box from pressing a button, since on this screen Enter moves on to the
        // next box.
        m_cmd[i]->setAutoDefault(false);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    for (int i = 0; i < 20; ++i)
        if (m_txt[i]) ConectarCaja(m_txt[i], i);
}

// Gives null for the unused slots 5 to 13 as well as for a number out of range.
screens::ctlTextBox* F_M10I::txt(int i) const
{
    return i >= 0 && i < 20 ? m_txt[i] : nullptr;
}

// Returns only after the window has closed. show() itself comes back at once, but it delivers the
// show event first, so Cargar has already set booActivo when the wait begins to test it. The
// modality is set before show() because Qt does not apply it to a window already visible.
void F_M10I::MostrarModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    screens::EsperarCierre(this, [this] { return booActivo; });
}

void F_M10I::showEvent(QShowEvent* e)
{
    PantallaEntrada::showEvent(e);
    Cargar();
}

// Prepares the screen, fixes which boxes can be edited and fills them last. It runs once: a later
// show event would otherwise write the values first read over the dates typed since.
void F_M10I::Cargar()
{
    if (m_booCargado) return;
    m_booCargado = true;
    const QString t = QStringLiteral("Carga de Pantalla");
    booPaso(t, [&] { booInicializar(); });
    // Set outside the steps, so it holds even if the preparation failed; MostrarModal waits on it.
    booActivo = true;
    // Nine of the eleven boxes are locked, as their values come from the stored records. Only
    // FECINI and FECFIN are opened for typing.
    booPaso(t, [&] {
        const std::pair<const QString*, const char*> protegidas[] = {
            {&kPerceptor, "NIFPERC"}, {&kPerceptor, "NOMBRE_PERCEPTOR"}, {&kDeclarante, "NIF"},
            {&kDeclarante, "NOMBRE"}, {&kDec10I, "EJERCICIO"},          {&kDec10I, "RETEN"},
            {&kDec10I, "IMPINT"},     {&kDec10I, "INGCTA"},             {&kDec10I, "VALOR"}};
        for (const auto& p : protegidas) DesHabilitar(*p.first, QString::fromLatin1(p.second));
        m_ctx.objGestorPantallas->Habilitar(kDec10I, QStringLiteral("FECINI"), this, strNombre);
        m_ctx.objGestorPantallas->Habilitar(kDec10I, QStringLiteral("FECFIN"), this, strNombre);
    });
    MEM_PAN(colDatos);
}

// Expects an empty collection and fills it from the boxes. The order matters: the three records
// must be in place before booPAN_MEM writes the boxes' values into them. Each part is its own
// step, so one that fails does not stop those after it.
void F_M10I::PAN_MEM(Coleccion& p_colDatos)
{
    const QString t = QStringLiteral("PAN->MEM");
    ColeccionPtr certificado;
    booPaso(t, [&] {
        certificado = common::newColeccion();
        m_objM10I.booNUEVO(*certificado);
        // What the boxes give back unchanged is stored as it was read.
        data::LecturaRegistro::Heredar(colDatos, kDec10I, *certificado);
        p_colDatos.add(QVariant::fromValue(certificado), kDec10I);
    });
    // These two are passed on by pointer and not copied: the new collection and colDatos share the
    // same declarant and recipient records.
    booPaso(t, [&] { p_colDatos.add(colDatos.item(kDeclarante), kDeclarante); });
    booPaso(t, [&] { p_colDatos.add(colDatos.item(kPerceptor), kPerceptor); });
    booPaso(t, [&] { booPAN_MEM(p_colDatos); });
    // No box shows the period, so it is written here, after the boxes have been read. certificado
    // is null only if the first step could not create it.
    booPaso(t, [&] {
        if (certificado)
            m_ctx.objGestorObjetos->AsignarValor(kDec10I, QStringLiteral("PERIODO"), QStringLiteral("0A"),
                                                 *certificado);
    });
}

// Reads all the boxes into a temporary collection and writes them back, so a typed value is shown
// again in the form it was understood. Which box was left makes no difference, and without a
// change nothing is done.
void F_M10I::txt_LostFocus(int)
{
    if (!m_booModificado) return;
    Callado([&] {
        Coleccion b;
        PAN_MEM(b);
        MEM_PAN(b);
    });
}

void F_M10I::cmd_Click(int p_intIndice)
{
    // Lets waiting events finish first but leaves key presses and clicks in the queue, so a second
    // click cannot start the command again from inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Reset at each command, so that only an accept that has been stored leaves it true.
    booAceptar = false;
    if (p_intIndice == 1) {
        close();
        return;
    }
    if (p_intIndice != 0 && p_intIndice != 2) return;
    // A number the box cannot hold is corrected before anything is saved.
    if (screens::cajaDesbordada(this)) return;
    booPaso(QStringLiteral("Acción"), [&] {
        Coleccion b;
        PAN_MEM(b);
        QString propiedad;
        // On a refusal propiedad names the field at fault. The focus goes there only if its box
        // exists and is enabled, since a locked box cannot take it; the window stays open in
        // either case.
        if (!m_objM10I.booVALIDAR(b, propiedad, strIdioma)) {
            propiedad = propiedad.trimmed();
            QObject* control = nullptr;
            if (!propiedad.isEmpty()
                && m_ctx.objGestorPantallas->booObtenerReferenciaControl(this, strNombre, kDec10I, propiedad, control)
                && control) {
                auto* w = qobject_cast<QWidget*>(control);
                if (w && w->isEnabled()) Enfocar(kDec10I, propiedad);
            }
            return;
        }
        if (p_intIndice == 0) {
            // booAlta tells the record whether its row is new. If storing fails the window stays
            // open with the typed dates.
            if (!m_objM10I.booMEM_BAS(b, booAlta, strIdioma)) return;
            // Set before close(), so the answer is ready when the wait for the window ends.
            booAceptar = true;
            close();
            return;
        }
        // Printing takes the values as they are in the boxes, including dates not yet accepted,
        // and leaves the window open.
        presentation::ClsPresentacion presentacion(m_ctx);
        presentacion.strIdioma = strIdioma;
        bool refrescar = false;
        booRealizarPresentacionM10I(presentacion, b, QStringLiteral("I"), refrescar, windowTitle());
    });
}

// Works from colDatosGrabados, the recipient screen's saved data, and not from what is being typed
// there. Missing data or an entry that is not a record ends the step with an error before any
// window appears.
void AbrirCertificado10I(shell::Contexto& ctx, recipients::F_PERCEPTOR& p_Pantalla, int32_t p_lngEjercicio,
                         bool p_booAlta)
{
    booPaso(QStringLiteral("Modificar10I"), [&] {
        if (!p_Pantalla.colDatosGrabados) throw common::RunTimeError(91);
        const Coleccion& grabados = *p_Pantalla.colDatosGrabados;
        const ColeccionPtr declarante = grabados.item(kDeclarante).value<ColeccionPtr>();
        const ColeccionPtr perceptor = grabados.item(kPerceptor).value<ColeccionPtr>();
        if (!declarante || !perceptor) throw common::RunTimeError(common::rterr::TypeMismatch);
        // A local object with the recipient screen as parent: MostrarModal blocks until the window
        // closes, and it is destroyed on leaving the block, ahead of its parent.
        F_M10I pantalla(ctx, &p_Pantalla);
        pantalla.strIdioma = p_Pantalla.strIdioma;
        pantalla.booAlta = p_booAlta;
        auto certificado = common::newColeccion();
        records::ClsM10I(ctx).booBAS_MEM(*certificado, *declarante, *perceptor, p_lngEjercicio);
        // All three records have to be in colDatos before MostrarModal, because Cargar reads them
        // during the show event.
        pantalla.colDatos.add(QVariant::fromValue(declarante), kDeclarante);
        pantalla.colDatos.add(QVariant::fromValue(perceptor), kPerceptor);
        pantalla.colDatos.add(QVariant::fromValue(certificado), kDec10I);
        pantalla.MostrarModal();
    });
}

} // namespace returns115
