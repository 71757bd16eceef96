#pragma once
// The template library: per document code and version a folder of page
// images and definition files, and one archive "CODE_VERSION.ZKL" per code
// and version that packs the version folder. Names the archive and the
// folders, and unpacks an archive after a transfer.

#include "printengine/Utilidades.h"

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

// After a transfer (p_booTransferencia), has the manager unpack the archive
// of the code and version into its version folder; true at once without a
// transfer.
bool booGestionarComprimidoBiblioteca(bool p_booTransferencia, const QString& p_strBiblioteca,
                                      const QString& p_strCodigo, const QString& p_strVersion,
                                      ColeccionPtr& p_colLog, iDescompresorBiblioteca* p_objGestor);

} // namespace B_DOCZKQ
} // namespace printengine
