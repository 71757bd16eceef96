#pragma once
// Network mode: lets several running copies share one work folder. Each copy
// holds a slot file of the users folder under an fcntl lock for its whole
// run (its user name is the file's name); record locks are rows of BLOQUEOS
// in the network database; exclusive access is a write lock on a companion
// file of that database, which every connected copy holds shared.

#include "platform/SqlEngine.h"

#include <QString>
#include <memory>

namespace shell {

class clsGestorRed {
public:
    clsGestorRed();
    ~clsGestorRed();
    clsGestorRed(const clsGestorRed&) = delete;
    clsGestorRed& operator=(const clsGestorRed&) = delete;

    QString strBD_RED;
    QString strUsuarioenLinea;

    bool booConectado() const;
    bool booActivo() const;
    bool booInicializar(QString& p_strCarpetaUsuarios);
    bool booConectarAccesoCompartido();
    bool booConectarAccesoExclusivo();
    bool booBloquear(const QString& p_strObjeto, const QString& p_strValor);
    void Desbloquear(const QString& p_strObjeto, const QString& p_strValor);

    // What the tests and the start-up need to see.
    QString strUsuario() const { return m_strUsuario; }
    QString strCarpetaUsuarios() const { return m_strCarpetaUsuarios; }
    bool booRedHabilitada() const { return m_booRedHabilitada; }
    // Why the network database did not open at the last connection.
    const platform::sql::Error& errConexion() const { return m_errConexion; }
    QString strFicheroConfiguracion() const { return m_strFicheroConfiguracion; }
    // The path of a symbolic link found where the users folder, the access
    // file, the network database or its journals should be, when that is
    // why the last start or connection failed; empty otherwise.
    QString strEnlaceEncontrado() const { return m_strEnlace; }
    // Why the users folder could not be used at the last start ("permiso
    // denegado", or that every slot is taken), when that is why it failed;
    // empty otherwise.
    QString strMotivoCarpetaUsuarios() const { return m_strMotivo; }

    // Whether a name is one this class gives a slot file. A holder name
    // read from the shared lock table is used as a file name only then.
    static bool booNombreUsuarioValido(const QString& p_strNombre);

    // Name of the companion file whose lock stands for access to a network
    // database.
    static QString strFicheroAcceso(const QString& p_strBD);

    // Holds the access to a network database alone, as an exclusive
    // connection does, without a slot of its own: for a change that puts
    // another file in the user database's place, which no running copy may
    // have open then. The descriptor that holds it (closing it lets go), or
    // -1 with errno EAGAIN when another copy is connected.
    static int intAccesoExclusivo(const QString& p_strBD);

private:
    void LeerConfiguracionRed();
    bool booCrearUsuario();
    bool booAbrirUsuario(const QString& p_strNombre);
    bool booConectar(bool p_booExclusivo);
    void Desconectar();
    void EliminarUsuario();
    bool booAbrirCarpetaUsuarios();
    bool booPuedeCrear() const;
    void BorrarBloqueos(const QString& p_strUsuario);
    QString strUsuarioBloqueo(const QString& p_strObjeto, const QString& p_strValor);
    bool booUsuarioEnLinea(const QString& p_strUsuario);
    bool booInsertar(const QString& p_strObjeto, const QString& p_strValor);

    QString m_strUsuario;
    int m_intFicheroUsuario = -1;
    // The users folder as opened at the start: slot files are opened and
    // deleted relative to it, never through a link.
    int m_intCarpetaUsuarios = -1;
    int m_intFicheroAcceso = -1;
    std::unique_ptr<platform::sql::Database> m_dtbRed;
    platform::sql::Error m_errConexion;
    QString m_strCarpetaUsuarios;
    bool m_booRedHabilitada = true;
    QString m_strFicheroConfiguracion;
    QString m_strEnlace;
    QString m_strMotivo;
};

} // namespace shell
