#pragma once
// The Internet transfer control the FTP window drives: one FTP session over
// libcurl that takes the control's command texts ("CD ", "GET ", "CLOSE").
// Every command runs to its end before Execute returns, within a time limit
// of its own; while it runs, fnEspera is called about every 100 ms so the
// caller can let window messages run. A command that passes its limit, or
// that the caller cancels, is aborted and the session closed; a file that did
// not arrive whole is removed.

#include <QString>
#include <functional>
#include <memory>

namespace printengine {

class ctlFTP {
public:
    ctlFTP();
    ~ctlFTP();
    ctlFTP(const ctlFTP&) = delete;
    ctlFTP& operator=(const ctlFTP&) = delete;

    // "ftp://host[:port]" with an optional root path; user and password.
    // Writing any of them ends an open session.
    void setURL(const QString& url);
    void setUserName(const QString& user);
    void setPassword(const QString& password);
    QString URL() const { return m_url; }

    // Seconds a command may take before it is aborted.
    int lngSegundosLimite = 30;
    // Called while a command runs.
    std::function<void()> fnEspera;

    // Runs one command. "CD folder" (folders written with "\" or "/") changes
    // to the folder, opening the session; "GET name local-path" fetches a
    // file of the current folder (the name may hold no blank); "CLOSE" ends
    // the session. False on failure, with ResponseCode and ResponseInfo set.
    bool Execute(const QString& command);
    // Commands run synchronously, so none is ever still running afterwards.
    bool StillExecuting() const { return false; }
    // 0 when the last command succeeded; the server's reply code, or the
    // transfer library's error number when there was no reply.
    int ResponseCode() const { return m_codigo; }
    QString ResponseInfo() const { return m_info; }
    // The last command ended because it passed its limit or was cancelled.
    bool booTiempoAgotado() const { return m_tiempoAgotado; }
    // Asks the running command to stop (from fnEspera).
    void Cancelar() { m_cancelar = true; }
    bool booCancelado() const { return m_cancelar; }
    bool booSesionAbierta() const { return m_sesion != nullptr; }

    // A server folder as the URL path: "\" becomes "/", one leading "/".
    static QString strRutaServidor(const QString& carpeta);

private:
    bool ejecutar(const QString& ruta, const QString& destino);
    void cerrar();
    void error(int codigo, const QString& info);

    QString m_url, m_usuario, m_password;
    QString m_carpeta = QStringLiteral("/");
    void* m_sesion = nullptr;
    int m_codigo = 0;
    QString m_info;
    bool m_tiempoAgotado = false;
    bool m_cancelar = false;

public:
    // Used by the transfer callbacks.
    struct Estado;
};

} // namespace printengine
