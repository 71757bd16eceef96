/*
 * Runs the update wizard in three steps held in m_intPaso: ProcesoBusqueda fetches the index and
 * compares versions, ProcesoDescarga obtains and checks the installer, and ProcesoInstalacion
 * starts a checked private copy. m_objActualizacion carries the loaded index between steps and is
 * dropped at step 1. m_intProceso (0 idle, 1 transfer, 2 digest check) decides what the exit
 * button does and helps decide whether the dialog may close. Status messages let events run in the
 * middle of the work, so the step buttons are disabled meanwhile and EstablecerEstado must follow
 * to enable them again.
 */
#include "updates/F_ZKQ_FTP.h"

#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "updates/DigestoMD5.h"
#include "updates/clsActualizacion.h"
#include "updates/clsGesActualiz.h"
#include "updates/clsGesMsgDll.h"

#include "common/BFG_FIC.h"
#include "common/B_API.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/HiddenPasswords.h"
#include "platform/Regional.h"
#include "platform/StopPoint.h"
#include "platform/TextCodec.h"
#include "screens/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updates {

namespace {

// Twip geometry (QWidget::rect would hide the helper's name).
QRect twr(int32_t l, int32_t t, int32_t w, int32_t h) { return screens::twips::rect(l, t, w, h); }
namespace fc = common::formcontrols;

const char* const kTitulo = "Zelvorako Foru Kontzelua";
// The update index names one version in a few lines: far more than that is
// not an index, and is not taken.
constexpr int64_t kTamanoMaximoIndice = 1 << 20;

// The kept installer is not the one the index names: it changed after it
// was downloaded and checked (the downloads folder may be shared), or the
// index now names another version. It goes, so that the next Next fetches
// it again; the box says what happened, and whether it could go.
QString strGuardadoDistinto(const QString& p_strGuardado, const QString& p_strQuePaso)
{
    // The deletion counts only if the file is really gone afterwards, since the message promises
    // that Siguiente will download again and ProcesoDescarga reuses whatever file it finds under
    // that name.
    const bool borrado = BFG_FIC::booBorrarFichero(p_strGuardado) && !QFileInfo::exists(p_strGuardado);
    return QStringLiteral("El instalador guardado '") + p_strGuardado + QStringLiteral("' ") + p_strQuePaso
           + (borrado ? QStringLiteral(" Se ha borrado; pulse Siguiente para descargarlo de nuevo.")
                      : QStringLiteral(" No se pudo borrar, y no se podrá descargar de nuevo mientras siga en la carpeta."));
}

// Message codes start at 1 and the table at index 0, so code 57 reads entry 56.
QString strEspanol(int codigo) { return QString::fromUtf8(clsGesActualiz::mensajes().at(size_t(codigo - 1)).cas); }

// The control index and the message code are separate numbers: the label with index 3 shows
// message 2, for example. The code is also kept in the Tag property, there as "M2".
QLabel* etiqueta(QWidget* padre, int indice, int codigo, QRect geo, bool negrita = false, const char* color = nullptr)
{
    auto* l = new QLabel(strEspanol(codigo), padre);
    fc::registerControl(l, QStringLiteral("lblEstado"), indice);
    l->setProperty("Tag", QStringLiteral("M%1").arg(codigo));
    l->setGeometry(geo);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = l->font();
    f.setBold(negrita);
    l->setFont(f);
    if (color) l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    return l;
}

// "###,###,###,##0" with the regional thousands separator.
QString strMiles(int64_t n)
{
    QString digitos = QString::number(n < 0 ? -n : n);
    // Separators go in from the right, so an insertion does not shift the positions still to come:
    // 1234567 gets one at 4 and then one at 1, giving 1.234.567 where the separator is a point.
    // The loop stops before 0, so 123 stays whole and no number starts with a separator.
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3) digitos.insert(i, platform::thousandsSeparator());
    return n < 0 ? QStringLiteral("-") + digitos : digitos;
}

// Addresses in the wizard's boxes and log never show their password.
void Caja(const QString& texto)
{
    platform::msgBox(platform::hidePasswords(texto), platform::MsgButtons::Ok, platform::MsgIcon::Information, QString::fromUtf8(kTitulo));
}

// The installer is started from a copy in this folder of the state folder,
// which only this user can enter: the downloads folder may be shared, and a
// file renamed over the kept installer's name after its check must not be
// what starts.
QString strCarpetaInstalador()
{
    return BFG_FIC::strComponerRuta(platform::stateFolder(), QStringLiteral("Instalador"));
}

// The copy of an earlier start (its installer has run by now).
void BorrarCopiasInstalador()
{
    platform::removeFolder(strCarpetaInstalador());
}

// The index kept in the downloads folder names the installer and the digest
// it is checked by, and every user of a shared work folder may write that
// folder: the copy is taken only when it is this user's own file that no one
// else may write, read through one descriptor. Otherwise it is as if there
// were none.
bool booLeerIndiceGuardado(const QString& p_strRuta, QByteArray& p_bytes, QDateTime& p_fecha)
{
    // O_NOFOLLOW refuses a symbolic link as the last part of the path, and O_NONBLOCK keeps a pipe
    // at that name from hanging the open. Type, owner and mode are then read from the open
    // descriptor, so replacing the name afterwards does not change which file is judged and read.
    const int fd = ::open(QFile::encodeName(p_strRuta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    QFile f;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
              && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // Once f.open succeeds, f closes the descriptor. Until then it has to be closed here, which
    // covers a failed check as well as a failed open.
    if (!f.isOpen()) ::close(fd);
    if (!ok) return false;
    p_bytes = f.readAll();
    p_fecha = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    // readAll gives what it could read even after an error, so the error state decides whether the
    // bytes count.
    return f.error() == QFileDevice::NoError;
}

// Keeps the downloaded index for a later failed download to offer, writable
// by this user alone, as it is offered only so.
void GuardarIndice(const QString& p_strDescargado, const QString& p_strRuta)
{
    QFile origen(p_strDescargado);
    if (!origen.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = origen.readAll();
    platform::ReplacingFile copia(p_strRuta);
    struct stat st {};
    // The mask takes write permission away from group and others: 0664 becomes 0644.
    // booLeerIndiceGuardado refuses a copy that has either of those bits, so without this step a
    // copy made under a umask of 002 could never be offered. A failure at any point returns before
    // commit().
    if (!copia.open(QIODevice::WriteOnly) || ::fstat(copia.handle(), &st) != 0
        || ::fchmod(copia.handle(), st.st_mode & 0755) != 0 || copia.write(bytes) != bytes.size())
        return;
    copia.commit();
}

// The installer's copy, reached through a descriptor held on its folder:
// the folder is this user's alone, but the state folder above it may be
// one others can write (a group's, under a umask of 002), where they could
// put a folder of theirs in its place by name after the check. Through the
// descriptor the check reads, and the start runs, the file of this folder
// whatever is done with the names above it.
class CopiaPrivada {
public:
    CopiaPrivada() = default;
    // Copying is barred because the destructor closes the descriptor: two owners would close the
    // same number twice.
    CopiaPrivada(const CopiaPrivada&) = delete;
    CopiaPrivada& operator=(const CopiaPrivada&) = delete;
    ~CopiaPrivada()
    {
        if (m_intCarpeta >= 0) ::close(m_intCarpeta);
    }
    // The copy's path through the descriptor, valid in this process and in
    // a program it starts while the descriptor is inherited.
    QString strRuta() const
    {
        // With descriptor 7 and a file named instalar the path is /proc/self/fd/7/instalar. The
        // name is joined after arg() has run, so a "%1" inside it stays as it is.
        return QStringLiteral("/proc/self/fd/%1/").arg(m_intCarpeta) + m_strNombre;
    }
    // The started program inherits the descriptor, so the path resolves in
    // it too (a script's interpreter opens it by that path).
    bool booHeredable() const { return ::fcntl(m_intCarpeta, F_SETFD, 0) == 0; }

    // The value -1 means that no folder is held; strRuta() and booHeredable() make sense only
    // after booCopiaPrivada has succeeded.
    int m_intCarpeta = -1;
    QString m_strNombre;
};

// Copies the file, under its own name, into a new folder that only this
// user can enter; false and the reason when it could not.
bool booCopiaPrivada(const QString& p_strOrigen, CopiaPrivada& p_objCopia, QString& p_strError)
{
    const auto fallo = [&](const QString& motivo) {
        p_strError = motivo;
        return false;
    };
    // Made anew here, so nothing planted in it before survives.
    const QString carpeta = strCarpetaInstalador();
    QString motivo;
    if (!platform::removeFolder(carpeta, &motivo)) return fallo(motivo);
    const QByteArray ruta = QFile::encodeName(carpeta);
    // mkdir fails if anything already bears the name, so a folder that appeared after the removal
    // is refused instead of adopted.
    if (::mkdir(ruta.constData(), S_IRWXU) != 0)
        return fallo(QStringLiteral("no se puede crear la carpeta '%1': %2").arg(carpeta, platform::systemErrorText(errno)));
    const int dir = ::open(ruta.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // The umask can take bits away in mkdir, so fchmod sets exactly 0700 on the opened folder.
    // Owner and mode are then read back through the same descriptor, which refuses another user's
    // folder put under the name between mkdir and open.
    if (dir < 0 || ::fchmod(dir, S_IRWXU) != 0 || ::fstat(dir, &st) != 0 || st.st_uid != ::geteuid()
        || (st.st_mode & 077) != 0) {
        if (dir >= 0) ::close(dir);
        platform::removeFolder(carpeta);
        return fallo(QStringLiteral("la carpeta '%1' no es solo de este usuario").arg(carpeta));
    }
    const QString nombre = QFileInfo(p_strOrigen).fileName();
    QFile entrada(p_strOrigen);
    const int salida = ::openat(dir, QFile::encodeName(nombre).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRWXU);
    // From here p_objCopia owns the folder's descriptor, also on the failure paths below, so
    // nothing else in this function closes it.
    p_objCopia.m_intCarpeta = dir;
    p_objCopia.m_strNombre = nombre;
    QFile copia;
    // The chain stops at the first failure, so copia is open exactly when ok is true. Otherwise
    // the new file's descriptor, if there is one, still has to be closed by hand.
    bool ok = salida >= 0 && entrada.open(QIODevice::ReadOnly) && copia.open(salida, QIODevice::WriteOnly,
                                                                             QFileDevice::AutoCloseHandle);
    if (!ok && salida >= 0) ::close(salida);
    // Executable by this user only, whatever the file-creation mask.
    ok = ok && ::fchmod(copia.handle(), S_IRWXU) == 0;
    // Copies in blocks of 65536 bytes. An empty read means either the end or a failure, and only
    // the error state tells them apart: 150000 bytes take two full blocks, one of 18928 and then
    // an empty read.
    while (ok) {
        const QByteArray bloque = entrada.read(1 << 16);
        if (bloque.isEmpty()) {
            ok = entrada.error() == QFileDevice::NoError;
            break;
        }
        ok = copia.write(bloque) == bloque.size();
    }
    // The flush brings a delayed write failure, such as a full disk, into ok before the copy
    // counts as complete. The close after it matters too: Linux refuses to execute a file that is
    // still open for writing.
    ok = ok && copia.flush();
    copia.close();
    if (!ok) {
        platform::removeFolder(carpeta);
        return fallo(QStringLiteral("no se pudo copiar '%1'").arg(p_strOrigen));
    }
    return true;
}

// A procedure's statement: a failure shows its description titled with the
// procedure and the next statement runs.
template <typename F>
bool sentencia(const QString& procedimiento, F&& f)
{
    // The result lets a caller stop a chain of steps. Whatever f changed before it threw stays
    // changed; nothing is rolled back.
    try {
        f();
        return true;
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, procedimiento);
        return false;
    }
}

} // namespace

// Builds the controls and clears what an earlier run left. Nothing here reads objGesMsg, the work
// folder or the version numbers: that waits for Form_Load at the first show, so a caller can set
// them between construction and show.
F_ZKQ_FTP::F_ZKQ_FTP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ZKQ_FTP"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twr(0, 0, 9630, 6450).size());
    setWindowTitle(QStringLiteral("Gestión de actualizaciones"));
    // Each wizard starts a new log.
    m_strFicheroLog = BFG_FIC::strComponerRuta(platform::stateFolder(), QStringLiteral("ACTUALIZACIONES.LOG"));
    if (QFile::exists(m_strFicheroLog)) QFile::remove(m_strFicheroLog);
    BorrarCopiasInstalador();

    auto* fra = new QFrame(this);
    fc::registerControl(fra, QStringLiteral("fra"));
    fra->setGeometry(twr(0, 0, 9630, 1170));
    fra->setAutoFillBackground(true);
    fra->setStyleSheet(QStringLiteral("QFrame#fra { background: white; }"));
    auto* titulo = new QLabel(strEspanol(1), fra);
    fc::registerControl(titulo, QStringLiteral("lbl"), 0);
    titulo->setProperty("Tag", QStringLiteral("M1"));
    titulo->setGeometry(twr(300, 120, 7800, 300));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    etiqueta(fra, 3, 2, twr(300, 450, 7800, 660));
    m_lblPaso = new QLabel(QStringLiteral("1/3"), fra);
    fc::registerControl(m_lblPaso, QStringLiteral("lblPaso"));
    m_lblPaso->setGeometry(twr(8400, 120, 900, 300));
    m_lblPaso->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Frame i belongs to step i + 1, and EstablecerEstado shows the frames by the same rule.
    for (int i = 0; i < 3; ++i) {
        m_frmPaso[i] = new QFrame(this);
        fc::registerControl(m_frmPaso[i], QStringLiteral("frmPaso"), i + 1);
        m_frmPaso[i]->setGeometry(twr(0, 1185, 9630, 4200));
    }
    QFrame* p1 = m_frmPaso[0];
    etiqueta(p1, 14, 3, twr(300, 120, 9000, 480), true, "#C00000");
    // This button lives in the first step's frame and is hidden along with it. The buttons with
    // index 0 and 1, made further down, belong to the dialog itself and stay in view on all the
    // steps.
    m_cmd[2] = new QPushButton(strEspanol(57), p1);
    fc::registerControl(m_cmd[2], QStringLiteral("cmd"), 2);
    m_cmd[2]->setGeometry(twr(300, 660, 2700, 375));
    etiqueta(p1, 15, 4, twr(3150, 660, 6150, 480));
    etiqueta(p1, 5, 5, twr(300, 1260, 9000, 255), true);
    etiqueta(p1, 0, 6, twr(600, 1545, 8700, 255));
    etiqueta(p1, 1, 7, twr(600, 1815, 8700, 255));
    etiqueta(p1, 2, 8, twr(600, 2085, 8700, 255));
    etiqueta(p1, 4, 9, twr(300, 2445, 9000, 255), true);
    etiqueta(p1, 6, 10, twr(300, 2805, 9000, 255), true);
    etiqueta(p1, 7, 11, twr(600, 3075, 8700, 450));
    etiqueta(p1, 8, 12, twr(600, 3555, 8700, 480));
    QFrame* p2 = m_frmPaso[1];
    etiqueta(p2, 13, 13, twr(300, 120, 9000, 480), true);
    m_txtVersion = new QPlainTextEdit(p2);
    fc::registerControl(m_txtVersion, QStringLiteral("txtVersion"));
    m_txtVersion->setGeometry(twr(300, 660, 9000, 3400));
    m_txtVersion->setReadOnly(true);
    QFrame* p3 = m_frmPaso[2];
    etiqueta(p3, 9, 14, twr(300, 120, 9000, 255), true);
    m_lvDetalles = new QTreeWidget(p3);
    fc::registerControl(m_lvDetalles, QStringLiteral("lvDetalles"));
    m_lvDetalles->setGeometry(twr(300, 450, 9000, 2430));
    connect(m_lvDetalles, &QTreeWidget::itemDoubleClicked, this, [this] { lvDetalles_DblClick(); });
    etiqueta(p3, 10, 15, twr(300, 3000, 9000, 450), true);
    etiqueta(p3, 11, 16, twr(300, 3480, 9000, 255), true);

    const int32_t x[2] = {5070, 6540};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        m_cmd[i]->setGeometry(twr(x[i], 5460, 1395, 375));
    }
    // The connections wait until here because only now do all three buttons exist: index 2 was
    // made with the first frame, 0 and 1 just above.
    for (int i = 0; i < 3; ++i) connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    m_cmdSalir = new QPushButton(this);
    fc::registerControl(m_cmdSalir, QStringLiteral("cmdSalir"));
    m_cmdSalir->setGeometry(twr(8010, 5460, 1395, 375));
    connect(m_cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });

    auto* status = new QFrame(this);
    fc::registerControl(status, QStringLiteral("fraStatus"));
    status->setGeometry(twr(0, 5955, 9630, 495));
    status->setFrameShape(QFrame::StyledPanel);
    m_imgNet = new QLabel(QStringLiteral("\u25CF"), status);
    fc::registerControl(m_imgNet, QStringLiteral("imgNet"));
    m_imgNet->setGeometry(twr(120, 120, 240, 255));
    m_imgNet->hide();
    m_lblStatus = new QLabel(status);
    fc::registerControl(m_lblStatus, QStringLiteral("lblStatus"));
    m_lblStatus->setGeometry(twr(450, 120, 9000, 255));
    m_lblStatus->hide();
    m_timEjecucion = new QTimer(this);
    m_timEjecucion->setInterval(500);
    // Each tick, every 500 ms, flips the mark, so a full blink takes one second. MostrarEstado
    // starts and stops the timer.
    connect(m_timEjecucion, &QTimer::timeout, this, [this] {
        m_imgNet->setVisible(!m_imgNet->isVisible());
        QApplication::processEvents();
    });
}

// Only this run's temporary files go. The log, the kept index and the kept installer stay on disk.
F_ZKQ_FTP::~F_ZKQ_FTP()
{
    CerrarLog();
    BorrarTemporales();
}

// The default text is handed to objGesMsg, which gives the final answer; with no message object
// the result is empty, not the default.
QString F_ZKQ_FTP::strTextoMensaje(int32_t p_lngCodigo, const QString& p_strDefecto) const
{
    return objGesMsg ? objGesMsg->strMensaje(p_lngCodigo, p_strDefecto) : QString();
}

// Only "E" passes through; any other value, or having no message object, counts as "C".
QString F_ZKQ_FTP::strIdioma() const
{
    const QString i = objGesMsg ? objGesMsg->strIdioma : QString();
    return i == QLatin1String("E") ? i : QStringLiteral("C");
}

// Asking for the path also makes the folder, so callers such as strFicheroMemorizado touch the
// disk. The reason for a failure is dropped here; booCarpetaDescargasCreada is the variant that
// shows it.
QString F_ZKQ_FTP::strCarpetaDescargas() const
{
    QString motivo;
    return strCrearCarpetaDescargas(motivo);
}

// An empty result means failure, with the reason in p_strMotivo. Exceptions are turned into the
// same form, so callers have one thing to test.
QString F_ZKQ_FTP::strCrearCarpetaDescargas(QString& p_strMotivo) const
{
    try {
        const QString carpeta = BFG_FIC::strComponerRuta(strCarpetaTrabajo, QStringLiteral("Descargas"));
        if (!platform::makeFolder(carpeta, platform::LinkAtFolder::Replace, &p_strMotivo)) return QString();
        // In a work folder its group shares, the next member to update
        // downloads there too.
        platform::giveMadeMode(carpeta);
        return carpeta;
    } catch (...) {
        p_strMotivo = common::errorTextOf(std::current_exception());
        return QString();
    }
}

bool F_ZKQ_FTP::booCarpetaDescargasCreada() const
{
    QString motivo;
    if (!strCrearCarpetaDescargas(motivo).isEmpty()) return true;
    Caja(QStringLiteral("No se pudo crear la carpeta de descargas: ") + motivo + QLatin1Char('.'));
    return false;
}

// The flag keeps a second show, after a hide, from setting the wizard back to step 1 and writing
// the log heading again.
void F_ZKQ_FTP::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
}

// Each block runs under its own sentencia, so a failure in one is shown and the following ones
// still run: a details list that cannot be set up does not stop the texts from being loaded.
void F_ZKQ_FTP::Form_Load()
{
    const QString proc = QStringLiteral("Form_Load");
    sentencia(proc, [&] {
        m_intPaso = 1;
        EstablecerEstado();
    });
    sentencia(proc, [&] {
        const QString raya = QStringLiteral(" ") + QString(80, QLatin1Char('-'));
        EscribirLog(raya);
        EscribirLog(QStringLiteral("     Inicio Proceso "));
        EscribirLog(raya);
        EscribirLog(QStringLiteral("     Fecha           : ") + platform::today().toString(QStringLiteral("yyyy/MM/dd")));
        EscribirLog(QStringLiteral("     Hora            : ") + platform::currentTime().toString(QStringLiteral("HH:mm:ss")));
        EscribirLog(QStringLiteral("     Carpeta Trabajo : ") + strCarpetaTrabajo);
        EscribirLog(QStringLiteral("     Archivo acts.   : ") + strArchivoActualizaciones);
        EscribirLog(raya);
    });
    sentencia(proc, [&] {
        m_objDetalles.strNombre = QStringLiteral("DetallesFTP");
        m_objDetalles.Conectar(m_lvDetalles, true, false, true);
        const int32_t c1 = 500, c2 = 1500;
        m_objDetalles.booAgregarColumna(QStringLiteral("C1"), screens::twips::px(c1));
        m_objDetalles.booAgregarColumna(QStringLiteral("C2"), screens::twips::px(c2));
        // The third column gets the list's width less 2800 twips: 500 and 1500 for its neighbours,
        // plus 800 to spare. With the list at 9000 twips that is 6200, give or take pixel
        // rounding.
        m_objDetalles.booAgregarColumna(QStringLiteral("C3"), m_lvDetalles->width() - screens::twips::px(c1)
                                                                 - screens::twips::px(2300));
        m_lvDetalles->setHeaderHidden(true);
        m_lvDetalles->setRootIsDecorated(false);
    });
    sentencia(proc, [&] {
        setWindowTitle(strTextoMensaje(56, QStringLiteral("Gestión de actualizaciones")));
        if (objGesMsg) objGesMsg->CargarMensajesFormulario(this);
        m_cmd[2]->setText(strTextoMensaje(57, QStringLiteral("Hacer copia de seguridad ...")));
    });
}

// Rebuilds the window from m_intPaso, so code that changes the step calls this afterwards. It also
// undoes what MostrarEstado and the running processes did to the buttons, including the "Cancelar"
// text of the exit button.
void F_ZKQ_FTP::EstablecerEstado()
{
    sentencia(QStringLiteral("EstablecerEstado"), [&] {
        m_lblPaso->setText(QString::number(m_intPaso) + QStringLiteral("/3"));
        for (int i = 0; i < 3; ++i) m_frmPaso[i]->setVisible(i + 1 == m_intPaso);
        m_cmdSalir->setEnabled(true);
        m_cmdSalir->setText(strTextoMensaje(53, QStringLiteral("Sali&r")));
        m_cmd[0]->setText(strTextoMensaje(31, QStringLiteral("&Anterior")));
        m_cmd[0]->setEnabled(m_intPaso > 1);
        m_cmd[1]->setText(m_intPaso == 3 ? strTextoMensaje(33, QStringLiteral("Actuali&zar"))
                                         : strTextoMensaje(32, QStringLiteral("S&iguiente")));
        m_cmd[1]->setEnabled(true);
        m_cmd[2]->setEnabled(m_intPaso == 1);
        // Step 1 forgets the previous search: its temporary files and the loaded index go, so the
        // next Siguiente fetches the index again. Steps 2 and 3 rely on m_objActualizacion still
        // being there.
        if (m_intPaso == 1) {
            BorrarTemporales();
            m_objActualizacion.reset();
        }
        if (m_intPaso == 3 && m_objActualizacion) {
            const clsActualizacion& a = *m_objActualizacion;
            const QString memorizado = strFicheroMemorizado();
            const QString carpeta = BFG_FIC::strExtraerRuta(memorizado, false);
            m_objDetalles.Clear();
            AgregarDetalle(strTextoMensaje(34, QStringLiteral("Versión")),
                           QString::number(a.lngAppMajor) + QLatin1Char('.') + QString::number(a.lngAppMinor), false, QString());
            AgregarDetalle(strTextoMensaje(35, QStringLiteral("Fecha")), a.strDate, false, QString());
            AgregarDetalle(strTextoMensaje(36, QStringLiteral("Archivo")), BFG_FIC::strExtraerNombre(memorizado), true, QString());
            // This is the one row that carries a tag, the folder's path, which lvDetalles_DblClick
            // opens; the others pass an empty one.
            AgregarDetalle(strTextoMensaje(37, QStringLiteral("Carpeta")), carpeta, false, carpeta);
            AgregarDetalle(strTextoMensaje(38, QStringLiteral("Tamaño")), strMiles(a.lngSize) + QStringLiteral(" Bytes"), false, QString());
            AgregarDetalle(strTextoMensaje(39, QStringLiteral("Control")), a.strControl, false, QString());
        }
        MostrarEstado(QString(), false, true);
    });
}

// Showing a text disables the three step buttons, so no second process can be started from them
// while one is running. Hiding the text does not enable them again; that is left to
// EstablecerEstado.
void F_ZKQ_FTP::MostrarEstado(const QString& p_strTexto, bool p_booAnimar, bool p_booOcultar)
{
    try {
        if (p_booOcultar) {
            m_lblStatus->clear();
            m_lblStatus->hide();
        } else {
            m_lblStatus->setText(p_strTexto);
            m_lblStatus->show();
            for (QPushButton* b : m_cmd) b->setEnabled(false);
        }
        // A text without animation also stops a blink left over from an earlier message.
        if (p_booOcultar || !p_booAnimar) {
            m_timEjecucion->stop();
            m_imgNet->hide();
        } else {
            m_cmdSalir->setText(strTextoMensaje(40, QStringLiteral("&Cancelar")));
            if (!m_timEjecucion->isActive()) {
                m_imgNet->show();
                m_timEjecucion->start();
            }
        }
        m_lblStatus->repaint();
        QThread::msleep(5);
        // Events run here, in the middle of a search, a download or a check. This is how a click
        // on the exit button reaches cmdSalir_Click while the work goes on, so m_intProceso and
        // the buttons must already be in the right state when this method is called.
        QApplication::processEvents();
    } catch (...) {
    }
}

// Turns a transfer state into a status text. It does nothing outside a transfer or while the
// window is hidden, so a late call cannot bring a message back and disable the buttons again.
void F_ZKQ_FTP::ControlProceso(int32_t p_lngEstado, int32_t p_lngBytesLeidos)
{
    if (m_intProceso != 1 || !isVisible()) return;
    QString texto;
    auto mb = [](int64_t bytes) { return QLocale().toString(double(bytes) / 1024.0 / 1024.0, 'f', 2); };
    switch (p_lngEstado) {
    case 1: texto = strTextoMensaje(41, QStringLiteral("Inicializando")) + QStringLiteral(" ..."); break;
    case 2: texto = strTextoMensaje(42, QStringLiteral("Comprobando conexión con Internet")) + QStringLiteral(" ..."); break;
    case 3: texto = strTextoMensaje(43, QStringLiteral("Localizando archivo")) + QStringLiteral(" ..."); break;
    case 4:
        if (p_lngBytesLeidos <= 0) {
            texto = strTextoMensaje(45, QStringLiteral("Iniciando descarga del archivo")) + QStringLiteral(" ...");
        } else {
            // With 1572864 bytes read of 3145728 the text ends in "1.50 / 3.00 Mb", with the
            // locale's decimal mark. The index download leaves m_lngTamanoDescarga at 0, and then
            // no total is shown.
            texto = strTextoMensaje(44, QStringLiteral("Descargando archivo")) + QStringLiteral(" ... ") + mb(p_lngBytesLeidos);
            if (m_lngTamanoDescarga > 0) texto += QStringLiteral(" / ") + mb(m_lngTamanoDescarga);
            texto += QStringLiteral(" Mb");
        }
        break;
    case 5: texto = strTextoMensaje(46, QStringLiteral("Cerrando conexión")) + QStringLiteral(" ..."); break;
    default: texto = QStringLiteral("Proceso en Estado '") + QString::number(p_lngEstado) + QStringLiteral("'."); break;
    }
    MostrarEstado(texto, true, false);
}

// Fetches the index, loads it, keeps a copy, records the search and compares versions; a failure
// skips the later phases. In silent mode a newer version is reported through the two output
// arguments and the step does not change, though an exception still shows the box from sentencia.
// With the window in use, a newer version fills the text box and moves to step 2.
void F_ZKQ_FTP::ProcesoBusqueda(bool p_booModoSilecioso, bool& p_booHayNuevaVersion, QString& p_strMensaje)
{
    const QString proc = QStringLiteral("ProcesoBusqueda");
    const bool mostrar = !p_booModoSilecioso;
    bool booFallo = false;
    // Unlike the helper of the same name in ProcesoDescarga, this one does not look at booFallo
    // before running f; the tests around the calls do that.
    auto paso = [&](auto&& f) {
        if (!sentencia(proc, f)) booFallo = true;
    };
    p_booHayNuevaVersion = false;
    p_strMensaje.clear();
    // With the exit button disabled, booCerrable() makes closeEvent and reject refuse. That covers
    // the stretches where m_intProceso is 0 but the search is still going on.
    if (mostrar) m_cmdSalir->setEnabled(false);
    QString temporal, local, aCargar;
    QString sinCarpeta;  // why the downloads folder could not be made
    bool desdeLocal = false;
    // A fresh installation has no index address until the settings give it.
    if (strArchivoActualizaciones.trimmed().isEmpty()) {
        booFallo = true;
        EscribirLog(QStringLiteral("Sin dirección del archivo de Actualizaciones"));
        if (mostrar)
            Caja(strTextoMensaje(75, QStringLiteral("No hay establecida ninguna dirección para buscar actualizaciones. "
                                                    "Indíquela en Ayuda / Configuración, apartado Actualizaciones "
                                                    "automáticas.")));
    }
    if (!booFallo) paso([&] {
        temporal = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("FTP"));
        m_colTemporales << temporal;
        QString nombre = strArchivoActualizaciones;
        // Backslashes count as separators too, so "indices\v5\act.iav" yields "act.iav". A last
        // part that is empty, "." or ".." leaves local empty, and then no copy is kept or offered.
        nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
        nombre = nombre.section(QLatin1Char('/'), -1);
        const QString descargas = strCrearCarpetaDescargas(sinCarpeta);
        // What an earlier run killed half-way was writing here goes.
        if (!descargas.isEmpty()) platform::removeReplacingLeftovers(descargas);
        if (!nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..") && !descargas.isEmpty())
            local = BFG_FIC::strComponerRuta(descargas, nombre);
    });
    if (!booFallo) {
        if (mostrar) {
            MostrarEstado(strTextoMensaje(24, QStringLiteral("Iniciando descarga")) + QStringLiteral(" ..."), true, false);
            m_cmdSalir->setEnabled(true);
        }
        m_lngTamanoDescarga = 0;
        // Set before the transfer starts, so that a click on the exit button asks for cancellation
        // instead of trying to close.
        m_intProceso = 1;
        clsZKQ_FTP ftp;
        ftp.objGesMensajes = objGesMsg.get();
        ftp.booPruebas = booPruebas;
        ftp.lngTamanoLimite = kTamanoMaximoIndice;
        // This points at a local object, so it must be reset as soon as the transfer returns. The
        // call runs under paso, which catches exceptions, so the reset below is reached after a
        // failure too.
        m_objFTP = &ftp;
        QString error;
        int32_t estado = 0;
        bool ok = false;
        paso([&] { ok = ftp.booDescargarFicheroFTP(strArchivoActualizaciones, temporal, error, mostrar ? this : nullptr, estado); });
        m_objFTP = nullptr;
        if (!ok) {
            booFallo = true;
            EscribirLog(QStringLiteral("Error en Descarga del archivo de Actualizaciones"));
            EscribirLog(error + QStringLiteral(" en estado ") + QString::number(estado));
            QByteArray guardado;
            QDateTime fecha;
            if (mostrar) {
                if (local.isEmpty() || !booLeerIndiceGuardado(local, guardado, fecha)) {
                    Caja(error);
                } else {
                    const QString pregunta =
                        strTextoMensaje(25, QStringLiteral("No se puede recuperar el archivo de actualizaciones"))
                        + QStringLiteral(".\r\n\r\n")
                        + strTextoMensaje(26, QStringLiteral("¿Desea utilizar el archivo recuperado anteriormente?"))
                        + QLatin1Char(' ') + fecha.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" .. ")
                        + fecha.toString(QStringLiteral("HH:mm:ss"));
                    if (platform::msgBox(pregunta, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                         QString::fromUtf8(kTitulo))
                        == platform::MsgResult::Yes) {
                        // What is loaded is the copy that was checked, in
                        // this run's own temporary file.
                        booFallo = !platform::writeFileReplacing(temporal, guardado);
                        // Taking the kept copy clears the failure, so loading and comparing go on
                        // as usual. desdeLocal then leaves out what belongs to a fresh index:
                        // keeping a copy and recording the date of the search.
                        desdeLocal = !booFallo;
                    }
                }
            }
        }
        aCargar = temporal;
        m_intProceso = 0;
        if (mostrar) m_cmdSalir->setEnabled(false);
    }
    if (!booFallo) {
        if (mostrar) MostrarEstado(strTextoMensaje(27, QStringLiteral("Cargando fichero de configuración")) + QStringLiteral(" ..."), false, false);
        paso([&] {
            // The index is loaded into a new object and handed over only when loading succeeds, so
            // a damaged one does not reach m_objActualizacion.
            auto indice = std::make_unique<clsActualizacion>();
            if (indice->booCargarArchivoIAV(aCargar)) {
                m_objActualizacion = std::move(indice);
                return;
            }
            booFallo = true;
            if (mostrar)
                Caja(strTextoMensaje(55, QStringLiteral("El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo"))
                     + QStringLiteral("\r\n\r\nError: ") + indice->strMensajeError);
        });
    }
    if (!booFallo && !desdeLocal && !local.isEmpty()) {
        // Kept so that a later failed download can offer it.
        paso([&] {
            // Removed first so that a failed write leaves no copy at all, rather than an older
            // index that a later failed download would offer.
            QFile::remove(local);
            GuardarIndice(temporal, local);
        });
    }
    // Without the folder no copy is kept: the search goes on, but the user
    // learns why a later failed download will have none to offer.
    if (!booFallo && !desdeLocal && !sinCarpeta.isEmpty()) {
        const QString aviso = QStringLiteral("No se pudo crear la carpeta de descargas: ") + sinCarpeta
                              + QStringLiteral(". No se ha guardado una copia del archivo de actualizaciones.");
        EscribirLog(aviso);
        if (mostrar) Caja(aviso);
    }
    // Only a search that reached the server counts as done: the kept old
    // index says nothing about what the server offers today.
    if (!booFallo && !desdeLocal) {
        paso([&] {
            // Without objGesActualiz the search still succeeds; its date and time are just not
            // recorded.
            if (!objGesActualiz) return;
            objGesActualiz->strUltimaF = platform::today().toString(QStringLiteral("dd/MM/yyyy"));
            objGesActualiz->strUltimaH = platform::currentTime().toString(QStringLiteral("HH:mm:ss"));
            objGesActualiz->GuardarParametrosINI(strArchivoINI);
        });
    }
    if (!booFallo && mostrar)
        MostrarEstado(strTextoMensaje(28, QStringLiteral("Comprobando versión")) + QStringLiteral(" ..."), false, false);
    if (!booFallo && m_objActualizacion) {
        paso([&] {
            // The sign places the index against the running program: 0 is the same version,
            // negative an older one and positive a newer one. Only a positive result goes further;
            // with the other two the wizard stays where it was.
            const int comparacion = m_objActualizacion->intCompararVersion(lngAppMajor, lngAppMinor, lngAppRevision);
            if (comparacion == 0) {
                if (mostrar)
                    Caja(strTextoMensaje(29, QStringLiteral("Su aplicación ya está actualizada con la última versión"))
                         + QStringLiteral(". (") + m_objActualizacion->strDescripcionVersion() + QStringLiteral(" )"));
            } else if (comparacion < 0) {
                if (mostrar)
                    Caja(strTextoMensaje(30, QStringLiteral("Su aplicación tiene una versión superior a la disponible en Internet"))
                         + QStringLiteral("."));
            } else if (p_booModoSilecioso) {
                p_booHayNuevaVersion = true;
                p_strMensaje = strTextoMensaje(58, QStringLiteral("Versión")) + QStringLiteral(": ")
                               + m_objActualizacion->strDescripcionVersion_Numero() + QStringLiteral("\r\n\r\n")
                               + strTextoMensaje(59, QStringLiteral("Fecha de publicación")) + QStringLiteral(": ")
                               + m_objActualizacion->strDate;
            } else {
                QString texto;
                for (const QString& linea : m_objActualizacion->colInforme(strIdioma())) {
                    if (!texto.isEmpty()) texto += QLatin1Char('\n');
                    texto += linea;
                }
                m_txtVersion->setPlainText(texto);
                m_intPaso = 2;
            }
        });
    }
    if (mostrar) {
        MostrarEstado(QString(), false, true);
        // If the step is still 1, after a failure or with nothing newer to offer, this also drops
        // the index just loaded.
        EstablecerEstado();
    }
}

// Index 0 goes back one step, 1 runs the current step's work and 2 leaves the wizard to make a
// backup. Moving forward is decided inside the processes, since a step counts as passed only when
// its work succeeded.
void F_ZKQ_FTP::cmd_Click(int p_intIndice)
{
    sentencia(QStringLiteral("cmd_Click"), [&] {
        switch (p_intIndice) {
        case 0:
            if (m_intPaso >= 2) {
                --m_intPaso;
                EstablecerEstado();
            }
            break;
        case 1:
            if (m_intPaso == 1) {
                bool hay = false;
                QString texto;
                ProcesoBusqueda(false, hay, texto);
            } else if (m_intPaso == 2) {
                ProcesoDescarga();
            } else if (m_intPaso == 3) {
                ProcesoInstalacion();
            }
            break;
        case 2:
            // Set before accept(), so the flag is already in place when the dialog ends.
            m_booLanzarCopiaSeguridad = true;
            Caja(strTextoMensaje(60, QStringLiteral("Recuerde que una vez que haya realizado la copia de seguridad, deberá "
                                                    "acceder a la opción Ayuda / Buscar actualizaciones")));
            accept();
            break;
        default: break;
        }
    });
}

// During a transfer or a digest check a click only asks for cancellation, and the running code
// picks the request up later. The null test is needed because m_intProceso stays at 1 for a moment
// after ProcesoBusqueda has reset m_objFTP, for instance while its question about the kept index
// is open.
void F_ZKQ_FTP::cmdSalir_Click()
{
    if (m_intProceso == 1) {
        if (m_objFTP) m_objFTP->Socilitud_CancelarProceso();
        return;
    }
    if (m_intProceso == 2) {
        m_booSolicitudCancelacion = true;
        return;
    }
    if (m_intProceso == 0) close();
}

// Both conditions are needed: between phases m_intProceso is 0, and the disabled exit button is
// then the sign that work is still going on.
bool F_ZKQ_FTP::booCerrable() const { return m_intProceso == 0 && m_cmdSalir->isEnabled(); }

void F_ZKQ_FTP::closeEvent(QCloseEvent* e)
{
    if (!booCerrable()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Esc reaches a dialog through reject() without a close event, so the test made in closeEvent is
// needed here as well. accept() has no such test; the wizard calls it itself when it is done.
void F_ZKQ_FTP::reject()
{
    if (booCerrable()) QDialog::reject();
}

void F_ZKQ_FTP::EscribirLog(const QString& p_strLinea)
{
    if (!booLogActivado) return;
    try {
        // A line the code page cannot hold is refused, never written with "?".
        if (!platform::representable(p_strLinea)) return;
        // Each line makes a new whole file put in place over the name: the
        // log is readable while the window runs and never written through
        // a link planted at its name. The run's first line starts it anew.
        const QByteArray linea = platform::encode(platform::hidePasswords(p_strLinea)) + "\r\n";
        // If the first write fails the flag stays false, so the next line tries again to start the
        // file instead of adding to whatever is there.
        if (!m_booLogIniciado) m_booLogIniciado = platform::writeFileReplacing(m_strFicheroLog, linea);
        else platform::appendFileReplacing(m_strFicheroLog, linea);
    } catch (...) {
    }
}

// No file is held open between lines, so closing just resets the flag. A line written after this
// would start the log anew.
void F_ZKQ_FTP::CerrarLog()
{
    m_booLogIniciado = false;
}

void F_ZKQ_FTP::BorrarTemporales()
{
    while (!m_colTemporales.isEmpty()) {
        // Each path leaves the list before its deletion is tried, so the loop ends even when a
        // file cannot be deleted.
        BFG_FIC::booBorrarFichero(m_colTemporales.takeFirst());
    }
}

// An index entry such as "pub\v5\instalar.run" or "../instalar.run" gives "instalar.run". The
// result is empty when there is no index or when the last part names no file.
QString F_ZKQ_FTP::strNombreInstalador() const
{
    if (!m_objActualizacion) return QString();
    QString nombre = m_objActualizacion->strFile;
    nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nombre = nombre.section(QLatin1Char('/'), -1).trimmed();
    // The name comes from the server: it may only name a file inside the
    // downloads folder.
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")) return QString();
    return nombre;
}

// Empty when there is no index, no usable name or no downloads folder. The details list, the
// download and the installation all take the path from here, so they agree on which file is the
// kept installer.
QString F_ZKQ_FTP::strFicheroMemorizado() const
{
    try {
        const QString nombre = strNombreInstalador();
        if (nombre.isEmpty()) return QString();
        const QString carpeta = strCarpetaDescargas();
        if (carpeta.isEmpty()) return QString();
        return BFG_FIC::strComponerRuta(carpeta, nombre);
    } catch (...) {
        return QString();
    }
}

// Here an empty result is the good one: the index can be used. Any text is the reason why it
// cannot, ready to be shown. The control field is trimmed just as in ComprobarIntegridad, so both
// judge the same value.
QString F_ZKQ_FTP::strIndiceSinInstalador() const
{
    if (!m_objActualizacion) return QStringLiteral("No se pudo recuperar el archivo de actualizaciones.");
    // Nothing is fetched, kept or started that cannot be checked.
    if (!booEsDigesto(m_objActualizacion->strControl.trimmed()))
        return QStringLiteral("No se pudo recuperar el campo de control.");
    if (strNombreInstalador().isEmpty())
        return QStringLiteral("Nombre de archivo incorrecto: '") + m_objActualizacion->strFile + QStringLiteral("'.");
    return QString();
}

// Copies a download that has passed its checks to the name under which later runs look for it. An
// empty path counts as failure, like an error while copying.
bool F_ZKQ_FTP::MemorizarDescarga(const QString& p_strFichero)
{
    try {
        const QString memorizado = strFicheroMemorizado();
        if (memorizado.isEmpty()) return false;
        return BFG_FIC::booCopiarFichero(p_strFichero, memorizado);
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QStringLiteral("MemorizarDescarga"));
        return false;
    }
}

// The first cell of the row is left empty; label and value go into the second and third. Errors
// are swallowed, so a row that cannot be added does not stop the step from being shown.
void F_ZKQ_FTP::AgregarDetalle(const QString& p_strEtiqueta, const QString& p_strValor, bool p_booNegrita,
                               const QString& p_strTag)
{
    try {
        common::Coleccion fila;
        fila.add(QString());
        fila.add(p_strEtiqueta);
        fila.add(p_strValor);
        m_objDetalles.booAgregarFila(fila, QString(), QString(), p_booNegrita, p_strTag, false, -1);
    } catch (...) {
    }
}

// Opens the folder that AgregarDetalle stored as the row's tag. A row with an empty tag does
// nothing, and the folder is looked for again because it may have gone since the row was made.
void F_ZKQ_FTP::lvDetalles_DblClick()
{
    try {
        const QTreeWidgetItem* fila = m_lvDetalles->currentItem();
        if (!fila) return;
        const QString carpeta = fila->data(0, common::clsListView::kRoleTag).toString();
        if (!carpeta.isEmpty() && BFG_FIC::booExisteCarpeta(carpeta)) B_API::ExplorarCarpeta(this, carpeta);
    } catch (...) {
    }
}

// Compares the file's MD5 digest with the index's control field, unless the user confirms a
// cancellation, which takes precedence over any digest. Without an index the result is Distinta.
// The exit button is left disabled on return, so each caller has to see that it is enabled again.
F_ZKQ_FTP::Integridad F_ZKQ_FTP::ComprobarIntegridad(const QString& p_strFichero)
{
    MostrarEstado(strTextoMensaje(21, QStringLiteral("Comprobando la integridad del archivo descargado")) + QStringLiteral(" ..."),
                  false, false);
    // The value 2 makes a click on the exit button set m_booSolicitudCancelacion, which the
    // callback below looks at. A request left from before is cleared first, so that it cannot
    // interrupt this check.
    m_intProceso = 2;
    m_lngLlamadasControl = 0;
    m_booSolicitudCancelacion = false;
    m_cmdSalir->setEnabled(true);
    const QString pregunta = strTextoMensaje(
        54, QStringLiteral("¿Desea cancelar el proceso de comprobación de la integridad del archivo?"));
    bool cancelada = false;
    QString digesto;
    try {
        digesto = strMD5Fichero(p_strFichero, [&](const QString& avance) {
            // One call per 1200 blocks of 64 bytes.
            MostrarEstado(strTextoMensaje(21, QStringLiteral("Comprobando integridad del archivo descargado"))
                              + QStringLiteral(" ... ") + avance,
                          false, false);
            // MostrarEstado has just run the pending events, so a click made since the previous
            // call is seen here. Any answer but Yes clears the request and lets the digest go on.
            if (m_booSolicitudCancelacion) {
                if (common::msgBoxUntitled(pregunta, platform::MsgButtons::YesNo, platform::MsgIcon::Question)
                    == platform::MsgResult::Yes) {
                    cancelada = true;
                    return false;
                }
                m_booSolicitudCancelacion = false;
            }
            return true;
        });
    } catch (...) {
        // A file that cannot be read through ends as an empty digest, and the comparison below
        // decides the result; there is no separate value for a read error.
        digesto.clear();
    }
    m_intProceso = 0;
    m_cmdSalir->setEnabled(false);
    if (cancelada) return Integridad::Cancelada;
    return m_objActualizacion && booMismoDigesto(digesto, m_objActualizacion->strControl.trimmed()) ? Integridad::Correcta
                                                                                                 : Integridad::Distinta;
}

// Works on destino, which is either the installer already kept or a fresh temporary download, and
// puts both through the same size and digest checks. Step 3 is reached only if nothing failed;
// otherwise step 2 stays on screen, where Siguiente can try again.
void F_ZKQ_FTP::ProcesoDescarga()
{
    bool booFallo = false;
    bool booUsarMemorizado = false;
    auto paso = [&](auto&& f) {
        // Once something has failed the remaining steps are skipped, so each one may rely on what
        // the earlier ones set up: the index, the paths and the temporary file.
        if (booFallo) return;
        if (!sentencia(QStringLiteral("cmd_Click"), f)) booFallo = true;
    };
    m_cmdSalir->setEnabled(false);
    QString temporal, memorizado, destino;
    paso([&] {
        const QString motivo = strIndiceSinInstalador();
        if (!motivo.isEmpty()) {
            booFallo = true;
            Caja(strTextoMensaje(55, QStringLiteral("El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo"))
                 + QStringLiteral("\r\n\r\nError: ") + motivo);
            return;
        }
        if (!booCarpetaDescargasCreada()) {
            booFallo = true;
            return;
        }
        memorizado = strFicheroMemorizado();
        temporal = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("FTP"));
        if (temporal.isEmpty()) throw common::RunTimeError(common::rterr::FileNotFound);
        m_colTemporales << temporal;
        destino = temporal;
    });
    paso([&] {
        MostrarEstado(strTextoMensaje(18, QStringLiteral("Comprobando descargas")) + QStringLiteral(" ..."), false, false);
        if (BFG_FIC::booExisteFichero(memorizado)) {
            // A kept installer saves the transfer but not the checks, which read it through
            // destino.
            booUsarMemorizado = true;
            destino = memorizado;
        }
    });
    if (!booFallo && !booUsarMemorizado) {
        paso([&] {
            Caja(strTextoMensaje(61, QStringLiteral("Dependiendo del tamaño de la actualización y de la velocidad de la "
                                                    "conexión, el proceso puede durar varios minutos.")));
            MostrarEstado(strTextoMensaje(19, QStringLiteral("Iniciando descarga")) + QStringLiteral(" ..."), true, false);
            m_lngTamanoDescarga = m_objActualizacion->lngSize;
            m_intProceso = 1;
            m_cmdSalir->setEnabled(true);
            clsZKQ_FTP ftp;
            ftp.objGesMensajes = objGesMsg.get();
            ftp.booPruebas = booPruebas;
            ftp.lngSegundosSinDatos = lngSegundosSinDatos;
            // A negative size in the index becomes 0 here. The size check further down compares
            // with the unchanged value, so such an index is refused in any case, as no file has a
            // negative size.
            ftp.lngTamanoMaximo = std::max<int32_t>(m_objActualizacion->lngSize, 0);
            m_objFTP = &ftp;
            QString error;
            int32_t estado = 0;
            bool ok = false;
            // Caught here rather than left to sentencia, so that the lines below still run when
            // the transfer throws. Otherwise m_objFTP would be left pointing at a destroyed object
            // and m_intProceso at 1, which keeps the dialog from closing.
            try {
                ok = ftp.booDescargarFicheroFTP(m_objActualizacion->strFile, temporal, error, this, estado);
            } catch (...) {
                error = common::errorTextOf(std::current_exception());
            }
            m_objFTP = nullptr;
            m_cmdSalir->setEnabled(false);
            m_intProceso = 0;
            if (!ok) {
                booFallo = true;
                Caja(error);
            }
        });
    }
    paso([&] {
        MostrarEstado(strTextoMensaje(20, QStringLiteral("Comprobando tamaño del archivo descargado")) + QStringLiteral(" ..."),
                      false, false);
        // The size comes first because it needs no reading, while the digest has to go through the
        // whole file. QFileInfo gives 0 for a missing file, so that is refused too whenever the
        // index states another size.
        if (QFileInfo(destino).size() != int64_t(m_objActualizacion->lngSize)) {
            booFallo = true;
            if (booUsarMemorizado)
                Caja(QStringLiteral("Tamaño del archivo Incorrecto.\r\n\r\n")
                     + strGuardadoDistinto(memorizado, QStringLiteral("no es el que indica el archivo de "
                                                                      "actualizaciones: ha cambiado después de "
                                                                      "descargarse, o es de otra versión.")));
            else
                Caja(QStringLiteral("Tamaño del archivo Incorrecto."));
        }
    });
    // The kept installer is checked like a fresh one: it may have changed
    // since it was kept.
    paso([&] {
        switch (ComprobarIntegridad(destino)) {
        case Integridad::Correcta: break;
        // Cancelling leaves an already kept installer where it is, but a fresh download is deleted
        // below like any that failed.
        case Integridad::Cancelada: booFallo = true; break;
        case Integridad::Distinta:
            booFallo = true;
            if (booUsarMemorizado)
                Caja(strGuardadoDistinto(memorizado, QStringLiteral("no es el que indica el archivo de "
                                                                    "actualizaciones: ha cambiado después de "
                                                                    "descargarse, o es de otra versión.")));
            else
                Caja(strTextoMensaje(22, QStringLiteral("El archivo de actualizaciones no se descargó correctamente"))
                     + QStringLiteral("."));
            break;
        }
    });
    if (!booUsarMemorizado) {
        paso([&] {
            MostrarEstado(strTextoMensaje(23, QStringLiteral("Guardando el archivo descargado")) + QStringLiteral(" ..."),
                          false, false);
            // Reached only after both checks, so an unchecked download is not put under the kept
            // name. If the copy fails, what there is of it goes, because the next attempt would
            // take any file of that name for the kept installer.
            if (!MemorizarDescarga(temporal)) {
                booFallo = true;
                BFG_FIC::booBorrarFichero(memorizado);
            }
        });
        // A download that failed a check is not kept anywhere.
        if (booFallo && !temporal.isEmpty()) BFG_FIC::booBorrarFichero(temporal);
    }
    MostrarEstado(QString(), false, true);
    // The step has to change before EstablecerEstado, which fills the details list only for step
    // 3.
    if (!booFallo) m_intPaso = 3;
    EstablecerEstado();
}

// Copies the kept installer into the private folder, checks that copy and then starts it, in that
// order: checking the kept file and copying it afterwards would leave a moment in which it could
// change unnoticed. Success ends the dialog with m_booTerminarAplicacion set; failure rebuilds the
// window for another try.
void F_ZKQ_FTP::ProcesoInstalacion()
{
    bool booFallo = false;
    m_cmdSalir->setEnabled(false);
    const bool booSinError = sentencia(QStringLiteral("cmd_Click"), [&] {
        if (!booCarpetaDescargasCreada()) {
            booFallo = true;
            return;
        }
        const QString memorizado = strFicheroMemorizado();
        if (memorizado.isEmpty() || !BFG_FIC::booExisteFichero(memorizado)) {
            booFallo = true;
            Caja(strTextoMensaje(17, QStringLiteral("Archivo no encontrado")) + QStringLiteral(" '") + memorizado
                 + QStringLiteral("'."));
            return;
        }
        // What starts is a copy only this user can change, and the copy
        // is what is checked: the kept file may change at any moment.
        QString motivo;
        // Its descriptor has to stay open through both the check and the start, as they reach the
        // file by a path that names the descriptor. The object therefore lives until the end of
        // this block.
        CopiaPrivada copia;
        if (!booCopiaPrivada(memorizado, copia, motivo)) {
            booFallo = true;
            Caja(QStringLiteral("No se pudo preparar el instalador para iniciarlo: ") + motivo + QLatin1Char('.'));
            return;
        }
        const Integridad integridad = ComprobarIntegridad(copia.strRuta());
        if (integridad != Integridad::Correcta) {
            booFallo = true;
            BorrarCopiasInstalador();
            // A cancelled check leaves the wizard at step 3 with the kept installer untouched. A
            // different digest leads back to step 2, because the installer has to be downloaded
            // again.
            if (integridad == Integridad::Distinta) {
                // It was checked when it was kept: someone changed it since.
                Caja(strGuardadoDistinto(memorizado, QStringLiteral("ha cambiado después de descargarse y "
                                                                    "comprobarse; no se ha iniciado.")));
                m_intPaso = 2;
            }
            return;
        }
        platform::stopPoint("instalador_comprobado");
        QString error;
        // The folder was opened close-on-exec and becomes inheritable only now, after the check
        // and just before the start that needs it.
        if (!copia.booHeredable()) {
            booFallo = true;
            BorrarCopiasInstalador();
            Caja(QStringLiteral("No se pudo preparar el instalador para iniciarlo: ") + platform::systemErrorText(errno)
                 + QLatin1Char('.'));
            return;
        }
        // After a successful start the copy is left in place, since the installer runs from it.
        // The constructor of the next wizard removes it.
        if (!B_API::booLanzarProceso({copia.strRuta()}, 1, false, error)) {
            booFallo = true;
            BorrarCopiasInstalador();
            Caja(error);
        }
    });
    // An exception caught by sentencia counts as a failure even though booFallo was not set inside
    // the block.
    if (!booSinError) booFallo = true;
    m_cmdSalir->setEnabled(true);
    MostrarEstado(QString(), false, true);
    if (booFallo) {
        EstablecerEstado();
        return;
    }
    m_booTerminarAplicacion = true;
    accept();
}

} // namespace updates
