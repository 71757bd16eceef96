#include "updates/clsZKQ_FTP.h"

#include "updates/clsGesMsgDll.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"

#include <QFile>

#include <algorithm>
#include <functional>

#include <curl/curl.h>

namespace updates {

namespace {

struct Transferencia {
    QFile* fichero = nullptr;
    iControladorDescarga* controlador = nullptr;
    int64_t bytes = 0;
    bool booCancelada = false;
    bool booErrorEscritura = false;
    std::function<bool()> confirmarCancelacion;
};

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
    if (t->fichero->write(datos, qint64(n)) != qint64(n)) {
        t->booErrorEscritura = true;
        return 0;
    }
    t->bytes += int64_t(n);
    if (t->bytes > INT32_MAX) {
        t->booErrorEscritura = true;
        return 0;
    }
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
    QFile fichero(p_strFile_Local);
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
        if (QFile::exists(p_strFile_Local)) {
            QFile::setPermissions(p_strFile_Local, QFile::ReadOwner | QFile::WriteOwner);
            if (!QFile::remove(p_strFile_Local))
                fallar(strTexto(47, QStringLiteral("No se pudo eliminar el archivo local existente")));
        }
        if (!booFallo) {
            p_lngEstado = 2;
            Informar(p_objControlador, 2, 0);
            curl = curl_easy_init();
            if (!curl) fallar(strTexto(48, QStringLiteral("No se pudo realizar la conexión a Internet")));
        }
        QString direccion = p_strFile_FTP.trimmed();
        if (!booFallo) {
            p_lngEstado = 3;
            Informar(p_objControlador, 3, 0);
            if (booPruebas) direccion = strDireccionPruebas(direccion);
            const QByteArray url = direccion.toUtf8();
            const bool ok = !direccion.isEmpty() && curl_easy_setopt(curl, CURLOPT_URL, url.constData()) == CURLE_OK
                            && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https,file") == CURLE_OK;
            if (!ok)
                fallar(strTexto(49, QStringLiteral("No se pudo conectar con el archivo")) + QStringLiteral(".\r\n\r\n")
                       + direccion);
        }
        if (!booFallo) {
            p_lngEstado = 4;
            Informar(p_objControlador, 4, 0);
            if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                fallar(strTexto(52, QStringLiteral("No se pudo crear el fichero local")) + QStringLiteral(".\r\n\r\n")
                       + p_strFile_Local);
            } else {
                curl_easy_setopt(curl, CURLOPT_USERAGENT, "ProgramasAyuda");
                curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
                curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
                curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
                curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
                curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 4096L);
                curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(lngSegundosConexion));
                curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
                curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(lngSegundosSinDatos));
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Escribir);
                curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
                const CURLcode rc = curl_easy_perform(curl);
                fichero.close();
                if (t.booCancelada) {
                    fallar(strTexto(51, QStringLiteral("Descarga cancelada por el usuario")));
                } else if (t.booErrorEscritura) {
                    fallar(QStringLiteral("Error de Ejecución: ") + common::runTimeErrorText(common::rterr::DeviceIoError));
                } else if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST
                           || rc == CURLE_COULDNT_RESOLVE_PROXY) {
                    // No server answered at all.
                    fallar(strTexto(48, QStringLiteral("No se pudo realizar la conexión a Internet")));
                } else if (rc != CURLE_OK) {
                    // A transfer cut short is a failure: a partial file is
                    // never handed on as if it were whole.
                    fallar(strTexto(49, QStringLiteral("No se pudo conectar con el archivo")) + QStringLiteral(".\r\n\r\n")
                           + direccion);
                }
            }
        }
    } catch (...) {
        fallar(QStringLiteral("Error de Ejecución: ") + common::errorTextOf(std::current_exception()));
    }
    p_lngEstado = 5;
    Informar(p_objControlador, 5, t.bytes);
    if (curl) curl_easy_cleanup(curl);
    if (booFallo) p_strMensajeError = error;
    return !booFallo;
}

} // namespace updates
