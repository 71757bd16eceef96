#include "platform/testsupport/SinPrivilegios.h"

#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr uid_t kUidSinPrivilegios = 65534;
constexpr gid_t kGidSinPrivilegios = 65534;
constexpr int kEstadoOmitido = 77;

int darEntrada(const char* p_ruta, const struct stat*, int, struct FTW*)
{
    return ::lchown(p_ruta, kUidSinPrivilegios, kGidSinPrivilegios) == 0 ? 0 : -1;
}

// The folders from the test root down to (not including) the path, made
// passable for other users. Folders outside the test root are never touched.
bool hacerPasable(const QString& p_strRuta)
{
    const QString raiz = QDir::cleanPath(testRoot());
    QString carpeta = QDir::cleanPath(QFileInfo(p_strRuta).absoluteFilePath());
    if (raiz.isEmpty() || !(carpeta + u'/').startsWith(raiz + u'/')) return true;
    while (carpeta != raiz) {
        carpeta = QFileInfo(carpeta).path();
        struct stat st {};
        const QByteArray nombre = QFile::encodeName(carpeta);
        if (::stat(nombre.constData(), &st) != 0) return false;
        if ((st.st_mode & S_IXOTH) == 0 && ::chmod(nombre.constData(), (st.st_mode & 07777) | S_IXOTH) != 0) return false;
    }
    return true;
}

// The folders every program of the suite works in, when they lie in the
// test root.
bool darCarpetasDelEntorno()
{
    bool booBien = true;
    for (const char* variable : {"ZKQ_STATE_DIR", "ZKQ_WINDIR", "ZKQ_WORK_DIR", "TMPDIR", "XDG_RUNTIME_DIR"}) {
        const QString ruta = qEnvironmentVariable(variable);
        if (ruta.isEmpty() || !QFileInfo::exists(ruta)) continue;
        if (!(QDir::cleanPath(ruta) + u'/').startsWith(QDir::cleanPath(testRoot()) + u'/')) continue;
        booBien = darAlHijo(ruta) && booBien;
    }
    return booBien;
}



void escribirTodo(int p_fd, const QByteArray& p_bytes)
{
    const char* dato = p_bytes.constData();
    qsizetype resto = p_bytes.size();
    while (resto > 0) {
        const ssize_t w = ::write(p_fd, dato, size_t(resto));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        dato += w;
        resto -= w;
    }
}

[[noreturn]] void terminarHijo(int p_fd, const QString& p_strTexto, int p_intEstado)
{
    escribirTodo(p_fd, p_strTexto.toUtf8());
    std::fflush(nullptr);
    // Nothing of the test program's own ending (its folders, its
    // application object) runs in the copy.
    ::_exit(p_intEstado);
}

} // namespace

bool booHijoCambiaDeUsuario()
{
    return ::geteuid() == 0;
}

uid_t uidDelHijo()
{
    return booHijoCambiaDeUsuario() ? kUidSinPrivilegios : ::geteuid();
}

gid_t gidDelHijo()
{
    return booHijoCambiaDeUsuario() ? kGidSinPrivilegios : ::getegid();
}

QString strCambiarAlUsuarioDelHijo()
{
    if (!booHijoCambiaDeUsuario()) return QString();
    if (::setgroups(0, nullptr) != 0 || ::setgid(kGidSinPrivilegios) != 0 || ::setuid(kUidSinPrivilegios) != 0)
        return QStringLiteral("no se pudo cambiar de usuario: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (::geteuid() != kUidSinPrivilegios || ::setuid(0) == 0) return QStringLiteral("el usuario no cambió");
    return QString();
}

bool darAlHijo(const QString& p_strRuta)
{
    if (!booHijoCambiaDeUsuario()) return true;
    const QByteArray nombre = QFile::encodeName(p_strRuta);
    if (::nftw(nombre.constData(), darEntrada, 32, FTW_PHYS) != 0) return false;
    return hacerPasable(p_strRuta);
}

namespace {

constexpr gid_t kGidGrupo = 64530;

// Starts the function in a forked copy, after `cambiar` dropped its user;
// the copy's answer comes on the returned descriptor.
pid_t arrancarHijo(const std::function<QString()>& p_cambiar, const std::function<QString()>& p_funcion, int& p_fd,
                   QString& p_strFallo)
{
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
        p_strFallo = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        p_strFallo = QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(tubo[0]);
        ::close(tubo[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(tubo[0]);
        const QString cambio = p_cambiar();
        if (!cambio.isEmpty()) terminarHijo(tubo[1], cambio, 2);
        const std::pair<QString, int> llegadas[] = {{testRoot(), X_OK},
                                                     {qEnvironmentVariable("ZKQ_PROGRAM_DIR"), R_OK | X_OK}};
        for (const auto& [carpeta, modo] : llegadas) {
            if (!carpeta.isEmpty() && ::access(QFile::encodeName(carpeta).constData(), modo) != 0)
                terminarHijo(tubo[1], QStringLiteral("el usuario %1 no llega a '%2'").arg(::geteuid()).arg(carpeta),
                             kEstadoOmitido);
        }
        try {
            terminarHijo(tubo[1], p_funcion(), 0);
        } catch (const std::exception& e) {
            terminarHijo(tubo[1], QStringLiteral("excepción: %1").arg(QString::fromLocal8Bit(e.what())), 1);
        } catch (...) {
            terminarHijo(tubo[1], QStringLiteral("excepción"), 1);
        }
    }
    ::close(tubo[1]);
    p_fd = tubo[0];
    return pid;
}

ResultadoHijo esperarHijo(pid_t pid, int fd, int p_intPlazoMs)
{
    ResultadoHijo resultado;
    QByteArray salida;
    const QDeadlineTimer plazo(p_intPlazoMs);
    bool booVencido = false;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int listo = ::poll(&p, 1, int(qMin<qint64>(plazo.remainingTime(), 60000)));
        if (listo < 0 && errno == EINTR) continue;
        if (listo == 0) {
            if (plazo.hasExpired()) {
                booVencido = true;
                break;
            }
            continue;
        }
        char bloque[4096];
        const ssize_t n = ::read(fd, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        salida.append(bloque, n);
    }
    ::close(fd);
    if (booVencido) ::kill(pid, SIGKILL);
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {}
    resultado.strSalida = QString::fromUtf8(salida);
    if (booVencido) {
        resultado.strFallo = QStringLiteral("el proceso hijo no terminó en %1 ms").arg(p_intPlazoMs);
    } else if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) {
        resultado.booTerminado = true;
    } else if (WIFEXITED(estado) && WEXITSTATUS(estado) == kEstadoOmitido) {
        resultado.booOmitido = true;
        resultado.strFallo = resultado.strSalida;
    } else {
        resultado.strFallo = WIFSIGNALED(estado) ? QStringLiteral("el proceso hijo acabó con la señal %1").arg(WTERMSIG(estado))
                                                 : resultado.strSalida;
    }
    return resultado;
}

// Becomes the member: its own primary group, the shared one besides.
bool booSerMiembro(int p_intMiembro, mode_t p_umask)
{
    const gid_t grupos[] = {kGidGrupo};
    const uid_t uid = uidMiembro(p_intMiembro);
    ::umask(p_umask);
    return ::setgroups(1, grupos) == 0 && ::setgid(gid_t(uid)) == 0 && ::setuid(uid) == 0 && ::setuid(0) != 0;
}

} // namespace

ResultadoHijo ejecutarSinPrivilegios(const std::function<QString()>& p_funcion, int p_intPlazoMs)
{
    ResultadoHijo resultado;
    if (!darCarpetasDelEntorno()) {
        resultado.strFallo = QStringLiteral("no se pudieron dar las carpetas al usuario sin privilegios");
        return resultado;
    }
    hacerPasable(testRoot() + QStringLiteral("/x"));
    int fd = -1;
    const pid_t pid = arrancarHijo(strCambiarAlUsuarioDelHijo, p_funcion, fd, resultado.strFallo);
    if (pid < 0) return resultado;
    return esperarHijo(pid, fd, p_intPlazoMs);
}

bool booHayMiembros()
{
    if (::geteuid() != 0) return false;
    // The members reach the test folders only through parents others may
    // pass (the test root itself is made passable).
    QString carpeta = QDir::cleanPath(testRoot().isEmpty() ? QDir::tempPath() : testRoot());
    while (carpeta != QLatin1String("/") && !carpeta.isEmpty()) {
        carpeta = QFileInfo(carpeta).path();
        struct stat st {};
        if (::stat(QFile::encodeName(carpeta).constData(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
    }
    return true;
}

uid_t uidMiembro(int p_intMiembro) { return uid_t(kGidGrupo + p_intMiembro); }

gid_t gidGrupoCompartido() { return kGidGrupo; }

HijoMiembro::HijoMiembro(int p_intMiembro, mode_t p_umask, const std::function<QString()>& p_funcion)
{
    hacerPasable(testRoot() + QStringLiteral("/x"));
    m_pid = arrancarHijo(
        [=] {
            return booSerMiembro(p_intMiembro, p_umask)
                       ? QString()
                       : QStringLiteral("no se pudo ser el miembro %1: %2")
                             .arg(p_intMiembro)
                             .arg(QString::fromLocal8Bit(std::strerror(errno)));
        },
        p_funcion, m_fd, m_strFallo);
}

HijoMiembro::~HijoMiembro()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        esperar();
    }
}

bool HijoMiembro::esperarParada() const { return m_pid > 0 && testsupport::esperarParada(m_pid); }

ResultadoHijo HijoMiembro::esperar(int p_intPlazoMs)
{
    if (m_pid <= 0) {
        ResultadoHijo r;
        r.strFallo = m_strFallo.isEmpty() ? QStringLiteral("ya esperado") : m_strFallo;
        return r;
    }
    const pid_t pid = std::exchange(m_pid, -1);
    return esperarHijo(pid, m_fd, p_intPlazoMs);
}

ResultadoHijo ejecutarComoMiembro(int p_intMiembro, mode_t p_umask, const std::function<QString()>& p_funcion)
{
    return HijoMiembro(p_intMiembro, p_umask, p_funcion).esperar();
}

void abrirPruebasATodos()
{
    const QString raiz = testRoot();
    if (raiz.isEmpty()) return;
    for (QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo f(it.nextFileInfo());
        if (!f.isSymLink())
            ::chmod(QFile::encodeName(f.filePath()).constData(), f.isDir() || f.isExecutable() ? 0777 : 0666);
    }
    ::chmod(QFile::encodeName(raiz).constData(), 0777);
}

void prepararProcesoComoMiembro(QProcess& p_proceso, int p_intMiembro, mode_t p_umask)
{
    hacerPasable(testRoot() + QStringLiteral("/x"));
    p_proceso.setChildProcessModifier([=] {
        if (!booSerMiembro(p_intMiembro, p_umask)) ::_exit(126);
    });
}

void prepararProcesoSinPrivilegios(QProcess& p_proceso)
{
    darCarpetasDelEntorno();
    hacerPasable(testRoot() + QStringLiteral("/x"));
    if (!booHijoCambiaDeUsuario()) return;
    p_proceso.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kGidSinPrivilegios) != 0 || ::setuid(kUidSinPrivilegios) != 0)
            ::_exit(126);
    });
}

QStringList nombresTomadosEnCarpetaCompartida(const QString& p_strRuta, uid_t p_uid)
{
    const QStringList nombres = {QStringLiteral("ZKQ"), QStringLiteral("ZKQ-%1").arg(p_uid)};
    if (!QDir().mkpath(p_strRuta) || ::chmod(QFile::encodeName(p_strRuta).constData(), 01777) != 0) return {};
    for (const QString& n : nombres) {
        const QByteArray c = QFile::encodeName(p_strRuta + u'/' + n);
        if (::mkdir(c.constData(), 0777) != 0 || (::geteuid() == 0 && ::chown(c.constData(), 65533, 65533) != 0)
            || ::chmod(c.constData(), 0777) != 0)
            return {};
    }
    return nombres;
}

SoloPaso::SoloPaso(const QString& p_strCarpeta) : m_strCarpeta(p_strCarpeta)
{
    const QByteArray nombre = QFile::encodeName(m_strCarpeta);
    if (booHijoCambiaDeUsuario())
        m_booHecho = ::chown(nombre.constData(), 0, 0) == 0 && ::chmod(nombre.constData(), 0711) == 0
                     && hacerPasable(m_strCarpeta);
    else
        m_booHecho = ::chmod(nombre.constData(), 0111) == 0;
}

SoloPaso::~SoloPaso()
{
    ::chmod(QFile::encodeName(m_strCarpeta).constData(), 0755);
}

} // namespace testsupport
