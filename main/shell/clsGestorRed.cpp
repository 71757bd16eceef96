#include "shell/clsGestorRed.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "platform/DescriptionLock.h"
#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

const char* const kTitulo = "Zelvorako Foru Kontzelua";
constexpr int kMaxUsuarios = 9999;
constexpr int kEsperaBloqueoMs = 5000;

int intAbrir(const QString& ruta, bool crear)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    // Made the user's alone; its maker gives it its mode once it has it.
    return ::open(nombre.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (crear ? O_CREAT : 0), 0600);
}

bool booEsEnlace(const QString& ruta)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Whether the name in the folder is still the file the descriptor holds,
// so that what is deleted is that file and nothing put in its place.
bool booMismoFichero(int carpeta, const QByteArray& nombre, int fd)
{
    struct stat abierto {}, actual {};
    return ::fstat(fd, &abierto) == 0 && ::fstatat(carpeta, nombre.constData(), &actual, AT_SYMLINK_NOFOLLOW) == 0
           && abierto.st_dev == actual.st_dev && abierto.st_ino == actual.st_ino;
}

QString strNormalizar(const QString& texto) { return texto.trimmed().toUpper(); }

} // namespace

clsGestorRed::clsGestorRed()
    : m_strCarpetaUsuarios(BFG_FIC::strComponerRuta(platform::defaultWorkFolder(), QStringLiteral("_Usuarios")))
{
    LeerConfiguracionRed();
}

clsGestorRed::~clsGestorRed()
{
    Desconectar();
    EliminarUsuario();
    if (m_intCarpetaUsuarios >= 0) ::close(m_intCarpetaUsuarios);
}

bool clsGestorRed::booNombreUsuarioValido(const QString& p_strNombre)
{
    static const QRegularExpression patron(QStringLiteral("^Usuario_([0-9]{4})\\.TXT$"));
    const QRegularExpressionMatch m = patron.match(p_strNombre);
    if (!m.hasMatch()) return false;
    const int numero = m.captured(1).toInt();
    return numero >= 1 && numero <= kMaxUsuarios;
}

QString clsGestorRed::strFicheroAcceso(const QString& p_strBD) { return p_strBD + QStringLiteral(".acceso"); }

int clsGestorRed::intAccesoExclusivo(const QString& p_strBD)
{
    const int fd = intAbrir(strFicheroAcceso(p_strBD), true);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        platform::applyMadeMode(fd, platform::madeModeIn(QFileInfo(p_strBD).absolutePath(), p_strBD));
    if (!S_ISREG(st.st_mode) || !platform::lockDescription(fd, platform::DescriptionLock::Exclusive)) {
        ::close(fd);
        errno = EAGAIN;
        return -1;
    }
    return fd;
}

bool clsGestorRed::booConectado() const { return !m_booRedHabilitada || (m_dtbRed && m_dtbRed->isOpen()); }

bool clsGestorRed::booActivo() const { return !m_booRedHabilitada || m_intFicheroUsuario >= 0; }

void clsGestorRed::LeerConfiguracionRed()
{
    const QDir carpeta(platform::programFolder());
    const QStringList entradas = carpeta.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& nombre : entradas) {
        if (!nombre.endsWith(QLatin1String(".INI"), Qt::CaseInsensitive)) continue;
        const QString ruta = carpeta.filePath(nombre);
        const QString habilitado =
            strNormalizar(BFG_FINI::StrLeerINI(ruta, QStringLiteral("Configuracion Red"), QStringLiteral("Habilitado"),
                                               QString()));
        if (habilitado != QLatin1String("SI") && habilitado != QLatin1String("NO")) continue;
        m_booRedHabilitada = habilitado == QLatin1String("SI");
        const QString usuarios =
            BFG_FINI::StrLeerINI(ruta, QStringLiteral("Configuracion Red"), QStringLiteral("Carpeta Usuarios"), QString())
                .trimmed();
        if (!usuarios.isEmpty()) m_strCarpetaUsuarios = usuarios;
        m_strFicheroConfiguracion = ruta;
        return;
    }
}

bool clsGestorRed::booInicializar(QString& p_strCarpetaUsuarios)
{
    p_strCarpetaUsuarios = p_strCarpetaUsuarios.trimmed();
    if (!p_strCarpetaUsuarios.isEmpty()) m_strCarpetaUsuarios = p_strCarpetaUsuarios;
    m_strMotivo.clear();
    BFG_FIC::CrearCarpeta(m_strCarpetaUsuarios);
    if (!booCrearUsuario()) return false;
    return booActivo();
}

bool clsGestorRed::booCrearUsuario()
{
    if (!m_booRedHabilitada) {
        platform::msgBox(QStringLiteral("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
                                        "Comprobar configuración en: '")
                             + m_strFicheroConfiguracion + QStringLiteral("'."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString::fromUtf8(kTitulo));
        return true;
    }
    if (!booAbrirCarpetaUsuarios()) {
        m_strMotivo = platform::systemErrorText(errno);
        return false;
    }
    int motivo = 0;
    for (int n = 1; n <= kMaxUsuarios; ++n) {
        if (booAbrirUsuario(QStringLiteral("Usuario_%1.TXT").arg(n, 4, 10, QLatin1Char('0')))) return true;
        // A slot another copy holds is no reason; the first other refusal is.
        if (!motivo && errno != EAGAIN && errno != EACCES) motivo = errno;
        if (errno == ENOENT || errno == EROFS || errno == ENOSPC) break;
        if (errno == EACCES && !booPuedeCrear()) {
            motivo = EACCES;
            break;
        }
    }
    // Every slot held by a running copy, or another user's file that this
    // one may not open, in a folder the user may write: the folder is full.
    m_strMotivo = motivo ? platform::systemErrorText(motivo)
                         : QStringLiteral("están ocupados todos sus puestos, de Usuario_0001.TXT a Usuario_%1.TXT")
                               .arg(kMaxUsuarios);
    return false;
}

bool clsGestorRed::booAbrirCarpetaUsuarios()
{
    m_strEnlace.clear();
    if (m_intCarpetaUsuarios >= 0) {
        ::close(m_intCarpetaUsuarios);
        m_intCarpetaUsuarios = -1;
    }
    // The users folder is shared by every user of the work folder: a link
    // there would put the slot files, and their deletion, somewhere else.
    QString carpeta = m_strCarpetaUsuarios;
    while (carpeta.size() > 1 && carpeta.endsWith(QLatin1Char('/'))) carpeta.chop(1);
    m_intCarpetaUsuarios =
        ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_intCarpetaUsuarios < 0) {
        const int e = errno;
        if (booEsEnlace(carpeta)) m_strEnlace = carpeta;
        errno = e;
        return false;
    }
    // Every copy of the work folder's group makes its slot here: the folder
    // serves the group whatever the umask of the user who made it, and its
    // owner mends one an older run made under its umask.
    struct stat st {};
    if (::fstat(m_intCarpetaUsuarios, &st) == 0 && st.st_uid == ::geteuid()) {
        const QString padre = QFileInfo(carpeta).absolutePath();
        platform::applyMadeMode(m_intCarpetaUsuarios,
                                platform::madeModeIn(padre, BFG_FIC::strComponerRuta(padre, QStringLiteral("TRV180N15.MDB"))));
    }
    return true;
}

bool clsGestorRed::booPuedeCrear() const
{
    return ::faccessat(m_intCarpetaUsuarios, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

bool clsGestorRed::booAbrirUsuario(const QString& p_strNombre)
{
    const QByteArray nombre = QFile::encodeName(p_strNombre);
    const int fd = ::openat(m_intCarpetaUsuarios, nombre.constData(),
                            O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_CREAT, 0600);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !platform::lockDescription(fd, platform::DescriptionLock::Exclusive)) {
        const int e = errno;
        ::close(fd);
        errno = e == EACCES ? EAGAIN : e;
        return false;
    }
    // The next copy of another member must be able to test it and take it
    // over once this run has ended.
    if (st.st_uid == ::geteuid()) platform::applyMadeMode(fd, platform::madeModeIn(m_strCarpetaUsuarios));
    m_intFicheroUsuario = fd;
    m_strUsuario = p_strNombre;
    return true;
}

bool clsGestorRed::booConectarAccesoCompartido() { return booConectar(false); }

bool clsGestorRed::booConectarAccesoExclusivo()
{
    if (booConectar(true)) return true;
    booConectar(false);
    return false;
}

bool clsGestorRed::booConectar(bool p_booExclusivo)
{
    if (!m_booRedHabilitada) return true;
    if (!booActivo()) {
        platform::msgBox(QStringLiteral("No se puede conectar si el usuario no está dado de alta."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    Desconectar();
    if (strBD_RED.trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar"));
        Desconectar();
        return false;
    }
    m_strEnlace.clear();
    auto dtb = std::make_unique<platform::sql::Database>();
    m_errConexion = {};
    if (!dtb->open(strBD_RED, platform::sql::OpenMode::Shared, false, kEsperaBloqueoMs)) {
        m_errConexion = dtb->lastError();
        // The engine tells a link at the database's name, or at one of its
        // journals' names, from any other refusal; the box names the one
        // that is there.
        if (m_errConexion.kind == platform::sql::ErrorKind::Link) {
            m_strEnlace = strBD_RED;
            for (const char* sufijo : {"", "-journal", "-wal", "-shm"}) {
                if (!booEsEnlace(strBD_RED + QLatin1String(sufijo))) continue;
                m_strEnlace = strBD_RED + QLatin1String(sufijo);
                break;
            }
        }
        return false;
    }

    // Every connected copy holds the access file shared; an exclusive
    // connection needs it alone, so it really excludes the others.
    const QString acceso = strFicheroAcceso(strBD_RED);
    const int fd = intAbrir(acceso, true);
    if (fd < 0) {
        if (errno == ELOOP) m_strEnlace = acceso;
        return false;
    }
    // Every member of the work folder's group opens it for writing to lock
    // it: the one who made it (or an older run of theirs, under their umask)
    // gives it the group as the network database has it.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        platform::applyMadeMode(fd, platform::madeModeIn(QFileInfo(strBD_RED).absolutePath(), strBD_RED));
    if (!platform::lockDescription(fd, p_booExclusivo ? platform::DescriptionLock::Exclusive : platform::DescriptionLock::Shared)) {
        ::close(fd);
        return false;
    }
    m_intFicheroAcceso = fd;
    m_dtbRed = std::move(dtb);
    BorrarBloqueos(p_booExclusivo ? QString() : m_strUsuario);
    return true;
}

void clsGestorRed::Desconectar()
{
    if (m_dtbRed && m_dtbRed->isOpen()) BorrarBloqueos(m_strUsuario);
    m_dtbRed.reset();
    if (m_intFicheroAcceso >= 0) {
        ::close(m_intFicheroAcceso);
        m_intFicheroAcceso = -1;
    }
}

void clsGestorRed::EliminarUsuario()
{
    if (m_intFicheroUsuario >= 0) {
        // Deleted while still locked, so no other copy can take the name of
        // a file that is about to vanish.
        const QByteArray nombre = QFile::encodeName(m_strUsuario);
        if (!m_strUsuario.isEmpty() && booMismoFichero(m_intCarpetaUsuarios, nombre, m_intFicheroUsuario))
            ::unlinkat(m_intCarpetaUsuarios, nombre.constData(), 0);
        ::close(m_intFicheroUsuario);
        m_intFicheroUsuario = -1;
    }
    m_strUsuario.clear();
}

void clsGestorRed::BorrarBloqueos(const QString& p_strUsuario)
{
    if (!m_dtbRed || !m_dtbRed->isOpen()) return;
    if (p_strUsuario.isEmpty())
        m_dtbRed->exec(QStringLiteral("DELETE FROM BLOQUEOS"));
    else
        m_dtbRed->exec(QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO = ?"), {p_strUsuario});
}

bool clsGestorRed::booInsertar(const QString& p_strObjeto, const QString& p_strValor)
{
    if (!m_dtbRed || !m_dtbRed->isOpen()) return false;
    return m_dtbRed->exec(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)"),
                          {p_strObjeto, p_strValor, m_strUsuario});
}

QString clsGestorRed::strUsuarioBloqueo(const QString& p_strObjeto, const QString& p_strValor)
{
    if (!m_dtbRed || !m_dtbRed->isOpen()) return QString();
    const QVariant v = m_dtbRed->scalar(
        QStringLiteral("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ? LIMIT 1"), {p_strObjeto, p_strValor});
    // As stored: the stale row is deleted by exactly this text.
    return v.isValid() ? v.toString() : QString();
}

bool clsGestorRed::booUsuarioEnLinea(const QString& p_strUsuario)
{
    strUsuarioenLinea.clear();
    // Anyone who can write the shared database can put any text there: a
    // holder that is not a slot name this class makes is a stale row, and
    // nothing is opened or deleted for it.
    if (!booNombreUsuarioValido(p_strUsuario)) return false;
    if (m_intCarpetaUsuarios < 0) {
        strUsuarioenLinea = p_strUsuario;
        return true;
    }
    // The holder is alive exactly while it keeps the lock on its slot file;
    // a file nobody locks is deleted under our own lock, so no newcomer can
    // adopt it half-way.
    const QByteArray nombre = QFile::encodeName(p_strUsuario);
    int fd = ::openat(m_intCarpetaUsuarios, nombre.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // Another member's slot this user may only read (made under a umask
    // that kept the group out) is tested, and held, with a shared lock.
    bool soloLectura = false;
    if (fd < 0 && errno == EACCES) {
        fd = ::openat(m_intCarpetaUsuarios, nombre.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        soloLectura = fd >= 0;
        if (fd < 0) errno = EACCES;
    }
    if (fd < 0) {
        if (errno == ENOENT) return false;
        // A link at a slot name is no slot: it goes itself, never what it
        // names.
        if (errno == ELOOP) {
            ::unlinkat(m_intCarpetaUsuarios, nombre.constData(), 0);
            return false;
        }
        strUsuarioenLinea = p_strUsuario;
        return true;
    }
    if (!platform::lockDescription(fd, soloLectura ? platform::DescriptionLock::Shared : platform::DescriptionLock::Exclusive)) {
        ::close(fd);
        strUsuarioenLinea = p_strUsuario;
        return true;
    }
    if (booMismoFichero(m_intCarpetaUsuarios, nombre, fd)) ::unlinkat(m_intCarpetaUsuarios, nombre.constData(), 0);
    ::close(fd);
    return false;
}

bool clsGestorRed::booBloquear(const QString& p_strObjeto, const QString& p_strValor)
{
    if (!m_booRedHabilitada) return true;
    const QString objeto = strNormalizar(p_strObjeto);
    QString valor = strNormalizar(p_strValor);
    if (objeto.isEmpty()) {
        platform::msgBox(QStringLiteral("Debe especificar el Objeto que desea bloquear."), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation, QStringLiteral("Red"));
        return false;
    }
    if (valor.isEmpty()) valor = QStringLiteral("-");
    if (booInsertar(objeto, valor)) return true;

    const QString titular = strUsuarioBloqueo(objeto, valor);
    if (titular == m_strUsuario && !titular.isEmpty()) return true;
    if (titular.isEmpty()) {
        // A row that names no holder holds nothing.
        if (!m_dtbRed->exec(QStringLiteral("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ? "
                                           "AND (USUARIO IS NULL OR USUARIO = '')"),
                            {objeto, valor}))
            return false;
        return booInsertar(objeto, valor);
    }
    if (booUsuarioEnLinea(titular)) return false;
    BorrarBloqueos(titular);
    return booInsertar(objeto, valor);
}

void clsGestorRed::Desbloquear(const QString& p_strObjeto, const QString& p_strValor)
{
    if (!m_booRedHabilitada || !m_dtbRed || !m_dtbRed->isOpen()) return;
    const QString objeto = strNormalizar(p_strObjeto);
    const QString valor = strNormalizar(p_strValor);
    // Only this copy's rows: a lock another running copy holds is never
    // released from here.
    if (objeto.isEmpty() && valor.isEmpty())
        BorrarBloqueos(m_strUsuario);
    else if (!valor.isEmpty())
        m_dtbRed->exec(QStringLiteral("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ? AND USUARIO = ?"),
                       {objeto, valor, m_strUsuario});
    else
        m_dtbRed->exec(QStringLiteral("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND USUARIO = ?"),
                       {objeto, m_strUsuario});
}

} // namespace shell
