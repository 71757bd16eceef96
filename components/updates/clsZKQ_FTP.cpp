#include "updates/clsZKQ_FTP.h"

#include "platform/FileWriting.h"
#include "updates/clsGesMsgDll.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "platform/HiddenPasswords.h"
#include "platform/StopPoint.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>

#include <curl/curl.h>
#include <sys/stat.h>

namespace updates {

namespace {

struct Transferencia {
    QFile* fichero = nullptr;
    iControladorDescarga* controlador = nullptr;
    int64_t bytes = 0;
    bool booCancelada = false;
    bool booErrorEscritura = false;
    std::function<bool()> confirmarCancelacion;
    // The limits, measured on the transfer's own progress: seconds with no
    // byte received, and seconds in all.
    int64_t msSinDatos = 0;
    int64_t msTotal = 0;
    int64_t msConexion = 0;
    CURL* curl = nullptr;
    QElapsedTimer inicio;
    int64_t msUltimoDato = 0;
    curl_off_t recibidos = 0;
    bool booSinDatos = false;
    bool booTiempoAgotado = false;
    // The most the file may hold (-1: no limit), and the length the web
    // server announces for the body of its last answer (-1: none).
    int64_t maximo = -1;
    int64_t anunciado = -1;
    bool web = false;
    bool booDemasiado = false;
    // The caller's own limit (-1: none), and whether the file passed it.
    int64_t limite = -1;
    bool booExcedido = false;
};

// The answer's headers: only the last answer's length counts (an interim
// "100 Continue" has its own).
size_t Cabecera(char* datos, size_t, size_t n, void* p)
{
    auto* t = static_cast<Transferencia*>(p);
    const QByteArray linea = QByteArray(datos, qsizetype(n)).trimmed();
    if (linea.startsWith("HTTP/")) {
        t->anunciado = -1;
    } else if (linea.toLower().startsWith("content-length:")) {
        bool ok = false;
        const qint64 valor = linea.mid(15).trimmed().toLongLong(&ok);
        t->anunciado = ok && valor >= 0 ? valor : -1;
    }
    return n;
}

int Progreso(void* p, curl_off_t, curl_off_t recibidos, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transferencia*>(p);
    const int64_t ahora = t->inicio.elapsed();
    if (recibidos != t->recibidos) {
        t->recibidos = recibidos;
        t->msUltimoDato = ahora;
    }
    if (t->msTotal > 0 && ahora >= t->msTotal) {
        t->booTiempoAgotado = true;
        return 1;
    }
    // Until the file's transfer begins (an FTP server's login and
    // commands), the connection's limit applies when it is the longer.
    curl_off_t preparada = 0;
    curl_easy_getinfo(t->curl, CURLINFO_PRETRANSFER_TIME_T, &preparada);
    const int64_t limite = preparada > 0 ? t->msSinDatos : std::max(t->msSinDatos, t->msConexion);
    if (t->msSinDatos > 0 && ahora - t->msUltimoDato >= limite) {
        t->booSinDatos = true;
        return 1;
    }
    return 0;
}

// Only what the settings offer: a "file:" or other address never reaches
// the transfer.
bool booEsquemaAdmitido(const QString& direccion, bool& web)
{
    web = direccion.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
          || direccion.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    return web || direccion.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive);
}

// The address as the transfer library must receive it: the path
// percent-encoded as an address requires (blanks and Spanish letters in
// folder and file names are common), "/" and an "%XX" already written kept
// as they are. Scheme, server, user part, query and fragment go unchanged.
QByteArray direccionCodificada(const QString& direccion)
{
    const QByteArray d = direccion.toUtf8();
    const qsizetype esquema = d.indexOf("://");
    if (esquema < 0) return d;
    qsizetype ruta = esquema + 3;
    while (ruta < d.size() && d[ruta] != '/' && d[ruta] != '?' && d[ruta] != '#') ++ruta;
    qsizetype fin = ruta;
    while (fin < d.size() && d[fin] != '?' && d[fin] != '#') ++fin;
    // ASCII alone, whatever the locale says of other bytes.
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    const auto valido = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
               || (c != 0 && std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr);
    };
    QByteArray r = d.left(ruta);
    for (qsizetype i = ruta; i < fin; ++i) {
        const char c = d[i];
        if (valido(c) || (c == '%' && i + 2 < fin && hex(d[i + 1]) && hex(d[i + 2]))) {
            r += c;
        } else {
            r += '%';
            r += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
        }
    }
    return r + d.mid(fin);
}

void Informar(iControladorDescarga* c, int32_t estado, int64_t bytes)
{
    if (!c) return;
    try {
        c->ControlProceso(estado, int32_t(std::min<int64_t>(bytes, INT32_MAX)));
    } catch (...) {
        // The controller's own failures do not stop the transfer.
    }
}

size_t Escribir(char* datos, size_t, size_t n, void* p)
{
    auto* t = static_cast<Transferencia*>(p);
    Informar(t->controlador, 4, t->bytes);
    // Not a byte beyond what the index or the answer announces: a server
    // that sends more is not sending the file that was asked for.
    const int64_t hasta = t->bytes + int64_t(n);
    if ((t->maximo >= 0 && hasta > t->maximo) || (t->web && t->anunciado >= 0 && hasta > t->anunciado)) {
        t->booDemasiado = true;
        return 0;
    }
    if (t->limite >= 0 && hasta > t->limite) {
        t->booExcedido = true;
        return 0;
    }
    if (t->fichero->write(datos, qint64(n)) != qint64(n)) {
        t->booErrorEscritura = true;
        return 0;
    }
    t->bytes += int64_t(n);
    if (t->bytes > INT32_MAX) {
        t->booErrorEscritura = true;
        return 0;
    }
    platform::stopPoint("descarga_recibiendo");
    if (t->confirmarCancelacion && t->confirmarCancelacion()) {
        t->booCancelada = true;
        return 0;
    }
    return n;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

} // namespace

QString clsZKQ_FTP::strTexto(int32_t p_lngCodigo, const QString& p_strDefecto) const
{
    return objGesMensajes ? objGesMensajes->strMensaje(p_lngCodigo, p_strDefecto) : QStringLiteral("$") + p_strDefecto;
}

QString clsZKQ_FTP::strDireccionPruebas(const QString& p_strDireccion)
{
    const QString ini = BFG_FIC::strComponerRuta(platform::windowsFolder(), QStringLiteral("ZKQFTP.INI"));
    const QString produccion = BFG_FINI::StrLeerINI(ini, QStringLiteral("FTP_TRV"), QStringLiteral("PRODUCCION"), QString());
    const QString pruebas = BFG_FINI::StrLeerINI(ini, QStringLiteral("FTP_TRV"), QStringLiteral("PRUEBAS"), QString());
    if (produccion.isEmpty() || pruebas.isEmpty()) return p_strDireccion;
    QString r = p_strDireccion;
    // Only the server's root: the rest of the address keeps its case.
    return r.replace(produccion, pruebas, Qt::CaseInsensitive);
}

bool clsZKQ_FTP::booDescargarFicheroFTP(const QString& p_strFile_FTP, const QString& p_strFile_Local,
                                        QString& p_strMensajeError, iControladorDescarga* p_objControlador,
                                        int32_t& p_lngEstado)
{
    static CurlGlobal global;
    m_booCancelar = false;
    bool booFallo = false;
    QString error;
    auto fallar = [&](const QString& texto) {
        booFallo = true;
        error = texto;
    };
    CURL* curl = nullptr;
    // Written beside the name and put in place only when whole.
    platform::ReplacingFile fichero(p_strFile_Local);
    Transferencia t;
    t.fichero = &fichero;
    t.controlador = p_objControlador;
    t.confirmarCancelacion = [this] {
        if (!m_booCancelar) return false;
        if (common::msgBoxUntitled(strTexto(50, QStringLiteral("¿Desea cancelar la descarga del archivo?")),
                                   platform::MsgButtons::YesNo, platform::MsgIcon::Question)
            == platform::MsgResult::Yes)
            return true;
        m_booCancelar = false;
        return false;
    };
    try {
        p_lngEstado = 1;
        Informar(p_objControlador, 1, 0);
        // Removing a name needs no right on the file itself: its mode is
        // left alone (a link at the name would pass a change to its target).
        if (QFile::exists(p_strFile_Local)) {
            if (!QFile::remove(p_strFile_Local))
                fallar(strTexto(47, QStringLiteral("No se pudo eliminar el archivo local existente")));
        }
        // A download killed half-way left its unfinished file beside the
        // name; the next download removes it (only files of that kind, of
        // runs that have ended).
        platform::removeReplacingLeftovers(QFileInfo(p_strFile_Local).absolutePath());
        if (!booFallo) {
            p_lngEstado = 2;
            Informar(p_objControlador, 2, 0);
            curl = curl_easy_init();
            if (!curl) fallar(strTexto(48, QStringLiteral("No se pudo realizar la conexión a Internet")));
        }
        QString direccion = p_strFile_FTP.trimmed();
        bool web = false;
        const QString conDireccion = QStringLiteral(".\r\n\r\n");
        // The address as boxes and logs show it: never with its password.
        QString mostrada;
        if (!booFallo) {
            p_lngEstado = 3;
            Informar(p_objControlador, 3, 0);
            if (booPruebas) direccion = strDireccionPruebas(direccion);
            mostrada = platform::hidePasswords(direccion);
            const QByteArray url = direccionCodificada(direccion);
            if (!booEsquemaAdmitido(direccion, web)) {
                fallar(strTexto(72, QStringLiteral("La dirección del archivo no es FTP, HTTP ni HTTPS")) + conDireccion
                       + mostrada);
            } else if (curl_easy_setopt(curl, CURLOPT_URL, url.constData()) != CURLE_OK
                       || curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,http,https") != CURLE_OK
                       || curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) != CURLE_OK) {
                fallar(strTexto(49, QStringLiteral("No se pudo conectar con el archivo")) + conDireccion + mostrada);
            }
        }
        if (!booFallo) {
            p_lngEstado = 4;
            Informar(p_objControlador, 4, 0);
            if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                fallar(strTexto(52, QStringLiteral("No se pudo crear el fichero local")) + QStringLiteral(".\r\n\r\n")
                       + p_strFile_Local);
            } else {
                // This user's alone, set on the file made here, never by name.
                ::fchmod(fichero.handle(), S_IRUSR | S_IWUSR);
                curl_easy_setopt(curl, CURLOPT_USERAGENT, "ProgramasAyuda");
                curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
                curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
                curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
                curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
                curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 4096L);
                curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(lngSegundosConexion));
                t.msSinDatos = int64_t(lngSegundosSinDatos) * 1000;
                t.msTotal = int64_t(lngSegundosTotal) * 1000;
                t.msConexion = int64_t(lngSegundosConexion) * 1000;
                t.curl = curl;
                curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
                curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progreso);
                curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Escribir);
                curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
                // The body's length is checked here against what was
                // received, so that a longer body is refused too (the
                // transfer library drops the excess without a word); the
                // server closes the connection after the answer.
                t.maximo = lngTamanoMaximo;
                t.limite = lngTamanoLimite;
                t.web = web;
                curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Cabecera);
                curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
                curl_slist* cabeceras = nullptr;
                if (web) {
                    cabeceras = curl_slist_append(cabeceras, "Connection: close");
                    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabeceras);
                    curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
                    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
                }
                // A size the server announces beyond either stops the
                // transfer before it begins.
                const int64_t tope = lngTamanoMaximo >= 0 && (lngTamanoLimite < 0 || lngTamanoMaximo <= lngTamanoLimite)
                                         ? lngTamanoMaximo
                                         : lngTamanoLimite;
                if (tope >= 0) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(tope));
                t.inicio.start();
                const CURLcode rc = curl_easy_perform(curl);
                curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
                curl_slist_free_all(cabeceras);
                long respuesta = 0;
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &respuesta);
                const bool corto = rc == CURLE_PARTIAL_FILE
                                   || (rc == CURLE_OK && web && t.anunciado >= 0 && t.bytes < t.anunciado);
                const QString servidor = platform::serverOf(direccion);
                if (t.booCancelada) {
                    fallar(strTexto(51, QStringLiteral("Descarga cancelada por el usuario")));
                } else if (t.booExcedido || (rc == CURLE_FILESIZE_EXCEEDED && tope == lngTamanoLimite
                                                                                 && tope != lngTamanoMaximo)) {
                    fallar(strTexto(79, QStringLiteral("El archivo supera el tamaño máximo admitido")) + QStringLiteral(" (")
                           + QString::number(lngTamanoLimite) + QStringLiteral(" bytes)") + conDireccion + mostrada);
                } else if (t.booDemasiado || rc == CURLE_FILESIZE_EXCEEDED) {
                    fallar(strTexto(77, QStringLiteral("El servidor envía un archivo mayor que el anunciado")) + conDireccion
                           + mostrada);
                } else if (t.booErrorEscritura) {
                    fallar(QStringLiteral("Error de Ejecución: ") + common::runTimeErrorText(common::rterr::DeviceIoError));
                } else if (t.booTiempoAgotado) {
                    fallar(strTexto(73, QStringLiteral("La descarga ha superado el tiempo máximo permitido")) + conDireccion
                           + mostrada);
                } else if (t.booSinDatos) {
                    fallar(strTexto(74, QStringLiteral("El servidor ha dejado de enviar datos")) + conDireccion + mostrada);
                } else if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST
                           || rc == CURLE_COULDNT_RESOLVE_PROXY
                           || (rc == CURLE_OPERATION_TIMEDOUT && t.recibidos == 0 && respuesta == 0)) {
                    // No server answered at all: the box names it.
                    fallar(strTexto(76, QStringLiteral("No se pudo conectar con el servidor"))
                           + (servidor.isEmpty() ? QString() : QStringLiteral(" '") + servidor + QLatin1Char('\''))
                           + conDireccion + mostrada);
                } else if (web && respuesta >= 300 && respuesta < 400) {
                    // What a redirect's answer carries is not the file.
                    fallar(strTexto(71, QStringLiteral("El servidor ha redirigido la descarga a otra dirección y la "
                                                       "redirección no se sigue; revise la dirección del archivo"))
                           + conDireccion + mostrada);
                } else if (corto) {
                    // A transfer cut short is a failure: a partial file is
                    // never handed on as if it were whole.
                    fallar(strTexto(78, QStringLiteral("El servidor ha enviado menos datos de los anunciados")) + conDireccion
                           + mostrada);
                } else if (rc != CURLE_OK) {
                    fallar(strTexto(49, QStringLiteral("No se pudo conectar con el archivo")) + conDireccion + mostrada);
                }
            }
        }
    } catch (...) {
        fallar(QStringLiteral("Error de Ejecución: ") + common::errorTextOf(std::current_exception()));
    }
    if (!booFallo && !fichero.commit())
        fallar(strTexto(52, QStringLiteral("No se pudo crear el fichero local")) + QStringLiteral(".\r\n\r\n")
               + p_strFile_Local);
    p_lngEstado = 5;
    Informar(p_objControlador, 5, t.bytes);
    if (curl) curl_easy_cleanup(curl);
    if (booFallo) p_strMensajeError = error;
    return !booFallo;
}

} // namespace updates
