/*
 * Runs the main window of a letter, one class serving three kinds whose differences sit in
 * constant tables at the end. crearVentana turns a table into a Familia, the constructor builds a
 * button per section from it, and cmd_Click leads each button to its section through the functions
 * in seccionesEscrito. Sections open in steps: storing one enables the next through Habilitar.
 * m_booAlta is shared by the sections and turns false once the first of them has stored the
 * letter. RegistrarVentanasEscrito connects all this to the rest of the program.
 */
#include "attacheddocs/F_ESCRITO.h"
#include "attacheddocs/ImprimirDocumento.h"

#include "attacheddocs/F_ALEG_DOCU.h"
#include "attacheddocs/F_CABECERA.h"
#include "attacheddocs/F_LISTA.h"
#include "attacheddocs/F_PERSONAS.h"
#include "attacheddocs/F_SOL_SUSPENSION.h"
#include "attacheddocs/clsEscrito.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "screens/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace anexos {

namespace {

// Called when a section has no function registered or the window has no letter. It throws, so the
// lines after a call can rely on both being there.
[[noreturn]] void noDisponible()
{
    throw RunTimeError(common::rterr::NotSupported,
                       QStringLiteral("Esta opción no está disponible en esta versión del programa."));
}

} // namespace

// Built on the first call and returned by reference, so an entry can be replaced at run time. The
// print entry is not set here; RegistrarVentanasEscrito sets it.
SeccionesEscrito& seccionesEscrito()
{
    static SeccionesEscrito s = [] {
        SeccionesEscrito r;
        r.suspension = &MostrarSolicitudSuspension;
        r.personas = &MostrarPersonas;
        r.cabecera = &MostrarCabecera;
        return r;
    }();
    return s;
}

F_ESCRITO::F_ESCRITO(Familia p_Familia, QWidget* parent) : VentanaAnexo(parent), m_familia(std::move(p_Familia))
{
    setObjectName(m_familia.strNombre);
    setFixedSize(tw::rect(0, 0, 4935, 3135).size());
    setWindowTitle(m_familia.strTitulo);
    // Created with the window, replaced by the caller's in Inicializar.
    m_colContribuyente = common::newColeccion();
    m_colRepresentante = common::newColeccion();

    m_fra = new QFrame(this);
    m_fra->setFrameShape(QFrame::NoFrame);
    m_fra->setGeometry(tw::rect(0, 0, 4935, 2535));
    m_fra->setAutoFillBackground(true);
    QPalette gris = m_fra->palette();
    gris.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    m_fra->setPalette(gris);
    fc::registerControl(m_fra, QStringLiteral("fra"));

    const int secciones = int(m_familia.colEtiquetas.size());
    // Section buttons come first, then print, exit and open, which makes intAbrir() the last
    // index. Every slot must be filled before the loop that registers the buttons, and Form_Load
    // also uses the slots without a null test.
    m_cmd.resize(size_t(intAbrir() + 1), nullptr);
    for (int i = 0; i < secciones; ++i) {
        const int y = m_familia.colFilas.value(i);
        auto* b = new QPushButton(QStringLiteral("..."), m_fra);
        b->setGeometry(tw::rect(360, y, 295, 295));
        m_cmd[size_t(i)] = b;
        auto* l = new QLabel(m_familia.colEtiquetas.value(i), m_fra);
        const bool ancha = m_familia.booRecurso && i == 1;
        l->setGeometry(tw::rect(840, y + 60, ancha ? 2895 : 2415, 255));
        fc::registerControl(l, QStringLiteral("lbl"), i);
        m_lbl.push_back(l);
    }
    auto* imprimir = new QPushButton(this);
    imprimir->setGeometry(tw::rect(840, 2640, 435, 405));
    imprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_cmd[size_t(intImprimir())] = imprimir;
    auto* salir = new QPushButton(QStringLiteral("Salir_"), this);
    salir->setGeometry(tw::rect(3780, 2640, 1095, 405));
    m_cmd[size_t(intSalir())] = salir;
    auto* abrir = new QPushButton(this);
    abrir->setGeometry(tw::rect(240, 2640, 435, 405));
    abrir->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    m_cmd[size_t(intAbrir())] = abrir;
    for (int i = 0; i < int(m_cmd.size()); ++i) RegistrarBoton(m_cmd[size_t(i)], i);
}

F_ESCRITO::~F_ESCRITO() = default;

// The letter is kept by pointer and must outlive the window. A null collection leaves the empty
// one made by the constructor, so AbrirGuardado can dereference m_colContribuyente without a test.
void F_ESCRITO::Inicializar(clsEscrito& p_objEscrito, const common::ColeccionPtr& p_colContribuyente,
                            const common::ColeccionPtr& p_colRepresentante, const QString& p_strIdioma,
                            const QString& p_strModelo)
{
    StepTrap trap(m_familia.strTituloInicializar);
    m_objEscrito = &p_objEscrito;
    trap.step([&] {
        if (p_colContribuyente) m_colContribuyente = p_colContribuyente;
        if (p_colRepresentante) m_colRepresentante = p_colRepresentante;
    });
    m_strIdioma = p_strIdioma;
    m_strModelo = p_strModelo;
}

void F_ESCRITO::Form_Load()
{
    StepTrap trap(QStringLiteral("Form_Load"));
    PrepararPantalla(trap, m_familia.strNombre, m_strIdioma, false, false);
    // At first only the first section, the saved letters and the exit.
    for (int i = 1; i < intSalir(); ++i) m_cmd[size_t(i)]->setEnabled(false);
}

// Both ends are included, and buttons are only ever enabled, so a section once opened stays open.
void F_ESCRITO::Habilitar(int p_intDesde, int p_intHasta)
{
    for (int i = p_intDesde; i <= p_intHasta; ++i) m_cmd[size_t(i)]->setEnabled(true);
}

// The three fixed buttons are tested first because their numbers depend on the count of sections:
// index 4 is print in a letter with four sections but the suspension request in the appeal.
// Indices 2 and 3 mean the same in all letters; 0 and 1 change places in the appeal.
void F_ESCRITO::cmd_Click(int p_intIndice)
{
    StepTrap trap(QStringLiteral("cmd_Click"));
    trap.step([&] {
        if (p_intIndice == intSalir()) {
            close();
        } else if (p_intIndice == intAbrir()) {
            AbrirGuardado();
        } else if (p_intIndice == intImprimir()) {
            ImprimirDocumento();
        } else if (p_intIndice == 2) {
            MostrarTexto(true, m_familia.strPropAleg, m_familia.strConAleg);
        } else if (p_intIndice == 3) {
            MostrarTexto(false, m_familia.strPropDoc, m_familia.strConDoc);
        } else if (!m_familia.booRecurso) {
            if (p_intIndice == 0) MostrarCabecera(QStringLiteral("Mostrar cabecera"), 1, 1);
            if (p_intIndice == 1) MostrarDatosIdentificativos();
        } else {
            if (p_intIndice == 0) MostrarDatosIdentificativos();
            // Opens 2 to 5: allegations, documentation, suspension and print. In the other letters
            // the header comes first and opens only the persons section, index 1.
            if (p_intIndice == 1) MostrarCabecera(QStringLiteral("Mostrar identificacion"), 2, 5);
            if (p_intIndice == 4) MostrarSuspension();
        }
    });
}

void F_ESCRITO::MostrarCabecera(const QString& p_strTitulo, int p_intDesde, int p_intHasta)
{
    StepTrap trap(p_strTitulo);
    trap.step([&] {
        if (!seccionesEscrito().cabecera || !m_objEscrito) noDisponible();
        if (seccionesEscrito().cabecera(*m_objEscrito, m_strIdioma, m_strModelo, m_booAlta)) {
            // Cleared only after the section reports that it stored the header, so a cancelled
            // window leaves the letter as new and the next section still receives true.
            m_booAlta = false;
            Habilitar(p_intDesde, p_intHasta);
        }
    });
}

void F_ESCRITO::MostrarDatosIdentificativos()
{
    StepTrap trap(QStringLiteral("Mostrar datos identificativos"));
    trap.step([&] {
        if (!seccionesEscrito().personas || !m_objEscrito) noDisponible();
        // A copy, so the letter, language and persons of this call do not stay in the family's
        // fixed settings.
        ParametrosPersonas p = m_familia.personas;
        p.objClase = m_objEscrito;
        p.strIdioma = m_strIdioma;
        p.colRecurrente = m_colContribuyente;
        p.colRepresentante = m_colRepresentante;
        if (!seccionesEscrito().personas(p, m_booAlta)) return;
        // In the appeal this is the first section, so it ends the new state and opens the
        // identification. In the other letters the header has already done that, and this one
        // opens 2 to 4: both texts and print.
        if (m_familia.booRecurso) {
            m_booAlta = false;
            Habilitar(1, 1);
        } else {
            Habilitar(2, 4);
        }
    });
}

void F_ESCRITO::MostrarSuspension()
{
    StepTrap trap(QStringLiteral("Mostrar suspensión"));
    trap.step([&] {
        if (!seccionesEscrito().suspension || !m_objEscrito) noDisponible();
        // No button is enabled here, since the identification section has already opened
        // everything up to print.
        if (seccionesEscrito().suspension(*m_objEscrito, m_strIdioma, m_booAlta)) m_booAlta = false;
    });
}

// Reads the stored text, lets the user edit it and stores it only if accepted. p_strPropiedad
// names the property for both reading and writing, while p_strConexion is used only for writing,
// so the two arguments must belong to the same text.
void F_ESCRITO::MostrarTexto(bool p_booAlegacion, const QString& p_strPropiedad, const QString& p_strConexion)
{
    StepTrap trap(QStringLiteral("Mostrar texto"));
    if (!trap.step([&] {
            if (!m_objEscrito) throw RunTimeError(91);
        }))
        return;
    QString texto;
    trap.step([&] { PRINCIPAL::RecuperarTexto(texto, m_familia.strObjeto, p_strPropiedad, *m_objEscrito, m_booAlta); });
    F_ALEG_DOCU ventana(this);
    ventana.booAlegacion = p_booAlegacion;
    ventana.booDocumentacion = !p_booAlegacion;
    ventana.strIdioma = m_strIdioma;
    ventana.strTexto = texto;
    trap.step([&] { ventana.exec(); });
    // The dialog is a local object, so its fields can still be read after exec returns.
    if (ventana.booAceptar)
        trap.step([&] {
            PRINCIPAL::GuardarTexto(ventana.strTexto, p_strConexion, m_familia.strObjeto, p_strPropiedad, *m_objEscrito,
                                    m_strIdioma, m_booAlta);
        });
}

// Has no trap of its own and may throw, because cmd_Click calls it inside a step. RecuperarDatos
// receives this window and m_booAlta. When m_lngSecuencia is above 0 afterwards, every section and
// print are enabled at once, with no need to go through them in order; otherwise the buttons stay
// as they were.
void F_ESCRITO::AbrirGuardado()
{
    if (!m_objEscrito) throw RunTimeError(91);
    PRINCIPAL::RecuperarDatos(*m_colContribuyente, *this, *m_objEscrito, m_booAlta, m_strIdioma);
    if (m_lngSecuencia > 0) Habilitar(1, intImprimir());
}

void F_ESCRITO::ImprimirDocumento()
{
    StepTrap trap(QStringLiteral("Imprimir Documento"));
    trap.step([&] {
        if (!seccionesEscrito().imprimir) noDisponible();
        seccionesEscrito().imprimir(*this);
    });
}

namespace {

// What tells the three letters' windows apart.
struct DatosFamilia {
    const char* nombre;
    const char* titulo;
    const char* tituloInicializar;
    const char* objeto;
    std::initializer_list<const char*> etiquetas;  // the sections, in button order
    int primeraFila;                               // the first section's row; 360 twips apart
    bool recurso;
    const char *propAleg, *conAleg, *propDoc, *conDoc;
    // The persons window: its connections, screen, property prefixes.
    const char *conPer, *conRep, *conMod, *pantallaPersonas, *cabPer, *cabRep;
};

// These tables are filled by position and most fields are plain strings, so two swapped entries
// would still compile. Keep the order of DatosFamilia.
const DatosFamilia kRequerimiento{
    "F_REQUER", "Contestación a Requerimiento_", "Pasar Clase", "CONTESTACION",
    {"Datos Requerimiento_", "Contribuyente y Representante_", "Alegaciones_", "Documentación_"},
    480, false, "CONT_CON_ALEG", "REQ_ALEGACION", "CONT_CON_DOC", "REQ_DOCUMENTACION",
    "PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ", "CONTESTACION_REQUERIMIENTO", "F_REQ_PERSONAS",
    "CONT_CON_", "CONT_REP_"};
const DatosFamilia kRectificacion{
    "F_RECTIF", "Escrito de Rectificación_", "Inicializar", "RECTIFICACION",
    {"Datos Rectificación_", "Contribuyente y Representante_", "Alegaciones_", "Documentación_"},
    480, false, "RECT_CON_ALEG", "REC_ALEGACION", "RECT_CON_DOC", "REC_DOCUMENTACION",
    "PERSONA_CONTRIBUYENTE_REC", "PERSONA_REPRESENTANTE_REC", "ESCRITO_RECTIFICACION", "F_REC_PERSONAS",
    "RECT_CON_", "RECT_REP_"};
const DatosFamilia kRecurso{
    "F_RECURSO", "Recurso de Reposición_", "Inicializar", "RECURSO",
    {"Recurrente y Representante_", "Identificación_", "Alegaciones_", "Documentación_",
     "Solicitud de suspensión_"},
    360, true, "RECU_ALEGACION", "RECURSO_ALEGACION", "RECU_DOC", "RECURSO_DOCUMENTACION",
    "PERSONA_RECURRENTE_RECURSO", "PERSONA_REPRESENTANTE_RECURSO", "RECURSO_REPOSICION", "F_RECU_PERSONAS",
    "RECU_REC_", "RECU_REP_"};

// Returns a plain pointer: with a parent, Qt deletes the window; without one, the caller must.
F_ESCRITO* crearVentana(const DatosFamilia& d, QWidget* parent)
{
    F_ESCRITO::Familia f;
    f.strNombre = QString::fromLatin1(d.nombre);
    // Titles and labels hold accented letters and need fromUtf8; the other strings are plain ASCII
    // names, for which fromLatin1 is enough.
    f.strTitulo = QString::fromUtf8(d.titulo);
    f.strTituloInicializar = QString::fromLatin1(d.tituloInicializar);
    f.strObjeto = QString::fromLatin1(d.objeto);
    // Rows follow from the first one: 480 gives 480, 840, 1200 and 1560 for four sections, and the
    // appeal's 360 gives 360 to 1800 for its five.
    int fila = d.primeraFila;
    for (const char* e : d.etiquetas) {
        f.colEtiquetas << QString::fromUtf8(e);
        f.colFilas << fila;
        fila += 360;
    }
    f.booRecurso = d.recurso;
    f.strPropAleg = QString::fromLatin1(d.propAleg);
    f.strConAleg = QString::fromLatin1(d.conAleg);
    f.strPropDoc = QString::fromLatin1(d.propDoc);
    f.strConDoc = QString::fromLatin1(d.conDoc);
    ParametrosPersonas& p = f.personas;
    p.strObjeto = f.strObjeto;
    p.strConPer = QString::fromLatin1(d.conPer);
    p.strConRep = QString::fromLatin1(d.conRep);
    p.strConMod = QString::fromLatin1(d.conMod);
    p.strNombre = QString::fromLatin1(d.pantallaPersonas);
    p.strCabPer = QString::fromLatin1(d.cabPer);
    p.strCabRep = QString::fromLatin1(d.cabRep);
    // The appeal alone asks the persons window for bank details.
    p.booDatosBancarios = d.recurso;
    return new F_ESCRITO(std::move(f), parent);
}

} // namespace

F_ESCRITO* F_REQUER(QWidget* parent) { return crearVentana(kRequerimiento, parent); }
F_ESCRITO* F_RECTIF(QWidget* parent) { return crearVentana(kRectificacion, parent); }
F_ESCRITO* F_RECURSO(QWidget* parent) { return crearVentana(kRecurso, parent); }

namespace {

void abrirVentanaPrincipal(clsEscrito& e, const common::ColeccionPtr& con, const common::ColeccionPtr& rep,
                           const QString& idioma, const QString& modelo)
{
    const QString objeto = e.descripcion().strObjeto;
    // The window has no parent, so the unique_ptr owns it and deletes it when exec returns. Any
    // object name other than the two tested gets the requirement window.
    std::unique_ptr<F_ESCRITO> v(objeto == QLatin1String("RECTIFICACION") ? F_RECTIF()
                                 : objeto == QLatin1String("RECURSO")     ? F_RECURSO()
                                                                           : F_REQUER());
    v->Inicializar(e, con, rep, idioma, modelo);
    v->exec();
}

} // namespace

// Must run before a letter's window is opened through clsEscrito. Until the print entry is set,
// the print button ends in noDisponible.
void RegistrarVentanasEscrito()
{
    clsEscrito::EstablecerVentanaPrincipal(&abrirVentanaPrincipal);
    seccionesEscrito().imprimir = &ImprimirDocumento;
    PRINCIPAL::EstablecerFabricaListaEscritos(
        []() -> std::unique_ptr<PRINCIPAL::iListaEscritos> { return std::make_unique<F_LISTA>(); });
}

} // namespace anexos
