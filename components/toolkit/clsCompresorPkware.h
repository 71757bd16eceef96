#pragma once
// Compresses one file into another and expands it back with the PKWARE Data
// Compression Library, dictionary 4096 and the library's type value 1.

#include <QString>

namespace toolkit {

class clsCompresorPkware {
public:
    // Expands the compressed file sSource into sDestiny.
    bool bPKWExtract(const QString& sSource, const QString& sDestiny);
    // The same, failing as soon as the expanded data would pass lngMaximo
    // bytes (a stream from outside must not fill the disk).
    bool bPKWExtract(const QString& sSource, const QString& sDestiny, qint64 lngMaximo);
    // Compresses the file sSource into sDestiny.
    bool bPKWCompress(const QString& sSource, const QString& sDestiny);
};

} // namespace toolkit
