#pragma once
// The update index file: the small text file published with each version
// (its number, the installer's address, size and digest, the publication
// date and a report of the changes in each language), read and checked.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace updates {

// The check text shared by the program and every index file published for it.
inline constexpr const char* kCheckIndice = "7215";

class clsActualizacion {
public:
    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;
    QString strFile;
    int32_t lngSize = 0;
    // The installer's digest as written in the file.
    QString strControl;
    QString strDate;
    QString strCheck;
    // Why the last load failed.
    QString strMensajeError;

    // Reads the file and checks it: the check text, one report per
    // language at least, a version number and a date. A missing file shows
    // a box and leaves strMensajeError as it was.
    bool booCargarArchivoIAV(const QString& p_strArchivo);
    // The report of the language (trimmed, upper-cased); without one, the
    // Spanish report, and without that the file's first.
    QStringList colInforme(const QString& p_strIdioma) const;
    // "2.5" or, with a revision, "2.5.3".
    QString strDescripcionVersion_Numero() const;
    // "v2.5.3 20/12/2015".
    QString strDescripcionVersion() const;
    // major × 10000 + minor × 100 + revision; 0 when it does not fit. The
    // number mixes up versions whose minor or revision reaches 100 (1.100.0
    // and 2.0.0): compare with intCompararVersion.
    int32_t lngVersionUnica() const;
    // Below 0, 0 or above 0 as this version is older than, the same as or
    // newer than the one given.
    int intCompararVersion(int32_t p_lngMajor, int32_t p_lngMinor, int32_t p_lngRevision) const;

private:
    QList<QPair<QString, QStringList>> m_colInformes;  // language code, lines; in file order
};

// The same combined number for a running version.
int32_t lngVersionUnica(int32_t p_lngMajor, int32_t p_lngMinor, int32_t p_lngRevision);

} // namespace updates
