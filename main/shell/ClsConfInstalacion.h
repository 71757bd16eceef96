#pragma once
// Where the user's data live and the user database's layout: the first-run
// choice between a local and a network installation, the copy of the shared
// databases into a network folder, and the upgrade of the user database when
// the shipped template is newer.

#include "common/KeyedCollection.h"
#include "platform/Trust.h"

#include <QString>
#include <sys/stat.h>
#include <functional>

namespace backup {
class CarpetaProvisional;
class ClsConversionBD;
}

namespace shell {

using backup::ClsConversionBD;

// The two first-run questions; the defaults show the installation dialogs.
struct DialogosInstalacion {
    std::function<bool()> booPreguntarRed;                 // true: network installation
    std::function<bool(QString& p_strRuta)> booPedirCarpeta;  // false: cancelled
};
DialogosInstalacion dialogosInstalacionPorDefecto();

class ClsConfInstalacion {
public:
    QString strBDVacia;
    ClsConversionBD* clsConverBD = nullptr;
    QString StrFicheroINI;
    DialogosInstalacion dialogos = dialogosInstalacionPorDefecto();

    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    bool booPrimeraVez() const;
    QString strTipoInstalacion() const;
    QString strCarpetaTrabajo() const;
    QString strIdioma() const;
    void AgregarArchivosRed(const QString& p_strArchivo, const QString& p_strkey);
    bool booCompletarInstalacion();
    bool booAgregarTabla(const QString& p_strTabla, bool p_booTraspasarDatos);
    int32_t lngVersionBD() const { return m_lngVersionBD; }

    // A copy of the template under the given name, built in a scratch
    // folder of the destination's folder and linked into place; an
    // existing file is never touched.
    // p_strMotivo, when given, tells why it could not be made.
    static bool booCrearDesdePlantilla(const QString& p_strPlantilla, const QString& p_strDestino,
                                       QString* p_strMotivo = nullptr);

private:
    bool booInstalarArchivosRed(const QString& p_strCarpeta);
    bool booInstalarArchivosLocales();
    bool booCopiarArchivoRed(const QString& p_strOrigen, const QString& p_strDestino);
    // Names both files and, when known, what stopped the copy.
    static void avisarCopiaRedFallida(const QString& p_strOrigen, const QString& p_strDestino,
                                      const QString& p_strMotivo = QString());
    // The template's copy for the destination, in the scratch folder, with
    // the permissions of a file of the destination's folder; empty when it
    // could not be made (or the destination exists), p_strMotivo saying why.
    static QString strCopiaParaColocar(const QString& p_strPlantilla, const QString& p_strDestino,
                                       const backup::CarpetaProvisional& p_provisional, QString& p_strMotivo);
    // Gives the copy the destination's name, never over an existing file.
    static bool booColocar(const QString& p_strCopia, const QString& p_strDestino);
    bool booActualizarVersion();
    // An upgrade put off while another copy works on the folder, told in
    // the user's language.
    void avisarActualizacionEnUso(const QString& p_strBD) const;
    // The upgrade's failure, in the user's language: the database, why (the
    // converter's refusal, or the step that failed, naming the folder or
    // file that stopped it) and that its data are as they were.
    void avisarActualizacionFallida(const QString& p_strBD, bool p_booRechazada, const QString& p_strMotivo,
                                    const QString& p_strFallo, const QString& p_strCarpeta) const;
    bool booComprobarVersion(bool& p_booActualizar, const QString& p_strBD);
    // The text in the user's language ("C" Spanish, otherwise Basque).
    QString strTexto(const char* p_strCas, const char* p_strEus) const;
    // Why the user database cannot be opened as a database, in the user's
    // words; empty when it can.
    QString strMotivoIlegible(const QString& p_strBD) const;
    // The converter's reason for not reading the version, in the user's words.
    QString strMotivoVersionIlegible(const QString& p_strFallo) const;
    void avisarBDIlegible(const QString& p_strBD, const QString& p_strMotivo) const;
    // The work folder, and the databases and folders at the programs' names
    // in it, may be trusted (platform/Trust.h); else the box says what
    // stands in the way and what to do.
    bool booCarpetaDeConfianza() const;
    bool booCarpetaDeConfianza(const QString& p_strCarpeta, bool p_booRed) const;
    // The group to give a work folder its group shares: the folder's own
    // where this user is of it, else the one group this user shares.
    QString strGrupoQueDar(const struct stat& p_carpeta) const;
    // Another user's change in progress in the database, which this user
    // cannot undo: whose it is and what to do.
    void avisarCambioAjeno(const QString& p_strBD, const QString& p_strUsuario) const;
    // What stands at one of the engine's names beside the database and is
    // no change of anyone's: what it is, whose, and that removing it ends it.
    void avisarNoEsDiario(const QString& p_strBD, const platform::trust::UnfinishedChange& p_visto) const;
    bool booAsignarValoresBD(const QString& p_strNombre);
    QString strLeer(const QString& p_strSeccion, const QString& p_strClave, const QString& p_strDefecto) const;

    struct Archivo {
        QString strRuta;
        QString strClave;
    };
    QList<Archivo> m_colArchivosRed;
    bool m_booPrimerPuesto = true;
    int32_t m_lngVersionBD = 0;
};

} // namespace shell
