/*
 * Builds and runs the entry screen for a single return. The loaded record lives in colDatos;
 * PAN_MEM turns the boxes into a separate collection, Calcular works out its total, and MEM_PAN
 * paints a collection back onto the boxes. Leaving a changed box runs that round trip without
 * storing anything, while accept, print and Internet add validation and the store. A stored return
 * ends up in colDatosGrabados, which the opener reads once the screen has closed. colDatos and
 * strIdioma have to be filled before the first show, because that show triggers the load.
 */
#include "returns115/F_DECLARACION115.h"

#include "returns115/Comun115.h"
#include "returns115/EnlacesPresentacion.h"

#include "presentation/ClsPresentacion.h"
#include "records/RegistrosComun.h"
#include "shell/Contexto.h"
#include "shell/Mdi.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/clsManejadorControles.h"
#include "data/LecturaRegistro.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "screens/Twips.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace returns115 {

namespace fc = common::formcontrols;
namespace tw = screens::twips;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

const QString kDec115 = QStringLiteral("DEC_115");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kOtros = QStringLiteral("OTROS_115");

QFrame* linea(QWidget* padre, int32_t top)
{
    auto* l = new QFrame(padre);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    l->setGeometry(tw::rect(60, top, 8040, 30));
    return l;
}

// Registers the label under a name and an index, so several labels can share one name, as the Lbl,
// LblDec and LblDato groups do. With dato set it gets the pale background that marks a value
// rather than a caption.
QLabel* etiqueta(QWidget* padre, const QString& nombre, int indice, const QString& texto, int32_t left, int32_t top,
                 int32_t width, bool dato = false)
{
    auto* l = new QLabel(texto, padre);
    l->setGeometry(tw::rect(left, top, width, 255));
    if (dato) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(255, 255, 192); }"));
    }
    fc::registerControl(l, nombre, indice);
    return l;
}

} // namespace

// Creates controls and reads no data, since the opener fills colDatos after construction. Qt's
// default Tab order follows creation order, so moving a block here also moves its place in the Tab
// chain.
F_DECLARACION115::F_DECLARACION115(shell::Contexto& ctx, QWidget* parent)
    : PantallaEntrada(ctx, QStringLiteral("F_DECLARACION115"), parent), m_objDeclaracion115(ctx)
{
    fc::registerControl(this, QStringLiteral("F_DECLARACION115"));
    setWindowTitle(QStringLiteral("Declaración"));
    // No close box: accept and cancel are the ways out.
    shell::SinBotonCerrar(this);
    resize(tw::px(8505), tw::px(6255));

    m_fra = new QFrame(this);
    m_fra->setGeometry(tw::rect(0, 0, 8400, 6195));
    fc::registerControl(m_fra, QStringLiteral("fra"), 0);
    crearTitulo(m_fra, 8400)->setText(QStringLiteral("Declaración"));

    m_frame1 = new QFrame(m_fra);
    m_frame1->setGeometry(tw::rect(60, 570, 8280, 4590));
    m_frame1->setAutoFillBackground(true);
    m_frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background-color: rgb(224, 224, 224); }"));
    // The object name has to match the selector in the style sheet. QLabel derives from QFrame, so
    // a selector without the name would paint the labels and separators inside this frame grey
    // too.
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    fc::registerControl(m_frame1, QStringLiteral("Frame1"));
    QWidget* f = m_frame1;

    // Declarant and exercise; period; dates.
    etiqueta(f, QStringLiteral("LblDec"), 0, QStringLiteral("Declarante"), 120, 120, 1500);
    etiqueta(f, QStringLiteral("LblDec"), 1, QString(), 1680, 120, 1200, true);
    etiqueta(f, QStringLiteral("LblDec"), 2, QString(), 2940, 120, 3180, true);
    etiqueta(f, QStringLiteral("Lbl"), 0, QStringLiteral("Ejercicio"), 6240, 120, 1080);
    m_lblDato[0] = etiqueta(f, QStringLiteral("LblDato"), 0, QString(), 7380, 120, 780, true);
    etiqueta(f, QStringLiteral("Lbl"), 1, QStringLiteral("Periodo"), 120, 450, 1500);
    m_lblDato[1] = etiqueta(f, QStringLiteral("LblDato"), 1, QString(), 1680, 450, 3000, true);
    etiqueta(f, QStringLiteral("Lbl"), 13, QStringLiteral("Fecha de inicio:"), 120, 780, 1500);
    m_lblDato[2] = etiqueta(f, QStringLiteral("LblDato"), 2, QString(), 1680, 780, 1200, true);
    etiqueta(f, QStringLiteral("Lbl"), 14, QStringLiteral("Fecha de fin:"), 3240, 780, 1500);
    m_lblDato[3] = etiqueta(f, QStringLiteral("LblDato"), 3, QString(), 4800, 780, 1200, true);
    linea(f, 1110);

    // Money, then in kind: a label and its box on each row.
    struct Fila {
        int lbl;
        int txt;
        const char* texto;
        int32_t top;
    };
    // Label and box numbers run separately because Lbl(6) is a heading. The row {7, 3, ..., 2850}
    // puts box 3 at top 2850 and its caption, Lbl(7), at 2880, the 30 extra lining the text up
    // with the box. The table fills m_txt 0 to 5; box 6, the total, is created further down.
    const Fila filas[] = {{3, 0, "Nº arrendadores", 1500}, {4, 1, "Importe arrendamientos", 1830},
                          {5, 2, "Importe Retenciones", 2160}, {7, 3, "Nº arrendadores", 2850},
                          {8, 4, "Valor retribuciones especie", 3180}, {9, 5, "Importe ingresos a cuenta", 3510}};
    auto* dinerarios = etiqueta(f, QStringLiteral("Lbl"), 2, QStringLiteral("RENDIMIENTOS DINERARIOS"), 120, 1200, 7900);
    linea(f, 2520);
    auto* especie = etiqueta(f, QStringLiteral("Lbl"), 6, QStringLiteral("RENDIMIENTOS EN ESPECIE"), 120, 2580, 7900);
    for (QLabel* l : {dinerarios, especie}) {
        QFont negrita = l->font();
        negrita.setBold(true);
        l->setFont(negrita);
    }
    for (const Fila& fila : filas) {
        etiqueta(f, QStringLiteral("Lbl"), fila.lbl, QString::fromUtf8(fila.texto), 360, fila.top + 30, 4440);
        m_txt[fila.txt] = crearTexto(f, fila.txt, 4920, fila.top, 1800);
    }
    linea(f, 3870);
    m_chk = new QCheckBox(QStringLiteral("Complementaria"), f);
    m_chk->setGeometry(tw::rect(120, 3960, 4440, 255));
    fc::registerControl(m_chk, QStringLiteral("chk"), 0);
    etiqueta(f, QStringLiteral("Lbl"), 10, QStringLiteral("Total importe a ingresar"), 120, 4290, 4680);
    m_txt[6] = crearTexto(f, 6, 4920, 4260, 1800);
    // A further member of the array, beyond the visible part of the frame:
    // hidden, so neither Tab nor Enter can bring an unseen box the focus.
    m_txt80 = crearTexto(f, 80, 8400, 4260, 600);
    m_txt80->setVisible(false);

    // Print and Internet file (picture button with its caption), accept, cancel.
    const int32_t topBotones = 5250;
    // Captions take index i + 9, so button 2 gets Lbl(11) at row 5250 and button 3 gets Lbl(12) at
    // row 5730. Those two numbers fall between Lbl(10) and Lbl(13) of the frame and must not be
    // reused there.
    for (int i = 2; i <= 3; ++i) {
        const int32_t top = topBotones + (i - 2) * 480;
        m_cmd[i] = new QPushButton(m_fra);
        m_cmd[i]->setGeometry(tw::rect(120, top, 420, 420));
        // The pictures of the selection screen's print and Internet buttons.
        m_cmd[i]->setIcon(style()->standardIcon(i == 2 ? QStyle::SP_DialogSaveButton : QStyle::SP_DriveNetIcon));
        m_cmd[i]->setIconSize(QSize(20, 20));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        etiqueta(m_fra, QStringLiteral("Lbl"), i + 9,
                 i == 2 ? QStringLiteral("IMPRIMIR declaración")
                        : QStringLiteral("Obtener fichero para presentar por INTERNET"),
                 600, top + 90, 5100);
    }
    const char* botones[] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(botones[i]), m_fra);
        m_cmd[i]->setGeometry(tw::rect(5820 + i * 1290, topBotones, 1200, 420));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
    }
    // By now both loops have filled all four slots of m_cmd. The index is captured by value
    // because the loop variable is gone when a click arrives.
    for (int i = 0; i < 4; ++i) connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });

    // An empty menu bar in place of the main window's while this screen is active.
    m_mnuVacio = shell::MenuPropio(this, QStringLiteral("Mnuvacio"));

    // Boxes are connected under the same numbers that txt() accepts, 80 included, so this has to
    // follow the creation of all of them.
    for (int i = 0; i < 7; ++i) ConectarCaja(m_txt[i], i);
    ConectarCaja(m_txt80, 80);
}

// Box 80 lies outside the array and is looked up by hand. txt(6) gives the total box, while txt(7)
// or txt(-1) gives nullptr, which callers must expect.
screens::ctlTextBox* F_DECLARACION115::txt(int i) const
{
    if (i == 80) return m_txt80;
    return i >= 0 && i < 7 ? m_txt[i] : nullptr;
}

// Loads on the first show alone. A second load would paint colDatos over whatever the user has
// typed, and setting the flag before Form_Load keeps a show event raised during loading from
// starting it again.
void F_DECLARACION115::showEvent(QShowEvent* e)
{
    PantallaEntrada::showEvent(e);
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
}

// Centres the frame, slightly raised, and pins it to the top left corner when the window is
// smaller than the frame. The constructor calls resize() before m_fra exists; that works because
// Qt delays the resize event of a hidden widget until it is shown.
void F_DECLARACION115::resizeEvent(QResizeEvent* e)
{
    PantallaEntrada::resizeEvent(e);
    booPaso(QStringLiteral("Form_Resize"), [&] {
        m_fra->move(qMax(0, (width() - m_fra->width()) / 2), qMax(0, (height() - m_fra->height()) / 2 - tw::px(100)));
    });
}

// Painting comes last because the steps before it write the period description, the dates and the
// total into the loaded record. The results of the steps are not checked, so one that reports
// failure does not hold back the next.
void F_DECLARACION115::Form_Load()
{
    const QString t = QStringLiteral("Carga de Pantalla");
    booPaso(t, [&] { booInicializar(); });
    booActivo = true;
    booPaso(t, [&] {
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        Coleccion propiedades;
        objetos.ObtenerListaPropiedades(kDec115, propiedades);
        // The tag of a property decides whether its box is locked: PROTEGIDO anywhere in the text
        // is enough.
        for (const auto& e : propiedades) {
            const QString p = e.value.toString();
            if (objetos.strTag(kDec115, p).contains(QLatin1String("PROTEGIDO"))) DesHabilitar(kDec115, p);
        }
    });
    booPaso(t, [&] {
        Coleccion& r = *registro(colDatos, kDec115);
        QString periodo;
        m_ctx.objGestorObjetos->RecuperarValor(kDec115, QStringLiteral("PERIODO"), periodo, r);
        // PAN_MEM later turns this description back into the period code, again using strIdioma.
        // Without it in the loaded record there would be nothing to convert.
        m_ctx.objGestorObjetos->AsignarValor(kDec115, QStringLiteral("DES_PERIODO"),
                                             strDescripcionPeriodo(m_ctx, periodo, strIdioma), r);
    });
    ActualizarFecha();
    Calcular(colDatos);
    MEM_PAN(colDatos);
}

// Derives the start and end dates from year and period and writes them into the loaded record, not
// onto the screen; they become visible with the MEM_PAN that follows in Form_Load.
void F_DECLARACION115::ActualizarFecha()
{
    booPaso(QStringLiteral("Actualizar Fecha"), [&] {
        Coleccion& r = *registro(colDatos, kDec115);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        qint32 ejercicio = 0;
        QString periodo, inicio, fin;
        objetos.RecuperarValor(kDec115, QStringLiteral("EJERCICIO"), ejercicio, r);
        objetos.RecuperarValor(kDec115, QStringLiteral("PERIODO"), periodo, r);
        FechasPeriodo(m_ctx, periodo, ejercicio, inicio, fin);
        objetos.AsignarValor(kDec115, QStringLiteral("FEC_INI"), inicio, r);
        objetos.AsignarValor(kDec115, QStringLiteral("FEC_FIN"), fin, r);
    });
}

// Changes the record inside the given collection in place, so the same routine serves the loaded
// return and the copies taken from the screen. That collection must already contain DEC_115.
void F_DECLARACION115::Calcular(Coleccion& p_colDatos)
{
    booPaso(QStringLiteral("Calcular"), [&] {
        records::clsDeclaracion115 calculo(m_ctx);
        calculo.Calcular(*registro(p_colDatos, kDec115));
    });
}

// Layers the new record: defaults first, then the values inherited from the loaded return, then
// the boxes, and finally the fields the screen does not decide. Changing that order would let an
// earlier layer overwrite a later one. Callers pass an empty collection, as three keys are added
// to it.
void F_DECLARACION115::PAN_MEM(Coleccion& p_colDatos)
{
    booPaso(QStringLiteral("PAN->MEM"), [&] {
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        auto r = common::newColeccion();
        m_objDeclaracion115.booNueva(*r);
        // What the boxes give back unchanged is stored as it was read.
        data::LecturaRegistro::Heredar(colDatos, kDec115, *r);
        p_colDatos.add(QVariant::fromValue(r), kDec115);
        p_colDatos.add(colDatos.item(kDeclarante), kDeclarante);
        auto otros = common::newColeccion();
        objetos.booCrearObjeto(kOtros, *otros);
        p_colDatos.add(QVariant::fromValue(otros), kOtros);
        booPAN_MEM(p_colDatos);
        // The collection holds a pointer to this same record, so what is written through r after
        // the add still reaches p_colDatos.
        objetos.AsignarValor(kDec115, QStringLiteral("IDIOMA"), strIdioma, *r);
        // The period and the counter always come from the return loaded.
        const Coleccion& cargada = *registro(colDatos, kDec115);
        QString descripcion;
        objetos.RecuperarValor(kDec115, QStringLiteral("DES_PERIODO"), descripcion, cargada);
        objetos.AsignarValor(kDec115, QStringLiteral("PERIODO"), strCodigoPeriodo(m_ctx, descripcion, strIdioma), *r);
        qint32 contador = 0;
        objetos.RecuperarValor(kDec115, QStringLiteral("CONTADOR"), contador, cargada);
        objetos.AsignarValor(kDec115, QStringLiteral("CONTADOR"), QVariant::fromValue<qint32>(contador), *r);
    });
}

void F_DECLARACION115::txt_LostFocus(int)
{
    if (!m_booModificado) return;
    // A number a box cannot hold reaches no record, so a total worked out
    // meanwhile showed 0,00 beside it: every box stays as it stands until
    // the number is corrected, as on the summary.
    for (const screens::ctlTextBox* caja : findChildren<screens::ctlTextBox*>())
        if (caja->booDesbordado()) return;
    // Works on a throwaway collection: the boxes get the new total, while colDatos stays the
    // return as loaded.
    Coleccion b;
    PAN_MEM(b);
    Calcular(b);
    MEM_PAN(b);
}

// Returns true when the return has been validated and stored. The total is worked out before
// validation, so the checks see the figures that will be saved. A failure in any step leaves ok
// false and the screen as it was.
bool F_DECLARACION115::booAceptar()
{
    // A number the box cannot hold is corrected before anything is saved.
    if (screens::cajaDesbordada(this)) return false;
    bool ok = false;
    booPaso(QStringLiteral("booAceptar"), [&] {
        auto b = common::newColeccion();
        PAN_MEM(*b);
        Calcular(*b);
        QString campo;
        if (!m_objDeclaracion115.booVALIDAR(*b, campo, strIdioma)) {
            // Validation names the field to correct; a blank name leaves the focus where it is.
            if (!campo.trimmed().isEmpty()) Enfocar(kDec115, campo.trimmed());
            return;
        }
        if (!m_objDeclaracion115.booMEM_BAS(*b, booAlta, strIdioma)) return;
        // Published after the store has succeeded, because the opener takes a filled
        // colDatosGrabados as proof that a return was saved.
        colDatosGrabados = b;
        ok = true;
    });
    if (ok) booAceptado = true;
    return ok;
}

// Needs colDatosGrabados, so it may run only after booAceptar has returned true. The type is "P"
// for print and "I" for the Internet file. A validation message or a failed step makes the result
// false, but the return remains stored either way.
bool F_DECLARACION115::booPresentar(const QString& p_strTipo)
{
    bool ok = true;
    presentation::ClsPresentacion presentacion(m_ctx);
    presentacion.strIdioma = strIdioma;
    const bool sinFallo = booPaso(QStringLiteral("Acción"), [&] {
        QStringList errores;
        presentacion.booValidarSeleccion(*colDatosGrabados, p_strTipo, errores, true);
        if (!errores.isEmpty()) {
            platform::msgBox(errores.first(), platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
            ok = false;
            return;
        }
        // Seven colours for boxes 0 to 6, then box 80 at position 7; the restore below reads them
        // back by those positions.
        QList<int> colores;
        for (int i = 0; i < 7; ++i) colores << m_txt[i]->lngBackColor();
        colores << m_txt80->lngBackColor();
        common::clsManejadorControles estados;
        estados.GuardarEstadoControles(this);
        estados.DeshabilitarControles(this);
        bool refrescar = false;
        try {
            booRealizarPresentacion115(presentacion, *colDatosGrabados, p_strTipo, refrescar, windowTitle());
        } catch (...) {
            // Enables the controls again before passing the error on to booPaso. Without this a
            // failed run would leave the whole screen disabled.
            estados.RecuperarEstadoControles(this);
            throw;
        }
        estados.RecuperarEstadoControles(this);
        for (int i = 0; i < 7; ++i) m_txt[i]->setlngBackColor(colores.value(i));
        m_txt80->setlngBackColor(colores.value(7));
        if (!presentacion.booTerraPagoMostrado) {
            activateWindow();
            setFocus();
        }
    });
    if (!sinFallo) ok = false;
    if (!ok) booAceptado = false;
    // From now on the return counts as stored: a later store updates it.
    booAlta = false;
    // The next PAN_MEM takes the counter from colDatos, so the stored record has to replace the
    // one loaded; otherwise a second save would start from the data of before the first.
    colDatos = *colDatosGrabados;
    return ok;
}

// Commands are 0 accept, 1 cancel, 2 print and 3 Internet file. booAceptado is cleared first, so
// it describes this command and not an earlier one.
void F_DECLARACION115::cmd_Click(int p_intIndice)
{
    booAceptado = false;
    // Lets pending repaints through but holds back clicks and keys, so no second command can start
    // inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (p_intIndice > 3 || p_intIndice < 0) return;
    switch (p_intIndice) {
    case 0:
        if (booAceptar()) close();
        break;
    case 1:
        // Cancel leaves colDatosGrabados alone: after a print followed by cancel, the opener still
        // learns which return was stored.
        close();
        break;
    default:
        // Nothing is printed or exported unless the store succeeded, and the screen stays open
        // afterwards.
        if (booAceptar()) booPresentar(p_intIndice == 2 ? QStringLiteral("P") : QStringLiteral("I"));
        break;
    }
}

} // namespace returns115
