#include "backup/CarpetaProvisional.h"

#include "common/BFG_FIC.h"
#include "platform/DescriptionLock.h"
#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "platform/StopPoint.h"
#include "platform/UiService.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

namespace {

const QString kCarpeta = QStringLiteral("_TmpCs");
// The lock of "_TmpCs" itself, held while a run's folder is made or the
// abandoned ones are removed, so none is taken for abandoned half-made.
const char kComun[] = ".bloqueo";
// In each run's folder: the lock its run holds while it lives.
const char kVivo[] = ".vivo";
constexpr int kCarpetaFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

void cerrar(int& fd)
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool mismoFichero(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// How long a run waits for another copy to let go of "_TmpCs" before it
// asks the user whether to wait on.
constexpr int kEsperaMs = 10000;
std::atomic<int> g_intEsperaMs{kEsperaMs};

enum class Espera { No, Avisando };

// "_TmpCs" with its lock held; made when missing (a link standing at the
// name is replaced by a real folder). In a work folder its group shares,
// "_TmpCs" and its lock file serve every member of that group; a copy
// that holds the lock longer than a moment (stopped, hung, or holding it
// on purpose) is waited for only as long as the user agrees.
class Comun {
public:
    Comun(const QString& ruta, bool crear, Espera espera, bool compartida) : m_ruta(ruta)
    {
        const QString padre = QFileInfo(ruta).absolutePath();
        for (int intento = 0; intento < 20 && dir < 0; ++intento) {
            struct stat st {};
            if (!crear && ::lstat(QFile::encodeName(ruta).constData(), &st) != 0) return;
            if (!platform::makeFolder(ruta, platform::LinkAtFolder::Replace, &error)) {
                if (::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && !S_ISDIR(st.st_mode))
                    error = QStringLiteral("no es una carpeta");
                inutilizable = true;
                return;
            }
            dir = ::open(QFile::encodeName(ruta).constData(), kCarpetaFlags);
            if (dir < 0) {
                // Removed meanwhile by another run's clean-up: made again.
                if (errno == ENOENT) continue;
                // Another user's folder closed to this one, or no folder.
                error = platform::systemErrorText(errno);
                inutilizable = true;
                return;
            }
            if (!compartida) {
                // Each member's own: no one else needs to enter it.
                struct stat propia {};
                if (::fstat(dir, &propia) != 0 || propia.st_uid != ::geteuid() || ::fchmod(dir, 0700) != 0) {
                    error = QStringLiteral("la carpeta no es de este usuario");
                    inutilizable = true;
                    cerrar(dir);
                    return;
                }
            }
            darModo(dir, padre, compartida);
            // O_NONBLOCK: a pipe at the name never holds the run.
            fd = ::openat(dir, kComun, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            struct stat bloqueo {};
            if (fd >= 0 && (::fstat(fd, &bloqueo) != 0 || !S_ISREG(bloqueo.st_mode))) {
                cerrar(fd);
                errno = EINVAL;
                error = QStringLiteral("su bloqueo '%1' no es un fichero").arg(ruta + QLatin1Char('/') + QLatin1String(kComun));
            }
            if (fd < 0) {
                if (error.isEmpty()) error = platform::systemErrorText(errno);
                inutilizable = true;
                cerrar(dir);
                return;
            }
            darModo(fd, padre, compartida);
            bool bloqueado = false;
            if (espera == Espera::No) {
                bloqueado = platform::lockDescription(fd, platform::DescriptionLock::Exclusive);
            } else {
                while (!(bloqueado = platform::lockDescriptionWithin(fd, platform::DescriptionLock::Exclusive, g_intEsperaMs))
                       && errno == EAGAIN) {
                    const QString pregunta =
                        QString::fromUtf8("Otra copia del programa está usando la carpeta '%1' desde hace más de %2 "
                                          "segundos. ¿Desea seguir esperando a que termine?")
                            .arg(ruta)
                            .arg(kEsperaMs / 1000);
                    if (platform::msgBox(pregunta, platform::MsgButtons::RetryCancel, platform::MsgIcon::Exclamation)
                        != platform::MsgResult::Retry) {
                        cancelada = true;
                        error = QStringLiteral("la está usando otra copia del programa");
                        cerrar(fd);
                        cerrar(dir);
                        return;
                    }
                }
            }
            // A lock the file system refuses (not one another copy holds).
            if (!bloqueado && errno != EAGAIN && espera == Espera::Avisando) {
                error = QStringLiteral("no se pudo bloquear '%1': %2")
                            .arg(ruta + QLatin1Char('/') + QLatin1String(kComun), platform::systemErrorText(errno));
                inutilizable = true;
                cerrar(fd);
                cerrar(dir);
                return;
            }
            // Another run may have removed the folder or its lock file
            // while this one waited: then the lock guards nothing.
            struct stat f {}, n {}, d {}, p {};
            const bool vigente = bloqueado && ::fstat(fd, &f) == 0
                                 && ::fstatat(dir, kComun, &n, AT_SYMLINK_NOFOLLOW) == 0 && mismoFichero(f, n)
                                 && ::fstat(dir, &d) == 0 && ::lstat(QFile::encodeName(ruta).constData(), &p) == 0
                                 && mismoFichero(d, p);
            if (!vigente) {
                cerrar(fd);
                cerrar(dir);
                if (!bloqueado && espera == Espera::No) return;
            }
        }
        if (dir < 0 && error.isEmpty()) error = QStringLiteral("no se pudo bloquear '%1'").arg(ruta);
    }
    ~Comun()
    {
        cerrar(fd);
        cerrar(dir);
    }
    Comun(const Comun&) = delete;
    Comun& operator=(const Comun&) = delete;

    // The names in the folder but its lock file.
    QList<QByteArray> nombres() const
    {
        QList<QByteArray> r;
        const int copia = ::dup(dir);
        if (copia < 0) return r;
        DIR* d = ::fdopendir(copia);
        if (!d) {
            ::close(copia);
            return r;
        }
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d)) {
            const QByteArray n(e->d_name);
            if (n != "." && n != ".." && n != kComun) r << n;
        }
        ::closedir(d);
        return r;
    }

    // Removes what ended runs left: a run's folder whose lock nobody
    // holds, and anything else but a live run's folder (older builds
    // unpacked their files straight into "_TmpCs").
    void limpiar() const
    {
        for (const QByteArray& nombre : nombres())
            if (abandonado(nombre)) platform::removeFolder(m_ruta + QLatin1Char('/') + QFile::decodeName(nombre));
    }

    // With the run's folder gone, "_TmpCs" goes too when nothing else is
    // left in it.
    void quitarSiVacia() const
    {
        if (!nombres().isEmpty()) return;
        ::unlinkat(dir, kComun, 0);
        ::rmdir(QFile::encodeName(m_ruta).constData());
    }

    int dir = -1;
    int fd = -1;
    QString error;
    bool inutilizable = false;  // it cannot serve this user, whoever holds it
    bool cancelada = false;   // the user gave up waiting for another copy

private:
    // What this user makes in a shared work folder serves the whole group;
    // the owner mends what an older run made under its umask.
    static void darModo(int p_fd, const QString& p_strPadre, bool p_booCompartida)
    {
        struct stat st {};
        if (::fstat(p_fd, &st) != 0 || st.st_uid != ::geteuid()) return;
        // A member's own folder stays closed to the others.
        if (!p_booCompartida && S_ISDIR(st.st_mode)) return;
        platform::applyMadeMode(p_fd, platform::madeModeIn(p_strPadre));
    }

    bool abandonado(const QByteArray& nombre) const
    {
        struct stat st {};
        if (::fstatat(dir, nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (!S_ISDIR(st.st_mode)) return true;
        const int carpeta = ::openat(dir, nombre.constData(), kCarpetaFlags);
        if (carpeta < 0) return false;
        const int vivo = ::openat(carpeta, kVivo, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const int motivo = errno;
        ::close(carpeta);
        // Made under the lock held now: a folder without its lock file was
        // left half-made. One that cannot be read is another user's.
        if (vivo < 0) return motivo == ENOENT;
        const bool libre = !platform::descriptionLockedElsewhere(vivo);
        ::close(vivo);
        return libre;
    }

    QString m_ruta;
};

} // namespace

CarpetaProvisional::CarpetaProvisional(const QString& p_strCarpeta)
{
    // "_TmpCs" is shared by every member of the work folder's group; where
    // it cannot serve this user (another user's closed to them, made by an
    // older run under its umask or on purpose; something that is no folder;
    // a lock that cannot be taken), the run uses a folder of its own. Only
    // another copy at work there is waited for.
    const QStringList bases = strBases(p_strCarpeta);
    m_strBase = bases.constFirst();
    if (booCrear(true) || m_booCancelada || !m_booInutilizable) return;
    struct stat st {};
    const bool ajena = ::lstat(QFile::encodeName(m_strBase).constData(), &st) == 0
                       && (st.st_uid != ::geteuid() || !S_ISDIR(st.st_mode));
    const QString error = m_strError;
    m_strBase = bases.constLast();
    if (booCrear(false) || m_booCancelada) return;
    // What stopped the run is told: the user's own folder when the shared
    // one was rightly passed over, else the shared one.
    if (!ajena) {
        m_strError = error;
        m_strBase = bases.constFirst();
    }
}

QStringList CarpetaProvisional::strBases(const QString& p_strCarpeta)
{
    return {BFG_FIC::strComponerRuta(p_strCarpeta, kCarpeta),
            BFG_FIC::strComponerRuta(p_strCarpeta, kCarpeta + QLatin1Char('-') + QString::number(::geteuid()))};
}

bool CarpetaProvisional::booCrear(bool p_booCompartida)
{
    m_booInutilizable = false;
    const Comun comun(m_strBase, true, Espera::Avisando, p_booCompartida);
    m_booCancelada = comun.cancelada;
    if (comun.dir < 0) {
        m_booInutilizable = !comun.cancelada;
        m_strError = QStringLiteral("No se pudo usar la carpeta provisional '") + m_strBase + QStringLiteral("': ")
                     + comun.error;
        return false;
    }
    m_booCompartida = p_booCompartida;
    comun.limpiar();
    platform::stopPoint("carpeta_provisional");
    for (int intento = 0; intento < 100; ++intento) {
        const QByteArray nombre = "R" + QByteArray::number(QRandomGenerator::global()->generate(), 16).toUpper();
        if (::mkdirat(comun.dir, nombre.constData(), 0700) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        const int carpeta = ::openat(comun.dir, nombre.constData(), kCarpetaFlags);
        if (carpeta >= 0) {
            m_fdVivo = ::openat(carpeta, kVivo, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            ::close(carpeta);
        }
        if (m_fdVivo >= 0 && platform::lockDescription(m_fdVivo, platform::DescriptionLock::Exclusive)) {
            m_strRuta = m_strBase + QLatin1Char('/') + QFile::decodeName(nombre);
            m_strError.clear();
            return true;
        }
        cerrar(m_fdVivo);
        platform::removeFolder(m_strBase + QLatin1Char('/') + QFile::decodeName(nombre));
        break;
    }
    const int e = errno;
    m_booInutilizable = true;
    m_strError = QStringLiteral("No se pudo crear una carpeta en '") + m_strBase + QStringLiteral("': ")
                 + platform::systemErrorText(e);
    return false;
}

CarpetaProvisional::~CarpetaProvisional()
{
    if (m_strRuta.isEmpty()) return;
    const Comun comun(m_strBase, false, Espera::No, m_booCompartida);
    platform::removeFolder(m_strRuta);
    cerrar(m_fdVivo);
    if (comun.dir >= 0) comun.quitarSiVacia();
}

bool CarpetaProvisional::booIntacta() const
{
    if (m_strRuta.isEmpty() || m_fdVivo < 0) return true;
    struct stat carpeta {}, nombre {}, abierto {};
    return ::lstat(QFile::encodeName(m_strRuta).constData(), &carpeta) == 0 && S_ISDIR(carpeta.st_mode)
           && ::lstat(QFile::encodeName(m_strRuta + QLatin1Char('/') + QLatin1String(kVivo)).constData(), &nombre) == 0
           && ::fstat(m_fdVivo, &abierto) == 0 && mismoFichero(nombre, abierto);
}

QString CarpetaProvisional::strNuevo() const
{
    return m_strRuta.isEmpty() ? QString() : BFG_FIC::detail::crearArchivoTemporal(m_strRuta, QStringLiteral("ZKQ"));
}

void CarpetaProvisional::BorrarAbandonadas(const QString& p_strCarpeta)
{
    if (p_strCarpeta.trimmed().isEmpty()) return;
    // A clean-up never waits: what another copy holds now is left for the
    // next one.
    const QStringList bases = strBases(p_strCarpeta);
    for (const QString& base : bases) {
        const Comun comun(base, false, Espera::No, base == bases.constFirst());
        if (comun.dir < 0) continue;
        comun.limpiar();
        comun.quitarSiVacia();
    }
}

CarpetaProvisional::EsperaDePrueba::EsperaDePrueba(int p_intMs) : m_intAnterior(g_intEsperaMs.exchange(p_intMs)) {}

CarpetaProvisional::EsperaDePrueba::~EsperaDePrueba() { g_intEsperaMs = m_intAnterior; }

} // namespace backup
