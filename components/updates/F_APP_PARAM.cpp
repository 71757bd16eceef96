/*
 * Shows the settings of the application and writes them back to the INI file strIni. The four
 * options on the left each bring up one page on the right, and the two share an index. The
 * constructor only builds and connects the controls; texts and values are loaded when the form is
 * first shown, so strIni, objGesMsg and the other inputs must be set before that. Accepting checks
 * the values, saves them and closes, while cancelling writes nothing. Deleting the backup archive
 * and opening the INI file take effect at once, whichever button closes the form.
 */
#include "updates/F_APP_PARAM.h"

#include "updates/F_ESC_CARPETA.h"
#include "updates/clsGesMsgDll.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/B_API.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "screens/Twips.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace updates {

namespace {

// The geometry of the form is written in twips and converted here, so the numbers in the
// constructor are not pixels.
QRect twr(int32_t l, int32_t t, int32_t w, int32_t h) { return screens::twips::rect(l, t, w, h); }
namespace fc = common::formcontrols;

// Names of INI sections and keys, shared by loading and saving so that both sides use the same
// place; the download address is [GesAct] Archivo.
const QString kActualizacion = QStringLiteral("Actualizacion");
const QString kInstalacion = QStringLiteral("Instalacion");
const QString kAKV = QStringLiteral("AKV");
const QString kGesAct = QStringLiteral("GesAct");
const QString kArchivo = QStringLiteral("Archivo");
// The archive that start-up names in [AKV] ArchivoAKV, in the work folder.
const QString kArchivoAKV = QStringLiteral("TRV180_2015.AKV");

// A step of a procedure that shows its failure under the title and goes on.
template <typename F>
bool paso(const QString& titulo, F&& f)
{
    // The answer tells whether the step ended without an error; cmd_Click uses it to decide
    // whether the form may close.
    return common::StepTrap(titulo).step(std::forward<F>(f));
}

QString leer(const QString& ini, const QString& seccion, const QString& clave, const QString& defecto)
{
    return BFG_FINI::StrLeerINI(ini, seccion, clave, defecto);
}

// An index of -1 marks a control that is not one of a numbered group. With an empty tag the "Tag"
// property is not set at all. The parent widget owns the label.
QLabel* etiqueta(QWidget* padre, const QString& nombre, int indice, const QString& tag, const QString& texto, QRect geo)
{
    auto* l = new QLabel(texto, padre);
    fc::registerControl(l, nombre, indice);
    if (!tag.isEmpty()) l->setProperty("Tag", tag);
    l->setGeometry(geo);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The text is set after construction because QToolButton has no constructor that takes one, and
// the same template serves push, radio, check and tool buttons.
template <typename B>
B* boton(QWidget* padre, const QString& nombre, int indice, const QString& tag, const QString& texto, QRect geo)
{
    auto* b = new B(padre);
    b->setText(texto);
    fc::registerControl(b, nombre, indice);
    if (!tag.isEmpty()) b->setProperty("Tag", tag);
    b->setGeometry(geo);
    return b;
}

// The schemes the update download accepts.
bool booDireccionAdmitida(const QString& direccion)
{
    for (const char* esquema : {"ftp://", "http://", "https://"})
        if (direccion.startsWith(QLatin1String(esquema), Qt::CaseInsensitive) && direccion.size() > int(qstrlen(esquema)))
            return true;
    return false;
}

} // namespace

// No setting is read here, since the caller has not yet had the chance to fill in the members. The
// frames own their controls, and they are destroyed with the form.
F_APP_PARAM::F_APP_PARAM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_APP_PARAM"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twr(0, 0, 9060, 5400).size());
    setWindowTitle(QStringLiteral("Configuración de la aplicación"));

    // Left column: the header and the four options.
    auto* izquierda = new QFrame(this);
    izquierda->setObjectName(QStringLiteral("fraIzquierda"));
    izquierda->setGeometry(twr(0, 0, 2760, 5400));
    // The rule names the frame, so that the background is not passed on to the labels inside it.
    izquierda->setStyleSheet(QStringLiteral("QFrame#fraIzquierda { background: white; }"));
    auto* cabecera = new QFrame(izquierda);
    cabecera->setObjectName(QStringLiteral("fraCabecera"));
    cabecera->setGeometry(twr(0, 0, 2760, 1080));
    cabecera->setStyleSheet(QStringLiteral("QFrame#fraCabecera { background: #808080; }"));
    auto* icono = new QLabel(cabecera);
    icono->setObjectName(QStringLiteral("imgAplicacion"));
    icono->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    icono->setGeometry(twr(120, 120, 480, 480));
    // Stays empty until Form_Load has the program file and its version.
    m_lblAplicacion = etiqueta(cabecera, QStringLiteral("lblAplicacion"), -1, QString(), QString(), twr(660, 120, 2040, 840));
    m_lblAplicacion->setStyleSheet(QStringLiteral("color: white;"));
    const QStyle::StandardPixmap iconos[4] = {QStyle::SP_BrowserReload, QStyle::SP_DriveNetIcon,
                                              QStyle::SP_DialogSaveButton, QStyle::SP_FileIcon};
    const char* opciones[4] = {"Actualizaciones automáticas", "Tipo de instalación de la aplicación",
                               "Copia de seguridad automática", "Archivo de configuración"};
    // Rows are 780 twips apart, which puts the icons at 1260, 2040, 2820 and 3600. Index i is also
    // that of the page and of the description.
    for (int i = 0; i < 4; ++i) {
        m_imgOpc[i] = new QLabel(izquierda);
        fc::registerControl(m_imgOpc[i], QStringLiteral("imgOpc"), i);
        m_imgOpc[i]->setPixmap(style()->standardIcon(iconos[i]).pixmap(32, 32));
        m_imgOpc[i]->setGeometry(twr(120, 1260 + i * 780, 480, 480));
        // The tags run from M2 to M5, two above the index.
        m_lblOpcion[i] = etiqueta(izquierda, QStringLiteral("lblOpcion"), i, QStringLiteral("M%1").arg(i + 2),
                                  QString::fromUtf8(opciones[i]), twr(660, 1290 + i * 780, 2040, 600));
        for (QWidget* w : {static_cast<QWidget*>(m_imgOpc[i]), static_cast<QWidget*>(m_lblOpcion[i])}) {
            w->setCursor(Qt::PointingHandCursor);
            w->setAttribute(Qt::WA_Hover);
            // A QLabel has no clicked signal, so clicks and the pointer coming and going reach the
            // form through eventFilter.
            w->installEventFilter(this);
        }
    }

    // Right: the description band and the pages.
    auto* banda = new QFrame(this);
    banda->setObjectName(QStringLiteral("fraDescripcion"));
    banda->setGeometry(twr(2760, 0, 6300, 900));
    banda->setStyleSheet(QStringLiteral("QFrame#fraDescripcion { background: white; }"));
    m_lblDescripcion = etiqueta(banda, QStringLiteral("lblDescripcion"), -1, QString(), QString(), twr(180, 120, 5940, 720));
    m_lblDescripcion->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    for (int i = 0; i < 4; ++i) {
        m_fraOpciones[i] = new QFrame(this);
        fc::registerControl(m_fraOpciones[i], QStringLiteral("fraOpciones"), i);
        // The four pages lie on the same rectangle; MostrarApartado keeps one of them visible.
        m_fraOpciones[i]->setGeometry(twr(2760, 900, 6300, 3780));
        // A child widget does not paint its palette background by default, so without this the
        // grey set below would not be seen.
        m_fraOpciones[i]->setAutoFillBackground(true);
        QPalette p = m_fraOpciones[i]->palette();
        p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
        m_fraOpciones[i]->setPalette(p);
    }
    const char* comprobar[3] = {"Comprobar siempre", "Comprobar cada cierto número de días", "No comprobar nunca"};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with the same parent exclude one another. These three are on page 0 and
        // the two installation types on page 1, so the groups do not interfere.
        m_optComprobar[i] = boton<QRadioButton>(m_fraOpciones[0], QStringLiteral("optComprobar"), i,
                                                QStringLiteral("M%1").arg(10 + i), QString::fromUtf8(comprobar[i]),
                                                twr(360, 360 + i * 480, 4200, 300));
        connect(m_optComprobar[i], &QRadioButton::clicked, this, [this] { optComprobar_Click(); });
    }
    m_txtIntervalo = new QLineEdit(m_fraOpciones[0]);
    fc::registerControl(m_txtIntervalo, QStringLiteral("txtIntervalo"));
    m_txtIntervalo->setGeometry(twr(4680, 840, 600, 300));
    // Three characters, so the interval cannot go above 999 days.
    m_txtIntervalo->setMaxLength(3);
    m_txtIntervalo->setAlignment(Qt::AlignRight);
    // Sent when the box loses the focus and also on Enter, so the text is tidied in both cases.
    connect(m_txtIntervalo, &QLineEdit::editingFinished, this, [this] { txtIntervalo_LostFocus(); });

    // Where the update search fetches its index from.
    etiqueta(m_fraOpciones[0], QStringLiteral("lblDireccion"), -1, QStringLiteral("M32"),
             QStringLiteral("Dirección del archivo de actualizaciones (FTP, HTTP o HTTPS)"), twr(360, 1920, 5580, 480));
    m_txtDireccion = new QLineEdit(m_fraOpciones[0]);
    fc::registerControl(m_txtDireccion, QStringLiteral("txtDireccion"));
    m_txtDireccion->setGeometry(twr(360, 2460, 5580, 300));

    m_optTipoInstalacion[0] = boton<QRadioButton>(m_fraOpciones[1], QStringLiteral("optTipoInstalacion"), 0,
                                                  QStringLiteral("M6"), QStringLiteral("Instalación local"),
                                                  twr(360, 360, 4200, 300));
    m_optTipoInstalacion[1] = boton<QRadioButton>(m_fraOpciones[1], QStringLiteral("optTipoInstalacion"), 1,
                                                  QStringLiteral("M7"), QStringLiteral("Instalación en red"),
                                                  twr(360, 840, 4200, 300));
    m_optTipoInstalacion[0]->setChecked(true);
    for (QRadioButton* o : m_optTipoInstalacion)
        connect(o, &QRadioButton::clicked, this, [this] { optTipoInstalacion_Click(); });
    m_txtCarpetaRed = new QLineEdit(m_fraOpciones[1]);
    fc::registerControl(m_txtCarpetaRed, QStringLiteral("txtCarpetaRed"));
    m_txtCarpetaRed->setGeometry(twr(660, 1320, 4800, 300));
    m_cmdCarpetaRed = boton<QPushButton>(m_fraOpciones[1], QStringLiteral("cmdCarpetaRed"), -1, QString(),
                                         QStringLiteral("..."), twr(5520, 1320, 450, 300));
    m_cmdCarpetaRed->setEnabled(false);
    // Push buttons in a QDialog are automatic defaults, and Enter in a text box would press one of
    // them.
    m_cmdCarpetaRed->setAutoDefault(false);
    connect(m_cmdCarpetaRed, &QPushButton::clicked, this, [this] { cmdCarpetaRed_Click(); });

    m_chkAKV = boton<QCheckBox>(m_fraOpciones[2], QStringLiteral("chkAKV"), -1, QStringLiteral("M13"),
                                QStringLiteral("Activar copia de seguridad automática"), twr(360, 360, 5400, 300));
    m_cmdAKV = boton<QToolButton>(m_fraOpciones[2], QStringLiteral("cmdAKV"), -1, QString(), QString(),
                                  twr(360, 960, 540, 540));
    m_cmdAKV->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    connect(m_cmdAKV, &QToolButton::clicked, this, [this] { cmdAKV_Click(); });
    etiqueta(m_fraOpciones[2], QStringLiteral("lblAKV"), -1, QStringLiteral("M14"),
             QStringLiteral("Eliminar el archivo donde se almacenan las copias de seguridad automáticas"),
             twr(1020, 1020, 4920, 600));

    m_cmdArchivoConfiguracion = boton<QToolButton>(m_fraOpciones[3], QStringLiteral("cmdArchivoConfiguracion"), -1,
                                                   QString(), QString(), twr(360, 360, 540, 540));
    m_cmdArchivoConfiguracion->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(m_cmdArchivoConfiguracion, &QToolButton::clicked, this, [this] { cmdArchivoConfiguracion_Click(); });
    m_lblArchivoConfiguracion = etiqueta(m_fraOpciones[3], QStringLiteral("lblArchivoConfiguracion"), -1, QString(),
                                         QString(), twr(1020, 420, 4920, 1200));
    // Lets the user select and copy the path.
    m_lblArchivoConfiguracion->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const char* botones[2] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = boton<QPushButton>(this, QStringLiteral("cmd"), i, QStringLiteral("M%1").arg(8 + i),
                                      QString::fromLatin1(botones[i]), twr(5940 + i * 1530, 4860, 1395, 375));
        m_cmd[i]->setAutoDefault(false);
        // Captures i by value, as the loop variable is gone by the time of the click: 0 accepts
        // and 1 cancels.
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

F_APP_PARAM::~F_APP_PARAM() = default;

QString F_APP_PARAM::strMensaje(int32_t p_lngCodigo) const
{
    // Without a message manager each text is "$", so the form still works and shows that its texts
    // are not there.
    return objGesMsg ? objGesMsg->strMensaje(p_lngCodigo, QString()) : QStringLiteral("$");
}

void F_APP_PARAM::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends this event again whenever the form is shown after being hidden. The flag keeps the
    // load to the first time, so that what the user has typed is not overwritten.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
}

// The icon and the label of an option act as one. The event is not consumed: it goes on to QDialog
// in every case.
bool F_APP_PARAM::eventFilter(QObject* o, QEvent* e)
{
    for (int i = 0; i < 4; ++i) {
        if (o != m_imgOpc[i] && o != m_lblOpcion[i]) continue;
        if (e->type() == QEvent::MouseButtonRelease) lblOpcion_Click(i);
        else if (e->type() == QEvent::Enter) ResaltarOpcion(i);
        else if (e->type() == QEvent::Leave) ResaltarOpcion(-1);
    }
    return QDialog::eventFilter(o, e);
}

// The descriptions come before MostrarApartado(0), which shows the first of them. Each part is a
// step of its own, so a text that fails does not keep the settings from loading.
void F_APP_PARAM::Form_Load()
{
    const QString titulo = QStringLiteral("Form_Load");
    paso(titulo, [&] {
        m_colDescripciones.clear();
        // Messages 15 to 18 go to positions 0 to 3, the indexes of the pages.
        for (int codigo = 15; codigo <= 18; ++codigo) m_colDescripciones << strMensaje(codigo);
    });
    paso(titulo, [&] { setWindowTitle(strMensaje(1)); });
    paso(titulo, [&] {
        if (objGesMsg) objGesMsg->CargarMensajesFormulario(this);
    });
    paso(titulo, [&] {
        m_lblAplicacion->clear();
        // Leaves just this step, with the label blank; the steps after it still run.
        if (strArchivoExe.isEmpty() || !BFG_FIC::booExisteFichero(strArchivoExe)) return;
        // The revision appears only when it is above zero: 2, 0 and 0 give "v2.0", and 2, 0 and 3
        // give "v2.0.3".
        QString version = QStringLiteral("v%1.%2").arg(lngAppMajor).arg(lngAppMinor);
        if (lngAppRevision > 0) version += QStringLiteral(".%1").arg(lngAppRevision);
        m_lblAplicacion->setText(BFG_FIC::strExtraerNombre(strArchivoExe) + QLatin1Char('\n')
                                 + QFileInfo(strArchivoExe).lastModified().toString(QStringLiteral("dd/MM/yyyy"))
                                 + QStringLiteral("     ") + version);
    });
    paso(titulo, [&] {
        // Disabling the label is what closes the backup page, since lblOpcion_Click looks at it;
        // the icon is disabled to match.
        m_lblOpcion[2]->setEnabled(booHabilitarAKV);
        m_imgOpc[2]->setEnabled(booHabilitarAKV);
    });
    paso(titulo, [&] { MostrarApartado(0); });
    CargarConfiguracion();
}

// Each setting is read in its own step with a default, so a missing or unreadable one does not
// stop the others.
void F_APP_PARAM::CargarConfiguracion()
{
    const QString titulo = QStringLiteral("Cargar");
    paso(titulo, [&] {
        // Two keys make up three choices: "S" with period 0 checks every time, "S" with 7 checks
        // every 7 days, and anything other than "S" never checks, in which case the period is not
        // read.
        const bool automatica = leer(strIni, kActualizacion, QStringLiteral("Automatica"), QStringLiteral("N")).toUpper()
                                == QLatin1String("S");
        const int32_t dias =
            automatica ? common::CLng(common::Val(leer(strIni, kActualizacion, QStringLiteral("Periodo"), QStringLiteral("0"))))
                       : 0;
        m_txtIntervalo->clear();
        if (automatica && dias != 0) {
            m_optComprobar[1]->setChecked(true);
            m_txtIntervalo->setText(QString::number(dias));
        } else {
            m_optComprobar[automatica ? 0 : 2]->setChecked(true);
        }
        // setChecked does not send clicked, so the handler that enables the box has to be called
        // here.
        optComprobar_Click();
    });
    paso(titulo, [&] { m_txtDireccion->setText(leer(strIni, kGesAct, kArchivo, QString())); });
    paso(titulo, [&] {
        // Any value other than RED, also a missing one, means a local installation.
        const bool red = leer(strIni, kInstalacion, QStringLiteral("TipoInstalacion"), QString()).toUpper()
                         == QLatin1String("RED");
        m_txtCarpetaRed->setText(leer(strIni, kInstalacion, QStringLiteral("CarpetaRed"), QString()));
        m_optTipoInstalacion[red ? 1 : 0]->setChecked(true);
        // Called by hand for the same reason as above, so that the folder box and its button
        // follow the option just loaded.
        optTipoInstalacion_Click();
    });
    paso(titulo, [&] {
        m_chkAKV->setChecked(leer(strIni, kAKV, QStringLiteral("Activa"), QStringLiteral("N")).toUpper() == QLatin1String("S"));
    });
    paso(titulo, [&] { m_lblArchivoConfiguracion->setText(strIni); });
}

// Writes each value in a separate step, so that one failed write does not keep the rest from being
// saved. The values are taken as they stand: cmd_Click must have checked them first.
void F_APP_PARAM::GuardarConfiguracion()
{
    const QString titulo = QStringLiteral("Cargar");
    paso(titulo, [&] {
        // Both "always" and "every some days" are saved as "S"; the period written next tells them
        // apart.
        BFG_FINI::voidEscribirIni(strIni, kActualizacion, QStringLiteral("Automatica"),
                                  m_optComprobar[2]->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    });
    paso(titulo, [&] {
        // Stays empty unless the interval option is chosen with a positive number, which also
        // clears an old period. On loading, an empty period counts as 0 and gives "always".
        QString periodo;
        if (m_optComprobar[1]->isChecked()) {
            const int32_t dias = common::CLng(common::Val(m_txtIntervalo->text()));
            if (dias > 0) periodo = QString::number(dias);
        }
        BFG_FINI::voidEscribirIni(strIni, kActualizacion, QStringLiteral("Periodo"), periodo);
    });
    // Trimmed just as in cmd_Click, so the address saved is the one that was checked.
    paso(titulo, [&] { BFG_FINI::voidEscribirIni(strIni, kGesAct, kArchivo, m_txtDireccion->text().trimmed()); });
    paso(titulo, [&] {
        BFG_FINI::voidEscribirIni(strIni, kInstalacion, QStringLiteral("TipoInstalacion"),
                                  m_optTipoInstalacion[1]->isChecked() ? QStringLiteral("RED") : QStringLiteral("LOCAL"));
    });
    // Start-up reads the folder as a path: blanks around it would name
    // another folder.
    paso(titulo, [&] {
        BFG_FINI::voidEscribirIni(strIni, kInstalacion, QStringLiteral("CarpetaRed"), common::trimBlanks(m_txtCarpetaRed->text()));
    });
    // The setting is stored as the letter that CargarConfiguracion compares with.
    paso(titulo, [&] {
        BFG_FINI::voidEscribirIni(strIni, kAKV, QStringLiteral("Activa"),
                                  m_chkAKV->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    });
}

void F_APP_PARAM::MostrarApartado(int p_intIndice)
{
    if (p_intIndice < 0 || p_intIndice > 3) return;
    m_intApartado = p_intIndice;
    // value() gives an empty text when the index is not in the list, as happens if loading the
    // descriptions failed.
    m_lblDescripcion->setText(m_colDescripciones.value(p_intIndice));
    for (int i = 0; i < 4; ++i) {
        m_fraOpciones[i]->setVisible(i == p_intIndice);
        // Starts from the label's own font, so changing the bold keeps the underline that
        // ResaltarOpcion may have set.
        QFont f = m_lblOpcion[i]->font();
        f.setBold(i == p_intIndice);
        m_lblOpcion[i]->setFont(f);
    }
}

// Underlines the option under the pointer and clears the others. It leaves the bold alone, which
// marks the page being shown.
void F_APP_PARAM::ResaltarOpcion(int p_intIndice)
{
    for (int i = 0; i < 4; ++i) {
        QFont f = m_lblOpcion[i]->font();
        f.setUnderline(i == p_intIndice);
        m_lblOpcion[i]->setFont(f);
    }
}

void F_APP_PARAM::lblOpcion_Click(int p_intIndice)
{
    // A disabled option (the backup page without the backup) cannot be chosen.
    if (p_intIndice < 0 || p_intIndice > 3 || !m_lblOpcion[p_intIndice]->isEnabled()) return;
    MostrarApartado(p_intIndice);
}

// The number of days matters only for the middle option; the text is kept while the box is
// disabled, so changing the option back finds it again.
void F_APP_PARAM::optComprobar_Click() { m_txtIntervalo->setEnabled(m_optComprobar[1]->isChecked()); }

void F_APP_PARAM::optTipoInstalacion_Click()
{
    const bool red = m_optTipoInstalacion[1]->isChecked();
    m_txtCarpetaRed->setEnabled(red);
    m_cmdCarpetaRed->setEnabled(red);
}

void F_APP_PARAM::txtIntervalo_LostFocus()
{
    try {
        // Rewrites what was typed as a plain whole number, and a value of 0 as an empty box. If
        // the conversion fails, the text stays as it was and the check on accepting decides.
        const int32_t dias = common::CLng(common::Val(m_txtIntervalo->text()));
        m_txtIntervalo->setText(dias == 0 ? QString() : QString::number(dias));
    } catch (...) {
    }
}

// Cancel leaves before anything is checked. Accept looks at the interval, then the address, then
// the network folder, and reports the first problem found.
void F_APP_PARAM::cmd_Click(int p_intIndice)
{
    if (p_intIndice == 1) {
        reject();
        return;
    }
    if (p_intIndice != 0) return;
    // A return inside the step leaves only the lambda, so this flag carries the refusal out to the
    // end of the method.
    bool booFallo = false;
    const bool sinError = paso(QStringLiteral("cmd_Click"), [&] {
        QString mensaje;
        int pagina = -1;
        const QString direccion = m_txtDireccion->text().trimmed();
        // An empty box counts as 0 and is refused here, but only while the interval option is
        // chosen.
        if (m_optComprobar[1]->isChecked() && !(common::Val(m_txtIntervalo->text()) > 0)) {
            mensaje = strMensaje(31);
            pagina = 0;
        } else if (!direccion.isEmpty() && !booDireccionAdmitida(direccion)) {
            mensaje = strMensaje(33);
            pagina = 0;
        } else if (m_optTipoInstalacion[1]->isChecked()) {
            // Set before the folder is looked at, because the three refusals below belong to this
            // page. It has no effect when there is no message.
            pagina = 1;
            const QString carpeta = common::trimBlanks(m_txtCarpetaRed->text());
            if (carpeta.isEmpty()) {
                mensaje = strMensaje(19);
            } else if (!BFG_FIC::booExisteCarpeta(carpeta)) {
                mensaje = strMensaje(20);
            } else {
                // The two databases must already be in the chosen folder under their current file
                // names: with strBaseDatosRed at "/a/datos.mdb" and the folder "/red",
                // "/red/datos.mdb" has to exist. If either is missing, the message lists both
                // paths.
                const QString red = BFG_FIC::strComponerRuta(carpeta, BFG_FIC::strExtraerNombre(strBaseDatosRed));
                const QString escritura =
                    BFG_FIC::strComponerRuta(carpeta, BFG_FIC::strExtraerNombre(strBaseDatosEscritura));
                if (!BFG_FIC::booExisteFichero(red) || !BFG_FIC::booExisteFichero(escritura))
                    mensaje = strMensaje(21) + QStringLiteral("\r\n\r\n") + strMensaje(22) + QStringLiteral("\r\n\r\n")
                              + red + QStringLiteral("\r\n") + escritura;
            }
        }
        if (!mensaje.isEmpty()) {
            booFallo = true;
            // The page with the wrong value is brought up first, so that it is in view behind the
            // message.
            MostrarApartado(pagina);
            platform::msgBox(mensaje, platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
            return;
        }
        // Reached only when every check has passed, so a refused form leaves the INI file as it
        // was.
        GuardarConfiguracion();
        platform::msgBox(strMensaje(25), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, windowTitle());
    });
    // Closes only if nothing was thrown and nothing was refused; otherwise the form stays open
    // with what the user typed.
    if (sinError && !booFallo) accept();
}

void F_APP_PARAM::cmdCarpetaRed_Click()
{
    try {
        F_ESC_CARPETA chooser(this);
        chooser.strIdioma = objGesMsg ? objGesMsg->strIdioma : QStringLiteral("C");
        // With no folder typed yet, the search starts in the folder of the INI file.
        chooser.strCarpeta = m_txtCarpetaRed->text().isEmpty() ? BFG_FIC::strExtraerRuta(strIni, false)
                                                                : m_txtCarpetaRed->text();
        F_APP_PARAM::fnMostrarCarpeta()(chooser);
        // The box changes only if the user accepted the chooser; cancelling it, or an error on the
        // way, keeps the old text.
        if (chooser.booAceptar) m_txtCarpetaRed->setText(chooser.strCarpeta);
    } catch (...) {
    }
}

// Gives a reference to a function shared by all the forms, so it can be replaced to answer the
// chooser without opening a window. By default it runs the chooser modally.
std::function<void(F_ESC_CARPETA&)>& F_APP_PARAM::fnMostrarCarpeta()
{
    static std::function<void(F_ESC_CARPETA&)> f = [](F_ESC_CARPETA& w) { w.exec(); };
    return f;
}

// Built from the folder of strBaseDatosEscritura and a fixed name, never from the INI file. It is
// made absolute and clean so that cmdAKV_Click can compare it as text; empty when that folder is
// not known.
QString F_APP_PARAM::strArchivoAKVPermitido() const
{
    const QString trabajo = BFG_FIC::strExtraerRuta(strBaseDatosEscritura, false);
    if (trabajo.isEmpty()) return QString();
    return QDir::cleanPath(QFileInfo(BFG_FIC::strComponerRuta(trabajo, kArchivoAKV)).absoluteFilePath());
}

void F_APP_PARAM::cmdAKV_Click()
{
    const QString titulo = windowTitle();
    try {
        // The loop goes round again after a successful deletion: the second pass finds the file
        // gone, shows message 27 and ends. Every other path leaves with a return.
        for (;;) {
            const QString archivo = leer(strIni, kAKV, QStringLiteral("ArchivoAKV"), QString());
            if (archivo.isEmpty()) return;
            // Only the work folder's own backup archive is ever deleted,
            // whatever else the INI file names.
            const QString permitido = strArchivoAKVPermitido();
            // Both sides are absolute and clean, so "/trabajo/x/../TRV180_2015.AKV" still matches
            // the archive in /trabajo. Any other path ends without a message.
            if (permitido.isEmpty() || QDir::cleanPath(QFileInfo(archivo).absoluteFilePath()) != permitido) return;
            // A folder with that name does not count as the archive and ends up here too.
            if (!QFileInfo(permitido).isFile()) {
                platform::msgBox(strMensaje(27), platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
                return;
            }
            if (platform::msgBox(strMensaje(28), platform::MsgButtons::YesNo, platform::MsgIcon::Question, titulo)
                != platform::MsgResult::Yes)
                return;
            // Deletes the path built by this form and not the text read from the INI file.
            if (!BFG_FIC::booBorrarFichero(permitido)) {
                platform::msgBox(strMensaje(29), platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
                return;
            }
        }
    } catch (...) {
        common::msgBoxUntitled(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                               platform::MsgIcon::Information);
    }
}

void F_APP_PARAM::cmdArchivoConfiguracion_Click()
{
    try {
        // Opens the file itself, so it shows the saved settings and not changes still waiting in
        // the form.
        B_API::booAbrirConProgramaAsociado(this, strIni);
    } catch (...) {
    }
}

bool F_APP_PARAM::booInstalarArchivo(const QString& p_strOrigen, const QString& p_strDestino)
{
    try {
        // An existing destination is never replaced: the user gets a message with the source path
        // and the answer is false.
        if (BFG_FIC::booExisteFichero(p_strDestino)) {
            platform::msgBox(strMensaje(26) + QStringLiteral("\r\n\r\n") + p_strOrigen, platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, windowTitle());
            return false;
        }
        return BFG_FIC::booCopiarFichero(p_strOrigen, p_strDestino);
    } catch (...) {
        // An error while copying is shown under this title and becomes a false, so the caller need
        // not catch anything.
        common::StepTrap(QStringLiteral("Instalar Archivo")).fail(std::current_exception());
        return false;
    }
}

void F_APP_PARAM::PreguntarAbrirConfiguracion()
{
    // A Yes does the same as the button on the last page; any other answer does nothing.
    if (platform::msgBox(strMensaje(30), platform::MsgButtons::YesNo, platform::MsgIcon::Information, windowTitle())
        == platform::MsgResult::Yes)
        cmdArchivoConfiguracion_Click();
}

} // namespace updates
