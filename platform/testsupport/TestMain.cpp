// main() of every test program.
//
// The program works in a root folder of its own below the system's
// temporary folder: the state, Windows and work folders and the temporary
// folder itself (TMPDIR, so every temporary file the code under test makes
// lands there too) are inside it. The root is removed however the program
// ends normally, also through exit() from the code under test or from a
// death test's child; roots of test programs that were killed are swept
// by the next run. Two settings run a program in folders as users may have
// them: with ZKQ_PRUEBA_CARPETAS_ENLAZADAS, every folder is reached through
// a symbolic link to the root (a home or work folder reached through a
// linked folder), and below a folder named "Año 2015"; with
// ZKQ_PRUEBA_CARPETA_DE_PASO, the same folder lies in a root below a
// folder that may be passed but not listed (as one of mode 0711 of another
// user), and a program started as root runs as a user without privileges
// (platform/testsupport/SinPrivilegios.h), with a copy of the program
// folder where the build's lies out of that user's reach; one whose user
// cannot reach the temporary folder it was started with ends with status
// 77, skipped, and says why. A program that cannot start a thread (its
// user's limit of processes reached) ends at once, saying so: Qt would wait
// for ever on the work it gave that thread.

#include "platform/testsupport/Bifurcar.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

QString g_root;
QString g_link;
QString g_paso;  // the folder that may be passed, not listed, the root lies in
pid_t g_owner = 0;

// Only the process that made the root removes it: a forked child shares it.
void removeRoot()
{
    if (g_root.isEmpty() || ::getpid() != g_owner) return;
    if (!g_link.isEmpty()) QFile::remove(g_link);
    if (!g_paso.isEmpty()) ::chmod(QFile::encodeName(g_paso).constData(), 0700);
    QDir(g_paso.isEmpty() ? g_root : g_paso).removeRecursively();
    g_root.clear();
}

// Roots whose program no longer runs (killed, crashed). Only roots left
// untouched for an hour: a program seen from another process namespace may
// look gone while it still runs, but no test program runs that long.
void sweepStaleRoots(const QString& base)
{
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    static const QRegularExpression name(QStringLiteral("^zkq-test-(\\d+)-"));
    const QStringList entries = QDir(base).entryList({QStringLiteral("zkq-test-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch()) continue;
        const pid_t pid = pid_t(m.captured(1).toLongLong());
        const QString path = base + u'/' + entry;
        if (pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH && QFileInfo(path).lastModified() < old) {
            QFile::remove(path + QStringLiteral(".enlace"));
            ::chmod(QFile::encodeName(path).constData(), 0700);
            QDir(path).removeRecursively();
        }
    }
}

// Whether the user the programs run as without privileges may pass the
// folder: asked by a copy that becomes that user.
bool booHijoLlega(const QString& p_strCarpeta)
{
    const QByteArray carpeta = QFile::encodeName(p_strCarpeta);
    if (!testsupport::booHijoCambiaDeUsuario()) return ::access(carpeta.constData(), X_OK) == 0;
    std::fflush(nullptr);
    // The copy only changes its user and asks the kernel (Bifurcar.h).
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0)
        ::_exit(testsupport::strCambiarAlUsuarioDelHijo().isEmpty() && ::access(carpeta.constData(), X_OK) == 0 ? 0 : 1);
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// A test that hands the run's folders to another user (SinPrivilegios.h)
// leaves them that user's, or open to all; the temporary folder, the
// folders above it up to the root and the runtime folder are given back
// before each test, as the programs refuse a temporary folder another user
// could change.
class CarpetasDevueltas : public ::testing::EmptyTestEventListener {
public:
    CarpetasDevueltas()
    {
        QStringList rutas{qEnvironmentVariable("XDG_RUNTIME_DIR"), g_root};
        const QString raiz = QDir::cleanPath(qEnvironmentVariable("ZKQ_TEST_ROOT"));
        for (QString c = QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
             !raiz.isEmpty() && (c + u'/').startsWith(raiz + u'/'); c = QFileInfo(c).path())
            rutas << c;
        for (const QString& r : rutas) {
            const QByteArray ruta = QFile::encodeName(r);
            struct stat st {};
            if (!r.isEmpty() && ::stat(ruta.constData(), &st) == 0 && S_ISDIR(st.st_mode)) m_carpetas.push_back({ruta, st});
        }
    }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        for (const auto& [ruta, st] : m_carpetas) {
            struct stat ahora {};
            if (::stat(ruta.constData(), &ahora) != 0 || !S_ISDIR(ahora.st_mode)) continue;
            if (ahora.st_uid != st.st_uid || ahora.st_gid != st.st_gid)
                (void)!::chown(ruta.constData(), st.st_uid, st.st_gid);
            if ((ahora.st_mode & 07777) != (st.st_mode & 07777)) ::chmod(ruta.constData(), st.st_mode & 07777);
        }
    }

private:
    std::vector<std::pair<QByteArray, struct stat>> m_carpetas;
};

// Qt's thread pool counts a thread it could not start (the user's limit of
// processes reached, on a loaded machine) as one at work, and the work it
// gave that thread is never done: the raster engine, which paints a large
// area in strips on the pool, then waits for ever. A test program that
// meets this ends at once, saying why, rather than when its test times out.
QtMessageHandler g_mensajesDeQt = nullptr;

void mensajeDeQt(QtMsgType p_tipo, const QMessageLogContext& p_contexto, const QString& p_strTexto)
{
    g_mensajesDeQt(p_tipo, p_contexto, p_strTexto);
    if (p_strTexto.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        std::fprintf(stderr, "process %d could not start a thread: Qt's thread pool would wait for ever on the work "
                             "it gave it (ulimit -u, the processes and threads of user %u)\n",
                     int(::getpid()), unsigned(::getuid()));
        std::fflush(stderr);
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv)
{
    g_mensajesDeQt = qInstallMessageHandler(mensajeDeQt);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const QString base = QDir::tempPath();
    sweepStaleRoots(base);
    {
        QTemporaryDir root(base + QStringLiteral("/zkq-test-%1-XXXXXX").arg(::getpid()));
        if (!root.isValid()) return 2;
        root.setAutoRemove(false);
        g_root = root.path();
        g_owner = ::getpid();
    }
    std::atexit(removeRoot);
    if (!qEnvironmentVariableIsEmpty("ZKQ_PRUEBA_CARPETA_DE_PASO")) {
        g_paso = g_root;
        g_root = g_paso + QStringLiteral("/raiz");
        // A temporary folder closed to that user (one of another user's,
        // mode 0700): skipped as an unreachable program folder is, with
        // nothing left in it.
        if (!booHijoLlega(base)) {
            std::fprintf(stderr, "omitido: el usuario %u no llega a '%s'\n", unsigned(testsupport::uidDelHijo()),
                         qPrintable(base));
            return 77;
        }
        const QByteArray paso = QFile::encodeName(g_paso), raiz = QFile::encodeName(g_root);
        if (::mkdir(raiz.constData(), 0700) != 0) return 2;
        const QString programa = qEnvironmentVariableIsEmpty("ZKQ_PROGRAM_DIR") ? QStringLiteral(ZKQ_BUILD_PROGRAM_DIR)
                                                                                : qEnvironmentVariable("ZKQ_PROGRAM_DIR");
        qputenv("ZKQ_PROGRAM_DIR", QFile::encodeName(programa));
        if (testsupport::booHijoCambiaDeUsuario() && !testsupport::strDondeNoLlegaElHijo(programa, R_OK | X_OK).isEmpty()) {
            // The build's program folder lies where that user cannot go
            // (below a home of mode 0700): a copy of the run's own serves.
            const QString copia = g_paso + QStringLiteral("/programa");
            if (!testsupport::copiarParaTodos(programa, copia)) return 2;
            qputenv("ZKQ_PROGRAM_DIR", QFile::encodeName(copia));
        }
        if (testsupport::booHijoCambiaDeUsuario()) {
            // The folders become the user's. The tests run in a copy that
            // becomes that user; this one waits and removes the folders at
            // the end, which that user may not do in a temporary folder it
            // cannot write.
            if (::chown(paso.constData(), testsupport::uidDelHijo(), testsupport::gidDelHijo()) != 0
                || ::chown(raiz.constData(), testsupport::uidDelHijo(), testsupport::gidDelHijo()) != 0)
                return 2;
            const pid_t copia = testsupport::bifurcar();
            if (copia < 0) return 2;
            if (copia > 0) {
                int estado = 0;
                while (::waitpid(copia, &estado, 0) < 0 && errno == EINTR) {}
                removeRoot();
                return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
            }
            const QString cambio = testsupport::strCambiarAlUsuarioDelHijo();
            if (!cambio.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(cambio));
                return 2;
            }
        }
        if (::chmod(paso.constData(), 0111) != 0) return 2;
        const QString alcanzado = qEnvironmentVariable("ZKQ_PROGRAM_DIR");
        if (::access(QFile::encodeName(alcanzado).constData(), R_OK | X_OK) != 0) {
            std::fprintf(stderr, "omitido: el usuario %u no llega a '%s'\n", unsigned(::geteuid()), qPrintable(alcanzado));
            return 77;
        }
    }
    QString r = g_root;
    if (!qEnvironmentVariableIsEmpty("ZKQ_PRUEBA_CARPETAS_ENLAZADAS")) {
        g_link = g_root + QStringLiteral(".enlace");
        if (!QFile::link(g_root, g_link)) return 2;
        r = g_link;
    }
    // Folders as users have them have blanks and Spanish letters in their
    // names too.
    if (!g_link.isEmpty() || !g_paso.isEmpty()) {
        r += QStringLiteral("/Año 2015");
        if (!QDir().mkpath(r)) return 2;
    }
    for (const char* sub : {"state", "windows", "work", "tmp", "runtime", "config", "cache", "data"}) QDir(r).mkpath(sub);
    QFile::setPermissions(r + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("ZKQ_TEST_ROOT", r.toLocal8Bit());
    qputenv("ZKQ_STATE_DIR", (r + "/state").toLocal8Bit());
    qputenv("ZKQ_WINDIR", (r + "/windows").toLocal8Bit());
    qputenv("ZKQ_WORK_DIR", (r + "/work").toLocal8Bit());
    qputenv("TMPDIR", (r + "/tmp").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (r + "/runtime").toLocal8Bit());
    // Qt's own settings (the file chooser's last folder and splitter) and
    // caches and data go to the run's folder, not into the runner's home.
    qputenv("XDG_CONFIG_HOME", (r + "/config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (r + "/cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (r + "/data").toLocal8Bit());
    // The program folder is the build's, so tests reach the definition
    // databases; a caller's own setting wins.
    if (qEnvironmentVariableIsEmpty("ZKQ_PROGRAM_DIR")) qputenv("ZKQ_PROGRAM_DIR", ZKQ_BUILD_PROGRAM_DIR);
    qputenv("ZKQ_TEST_PROGRAM_DIR", qgetenv("ZKQ_PROGRAM_DIR"));

    int rc = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleMock(&argc, argv);
        ::testing::UnitTest::GetInstance()->listeners().Append(new CarpetasDevueltas);
        rc = RUN_ALL_TESTS();
    }
    removeRoot();
    return rc;
}
