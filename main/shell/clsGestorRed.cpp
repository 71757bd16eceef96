#include "shell/clsGestorRed.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "platform/Folders.h"
#include "platform/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

const char* const kTitulo = "Zelvorako Foru Kontzelua";
constexpr int kMaxUsuarios = 9999;
constexpr int kEsperaBloqueoMs = 5000;

// Open-file-description locks: they conflict between two descriptors of the
// same process too, so two managers of one test program behave like two
// copies, and closing an unrelated descriptor never drops them.
bool booBloquearDescriptor(int fd, short tipo)
{
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

int intAbrir(const QString& ruta, bool crear)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    return ::open(nombre.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (crear ? O_CREAT : 0), 0666);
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
}

QString clsGestorRed::strFicheroAcceso(const QString& p_strBD) { return p_strBD + QStringLiteral(".acceso"); }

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
    for (int n = 1; n <= kMaxUsuarios; ++n) {
        if (booAbrirUsuario(QStringLiteral("Usuario_%1.TXT").arg(n, 4, 10, QLatin1Char('0')))) return true;
    }
    return false;
}

bool clsGestorRed::booAbrirUsuario(const QString& p_strNombre)
{
    const QString ruta = BFG_FIC::strComponerRuta(m_strCarpetaUsuarios, p_strNombre);
    const int fd = intAbrir(ruta, true);
    if (fd < 0) return false;
    if (!booBloquearDescriptor(fd, F_WRLCK)) {
        ::close(fd);
        return false;
    }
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
    auto dtb = std::make_unique<platform::sql::Database>();
    if (!dtb->open(strBD_RED, platform::sql::OpenMode::Shared, false, kEsperaBloqueoMs)) return false;

    // Every connected copy holds the access file shared; an exclusive
    // connection needs it alone, so it really excludes the others.
    const int fd = intAbrir(strFicheroAcceso(strBD_RED), true);
    if (fd < 0) return false;
    if (!booBloquearDescriptor(fd, p_booExclusivo ? F_WRLCK : F_RDLCK)) {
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
        if (!m_strUsuario.isEmpty())
            QFile::remove(BFG_FIC::strComponerRuta(m_strCarpetaUsuarios, m_strUsuario));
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
    return v.isValid() ? v.toString().trimmed() : QString();
}

bool clsGestorRed::booUsuarioEnLinea(const QString& p_strUsuario)
{
    strUsuarioenLinea.clear();
    // The holder is alive exactly while it keeps the lock on its slot file;
    // a file nobody locks is deleted under our own lock, so no newcomer can
    // adopt it half-way.
    const QString ruta = BFG_FIC::strComponerRuta(m_strCarpetaUsuarios, p_strUsuario);
    const int fd = intAbrir(ruta, false);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        strUsuarioenLinea = p_strUsuario;
        return true;
    }
    if (!booBloquearDescriptor(fd, F_WRLCK)) {
        ::close(fd);
        strUsuarioenLinea = p_strUsuario;
        return true;
    }
    QFile::remove(ruta);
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
    if (titular.compare(m_strUsuario.trimmed(), Qt::CaseInsensitive) == 0 && !titular.isEmpty()) return true;
    if (titular.isEmpty()) return false;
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
