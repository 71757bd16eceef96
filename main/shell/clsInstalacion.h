#pragma once
// Completes the program's installation at every start: the configuration
// INI lists files that must exist at one or more places, and each listed
// source is copied to every place where it is still missing. Existing files
// are never overwritten. The program folder is read-only once installed:
// a destination "($APPPATH)" names the program's state folder (a source
// still names the program folder). Those places come from a file the user
// may edit, so a destination is used only when, once resolved, it lies
// inside the state folder or the work folder, with no ".." and no symbolic
// link on the way; any other destination is left alone.

#include <QString>

namespace shell {

class clsInstalacion {
public:
    explicit clsInstalacion(QString p_strCarpetaDatos = QString());

    // p_strRutaFicConfiguracion / p_strNombFicConfiguracion: the INI that
    // lists what to install ([Configuracion] ArchivosInstalacion = N, then
    // [ArchivosInstalacion<i>] NombreOrigen and NombreDestino1..99, the
    // first empty destination ending the list). True unless a run-time
    // error occurred (box "Completar Instalación"); copy failures are
    // silent.
    bool booCompletarInstalacion(const QString& p_strRutaFicConfiguracion, const QString& p_strNombFicConfiguracion);
    // One path, trimmed, with "\" as "/": a leading "($APPPATH)",
    // "($SYSPATH)" or "($WINPATH)" (in any letter case) becomes the
    // program, system or Windows folder; any other path stays as written.
    // The argument itself is replaced by its trimmed form.
    QString strResolverFichero(QString& p_strFichero);
    // Whether a resolved destination may receive a copy (see above).
    bool booDestinoPermitido(const QString& p_strDestino) const;

private:
    // A destination: "($APPPATH)" stands for the state folder.
    QString strResolverDestino(QString& p_strFichero);
    QString strResolver(QString& p_strFichero, const QString& p_strCarpetaAplicacion);

    QString m_strCarpetaDatos;
};

} // namespace shell
