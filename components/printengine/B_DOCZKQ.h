#pragma once
// The template library: per document code and version a folder of page
// images and definition files, and one archive "CODE_VERSION.ZKL" per code
// and version that packs the version folder. Names the archive and the
// folders, and unpacks an archive after a transfer.

#include "printengine/Utilidades.h"
#include "printengine/iGesDocZKQ.h"

#include <QString>

namespace printengine {

// What unpacks a library archive into a version folder: the saved-document
// manager.
class iDescompresorBiblioteca {
public:
    virtual ~iDescompresorBiblioteca() = default;
    virtual bool booDescomprimirCarpeta(const QString& p_strArchivo, const QString& p_strCarpeta,
                                        ColeccionPtr& p_colLog) = 0;
};

namespace B_DOCZKQ {

// A name that may become one component of a library path: not empty, not
// "." or "..", with no separator and no control character. Codes, versions
// and image names come from the document file, so anything else could lead
// outside the library.
bool booNombreSeguro(const QString& p_strNombre);

// The naming procedures give an empty text when the code or the version is
// not a safe name.
QString strNombreComprimidoBiblioteca(const QString& p_strCodigo, const QString& p_strVersion);
QString strCarpetaCodigoBiblioteca(const QString& p_strBiblioteca, const QString& p_strCodigo);
QString strSubCarpetaFTPCodigo(const QString& p_strCodigo);
QString strCarpetaVersionBiblioteca(const QString& p_strBiblioteca, const QString& p_strCodigo,
                                    const QString& p_strVersion);
QString strRutaComprimidoBiblioteca(const QString& p_strBiblioteca, const QString& p_strCodigo,
                                    const QString& p_strVersion);

// Puts a copy of a file in place (its folder made when missing) unless the
// target already holds the same bytes; the target is replaced in one step.
// True when the target holds the source's content.
bool booPonerSiDistinto(const QString& p_strOrigen, const QString& p_strDestino);

// Unpacks a library archive into a version folder with the client file
// service: the members are extracted into a folder beside it, each must be
// a plain name, and each is decoded from Base64 (the program's own
// alphabet); only then are they put into the version folder, each file
// replaced only when its content differs. Files of the folder that the
// archive does not hold are left as they are. On failure the version folder
// is unchanged except for files already replaced whole.
bool booDescomprimirArchivoBiblioteca(iServicioFicheros& p_objServicio, const QString& p_strArchivo,
                                      const QString& p_strCarpetaDestino, ColeccionPtr& p_colErrores);

// After a transfer (p_booTransferencia), has the manager unpack the archive
// of the code and version into its version folder; true at once without a
// transfer.
bool booGestionarComprimidoBiblioteca(bool p_booTransferencia, const QString& p_strBiblioteca,
                                      const QString& p_strCodigo, const QString& p_strVersion,
                                      ColeccionPtr& p_colLog, iDescompresorBiblioteca* p_objGestor);

} // namespace B_DOCZKQ
} // namespace printengine
