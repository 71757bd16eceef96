#include "recipients/F_PERCEPTOR_LISTA.h"

#include "declarants/VentanaHija.h"
#include "returns115/F_ELEGIR_PERCEPTORES.h"
#include "recipients/F_NIF.h"
#include "recipients/F_PERCEPTOR.h"
#include "recipients/clsModNifPrivada.h"
#include "records/RegistrosComun.h"
#include "records/clsPerceptor.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Mdi.h"
#include "shell/clsGestorRed.h"

#include "screens/EsperaVentana.h"
#include "common/BFG_FOR.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/LecturaRegistro.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "lists/ctrlLista.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Memory.h"
#include "platform/UiService.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPainter>
#include <QPalette>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace recipients {

namespace MAIN = shell::TRV180_MAIN;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

constexpr int px(int twips) { return twips / 15; }
QRect twips(int l, int t, int w, int h) { return QRect(px(l), px(t), px(w), px(h)); }

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPerceptor = QStringLiteral("PERCEPTOR");
const QString kNombre = QStringLiteral("F_PERCEPTOR_LISTA");

AccionesListaPerceptores& acciones()
{
    static AccionesListaPerceptores a;
    return a;
}

void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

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

// A frame filled with its colour, the palette left alone: the controls in
// it draw their edges and grid lines in shades of the palette's colours.
class FondoLiso : public QFrame {
public:
    FondoLiso(const QColor& p_color, QWidget* parent) : QFrame(parent), m_color(p_color) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

QString valor(const Coleccion& fila, const char* clave)
{
    const QVariant* v = fila.find(QString::fromLatin1(clave));
    return v ? v->toString() : QString();
}

} // namespace

void EstablecerAccionesListaPerceptores(AccionesListaPerceptores p_Acciones)
{
    acciones() = std::move(p_Acciones);
}

F_PERCEPTOR_LISTA* ListaPerceptores(shell::Contexto& ctx, const ColeccionPtr& p_Declarante,
                                    const ColeccionPtr& p_Perceptor, const QString& p_strIdioma, QWidget* p_Padre,
                                    bool p_booMostrar)
{
    F_PERCEPTOR_LISTA* lista = nullptr;
    auto pasoLista = [](auto&& f) {
        try {
            f();
        } catch (...) {
            caja(QStringLiteral("Lista Perceptores"));
        }
    };
    pasoLista([&] {
        lista = new F_PERCEPTOR_LISTA(ctx, p_Padre);
        lista->setAttribute(Qt::WA_DeleteOnClose);
    });
    if (!lista) return nullptr;
    pasoLista([&] { lista->colDatos.add(QVariant::fromValue(p_Declarante), kDeclarante); });
    pasoLista([&] { lista->colDatos.add(QVariant::fromValue(p_Perceptor), kPerceptor); });
    pasoLista([&] { lista->strIdioma = p_strIdioma; });
    if (p_booMostrar) pasoLista([&] { lista->show(); });
    return lista;
}

F_PERCEPTOR_LISTA::F_PERCEPTOR_LISTA(shell::Contexto& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_objPerceptor(std::make_unique<records::clsPerceptor>(ctx))
{
    namespace fc = common::formcontrols;
    setObjectName(kNombre);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // An empty menu bar in place of the main window's while this screen is active.
    shell::MenuPropio(this, QStringLiteral("Mnu"));
    setGeometry(twips(60, 345, 9525, 6135));
    QFont f = font();
    f.setBold(true);
    setFont(f);

    // No style sheets: one on a frame put every control inside it, the
    // list and its rows among them, under the style-sheet style, which
    // matched its rules for each control as it was shown and painted (7 ms
    // of the list's opening). The title has its colours in its own
    // palette; the inner frame paints its grey.
    m_fra = new QFrame(this);
    // The controls' letters are not the screen's bold ones (they are the
    // letters the style sheet gave them).
    {
        QFont letra = font();
        letra.setBold(false);
        m_fra->setFont(letra);
    }
    m_fra->setGeometry(twips(60, 90, 9315, 5850));
    fc::registerControl(m_fra, QStringLiteral("Fra"), 0);
    m_lblTitulo = new QLabel(QStringLiteral("Lista de Perceptores_"), m_fra);
    m_lblTitulo->setGeometry(twips(360, 120, 8910, 315));
    {
        QPalette p = m_lblTitulo->palette();
        p.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
        p.setColor(QPalette::WindowText, Qt::white);
        m_lblTitulo->setPalette(p);
        m_lblTitulo->setAutoFillBackground(true);
        QFont titulo = m_lblTitulo->font();
        titulo.setPointSize(12);
        m_lblTitulo->setFont(titulo);
    }
    fc::registerControl(m_lblTitulo, QStringLiteral("lblTitulo"), 0);
    m_frame1 = new FondoLiso(QColor(0xE0, 0xE0, 0xE0), m_fra);
    m_frame1->setGeometry(twips(60, 450, 9225, 5355));
    fc::registerControl(m_frame1, QStringLiteral("Frame1"));
    m_lblDat[0] = new QLabel(m_frame1);
    m_lblDat[0]->setGeometry(twips(210, 300, 8685, 285));
    fc::registerControl(m_lblDat[0], QStringLiteral("lblDat"), 0);
    m_lista = new lists::ctrlLista(m_frame1);
    m_lista->setGeometry(twips(120, 630, 7365, 4485));
    fc::registerControl(m_lista, QStringLiteral("grdPerceptores"));
    const struct {
        int i, izq, arriba, ancho, alto;
        const char* texto;
    } botones[] = {{0, 7665, 945, 1200, 405, "&Nuevo_"},       {1, 7665, 1395, 1200, 405, "&Modificar_"},
                   {3, 7665, 1845, 1200, 405, "Modificar NI&F_"}, {2, 7665, 2295, 1200, 405, "&Borrar_"},
                   {5, 8085, 2910, 405, 330, ""},                {4, 7665, 4275, 1200, 405, "&Salir_"}};
    for (const auto& b : botones) {
        m_cmd[b.i] = new QPushButton(QString::fromUtf8(b.texto), m_frame1);
        m_cmd[b.i]->setGeometry(twips(b.izq, b.arriba, b.ancho, b.alto));
        m_cmd[b.i]->setAutoDefault(false);
        fc::registerControl(m_cmd[b.i], QStringLiteral("cmd"), b.i);
        const int i = b.i;
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[5]->setText(QStringLiteral("&10-I"));
    m_lblDat[1] = new QLabel(QStringLiteral("Imprimir el 10I de varios trabajadores_"), m_frame1);
    m_lblDat[1]->setGeometry(twips(7560, 3300, 1605, 330));
    m_lblDat[1]->setWordWrap(true);
    QFont pequena = m_lblDat[1]->font();
    pequena.setPointSizeF(6.75);
    pequena.setBold(true);
    m_lblDat[1]->setFont(pequena);
    fc::registerControl(m_lblDat[1], QStringLiteral("lblDat"), 1);
    connect(m_lista, &lists::ctrlLista::DblClick, this, [this] {
        try {
            cmd_Click(1);
        } catch (...) {
        }
    });
}

F_PERCEPTOR_LISTA::~F_PERCEPTOR_LISTA()
{
    // What the list read (the pages of the user database, the names it
    // kept for its searches) goes back once its own controls are gone
    // too, which happens after this body.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { platform::returnFreeMemory(); }, Qt::QueuedConnection);
}

ColeccionPtr F_PERCEPTOR_LISTA::declarante() const
{
    const ColeccionPtr r = colDatos.item(kDeclarante).value<ColeccionPtr>();
    if (!r) throw common::RunTimeError(common::rterr::TypeMismatch);
    return r;
}

void F_PERCEPTOR_LISTA::showEvent(QShowEvent* event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QWidget::showEvent(event);
    // Activation: the row-count caption. The window messages pending are
    // handled by the event loop once the click that opened the screen is
    // done: handled here, in the middle of the screen's showing, they
    // painted it once half shown over the declarant list and once more
    // when that list had gone (some 13 ms of the opening at 100,000 lines).
    try {
        m_lista->lblNReg(0)->setText(
            common::trimBlanks(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 60, strIdioma)));
    } catch (...) {
    }
}

void F_PERCEPTOR_LISTA::Form_Load()
{
    const QString t = QStringLiteral("Carga Formulario");
    QString nif, nombre;
    paso(t, [&] {
        if (auto* def = m_ctx.objGestorPantallas->Definiciones().find(kNombre))
            (*def)->booInicializarPantalla(this, strIdioma, false);
        // The button's caption is as tall as its lines in either language.
        m_lblDat[1]->resize(m_lblDat[1]->width(), m_lblDat[1]->heightForWidth(m_lblDat[1]->width()));
    });
    paso(t, [&] {
        const Coleccion& decl = *declarante();
        nif = valor(decl, "NIF");
        nombre = valor(decl, "NOMBRE");
        m_lblDat[0]->setText(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("GRP"), 2, strIdioma) + QStringLiteral(": ")
                             + nif + QStringLiteral(" - ") + nombre);
    });
    paso(t, [&] {
        lists::clsDatosLista& datos = m_lista->datos();
        datos.BDRead = m_ctx.objBDLectura->Dtb().get();
        datos.BDWrite = m_ctx.objBDEscritura->Dtb().get();
        m_lista->Idioma(strIdioma);
        m_lista->ConfigurarLista(QStringLiteral("LST03_ITEM"));
        // The declarant's NIF is bound, never written into the condition.
        datos.strSQLWhere = QStringLiteral("C030_NIF_DECLARANTE = ?");
        datos.varParametrosWhere = {nif};
    });
    paso(t, [&] {
        // The commands that need a row follow whether the query found any.
        m_lista->datos().CambioHabilitada = [this](bool hay) {
            for (int i : {1, 2, 3, 5}) m_cmd[i]->setEnabled(hay && !m_booOcupado);
        };
        m_lista->datos().BeforeShow = [this](Coleccion& fila, QString& marca) { BeforeShow(fila, marca); };
    });
    paso(t, [&] {
        m_lista->orden().FicheroINI = m_ctx.strFicheroINI;
        m_lista->orden().booEstablecerOrden(QStringLiteral("C050_NOMBRE"), nullptr, QStringLiteral("ASC"));
    });
    paso(t, [&] {
        m_lista->impresion().colTotalesImpresion = {QStringLiteral("C070_BASERET"), QStringLiteral("C090_RETINGR")};
        m_lista->impresion().BeforePrint = [this] {
            try {
                lists::clsImpresionLista& imp = m_lista->impresion();
                imp.TipoImpresion = 0;
                imp.strTituloImpresion = m_lblTitulo->text();
                imp.strSubTituloImpresion = m_lblDat[0]->text();
                imp.strTituloModelo = QStringLiteral("180");
                imp.intTamanoFuenteImpresion = 9;
            } catch (...) {
            }
        };
    });
    paso(t, [&] {
        m_objMarcas.Vaciar();
        m_lista->CargarDatos(true, true);
        const bool hay = m_lista->datos().lngNumRegistros() > 0;
        for (int i : {1, 2, 3, 5}) m_cmd[i]->setEnabled(hay);
    });
}

void F_PERCEPTOR_LISTA::closeEvent(QCloseEvent* event)
{
    // While an entry screen is open the list stays: its wait is still running.
    if (m_booOcupado) {
        event->ignore();
        return;
    }
    try {
        // A new order chosen in the sort window is stored now.
        m_lista->orden().GuardarPendiente();
        m_lista->datos().Terminar();
    } catch (...) {
    }
    QWidget::closeEvent(event);
}

void F_PERCEPTOR_LISTA::resizeEvent(QResizeEvent* event)
{
    paso(QStringLiteral("Carga..."), [&] {
        // Never above the top: the title band would be cut off.
        m_fra->move((width() - m_fra->width()) / 2,
                    std::max(0, (height() - m_fra->height()) / 2 - m_cmd[0]->height()));
    });
    QWidget::resizeEvent(event);
}

void F_PERCEPTOR_LISTA::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(event);
}

void F_PERCEPTOR_LISTA::BloquearComandos(bool p_booBloquear)
{
    m_booOcupado = p_booBloquear;
    m_lista->setEnabled(!p_booBloquear);
    const bool hay = m_lista->datos().lngNumRegistros() > 0;
    for (int i = 0; i < 6; ++i) {
        const bool necesitaFila = i == 1 || i == 2 || i == 3 || i == 5;
        m_cmd[i]->setEnabled(!p_booBloquear && (!necesitaFila || hay));
    }
}

void F_PERCEPTOR_LISTA::cmd_Click(int p_intIndice)
{
    // One action at a time: a second one while an entry screen is open
    // could delete or reopen the line being edited.
    if (m_booOcupado) return;
    const QString t = QStringLiteral("Lista de Perceptores");
    QString nifDeclarante;
    paso(t, [&] {
        m_ctx.objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF"), nifDeclarante, *declarante());
    });
    if (p_intIndice == 4) {
        paso(t, [&] {
            if (acciones().ListaDeclarantes) acciones().ListaDeclarantes(declarante(), true);
        });
        paso(t, [&] { close(); });
        return;
    }
    QString nif, codigo = QStringLiteral("0"), nifRep, nombre;
    QVariant nifGuardado;
    int32_t numero = 0;
    if (p_intIndice != 0) {
        lists::clsDatosLista& datos = m_lista->datos();
        const ColeccionPtr sel = datos.colElementoSeleccionado;
        if (datos.lngNumRegistros() < 1 || !sel || sel->isEmpty()) return;
        paso(t, [&] {
            nif = valor(*sel, "C020_NIF_PERCEPTOR");
            nifGuardado = lists::clsDatosLista::varGuardado(*sel, QStringLiteral("C020_NIF_PERCEPTOR"));
            codigo = valor(*sel, "C010_COD_REPRESENTADO");
            numero = BFG_FOR::lngBAS_VAL(valor(*sel, "C110_NUM_PERCEPCION"));
            nifRep = valor(*sel, "NIF_REPRESENTANTE");
            nombre = valor(*sel, "C050_NOMBRE");
        });
    }
    switch (p_intIndice) {
    case 0:
    case 1:
        Editar(p_intIndice == 0, nif, codigo, numero);
        break;
    case 2: {
        // The question names the line chosen, which is the one deleted.
        if (platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 20, strIdioma)
                                 + QStringLiteral("\r\n\r\n") + nif + QStringLiteral(" - ") + nombre,
                             platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                             MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 11, strIdioma))
            != platform::MsgResult::Yes)
            return;
        paso(t, [&] {
            Coleccion linea;
            bool interno = false;
            m_objPerceptor->booBAS_MEM(linea, *declarante(), nif, codigo, numero, interno);
            m_objPerceptor->booEliminar(linea, *declarante(), strIdioma);
        });
        paso(t, [&] {
            m_objMarcas.Vaciar();
            m_lista->CargarDatos(true);
            const ColeccionPtr sel = m_lista->datos().colElementoSeleccionado;
            m_lista->Posicionar(sel.get());
        });
        break;
    }
    case 3: {
        bool cambiado = false;
        CambiarNif(nif, nifGuardado, numero, nifRep, cambiado);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (cambiado) RecargarYPosicionar(true, nif, codigo, numero);
        break;
    }
    case 5:
        Certificados10I();
        break;
    default:
        break;
    }
}

void F_PERCEPTOR_LISTA::Editar(bool p_booAlta, QString& p_strNif, QString& p_strCodigo, int32_t& p_lngNumero)
{
    const QString t = QStringLiteral("Lista de Perceptores");
    auto linea = common::newColeccion();
    paso(t, [&] {
        bool interno = true;
        m_objPerceptor->booBAS_MEM(*linea, *declarante(), p_strNif, p_strCodigo, p_lngNumero, interno);
    });
    std::unique_ptr<F_PERCEPTOR> editor;
    paso(t, [&] {
        editor = std::make_unique<F_PERCEPTOR>(m_ctx);
        editor->strIdioma = strIdioma;
        if (p_booAlta) editor->booAlta = true;
        editor->colDatos.add(QVariant::fromValue(declarante()), kDeclarante);
        editor->colDatos.add(QVariant::fromValue(linea), kPerceptor);
        // A child window of the main window, as the list itself.
        declarants::MostrarHija(m_ctx, editor.get());
    });
    if (!editor) return;
    // The file as the list counted it, before the line is stored.
    const lists::LectorPorClave::Version antes = m_lista->datos().versionFichero();
    m_editor = editor.get();
    BloquearComandos(true);
    if (alAbrirEditor) alAbrirEditor(*editor);
    screens::EsperarCierre(editor.get(), [&] { return editor->booActivo; });
    m_editor = nullptr;
    BloquearComandos(false);
    if (editor->colDatosGrabados) {
        paso(t, [&] {
            const Coleccion& guardada = records::registroDe(*editor->colDatosGrabados, kPerceptor);
            p_strNif = valor(guardada, "NIFPERC");
            p_strCodigo = valor(guardada, "COD_REPRESENTADO");
            p_lngNumero = guardada.item(QStringLiteral("NUM_PERCEPCION")).toInt();
        });
    }
    if (!editor->booAceptar) return;
    // A modified line is one line's values stored (never a line added or
    // deleted): the list keeps its count unless another copy wrote.
    RecargarYPosicionar(p_booAlta, p_strNif, p_strCodigo, p_lngNumero, p_booAlta ? nullptr : &antes);
}

void F_PERCEPTOR_LISTA::RecargarYPosicionar(bool p_booConsulta, const QString& p_strNif, const QString& p_strCodigo,
                                            int32_t p_lngNumero, const lists::VersionFichero* p_antes)
{
    paso(QStringLiteral("Lista de Perceptores"), [&] {
        QString nifDeclarante;
        m_ctx.objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF"), nifDeclarante, *declarante());
        m_objMarcas.Vaciar();
        if (p_antes && !p_booConsulta) m_lista->datos().ConservarCuenta(*p_antes);
        m_lista->CargarDatos(p_booConsulta);
        Coleccion seleccion;
        lists::clsDatosLista::InicializarColeccionSeleccion(seleccion, m_lista->datos().colClaves());
        lists::clsDatosLista::ModificarCampoElementoSel(seleccion, QStringLiteral("C020_NIF_PERCEPTOR"), p_strNif);
        lists::clsDatosLista::ModificarCampoElementoSel(seleccion, QStringLiteral("C010_COD_REPRESENTADO"), p_strCodigo);
        lists::clsDatosLista::ModificarCampoElementoSel(seleccion, QStringLiteral("C110_NUM_PERCEPCION"),
                                                        QString::number(p_lngNumero));
        lists::clsDatosLista::ModificarCampoElementoSel(seleccion, QStringLiteral("C030_NIF_DECLARANTE"), nifDeclarante);
        m_lista->Posicionar(&seleccion);
    });
}

void F_PERCEPTOR_LISTA::CambiarNif(QString& p_strNif, const QVariant& p_varNifGuardado, int32_t p_lngNumero,
                                   const QString& p_strNifRep, bool& p_booCambiado)
{
    const QString t = QStringLiteral("Lista de Perceptores");
    p_booCambiado = false;
    shell::clsGestorRed* red = m_ctx.objGestorRed.get();
    if (red && !red->booConectarAccesoExclusivo()) {
        platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 6, strIdioma), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, m_lblTitulo->text());
        // Reloaded on the same line, as after a change.
        p_booCambiado = true;
        return;
    }
    paso(t, [&] {
        QString nifDeclarante;
        m_ctx.objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF"), nifDeclarante, *declarante());
        clsModNifPrivada cambio(m_ctx);
        cambio.strNifDeclarante = nifDeclarante;
        F_NIF* f = cambio.frmNif();
        f->strNif = p_strNif;
        // The line is found by its NIF as stored, whatever its bytes.
        if (data::booTextoIlegible(p_varNifGuardado)) f->varNifGuardado = p_varNifGuardado;
        f->strIdioma = strIdioma;
        f->strMensajeDup = MAIN::strObtenerMensaje(m_ctx, QStringLiteral("CLS"), 3, strIdioma);
        f->strTabla = kPerceptor;
        f->strCampo = QStringLiteral("NIFPERC");
        f->strMensajeProhibido = f->strMensajeDup;
        f->strcampoOpcional = QStringLiteral("NUM_PERCEPCION");
        f->varValorOpcional = QVariant::fromValue<qint32>(p_lngNumero);
        f->booAgregarNif(nifDeclarante, MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 82, strIdioma));
        if (!common::trimBlanks(p_strNifRep).isEmpty())
            f->booAgregarNif(p_strNifRep, MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 83, strIdioma));
        f->strCampoMarcaError = QStringLiteral("MARCA");
        f->varValorErrorNif = QStringLiteral("*");
        cambio.ModificarNif();
        if (f->booModificado) {
            p_strNif = f->strNif;
            p_booCambiado = true;
        }
    });
    if (red) red->booConectarAccesoCompartido();
}

void F_PERCEPTOR_LISTA::Certificados10I()
{
    // The recipients are chosen among the declarant's (LISTA_PERCEPTORES:
    // NIF, representative code and name first); the run itself is the 10-I
    // certificate printing's.
    paso(QStringLiteral("Lista de Perceptores"), [&] {
        const Coleccion& decl = *declarante();
        Coleccion perceptores;
        {
            // The dialog's list of every recipient goes before the batch
            // runs, not after it.
            returns115::F_ELEGIR_PERCEPTORES dialogo(m_ctx, this);
            dialogo.strIdioma = strIdioma;
            dialogo.strNifDeclarante = valor(decl, "NIF");
            dialogo.strNombreDeclarante = valor(decl, "NOMBRE");
            dialogo.exec();
            if (!dialogo.booAceptado) return;
            perceptores = dialogo.colPerceptoresElegidos();
        }
        if (acciones().Certificados10I) acciones().Certificados10I(std::move(perceptores), strIdioma);
    });
    // What the batch read and computed goes back now that the recipients
    // it was handed are gone too, while the list stays open.
    platform::returnFreeMemory();
}

void F_PERCEPTOR_LISTA::BeforeShow(Coleccion& p_colItem, QString& p_strMarca)
{
    const QString t = QStringLiteral("grdPerceptores_BeforeShow");
    paso(t, [&] {
        p_strMarca.clear();
        if (!common::trimBlanks(valor(p_colItem, "MARCA")).isEmpty()) p_strMarca = QStringLiteral("@");
    });
    paso(t, [&] { SustituirElemento(p_colItem, QString(), QStringLiteral("MARCA")); });
    paso(t, [&] {
        const int32_t codigo = BFG_FOR::lngBAS_VAL(valor(p_colItem, "C060_MODALIDAD"));
        SustituirElemento(p_colItem, strModalidad(codigo), QStringLiteral("C060_MODALIDAD"));
    });
}

void F_PERCEPTOR_LISTA::SustituirElemento(Coleccion& p_Fila, const QVariant& p_Valor, const QString& p_strClave)
{
    const QString t = QStringLiteral("SustituirElemento");
    const QString temporal = QStringLiteral("BORRAR_") + p_strClave;
    paso(t, [&] {
        if (!p_Fila.addBefore(p_Valor, temporal, p_strClave)) throw common::RunTimeError(common::rterr::InvalidArgument);
    });
    paso(t, [&] { p_Fila.remove(p_strClave); });
    paso(t, [&] {
        if (!p_Fila.addBefore(p_Valor, p_strClave, temporal)) throw common::RunTimeError(common::rterr::InvalidArgument);
    });
    paso(t, [&] { p_Fila.remove(temporal); });
}

QString F_PERCEPTOR_LISTA::strModalidad(int32_t p_lngCodigo)
{
    const QString t = QStringLiteral("strModalidad");
    const QString columna = strIdioma == QLatin1String("E") ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
    QString resultado;
    try {
        const ColeccionPtr lista = m_ctx.colListas->item(QStringLiteral("MODALIDAD")).value<ColeccionPtr>();
        for (int i = 1; lista && i <= lista->count(); ++i) {
            ColeccionPtr item;
            QString codigo;
            const bool leido = paso(t, [&] {
                item = lista->item(QStringLiteral("K_") + QString::number(i)).value<ColeccionPtr>();
                if (!item) throw common::RunTimeError(common::rterr::TypeMismatch);
                codigo = item->item(QStringLiteral("CODIGO")).toString();
            });
            bool describir = leido && BFG_FOR::lngBAS_VAL(codigo) == p_lngCodigo;
            if (!leido) {
                // The description step fails as well, as the look-up did.
                paso(t, [&] { throw common::RunTimeError(common::rterr::ElementNotFound); });
                continue;
            }
            if (describir) return item->item(columna).toString();
        }
    } catch (...) {
        caja(t);
    }
    return resultado;
}

} // namespace recipients
