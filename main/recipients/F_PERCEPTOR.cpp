#include "recipients/F_PERCEPTOR.h"

#include "records/RegistrosComun.h"
#include "records/clsPerceptor.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Mdi.h"
#include "shell/Registros.h"
#include "shell/TRV180_MAIN.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "data/LecturaRegistro.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "rules/clsGesVal180.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"
#include "validation/clsValNIF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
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

const QString kPerceptor = QStringLiteral("PERCEPTOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kTitulo = QStringLiteral("Zelvorako Foru Kontzelua");

AbridorCertificado10I& abridor()
{
    static AbridorCertificado10I a;
    return a;
}

void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

// Runs one step; a failure shows its box under the title and the next
// step runs. False when it failed.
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

template <typename F>
void pasoSilencioso(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

// Place (left, top, width) of each text box in the field area; height 285.
struct Caja {
    int indice, izq, arriba, ancho;
};
constexpr Caja kCajas[] = {
    {0, 870, 820, 1300},   {1, 2600, 820, 7800},  {28, 2400, 1350, 1300}, {3, 7950, 1350, 2400},
    {6, 420, 2250, 2000},  {9, 3540, 2250, 800},  {8, 420, 2770, 2000},   {7, 3540, 2770, 800},
    {5, 1300, 3650, 400},  {10, 1960, 3650, 8400}, {11, 420, 4130, 3000}, {12, 420, 4620, 700},
    {13, 1430, 4620, 5000}, {14, 6630, 4620, 700}, {15, 7700, 4620, 900},  {16, 9000, 4620, 700},
    {21, 420, 5140, 600},  {20, 1200, 5140, 600}, {19, 2000, 5140, 600},  {18, 2800, 5140, 600},
    {17, 3600, 5140, 600}, {23, 4400, 5140, 5900}, {22, 420, 5660, 3900}, {27, 4600, 5660, 4200},
    {26, 9350, 5660, 900}, {24, 420, 6180, 2300},  {25, 3100, 6180, 900},
};
// Pick buttons: the box each stands beside.
constexpr int kCajaDeLista[5] = {3, 5, 12, 24, 27};

// The street-type code a typed text stands for: the code itself, or the
// code of the first type whose name (in the language) begins with it;
// empty when it stands for none.
QString strCodigoTipoVia(const Coleccion& p_colLista, const QString& p_strTexto, const QString& p_strIdioma)
{
    const QString columna = p_strIdioma == QLatin1String("E") ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
    const auto campo = [](const ColeccionPtr& item, const QString& clave) {
        const QVariant* v = item ? item->find(clave) : nullptr;
        return v ? common::trimBlanks(v->toString()).toUpper() : QString();
    };
    for (const auto& e : p_colLista)
        if (campo(e.value.value<ColeccionPtr>(), QStringLiteral("CODIGO")) == p_strTexto) return p_strTexto;
    for (const auto& e : p_colLista) {
        const ColeccionPtr item = e.value.value<ColeccionPtr>();
        if (campo(item, columna).startsWith(p_strTexto)) return campo(item, QStringLiteral("CODIGO"));
    }
    return QString();
}

} // namespace

void EstablecerAbridorCertificado10I(AbridorCertificado10I p_Abridor)
{
    abridor() = std::move(p_Abridor);
}

F_PERCEPTOR::F_PERCEPTOR(shell::Contexto& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_objPerceptor(std::make_unique<records::clsPerceptor>(ctx))
{
    namespace fc = common::formcontrols;
    setObjectName(strNombre);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // An empty menu bar in place of the main window's while this screen is active.
    shell::MenuPropio(this, QStringLiteral("mnuVacio"));
    resize(px(10965), px(7755));

    m_fra[7] = new QGroupBox(this);
    m_fra[7]->setFlat(true);
    m_fra[7]->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    m_fra[7]->setGeometry(twips(0, 0, 10900, 7700));
    fc::registerControl(m_fra[7], QStringLiteral("fra"), 7);
    m_lblTitulo = new QLabel(m_fra[7]);
    m_lblTitulo->setGeometry(twips(360, 60, 10480, 315));
    m_lblTitulo->setStyleSheet(QStringLiteral("QLabel { background: #000080; color: white; font-size: 12pt; }"));
    fc::registerControl(m_lblTitulo, QStringLiteral("lblTitulo"), 0);
    m_fra[0] = new QGroupBox(m_fra[7]);
    m_fra[0]->setFlat(true);
    m_fra[0]->setStyleSheet(QStringLiteral("QGroupBox { background: #E0E0E0; border: none; }"));
    m_fra[0]->setGeometry(twips(60, 420, 10780, 6660));
    fc::registerControl(m_fra[0], QStringLiteral("fra"), 0);

    m_lblDat = new QLabel(m_fra[0]);
    m_lblDat->setGeometry(twips(1860, 200, 7000, 285));
    m_lblDat->setStyleSheet(QStringLiteral("QLabel { background: #FFFFC0; font-weight: bold; }"));
    fc::registerControl(m_lblDat, QStringLiteral("lblDat"), 0);

    for (const Caja& c : kCajas) {
        auto* t = new screens::ctlTextBox(m_fra[0]);
        t->setGeometry(twips(c.izq, c.arriba, c.ancho, 285));
        fc::registerControl(t, QStringLiteral("txt"), c.indice);
        m_txt[c.indice] = t;
        const int i = c.indice;
        connect(t, &screens::ctlTextBox::Change, this, [this, i] { txt_Change(i); });
        connect(t, &screens::ctlTextBox::LostFocus, this, [this, i] { txt_LostFocus(i); });
        t->txt()->installEventFilter(this);
    }
    // A caption above each group of boxes (left, top, width): each as wide as
    // the room up to the next caption of its line, so the longer Basque
    // captions show whole.
    const int etiquetas[20][3] = {{870, 570, 1700},   {2600, 570, 8000},  {420, 1350, 1980}, {7950, 1100, 2700},
                                  {420, 1650, 6000},  {420, 2000, 3000},  {3540, 2000, 2000}, {420, 2520, 3000},
                                  {3540, 2520, 2000}, {5670, 2000, 4900}, {420, 3400, 9000}, {420, 3915, 6000},
                                  {420, 4390, 6000},  {6630, 4390, 4000}, {420, 4890, 3900}, {4400, 4890, 6000},
                                  {420, 5410, 4000},  {4600, 5410, 6000}, {420, 5930, 2600}, {3100, 5930, 4000}};
    for (int i = 0; i < 20; ++i) {
        m_lbl[i] = new QLabel(m_fra[0]);
        m_lbl[i]->setGeometry(twips(etiquetas[i][0], etiquetas[i][1], etiquetas[i][2], 255));
        fc::registerControl(m_lbl[i], QStringLiteral("lbl"), i);
    }
    m_lbl[4]->setStyleSheet(QStringLiteral("QLabel { color: palette(highlight); }"));
    for (int i = 0; i < 2; ++i) {
        m_chkMod[i] = new QCheckBox(m_fra[0]);
        m_chkMod[i]->setGeometry(twips(5670, i == 0 ? 2250 : 2770, 2400, 285));
        fc::registerControl(m_chkMod[i], QStringLiteral("ChkMod"), i);
        connect(m_chkMod[i], &QCheckBox::clicked, this, [this, i] { ChkMod_Click(i); });
        // Enter moves on from them too.
        m_chkMod[i]->installEventFilter(this);
    }
    // Tab goes through the fields in the order they are laid out: the
    // payment kind after the rate on its left, before the property's
    // situation, not after every box of the screen.
    QWidget::setTabOrder(m_txt[7]->txt(), m_chkMod[0]);
    QWidget::setTabOrder(m_chkMod[0], m_chkMod[1]);
    QWidget::setTabOrder(m_chkMod[1], m_txt[5]->txt());
    for (int i = 0; i < 5; ++i) {
        const QRect r = m_txt[kCajaDeLista[i]]->geometry();
        m_cmdL[i] = new QPushButton(QStringLiteral("..."), m_fra[0]);
        m_cmdL[i]->setGeometry(r.right() + 2, r.top(), px(255), px(225));
        m_cmdL[i]->setAutoDefault(false);
        m_cmdL[i]->setFocusPolicy(Qt::NoFocus);
        fc::registerControl(m_cmdL[i], QStringLiteral("cmdL"), i);
        connect(m_cmdL[i], &QPushButton::clicked, this, [this, i] { cmdL_Click(i); });
    }
    const int izqBoton[3] = {7910, 9110, 6500};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = new QPushButton(m_fra[7]);
        m_cmd[i]->setGeometry(twips(izqBoton[i], 7150, 1150, 405));
        m_cmd[i]->setAutoDefault(false);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

F_PERCEPTOR::~F_PERCEPTOR()
{
    common::formcontrols::disconnectControls(this);
}

void F_PERCEPTOR::showEvent(QShowEvent* event)
{
    if (!booCargado) {
        booCargado = true;
        Form_Load();
    }
    QWidget::showEvent(event);
    if (!booActivado) Form_Activate();
}

void F_PERCEPTOR::closeEvent(QCloseEvent* event)
{
    booActivo = false;
    QWidget::closeEvent(event);
}

void F_PERCEPTOR::resizeEvent(QResizeEvent* event)
{
    paso(QStringLiteral("Carga..."), [&] {
        // Never above the top: the title band would be cut off.
        m_fra[7]->move((width() - m_fra[7]->width()) / 2,
                       std::max(0, (height() - m_fra[7]->height()) / 2 - m_cmd[0]->height()));
    });
    QWidget::resizeEvent(event);
}

bool F_PERCEPTOR::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves on like Tab.
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void F_PERCEPTOR::Form_Load()
{
    const QString t = QStringLiteral("Carga de Pantalla");
    screens::clsGestorPantallas* gestor = m_ctx.objGestorPantallas.get();
    paso(t, [&] {
        gestor->Definiciones().item(strNombre)->booInicializarPantalla(this, strIdioma, false);
    });
    paso(t, [&] { gestor->InicializarInterfaz(this, *m_ctx.objGestorObjetos, strNombre, strIdioma); });
    booActivo = true;
    paso(t, [&] {
        const Coleccion& decl = records::registroDe(colDatos, kDeclarante);
        QString nombre;
        m_ctx.objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF"), strNif, decl);
        m_ctx.objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NOMBRE"), nombre, decl);
        m_lblDat->setText(strNif + QStringLiteral("     ") + nombre);
    });
    paso(t, [&] {
        if (!booAlta) gestor->DesHabilitar(kPerceptor, QStringLiteral("NIFPERC"), this, strNombre, false);
    });
    paso(t, [&] { gestor->DesHabilitar(kPerceptor, QStringLiteral("SITUACION_DES"), this, strNombre, false); });
    PasarMEM_PAN(colDatos);
}

void F_PERCEPTOR::Form_Activate()
{
    booActivado = true;
    pasoSilencioso([&] {
        m_ctx.objGestorPantallas->Enfocar(kPerceptor,
                                          booAlta ? QStringLiteral("NIFPERC") : QStringLiteral("NOMBRE_PERCEPTOR"), this,
                                          strNombre);
    });
}

// ---------------------------------------------------------------- payment kind

void F_PERCEPTOR::ChkMod_Click(int p_intIndice)
{
    pasoSilencioso([&] { MarcarModalidad(p_intIndice); });
}

void F_PERCEPTOR::MarcarModalidad(int p_intIndice)
{
    if (!m_chkMod[p_intIndice]->isChecked()) return;
    for (int i = 0; i < 2; ++i)
        if (i != p_intIndice) m_chkMod[i]->setChecked(false);
}

void F_PERCEPTOR::FijarModalidad(int p_intIndice)
{
    for (int i = 0; i < 2; ++i) m_chkMod[i]->setChecked(i == p_intIndice);
}

int F_PERCEPTOR::intModalidadMarcada() const
{
    for (int i = 0; i < 2; ++i)
        if (m_chkMod[i]->isChecked()) return i;
    return -1;
}

// ---------------------------------------------------------------- buttons

void F_PERCEPTOR::cmd_Click(int p_intIndice)
{
    const QString t = QStringLiteral("cmd_click");
    // What the click left to do, not the keys typed after it: typed ahead
    // of the 10-I that Alt+I opens, they belong to that window (the name
    // box would take them, typed over, and refuse the name), and wait
    // until it is shown.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (p_intIndice == 1) {
        paso(t, [&] { close(); });
        return;
    }
    if (p_intIndice != 0 && p_intIndice != 2) return;
    // A number the box cannot hold is corrected before anything is saved.
    if (screens::cajaDesbordada(this)) return;
    try {
        auto bundle = common::newColeccion();
        PasarPAN_MEM(*bundle);
        bool calcular = false;
        CalcularDatos(*bundle, calcular);
        QString campo;
        if (!m_objPerceptor->booVALIDAR(*bundle, campo, strIdioma)) {
            campo = common::trimBlanks(campo);
            if (campo == QLatin1String("MODALIDAD"))
                m_chkMod[0]->setFocus();
            else if (!campo.isEmpty())
                m_ctx.objGestorPantallas->Enfocar(kPerceptor, campo, this, strNombre);
            return;
        }
        m_ctx.objGestorObjetos->AsignarValor(kPerceptor, QStringLiteral("MARCA"), QVariant(QStringLiteral(" ")),
                                             records::registroDe(*bundle, kPerceptor));
        bool importacion = false, anterior = false;
        if (!m_objPerceptor->booMEM_BAS(*bundle, booAlta, strIdioma, importacion, anterior)) return;
        colDatos = *bundle;
        colDatosGrabados = bundle;
        if (p_intIndice == 2) Modificar10I(2015);
        booAceptar = true;
        booAlta = false;
        if (p_intIndice == 0) close();
    } catch (...) {
        caja(t);
    }
}

void F_PERCEPTOR::cmdL_Click(int p_intIndice)
{
    const QString t = QStringLiteral("cmdL_click");
    paso(t, [&] {
        struct Lista {
            const char* nombre;
            int mensaje;
            int ancho;
            const char* propiedad;
            bool codigo;
        };
        static const Lista listas[5] = {{"PROVINCIAS", 27, 5600, "DESC_PROV_PERC", false},
                                        {"SITUACION", 81, 8500, "SITUACION", true},
                                        {"TIPO_VIA", 80, 0, "TIPO_VIA", true},
                                        {"PROVINCIAS", 27, 5600, "DESC_PROV_ARREN", false},
                                        {"MUNICIPIOS_ESP", 41, 5600, "MUNICIPIO", false}};
        if (p_intIndice < 0 || p_intIndice > 4) return;
        const Lista& l = listas[p_intIndice];
        Coleccion vacia;
        ColeccionPtr lista = m_ctx.colListas->item(QString::fromLatin1(l.nombre)).value<ColeccionPtr>();
        if (p_intIndice == 4) {
            int32_t provincia = 0;
            ColeccionPtr sub;
            if (booProvinciaArrendamiento(provincia)) {
                const QVariant* v = lista->find(MAIN::strClaveLista(QString::number(provincia), true));
                if (v) sub = v->value<ColeccionPtr>();
            }
            lista = sub;
        }
        const QString titulo = MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), l.mensaje, strIdioma);
        QString codigo, descripcion;
        if (!m_ctx.objGestorPantallas->booDesplegarListaDescripciones(lista ? *lista : vacia, strIdioma, codigo,
                                                                       descripcion, titulo, l.ancho, 0, true))
            return;
        QObject* control = nullptr;
        if (!m_ctx.objGestorPantallas->booObtenerReferenciaControl(this, strNombre, kPerceptor,
                                                                   QString::fromLatin1(l.propiedad), control)
            || !control)
            return;
        control->setProperty("Text", l.codigo ? codigo : descripcion);
        control->setProperty("strCodigo", codigo);
        if (p_intIndice == 1) m_txt[10]->setText(descripcion);
        if (auto* caja = qobject_cast<screens::ctlTextBox*>(control)) caja->Enfocar();
    });
}

// ---------------------------------------------------------------- field checks

void F_PERCEPTOR::txt_Change(int p_intIndice)
{
    if (booCargando) return;
    booCambios = true;
    if (p_intIndice == 0 || p_intIndice == 28) booCambioNif = true;
}

bool F_PERCEPTOR::booProvinciaArrendamiento(int32_t& p_lngCodigo)
{
    p_lngCodigo = 0;
    QString texto = common::trimBlanks(m_txt[24]->Text()).toUpper();
    if (texto.isEmpty()) return false;
    bool correcta = false;
    const ColeccionPtr provincias = m_ctx.colListas->item(QStringLiteral("PROVINCIAS")).value<ColeccionPtr>();
    m_ctx.objGesVal180->booValidarProvinciaArrendamiento(*provincias, texto, correcta, strIdioma, p_lngCodigo, false);
    return correcta;
}

void F_PERCEPTOR::txt_LostFocus(int p_intIndice)
{
    pasoSilencioso([&] {
        screens::ctlTextBox* caja = m_txt[p_intIndice];
        switch (p_intIndice) {
        case 0:
        case 28: {
            if (!booCambioNif) break;
            validation::clsValNIF nif;
            nif.booAutoFormato(true);
            nif.strValor(caja->Text());
            caja->setText(nif.strValor());
            booCambioNif = false;
            if (p_intIndice == 28) break;
            const QString texto = caja->Text();
            if (texto == strNif) {
                platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("CLS"), 3, strIdioma),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitulo);
                caja->setText(QString());
                caja->Enfocar();
                break;
            }
            if (texto == caja->strValorGotFocus) break;
            Coleccion filas;
            QString nombre, provincia = m_txt[3]->Text();
            QVariant nombreGuardado;
            // A failing look-up counts as no row. The name as stored: one
            // another program stored in bytes that are not UTF-8 is taken
            // over as those bytes unless the user types over it.
            if (m_ctx.objBDEscritura->booRecuperarValoresSQL(
                    data::SentenciaSQL(QStringLiteral("SELECT [NIF], [NOMBRE], [DESCPROV] FROM [PERSONAS] WHERE [NIF] = ?"),
                                       {texto}),
                    filas)
                && !filas.isEmpty()) {
                const ColeccionPtr fila = filas.item(1).value<ColeccionPtr>();
                nombreGuardado = fila->item(2);
                nombre = nombreGuardado.toString();
                provincia = fila->item(3).toString();
            }
            if (nombre.isEmpty()) break;
            if (platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("CLS"), 5, strIdioma),
                                 platform::MsgButtons::YesNo, platform::MsgIcon::Information, kTitulo)
                == platform::MsgResult::Yes) {
                m_txt[1]->setText(nombre);
                screens::clsInterfazPantalla::TomarValorLeido(m_txt[1], QStringLiteral("CUSTOM_TEXTBOX"),
                                                              records::registroDe(colDatos, kPerceptor),
                                                              QStringLiteral("PERSONAS"),
                                                              QStringLiteral("NOMBRE_PERCEPTOR"), nombreGuardado);
                m_txt[3]->setText(provincia);
                m_txt[6]->Enfocar();
            } else {
                caja->Enfocar();
            }
            break;
        }
        case 3:
        case 24: {
            MAIN::booBuscarCampo(m_ctx, *caja, QStringLiteral("PROVINCIAS"), strIdioma);
            if (common::trimBlanks(caja->Text()).toUpper() == QLatin1String("SELVARA"))
                caja->setText(QStringLiteral("ZELVORA"));
            break;
        }
        case 12: {
            // The box takes the five-letter codes of the street-type list;
            // a name or its beginning gives its code, anything else is
            // explained at once rather than refused later without a word.
            const QString texto = common::trimBlanks(caja->Text()).toUpper();
            if (texto.isEmpty()) break;
            const ColeccionPtr lista = m_ctx.colListas->item(QStringLiteral("TIPO_VIA")).value<ColeccionPtr>();
            const QString codigo = lista ? strCodigoTipoVia(*lista, texto, strIdioma) : QString();
            if (!codigo.isEmpty()) {
                caja->setText(codigo);
                break;
            }
            const bool euskera = strIdioma == QLatin1String("E");
            platform::msgBox(
                (euskera ? QString::fromUtf8("Bide mota: \"%1\" ez dago bide moten zerrendan. Idatzi zerrendako kode "
                                             "bat (adibidez CALLE edo AVDA) edo haren izenaren hasiera, edo aukeratu "
                                             "zerrendaren botoiarekin.")
                         : QString::fromUtf8("Tipo de vía: \"%1\" no está en la lista de tipos de vía. Escriba uno de "
                                             "sus códigos (por ejemplo CALLE o AVDA) o el comienzo de su nombre, o "
                                             "elíjalo con el botón de la lista."))
                    .arg(texto),
                platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitulo);
            break;
        }
        case 5: {
            int32_t codigo = common::trimBlanks(caja->Text()).toInt();
            QString descripcion;
            bool correcta = false;
            const ColeccionPtr lista = m_ctx.colListas->item(QStringLiteral("SITUACION")).value<ColeccionPtr>();
            m_ctx.objGesVal180->booValidarSituacion(*lista, descripcion, correcta, strIdioma, codigo, true);
            m_txt[10]->setText(correcta ? descripcion : QString());
            break;
        }
        case 7:
        case 9: {
            Coleccion bundle;
            PasarPAN_MEM(bundle);
            // A base, rate or year with more digits than its box holds did
            // not reach the record, which is not 0: nothing is worked out
            // from it, and the amount withheld keeps what was typed.
            bool calcular = booAlta && !m_txt[6]->booDesbordado() && !m_txt[7]->booDesbordado()
                            && !m_txt[9]->booDesbordado();
            CalcularDatos(bundle, calcular);
            PasarMEM_PAN(bundle);
            break;
        }
        case 27: {
            int32_t provincia = 0;
            if (!booProvinciaArrendamiento(provincia)) break;
            MAIN::booBuscarCampoConFiltro(m_ctx, *caja, QStringLiteral("MUNICIPIOS_ESP"), strIdioma, provincia);
            QString municipio = common::trimBlanks(caja->Text()).toUpper();
            int32_t codigo = 0;
            bool correcta = false;
            const ColeccionPtr lista = m_ctx.colListas->item(QStringLiteral("MUNICIPIOS_ESP")).value<ColeccionPtr>();
            m_ctx.objGesVal180->booValidarMunicipioArrendamiento(*lista, municipio, provincia, correcta, strIdioma,
                                                                 codigo, false);
            m_txt[26]->setText(QStringLiteral("%1").arg(correcta ? codigo : 0, 5, 10, QLatin1Char('0')));
            break;
        }
        default:
            break;
        }
    });
    pasoSilencioso([&] { Refrescar(); });
}

void F_PERCEPTOR::Refrescar()
{
    if (!booCambios) return;
    Coleccion bundle;
    PasarPAN_MEM(bundle);
    PasarMEM_PAN(bundle);
}

// ---------------------------------------------------------------- value moves

void F_PERCEPTOR::PasarPAN_MEM(Coleccion& p_colDatos)
{
    const QString t = QStringLiteral("PAN->MEM");
    const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
    auto linea = common::newColeccion();
    paso(t, [&] {
        m_objPerceptor->booNUEVO(*linea);
        // What the line was read as goes with it: what the boxes give back
        // unchanged is stored as it was read.
        data::LecturaRegistro::Heredar(colDatos, kPerceptor, *linea);
        p_colDatos.add(QVariant::fromValue(linea), kPerceptor);
    });
    paso(t, [&] { p_colDatos.add(colDatos.item(kDeclarante), kDeclarante); });
    paso(t, [&] {
        m_ctx.objGestorPantallas->Interfaces().item(strNombre)->booPAN_MEM(this, p_colDatos, objetos, strIdioma);
    });
    const ColeccionPtr provincias = m_ctx.colListas->item(QStringLiteral("PROVINCIAS")).value<ColeccionPtr>();
    auto codigoProvincia = [&](const char* desc, const char* cod) {
        paso(t, [&] {
            QString texto;
            objetos.RecuperarValor(kPerceptor, QString::fromLatin1(desc), texto, *linea);
            bool correcta = false;
            int32_t codigo = 0;
            m_ctx.objGesVal180->booValidarProvincia(*provincias, texto, correcta, strIdioma, codigo);
            objetos.AsignarValor(kPerceptor, QString::fromLatin1(cod), QVariant::fromValue<qint32>(correcta ? codigo : 0),
                                 *linea);
            objetos.AsignarValor(kPerceptor, QString::fromLatin1(desc), QVariant(texto), *linea);
        });
    };
    codigoProvincia("DESC_PROV_PERC", "CODPROV_PERC");
    codigoProvincia("DESC_PROV_ARREN", "CODPROV_ARREN");
    paso(t, [&] {
        objetos.AsignarValor(kPerceptor, QStringLiteral("MODALIDAD"),
                             QVariant::fromValue<qint32>(intModalidadMarcada() + 1), *linea);
    });
    // The identity of a stored line comes from the record the screen holds.
    paso(t, [&] {
        if (booAlta) {
            objetos.AsignarValor(kPerceptor, QStringLiteral("COD_REPRESENTADO"), QVariant(QStringLiteral("0")), *linea);
            objetos.AsignarValor(kPerceptor, QStringLiteral("NUM_PERCEPCION"), QVariant::fromValue<qint32>(1), *linea);
            return;
        }
        const Coleccion& guardada = records::registroDe(colDatos, kPerceptor);
        for (const char* p : {"COD_REPRESENTADO", "NUM_PERCEPCION", "NIF_INTERNO"})
            objetos.AsignarValor(kPerceptor, QString::fromLatin1(p), guardada.item(QString::fromLatin1(p)), *linea);
        // A line saved by this screen holds its internal NIF in NIFPERC.
        const QString nifGuardado = guardada.item(QStringLiteral("NIFPERC")).toString();
        if (MAIN::booEsNifInterno(nifGuardado))
            objetos.AsignarValor(kPerceptor, QStringLiteral("NIF_INTERNO"), QVariant(nifGuardado), *linea);
    });
    paso(t, [&] {
        QString nombre, nif;
        objetos.RecuperarValor(kPerceptor, QStringLiteral("NOMBRE_PERCEPTOR"), nombre, *linea);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("NIFPERC"), nif, *linea);
        objetos.AsignarValor(kPerceptor, QStringLiteral("NOMBRE_PERCEPTOR"), QVariant(MAIN::strFormatearNombre(nombre, nif)),
                             *linea);
    });
}

void F_PERCEPTOR::PasarMEM_PAN(Coleccion& p_colDatos)
{
    const QString t = QStringLiteral("MEM->PAN");
    const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
    booCargando = true;
    paso(t, [&] {
        Coleccion& linea = records::registroDe(p_colDatos, kPerceptor);
        int32_t situacion = 0;
        objetos.RecuperarValor(kPerceptor, QStringLiteral("SITUACION"), situacion, linea);
        QString descripcion;
        bool correcta = false;
        const ColeccionPtr lista = m_ctx.colListas->item(QStringLiteral("SITUACION")).value<ColeccionPtr>();
        m_ctx.objGesVal180->booValidarSituacion(*lista, descripcion, correcta, strIdioma, situacion, true);
        objetos.AsignarValor(kPerceptor, QStringLiteral("SITUACION_DES"), QVariant(correcta ? descripcion : QString()),
                             linea);
    });
    paso(t, [&] {
        m_ctx.objGestorPantallas->Interfaces().item(strNombre)->booMEM_PAN(this, p_colDatos, objetos, strIdioma);
    });
    paso(t, [&] {
        int32_t modalidad = 0;
        objetos.RecuperarValor(kPerceptor, QStringLiteral("MODALIDAD"), modalidad,
                               records::registroDe(p_colDatos, kPerceptor));
        FijarModalidad(modalidad - 1);
    });
    paso(t, [&] {
        int32_t provincia = 0;
        m_cmdL[4]->setEnabled(booProvinciaArrendamiento(provincia));
    });
    booCargando = false;
    booCambios = false;
    booCambioNif = false;
}

void F_PERCEPTOR::CalcularDatos(Coleccion& p_colDatos, bool& p_booCalcular)
{
    paso(QStringLiteral("Calcular"), [&] {
        records::clsPerceptor perceptor(m_ctx);
        if (!perceptor.booCalcular(records::registroDe(p_colDatos, kPerceptor), strIdioma, p_booCalcular)) {
            m_txt[6]->Enfocar();
            m_txt[7]->setText(QString());
        }
    });
}

void F_PERCEPTOR::Modificar10I(int32_t p_lngEjercicio)
{
    paso(QStringLiteral("Modificar10I"), [&] {
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        const Coleccion& linea = records::registroDe(colDatos, kPerceptor);
        QString codigo, nifDeclarante, nifPerceptor;
        objetos.RecuperarValor(kPerceptor, QStringLiteral("COD_REPRESENTADO"), codigo, linea);
        objetos.RecuperarValor(kDeclarante, QStringLiteral("NIF"), nifDeclarante,
                               records::registroDe(colDatos, kDeclarante));
        // The certificate is looked up by the NIF the line is stored under
        // (its internal NIF when the box is blank), never by the box text.
        objetos.RecuperarValor(kPerceptor, QStringLiteral("NIFPERC"), nifPerceptor, linea);
        Coleccion filas;
        const bool hay = m_ctx.objBDEscritura->booRecuperarDatosSQL(
                             data::SentenciaSQL(QStringLiteral("SELECT [M10I_DEC_NIF] FROM [M10I] WHERE [M10I_DEC_NIF] = ? "
                                                               "AND [M10I_PER_NIF] = ? AND [M10I_COD_REP] = ? "
                                                               "AND [EJERCICIO] = ?"),
                                                {nifDeclarante, nifPerceptor, codigo, p_lngEjercicio}),
                             filas)
                         && !filas.isEmpty();
        if (abridor()) abridor()(*this, p_lngEjercicio, !hay);
        QCoreApplication::processEvents();
    });
}

} // namespace recipients
