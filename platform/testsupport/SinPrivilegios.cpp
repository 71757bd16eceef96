/*
 * Runs a function or a program as another user and brings back how it ended. The way through is
 * the same each time: make the folders reachable while still root, fork a copy of the test
 * program, drop its user, run the function there, and send its text through a pipe to the parent,
 * which tells success, skip and failure apart by the exit status. Preparation has to come before
 * the fork, since the copy inherits the environment and can no longer change modes or owners once
 * it has dropped root. Two tables are shared within the process: the copies made of unreachable
 * folders, and the members a test makes otherwise.
 */
#include "platform/testsupport/SinPrivilegios.h"

#include "platform/FileModes.h"

#include "platform/testsupport/Bifurcar.h"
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
#include <map>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr uid_t kUidSinPrivilegios = 65534;
constexpr gid_t kGidSinPrivilegios = 65534;
// Exit status by which a child says "skip": esperarHijo() turns it into booOmitido. It must differ
// from the others arrancarHijo() uses: 0 for a returned function, 1 for an exception, 2 for a
// failed change of user.
constexpr int kEstadoOmitido = 77;

// Called by nftw() for each entry. A result other than 0 stops the walk, so darAlHijo() fails at
// the first entry that cannot be given. lchown() changes a link itself and leaves its target
// alone.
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
    // The slash added to both sides keeps "/tmp/ab" from counting as inside "/tmp/a". A path
    // outside the root is not an error: there is nothing to do, so the answer is true.
    if (raiz.isEmpty() || !(carpeta + u'/').startsWith(raiz + u'/')) return true;
    // Goes to the parent before changing anything, so the path itself is left as it is and the
    // root is the last folder opened: for root /tmp/t and path /tmp/t/a/b, first /tmp/t/a, then
    // /tmp/t. To open the root itself, callers pass a name below it ("/x"), which need not exist.
    while (carpeta != raiz) {
        carpeta = QFileInfo(carpeta).path();
        struct stat st {};
        const QByteArray nombre = QFile::encodeName(carpeta);
        if (::stat(nombre.constData(), &st) != 0) return false;
        // Adds passage for others and nothing more: 0700 becomes 0701, so names can be reached but
        // not listed. The mask 07777 drops the file type bits of st_mode and keeps the sticky and
        // set-id bits.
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
        // The call stands first in the && so that one folder failing does not keep the following
        // ones from being handed over.
        booBien = darAlHijo(ruta) && booBien;
    }
    return booBien;
}



// A pipe may take only part of the bytes, so the rest is sent in further rounds. An error ends it
// without a word, and the reader then gets a shorter text.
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

// The last step of a forked copy. _exit() does not flush stdio, hence the explicit fflush(); it
// does close the pipe, which gives the parent its end of file.
[[noreturn]] void terminarHijo(int p_fd, const QString& p_strTexto, int p_intEstado)
{
    escribirTodo(p_fd, p_strTexto.toUtf8());
    std::fflush(nullptr);
    // Nothing of the test program's own ending (its folders, its
    // application object) runs in the copy.
    ::_exit(p_intEstado);
}

// The group the members share, and the base for their uids: member 1 is 64531, member 2 is 64532
// and the stranger 64533. gidGrupoComun() takes the number just below, 64529, so it meets none of
// them.
constexpr gid_t kGidGrupo = 64530;

// A user the tests become: the child's, or a member.
struct Usuario {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> grupos;
};

Usuario usuarioDelHijo() { return {kUidSinPrivilegios, kGidSinPrivilegios, {}}; }

// Member 1 gives uid 64531, primary group 64531 and the shared group 64530 as its one extra group.
Usuario usuarioMiembro(int p_intMiembro)
{
    const uid_t uid = uid_t(kGidGrupo + p_intMiembro);
    return {uid, gid_t(uid), {kGidGrupo}};
}

// The first folder on the way to the path (the path itself last, with the
// access mode) that the user cannot pass; empty when the user reaches it.
// Asked by a forked copy that becomes the user, as only the kernel knows
// for sure (groups, links, modes of every parent).
QString strDondeNoLlega(const Usuario& p_usuario, const QString& p_strRuta, int p_intModo)
{
    const QString ruta = QDir::cleanPath(QFileInfo(p_strRuta).absoluteFilePath());
    QList<QByteArray> tramos;
    // Cuts the path at each slash after the first: "/a/b/c" gives "/a" and "/a/b" here, and the
    // whole path is added below as the last entry. The root folder "/" is not asked about.
    for (qsizetype i = ruta.indexOf(u'/', 1); i > 0; i = ruta.indexOf(u'/', i + 1))
        tramos << QFile::encodeName(ruta.left(i));
    tramos << QFile::encodeName(ruta);
    // Without root no other user can be tried, so the question is put for the current user,
    // whatever p_usuario says.
    if (::geteuid() != 0 || ::geteuid() == p_usuario.uid) {
        for (qsizetype i = 0; i < tramos.size(); ++i)
            if (::access(tramos[i].constData(), i + 1 < tramos.size() ? X_OK : p_intModo) != 0)
                return QFile::decodeName(tramos[i]);
        return QString();
    }
    int tubo[2];
    // When the question cannot be asked (no pipe, no fork), the whole path is given as the
    // obstacle: an empty answer would claim that the user gets there.
    if (::pipe2(tubo, O_CLOEXEC) != 0) return ruta;
    std::fflush(nullptr);
    // The copy only changes its user and asks the kernel (Bifurcar.h).
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return ruta;
    }
    if (pid == 0) {
        ::close(tubo[0]);
        // The uid goes last, because after it the process may no longer change its groups. Called
        // by root, setuid() also sets the real uid, the one access() checks with.
        if (::setgroups(p_usuario.grupos.size(), p_usuario.grupos.data()) != 0 || ::setgid(p_usuario.gid) != 0
            || ::setuid(p_usuario.uid) != 0)
            ::_exit(2);
        for (qsizetype i = 0; i < tramos.size(); ++i) {
            // Folders on the way need only passage (X_OK); the last entry needs the mode the
            // caller asked for. With "/a/b/c" closed at "/a/b", the index written is "1".
            if (::access(tramos[i].constData(), i + 1 < tramos.size() ? X_OK : p_intModo) != 0) {
                const QByteArray indice = QByteArray::number(i);
                (void)!::write(tubo[1], indice.constData(), size_t(indice.size()));
                ::_exit(1);
            }
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    QByteArray respuesta;
    char bloque[32];
    // Reads up to the end of file, which comes only because the parent closed its own writing end
    // first; with it open, this loop would wait for ever.
    for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        respuesta.append(bloque, n);
    }
    ::close(tubo[0]);
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) return QString();
    bool leido = false;
    const int indice = respuesta.toInt(&leido);
    // A copy that could not change its user ends with status 2 and writes nothing. The empty
    // answer is no number, so the whole path is named.
    return leido && indice >= 0 && indice < tramos.size() ? QFile::decodeName(tramos[indice]) : ruta;
}

// Why the user cannot reach the test folders, or empty.
QString strSinLlegar(const Usuario& p_usuario)
{
    const QString raiz = QDir::cleanPath(testRoot().isEmpty() ? QDir::tempPath() : testRoot());
    // Opens the root itself and what this program may change; the result is not needed, since the
    // next line asks the kernel what the user really reaches.
    hacerPasable(raiz + QStringLiteral("/x"));
    const QString donde = strDondeNoLlega(p_usuario, raiz, X_OK);
    if (donde.isEmpty()) return QString();
    // Two causes, two texts: a closed folder at or below the root belongs to the tests, one above
    // it belongs to the machine.
    if ((donde + u'/').startsWith(raiz + u'/'))
        return QStringLiteral("user %1 cannot pass '%2' in the test folders").arg(p_usuario.uid).arg(donde);
    return QStringLiteral("the temporary folder is private: user %1 cannot pass '%2', above the test folders '%3'")
        .arg(p_usuario.uid)
        .arg(donde, raiz);
}

// Copies already made for users who could not reach the originals: the
// original's path, the copy's.
std::map<QString, QString>& copias()
{
    static std::map<QString, QString> c;
    return c;
}

// The path at which the user reaches the file or folder (with the access
// mode): itself, or a copy made once in the test root. Where the user
// cannot reach the test root either, the path itself: the run then says
// why it skips.
QString strAlcanzableComo(const Usuario& p_usuario, const QString& p_strRuta, int p_intModo)
{
    if (!booHijoCambiaDeUsuario() || p_strRuta.isEmpty()) return p_strRuta;
    const QString ruta = QDir::cleanPath(QFileInfo(p_strRuta).absoluteFilePath());
    // A path inside a folder already copied is found in that copy: with /build/bin copied to
    // R/alcance-1/bin, /build/bin/tool becomes R/alcance-1/bin/tool, and nothing is copied again.
    for (const auto& [original, copia] : copias())
        if ((ruta + u'/').startsWith(original + u'/')) return copia + ruta.mid(original.size());
    // No copy is made when the user gets there already, nor when it cannot reach the test root,
    // where a copy would be just as far out of reach.
    if (strDondeNoLlega(p_usuario, ruta, p_intModo).isEmpty() || !strSinLlegar(p_usuario).isEmpty()) return ruta;
    // The number gives each copy a folder of its own, so two originals with the same file name do
    // not collide.
    const QString destino = QStringLiteral("%1/alcance-%2/%3")
                                .arg(QDir::cleanPath(testRoot()))
                                .arg(copias().size() + 1)
                                .arg(QFileInfo(ruta).fileName());
    // If copying fails the original path is given back and nothing is noted in the table, so a
    // later call tries again.
    if (!copiarParaTodos(ruta, destino) || !hacerPasable(destino)) return ruta;
    copias()[ruta] = destino;
    return destino;
}

// The program folder the environment names, where the user reaches it:
// the build's program folder may lie where other users cannot go.
void darCarpetaDePrograma(const Usuario& p_usuario)
{
    const QString programa = qEnvironmentVariable("ZKQ_PROGRAM_DIR");
    const QString alcanzable = strAlcanzableComo(p_usuario, programa, R_OK | X_OK);
    // Set in this process's own environment, so it has to happen before the fork or the process
    // start that is to inherit it.
    if (alcanzable != programa) qputenv("ZKQ_PROGRAM_DIR", QFile::encodeName(alcanzable));
}

// A process environment a test gave before the user was prepared names
// the program folder that user reaches.
void darCarpetaDeProgramaAlProceso(QProcess& p_proceso)
{
    QProcessEnvironment entorno = p_proceso.processEnvironment();
    // A process without an environment of its own inherits this program's at its start, with the
    // variable already changed. One set earlier is a snapshot that still holds the old folder and
    // is corrected here.
    if (entorno.isEmpty() || !entorno.contains(QStringLiteral("ZKQ_PROGRAM_DIR"))) return;
    const QString programa = entorno.value(QStringLiteral("ZKQ_PROGRAM_DIR"));
    // Looks only among copies already made, so darCarpetaDePrograma() has to run first.
    for (const auto& [original, copia] : copias()) {
        if ((QDir::cleanPath(programa) + u'/').startsWith(original + u'/')) {
            entorno.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), copia + QDir::cleanPath(programa).mid(original.size()));
            p_proceso.setProcessEnvironment(entorno);
            return;
        }
    }
}

} // namespace

bool copiarParaTodos(const QString& p_strOrigen, const QString& p_strDestino)
{
    const QFileInfo origen(p_strOrigen);
    const QByteArray destino = QFile::encodeName(p_strDestino);
    if (!QDir().mkpath(QFileInfo(p_strDestino).path())) return false;
    // Links are tested before folders, because isDir() follows a link and a link to a folder would
    // be copied as a whole tree.
    if (origen.isSymLink()) {
        char enlace[4096];
        const ssize_t n = ::readlink(QFile::encodeName(p_strOrigen).constData(), enlace, sizeof enlace);
        // readlink() adds no final zero, hence the explicit length. A target that fills the buffer
        // may have been cut short and counts as a failure.
        return n > 0 && size_t(n) < sizeof enlace && ::symlink(QByteArray(enlace, n).constData(), destino.constData()) == 0;
    }
    if (origen.isDir()) {
        // A folder that exists already is filled further. The chmod() after it is needed because
        // the umask takes bits from the mode given to mkdir().
        if (::mkdir(destino.constData(), 0755) != 0 && errno != EEXIST) return false;
        if (::chmod(destino.constData(), 0755) != 0) return false;
        const QStringList nombres =
            QDir(p_strOrigen).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& n : nombres)
            if (!copiarParaTodos(p_strOrigen + u'/' + n, p_strDestino + u'/' + n)) return false;
        return true;
    }
    // QFile::copy() does not overwrite, so an existing file at the destination makes the copy
    // fail.
    if (!QFile::copy(p_strOrigen, p_strDestino)) return false;
    // A program of mode 0700 becomes 0755 and a file of mode 0600 becomes 0644.
    return ::chmod(destino.constData(), origen.isExecutable() ? 0755 : 0644) == 0;
}

QString strSinHijo()
{
    return booHijoCambiaDeUsuario() ? strSinLlegar(usuarioDelHijo()) : QString();
}

QString strDondeNoLlegaElHijo(const QString& p_strRuta, int p_intModo)
{
    return strDondeNoLlega(usuarioDelHijo(), p_strRuta, p_intModo);
}

QString strProgramaAlcanzable(const QString& p_strRuta)
{
    // The program folder goes first: if it had to be copied, a program inside it is then found in
    // that copy, beside the files it was built with, instead of being copied alone.
    darCarpetaDePrograma(usuarioDelHijo());
    return strAlcanzableComo(usuarioDelHijo(), p_strRuta, R_OK | X_OK);
}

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
    // Proves the drop by trying to undo it: if setuid(0) succeeds, the process still has a way
    // back to root and the tests of denied access would mean nothing.
    if (::geteuid() != kUidSinPrivilegios || ::setuid(0) == 0) return QStringLiteral("el usuario no cambió");
    return QString();
}

bool darAlHijo(const QString& p_strRuta)
{
    if (!booHijoCambiaDeUsuario()) return true;
    const QByteArray nombre = QFile::encodeName(p_strRuta);
    // FTW_PHYS keeps the walk from following links, so files they point to keep their owner. 32 is
    // the number of folders nftw() may hold open at once; deeper trees still work.
    if (::nftw(nombre.constData(), darEntrada, 32, FTW_PHYS) != 0) return false;
    return hacerPasable(p_strRuta);
}

namespace {

// Starts the function in a forked copy, after `cambiar` dropped its user;
// the copy's answer comes on the returned descriptor.
pid_t arrancarHijo(const std::function<QString()>& p_cambiar, const std::function<QString()>& p_funcion, int& p_fd,
                   QString& p_strFallo)
{
    int tubo[2];
    // O_CLOEXEC closes the pipe in any program started from here; otherwise that program would
    // hold the writing end open and the parent would wait for its end too.
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
        p_strFallo = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    const pid_t pid = bifurcar(&p_strFallo);
    if (pid < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(tubo[0]);
        const QString cambio = p_cambiar();
        if (!cambio.isEmpty()) terminarHijo(tubo[1], cambio, 2);
        // Asked after the change of user, so the kernel answers for the user the function will run
        // as. A closed folder is a matter of the machine and ends as a skip.
        const std::pair<QString, int> llegadas[] = {{testRoot(), X_OK},
                                                     {qEnvironmentVariable("ZKQ_PROGRAM_DIR"), R_OK | X_OK}};
        for (const auto& [carpeta, modo] : llegadas) {
            if (!carpeta.isEmpty() && ::access(QFile::encodeName(carpeta).constData(), modo) != 0)
                terminarHijo(tubo[1], QStringLiteral("el usuario %1 no llega a '%2'").arg(::geteuid()).arg(carpeta),
                             kEstadoOmitido);
        }
        // An exception must not leave this block: it would unwind into the test framework's
        // frames, and the copy would go on running the suite as a second test program.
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

// Takes over both the process and the descriptor: on return the child has been reaped and the
// descriptor closed, so neither may be used again.
ResultadoHijo esperarHijo(pid_t pid, int fd, int p_intPlazoMs)
{
    ResultadoHijo resultado;
    QByteArray salida;
    const QDeadlineTimer plazo(p_intPlazoMs);
    bool booVencido = false;
    // The pipe is emptied before waitpid(): a child whose answer is larger than the pipe holds
    // blocks in write() until someone reads, and waiting for its end first would hang both.
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // Waits at most 60 s a round, so a limit of 20 minutes (1200000 ms) takes several. A round
        // that ends with nothing to read is not yet the end; only the expired deadline is.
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
        // The end of file comes when the last holder of the writing end is gone. A process that
        // the function forked and left running holds it as well, and is waited for up to the
        // limit.
        if (n <= 0) break;
        salida.append(bloque, n);
    }
    ::close(fd);
    // Without the kill, the waitpid() below would have no limit. SIGKILL also ends a child that is
    // stopped.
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
        // For status 1 or 2 the child's text is the reason itself, so it serves as the failure
        // too.
        resultado.strFallo = WIFSIGNALED(estado) ? QStringLiteral("el proceso hijo acabó con la señal %1").arg(WTERMSIG(estado))
                                                 : resultado.strSalida;
    }
    return resultado;
}

// The members a test makes otherwise (MiembroConGrupos).
std::map<int, Usuario>& otrosMiembros()
{
    // Read by booSerMiembro() inside the child, from the copy of memory made at the fork: a
    // MiembroConGrupos has to exist when the child starts, and later changes do not reach it.
    static std::map<int, Usuario> m;
    return m;
}

// Becomes the member: its own primary group, the shared one besides (or as
// a test makes it).
bool booSerMiembro(int p_intMiembro, mode_t p_umask)
{
    const uid_t uid = uidMiembro(p_intMiembro);
    Usuario u{uid, gid_t(uid), {}};
    if (p_intMiembro != kExtrano) u.grupos = {kGidGrupo};
    // An entry in the table replaces the whole make-up, including the shared group, which the
    // member then has only if the test lists it.
    if (const auto otro = otrosMiembros().find(p_intMiembro); otro != otrosMiembros().end()) u = otro->second;
    ::umask(p_umask);
    // The last setuid(0) has to fail: that shows that the member cannot return to root.
    return ::setgroups(u.grupos.size(), u.grupos.data()) == 0 && ::setgid(u.gid) == 0 && ::setuid(uid) == 0
           && ::setuid(0) != 0;
}

} // namespace

ResultadoHijo ejecutarSinPrivilegios(const std::function<QString()>& p_funcion, int p_intPlazoMs)
{
    ResultadoHijo resultado;
    resultado.strFallo = strSinHijo();
    if (!resultado.strFallo.isEmpty()) {
        resultado.booOmitido = true;
        return resultado;
    }
    darCarpetaDePrograma(usuarioDelHijo());
    // A skip is for what the machine does not allow; folders that cannot be handed over count as a
    // failure, so booOmitido stays false.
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

namespace {

QString strSinSuperusuario(const char* p_quienes)
{
    return QStringLiteral("only the superuser can become %1: the suite runs as user %2, not as root")
        .arg(QLatin1String(p_quienes))
        .arg(::geteuid());
}

} // namespace

QString strPorQueSeOmite(Usuarios p_usuarios)
{
    switch (p_usuarios) {
    case Usuarios::SinPrivilegios:
        return strSinHijo();
    case Usuarios::Otro:
        // As a normal user the child keeps that user, which will do for SinPrivilegios but is not
        // another user, so this case is skipped there.
        return booHijoCambiaDeUsuario() ? strSinHijo() : strSinSuperusuario("another user");
    case Usuarios::Miembros:
        return strSinMiembros();
    }
    return QString();
}

bool booOmitirCaso(Usuarios p_usuarios, const QString& p_strCaso)
{
    const QString razon = strPorQueSeOmite(p_usuarios);
    if (razon.isEmpty()) return false;
    std::printf("[ skipped ] %s: %s\n", qPrintable(p_strCaso), qPrintable(razon));
    // Flushed at once, because a copy forked with the line still in its buffer would print it
    // again when terminarHijo() flushes.
    std::fflush(stdout);
    return true;
}

bool booHayMiembros() { return strSinMiembros().isEmpty(); }

QString strSinMiembros()
{
    if (::geteuid() != 0) return strSinSuperusuario("the members of a group and a user outside it");
    for (const int miembro : {1, 2}) {
        const QString razon = strSinLlegar(usuarioMiembro(miembro));
        if (!razon.isEmpty()) return razon;
    }
    // Asking also prepares: the program folder is made reachable here, so the children that
    // HijoMiembro forks next inherit the right ZKQ_PROGRAM_DIR. A copy made for member 1 is open
    // to the others too.
    darCarpetaDePrograma(usuarioMiembro(1));
    return QString();
}

uid_t uidMiembro(int p_intMiembro) { return uid_t(kGidGrupo + p_intMiembro); }

// There is one entry per member number: a second object for the same member replaces the first
// one's entry, and the end of either removes it. Keep one at a time.
MiembroConGrupos::MiembroConGrupos(int p_intMiembro, gid_t p_gidPrimario, const std::vector<gid_t>& p_grupos)
    : m_intMiembro(p_intMiembro)
{
    otrosMiembros()[p_intMiembro] = Usuario{uidMiembro(p_intMiembro), p_gidPrimario, p_grupos};
}

MiembroConGrupos::~MiembroConGrupos() { otrosMiembros().erase(m_intMiembro); }

gid_t gidGrupoComun() { return kGidGrupo - 1; }

gid_t gidGrupoCompartido() { return kGidGrupo; }

HijoMiembro::HijoMiembro(int p_intMiembro, mode_t p_umask, const std::function<QString()>& p_funcion)
{
    m_strFallo = strSinMiembros();
    if (!m_strFallo.isEmpty()) {
        m_booOmitido = true;
        return;
    }
    // Both functions run in the child. When the start fails m_pid is -1 and m_strFallo says why,
    // which esperar() hands on.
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

// A child nobody waited for, even one stopped by itself, is killed and reaped here, so none
// outlives the object.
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
        r.booOmitido = m_booOmitido;
        r.strFallo = m_strFallo.isEmpty() ? QStringLiteral("ya esperado") : m_strFallo;
        return r;
    }
    // The pid is forgotten before the wait, so the destructor will not signal a number that the
    // system may have given to another process by then.
    const pid_t pid = std::exchange(m_pid, -1);
    return esperarHijo(pid, m_fd, p_intPlazoMs);
}

ResultadoHijo ejecutarComoMiembro(int p_intMiembro, mode_t p_umask, const std::function<QString()>& p_funcion)
{
    return HijoMiembro(p_intMiembro, p_umask, p_funcion).esperar();
}

ResultadoHijo abrirCaminoAOtros(const QString& p_strRuta)
{
    ResultadoHijo r;
    hacerPasable(p_strRuta);
    if (platform::othersMayReach(p_strRuta)) {
        r.booTerminado = true;
        return r;
    }
    // The first folder on the way that no one else may pass.
    const QString ruta = QFileInfo(QFileInfo(p_strRuta).absolutePath()).canonicalFilePath();
    // Stays the whole folder when no single part is found closed.
    QString cerrada = ruta;
    QString tramo;
    for (const QString& parte : ruta.split(u'/', Qt::SkipEmptyParts)) {
        tramo += u'/' + parte;
        if (platform::othersMayReach(tramo + QStringLiteral("/x"))) continue;
        cerrada = tramo;
        break;
    }
    r.booOmitido = true;
    r.strFallo = QStringLiteral("the temporary folder is private: other users cannot pass '%1', above the test folders '%2'")
                     .arg(cerrada, testRoot());
    return r;
}

void abrirPruebasATodos()
{
    const QString raiz = testRoot();
    if (raiz.isEmpty()) return;
    // The iterator does not give the root itself, which is why it gets its mode separately after
    // the loop.
    for (QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo f(it.nextFileInfo());
        // chmod() follows links, so a link is passed over: its target may lie outside the test
        // root.
        if (!f.isSymLink())
            ::chmod(QFile::encodeName(f.filePath()).constData(), f.isDir() || f.isExecutable() ? 0777 : 0666);
    }
    ::chmod(QFile::encodeName(raiz).constData(), 0777);
}

void prepararProcesoComoMiembro(QProcess& p_proceso, int p_intMiembro, mode_t p_umask)
{
    hacerPasable(testRoot() + QStringLiteral("/x"));
    if (::geteuid() == 0) darCarpetaDePrograma(usuarioMiembro(p_intMiembro));
    darCarpetaDeProgramaAlProceso(p_proceso);
    // Runs in the new process between fork and exec, after this function has returned, hence the
    // captures by value. If the member cannot be made, _exit(126) keeps the program from starting
    // as root.
    p_proceso.setChildProcessModifier([=] {
        if (!booSerMiembro(p_intMiembro, p_umask)) ::_exit(126);
    });
}

void prepararProcesoSinPrivilegios(QProcess& p_proceso)
{
    darCarpetasDelEntorno();
    hacerPasable(testRoot() + QStringLiteral("/x"));
    // As a normal user the program is started with no change of user.
    if (!booHijoCambiaDeUsuario()) return;
    darCarpetaDePrograma(usuarioDelHijo());
    darCarpetaDeProgramaAlProceso(p_proceso);
    p_proceso.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kGidSinPrivilegios) != 0 || ::setuid(kUidSinPrivilegios) != 0)
            ::_exit(126);
    });
}

QStringList nombresTomadosEnCarpetaCompartida(const QString& p_strRuta, uid_t p_uid)
{
    const QStringList nombres = {QStringLiteral("ZKQ"), QStringLiteral("ZKQ-%1").arg(p_uid)};
    // The chmod() gives the full 01777 whatever the umask. The sticky bit is what keeps the names
    // taken: others may add entries but not remove or rename these.
    if (!QDir().mkpath(p_strRuta) || ::chmod(QFile::encodeName(p_strRuta).constData(), 01777) != 0) return {};
    for (const QString& n : nombres) {
        const QByteArray c = QFile::encodeName(p_strRuta + u'/' + n);
        // mkdir() has to create the folder: a name that exists already makes the whole call give
        // an empty list. For uid 65534 the names are "ZKQ" and "ZKQ-65534".
        if (::mkdir(c.constData(), 0777) != 0 || (::geteuid() == 0 && ::chown(c.constData(), 65533, 65533) != 0)
            || ::chmod(c.constData(), 0777) != 0)
            return {};
    }
    return nombres;
}

SoloPaso::SoloPaso(const QString& p_strCarpeta) : m_strCarpeta(p_strCarpeta)
{
    const QByteArray nombre = QFile::encodeName(m_strCarpeta);
    // As root the child is "others" for a folder of root's, so 0711 leaves it passage alone. As a
    // normal user the child owns the folder and the owner's bits count, so these are cut down to
    // passage: 0111.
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

ResultadoHijo ejecutarConProc(ProcAqui p_proc, const std::function<QString()>& p_funcion)
{
    ResultadoHijo resultado;
    if (::geteuid() != 0) {
        resultado.booOmitido = true;
        resultado.strFallo = QStringLiteral("only the superuser can mount /proc in a mount namespace of its own: the "
                                            "suite runs as user %1, not as root")
                                 .arg(::geteuid());
        return resultado;
    }
    // In the copy, before the function: a namespace of its own, whose mounts
    // no longer reach the machine's, and /proc put over as told.
    static const QString kSinEspacio = QStringLiteral("no mount namespace of its own here: ");
    // Given to arrancarHijo() in place of a change of user, so it runs in the child, which stays
    // root. Each failure text begins with kSinEspacio, by which the parent knows it again below.
    const auto montar = [p_proc]() -> QString {
        const auto fallo = [](const char* que) {
            return kSinEspacio
                   + QStringLiteral("%1: %2").arg(QLatin1String(que), QString::fromLocal8Bit(std::strerror(errno)));
        };
        if (::unshare(CLONE_NEWNS) != 0) return fallo("unshare(CLONE_NEWNS)");
        // A new namespace starts with copies of the mounts that may still pass changes on to the
        // machine's. Making them all private first keeps the mount over /proc inside the child.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fallo("mount --make-rprivate /");
        const bool oculta = p_proc == ProcAqui::OcultaProcesos;
        // With hidepid=2 a user sees its own processes only, though root still sees them all; the
        // other choice covers /proc with an empty read-only-mode folder.
        if (oculta ? ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, "hidepid=2") != 0
                   : ::mount("tmpfs", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=16k,mode=0555") != 0)
            return fallo(oculta ? "mount -t proc -o hidepid=2 proc /proc" : "mount -t tmpfs tmpfs /proc");
        return {};
    };
    int fd = -1;
    const pid_t pid = arrancarHijo(montar, p_funcion, fd, resultado.strFallo);
    if (pid < 0) return resultado;
    resultado = esperarHijo(pid, fd, 20 * 60 * 1000);
    // A failed preparation arrives as an ordinary failure and becomes a skip through its opening
    // words. A function that returned is left out, whatever its text begins with.
    if (!resultado.booTerminado && resultado.strSalida.startsWith(kSinEspacio)) {
        resultado.booOmitido = true;
        resultado.strFallo = resultado.strSalida;
    }
    return resultado;
}

} // namespace testsupport
