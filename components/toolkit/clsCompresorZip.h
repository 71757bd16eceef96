#pragma once
// Packs a list of files into one zip archive and unpacks every entry of an
// archive into a folder, both with an optional password. Each instance
// serves one operation.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace toolkit {

class clsCompresorZip {
public:
    clsCompresorZip();

    QString strPassword() const { return m_strPassword; }
    void strPassword(const QString& value) { m_strPassword = value; }
    int32_t lngFiles() const { return m_lngFiles; }
    void lngFiles(int32_t value) { m_lngFiles = value; }
    // Before compressing: the paths to add, in order. After extracting: the
    // names of the extracted entries, in archive order.
    common::ColeccionPtr colFiles() const { return m_colFiles; }
    void colFiles(const common::ColeccionPtr& value) { m_colFiles = value; }

    // Appends a path to colFiles unchanged.
    void AddFile(const QString& p_strFile);
    // Writes the archive p_strFile from the paths of colFiles, which ends
    // empty whatever the result.
    bool booComprimir(const QString& p_strFile);
    // Extracts every entry of p_strFileZip into p_strCarpetaDestino and
    // lists the entry names in colFiles.
    bool booDescomprimir(const QString& p_strFileZip, const QString& p_strCarpetaDestino);
    // The full path of extracted entry p_lngNumArchivo (from 1), or empty.
    QString strArchivo(int32_t p_lngNumArchivo) const;

private:
    QString m_strPassword;
    int32_t m_lngFiles = 0;
    common::ColeccionPtr m_colFiles;
    QString m_destino;
};

} // namespace toolkit
