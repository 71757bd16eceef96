/*
 * Turns the command texts into blocking libcurl transfers on one easy handle, which is kept
 * between commands so that libcurl can reuse the connection. Execute splits the text and ejecutar
 * does the transfer, while three callbacks report to it through an Estado on its stack. The
 * current folder lives in this object and becomes part of each URL, so a CD only matters to later
 * GETs if it succeeded. A failed transfer closes the session and puts the folder back to "/", so
 * the caller must send CD again before the next GET.
 */
#include "printengine/ctlFTP.h"

#include "platform/FileWriting.h"

#include <QElapsedTimer>
#include <QFile>
#include <QUrl>
#include <curl/curl.h>

namespace printengine {

// What the callbacks share during one transfer. ejecutar fills it by position, so a member added
// or moved here must be matched there.
struct ctlFTP::Estado {
    ctlFTP* control;
    QFile* fichero;
    QElapsedTimer reloj;
    qint64 ultimaEspera = 0;
    bool agotado = false;
    QString ultimaRespuesta;  // the server's last reply line
};

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// The static local runs curl_global_init once, at the first control built, and the cleanup at
// program exit.
void iniciarCurl()
{
    static CurlGlobal global;
    (void)global;
}

size_t escribir(char* datos, size_t tam, size_t n, void* usuario)
{
    auto* e = static_cast<ctlFTP::Estado*>(usuario);
    // Without a local file, as in CD, the bytes are reported as taken so that the transfer goes
    // on.
    if (!e->fichero) return tam * n;
    // A short or failed write returns a count other than the one offered, which libcurl treats as
    // an error and ends the transfer.
    return size_t(e->fichero->write(datos, qint64(tam * n)));
}

size_t cabecera(char* datos, size_t tam, size_t n, void* usuario)
{
    auto* e = static_cast<ctlFTP::Estado*>(usuario);
    const QString linea = QString::fromLatin1(datos, qsizetype(tam * n)).trimmed();
    // Blank lines are skipped so that they do not wipe the reply kept for the error text.
    if (!linea.isEmpty()) e->ultimaRespuesta = linea;
    return tam * n;
}

// Encodes each segment by itself, because encoding the whole path would turn its slashes into
// "%2F": "/a b/c" becomes "/a%20b/c". Empty segments survive, so a leading or trailing slash is
// kept.
QByteArray codificarRuta(const QString& ruta)
{
    QByteArray r;
    const QStringList partes = ruta.split(QLatin1Char('/'));
    for (int i = 0; i < partes.size(); ++i) {
        if (i) r += '/';
        r += QUrl::toPercentEncoding(partes[i]);
    }
    return r;
}

} // namespace

// Defined outside the anonymous namespace: it reads the control's private
// state through Estado.
static int progreso(void* usuario, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* e = static_cast<ctlFTP::Estado*>(usuario);
    const qint64 ms = e->reloj.elapsed();
    // Timed in milliseconds from just before the transfer; a nonzero return makes libcurl abort
    // it.
    if (ms > qint64(e->control->lngSegundosLimite) * 1000) {
        e->agotado = true;
        return 1;
    }
    // libcurl may call this far more often than the caller needs, so fnEspera runs only when 100
    // ms have passed since its last turn.
    if (e->control->fnEspera && ms - e->ultimaEspera >= 100) {
        e->ultimaEspera = ms;
        e->control->fnEspera();
    }
    // Read after fnEspera, so a Cancelar made inside it stops the transfer in this same call.
    return e->control->booCancelado() ? 1 : 0;
}

ctlFTP::ctlFTP() { iniciarCurl(); }

ctlFTP::~ctlFTP() { cerrar(); }

void ctlFTP::setURL(const QString& url)
{
    cerrar();
    m_url = url.trimmed();
}

void ctlFTP::setUserName(const QString& user)
{
    cerrar();
    m_usuario = user;
}

void ctlFTP::setPassword(const QString& password)
{
    cerrar();
    m_password = password;
}

// "\DEF\A" gives "/DEF/A", and an empty folder gives "/".
QString ctlFTP::strRutaServidor(const QString& carpeta)
{
    QString r = carpeta.trimmed();
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/'))) r.remove(0, 1);
    return QLatin1Char('/') + r;
}

// Also forgets the current folder, since a new session starts at the root. The code and text of
// the last error stay, which lets ejecutar close after setting them.
void ctlFTP::cerrar()
{
    if (m_sesion) curl_easy_cleanup(static_cast<CURL*>(m_sesion));
    m_sesion = nullptr;
    m_carpeta = QStringLiteral("/");
}

void ctlFTP::error(int codigo, const QString& info)
{
    // A failure must not read as 0, the success value. That happens when the transfer ends well
    // but the file cannot be committed: the library's code is then 0 and -1 is stored.
    m_codigo = codigo ? codigo : -1;
    m_info = info;
}

bool ctlFTP::Execute(const QString& command)
{
    m_codigo = 0;
    m_info.clear();
    m_tiempoAgotado = false;
    // A cancel asked for before the command starts is dropped here; only one made while it runs
    // counts.
    m_cancelar = false;
    const QString orden = command.section(QLatin1Char(' '), 0, 0).toUpper();
    const QString resto = command.section(QLatin1Char(' '), 1);
    if (orden == QLatin1String("CLOSE")) {
        cerrar();
        return true;
    }
    if (orden == QLatin1String("CD")) {
        const QString carpeta = strRutaServidor(resto);
        // The trailing slash makes libcurl take the path as a folder; with no destination nothing
        // is downloaded, and the call only proves that the folder can be entered.
        if (!ejecutar(carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/'), QString()))
            return false;
        m_carpeta = carpeta;
        return true;
    }
    if (orden == QLatin1String("GET")) {
        const QString nombre = resto.section(QLatin1Char(' '), 0, 0);
        // Everything after the second blank is the destination, so "GET A.ZIP /tmp/my docs/a.zip"
        // keeps the blank in the local path.
        const QString destino = resto.section(QLatin1Char(' '), 1);
        if (nombre.isEmpty() || destino.trimmed().isEmpty()) {
            error(-1, QStringLiteral("Orden GET incompleta."));
            return false;
        }
        QString ruta = m_carpeta;
        if (!ruta.endsWith(QLatin1Char('/'))) ruta += QLatin1Char('/');
        return ejecutar(ruta + nombre, destino);
    }
    error(-1, QStringLiteral("Orden desconocida: ") + orden);
    return false;
}

bool ctlFTP::ejecutar(const QString& ruta, const QString& destino)
{
    if (m_url.isEmpty()) {
        error(-1, QStringLiteral("Falta la dirección del servidor."));
        return false;
    }
    if (!m_sesion) m_sesion = curl_easy_init();
    CURL* curl = static_cast<CURL*>(m_sesion);
    if (!curl) {
        error(-1, QStringLiteral("No se pudo iniciar la sesión FTP."));
        return false;
    }

    // ruta starts with "/", so the slashes at the end of the base are taken off to avoid an empty
    // segment between the two.
    QString base = m_url;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    const QByteArray url = "ftp://" + base.toUtf8() + codificarRuta(ruta);
    const QByteArray usuario = m_usuario.toUtf8();
    const QByteArray password = m_password.toUtf8();

    platform::ReplacingFile fichero(destino);
    const bool conFichero = !destino.isEmpty();
    // Opened before anything is sent: a destination that cannot be created fails here and leaves
    // the session as it was.
    if (conFichero && !fichero.open(QIODevice::WriteOnly)) {
        error(-1, QStringLiteral("No se pudo crear el archivo '") + destino + QStringLiteral("'."));
        return false;
    }

    Estado estado{this, conFichero ? &fichero : nullptr, {}, 0, false, {}};
    char textoError[CURL_ERROR_SIZE] = {0};
    const long limite = long(qMax(1, lngSegundosLimite));
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // "*" turns off any proxy, including one named in the environment.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);  // passive mode
    curl_easy_setopt(curl, CURLOPT_NOBODY, conFichero ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limite);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, limite);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limite);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, textoError);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &escribir);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &estado);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &cabecera);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &estado);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progreso);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &estado);
    estado.reloj.start();
    const CURLcode rc = curl_easy_perform(curl);
    // The handle outlives this call, but the buffer and estado do not, so their addresses are
    // taken out of it.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, nullptr);

    // The download takes the name only when whole.
    if (rc == CURLE_OK && (!conFichero || fichero.commit())) return true;

    long respuesta = 0;
    // Must be read before cerrar() frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &respuesta);
    // The server's refusal says most; otherwise the transfer library's text.
    QString info = respuesta >= 400 ? estado.ultimaRespuesta : QString();
    if (info.isEmpty()) info = QString::fromUtf8(textoError).trimmed();
    if (info.isEmpty()) info = QString::fromUtf8(curl_easy_strerror(rc));
    m_tiempoAgotado = estado.agotado || rc == CURLE_OPERATION_TIMEDOUT;
    // A refusal such as 550 is reported with the server's own number; below 400 the libcurl error
    // number is used.
    error(respuesta >= 400 ? int(respuesta) : int(rc), info);
    // Whatever failed, the session is not reused: a command cut short may
    // have left the server in the middle of a reply.
    cerrar();
    if (conFichero) QFile::remove(destino);
    return false;
}

} // namespace printengine
