#pragma once
// Installation packages: a whole folder tree carried as one zip file. The
// package holds an index "A00000.DAT" (one line per file: its alias, its
// name and its folder below the tree's root) and one entry per file under
// its alias "A00001.DAT", "A00002.DAT", ... Building packs a folder (only
// on a workstation marked for it); installing replaces a folder's whole
// content with the package's, and stamps the package so that installing
// the same package again does nothing.
//
// An installation never leaves a folder half replaced: every index line is
// checked before anything is written (no name or folder may lead outside
// the target), the new content is put together in a folder beside the
// target and swapped in with one rename.

#include <QString>
#include <cstdint>
#include <functional>

namespace updates {

class clsInstalacionCIN {
public:
    clsInstalacionCIN();

    // Builder settings: building is enabled only while the marker file
    // exists in the marker folder; the builder works in a scratch folder
    // below the scratch root.
    QString strCarpetaMarca;
    QString strFicheroMarca;
    QString strCarpetaTemporalGenerador;

    // Installs the package into p_strRutaMetafiles (empty: the package's
    // folder joined with the package's name without extension). True when
    // installed, also when it was installed already.
    bool booInstalarPaquete_CIN(const QString& p_strArchivoCIN, const QString& p_strRutaMetafiles);
    // Packs the folder p_strRutaMetafiles into the package file.
    bool booGenerarPaquete_CIN(const QString& p_strArchivoCIN, const QString& p_strRutaMetafiles);
    // Installs the package when the file exists, else builds it.
    void GestionarArchivoCIN(const QString& p_strArchivoCIN, const QString& p_strRutaMetafiles);

    // The stamp of a file: its date and time, its size and its digest.
    static QString strHashPaquete(const QString& p_strFichero);
    // Called after each file is put in place during an installation (tests
    // stop the process there).
    static std::function<void(int p_lngArchivo)>& fnTrasArchivo();

private:
    QString strRutaMetafiles(const QString& p_strArchivoCIN, const QString& p_strRutaMetafiles) const;
    bool booMoverArchivo(const QString& p_strOrigen, const QString& p_strDestino, bool p_booBorrarOrigen);
    QString strArchivoHash(const QString& p_strArchivoCIN) const;
    bool booPaqueteInstalado(const QString& p_strArchivoCIN) const;
    QString strNombreAlias(int32_t p_lngNumero) const;
    // A folder path below p_strCarpeta that does not exist yet.
    QString strNombreUnico(const QString& p_strCarpeta, const QString& p_strPrefijo) const;
};

} // namespace updates
