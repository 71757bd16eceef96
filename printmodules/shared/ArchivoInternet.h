#pragma once
// What the print modules' Internet roads share: the file values the summary
// sheet shows, the finding code of a generation the XML manager refused,
// and dropping a file that must not be presented.

#include <QString>
#include <QtGlobal>

namespace pmshared::ArchivoInternet {

// The file's last change "DD/MM/YYYY". The regional settings carry no date
// separator of their own, so the separator is "/".
QString strFechaFichero(const QString& p_strFichero);

// A byte count "###,###,##0": digit groups of three with the regional
// thousands separator (1234567 -> "1.234.567" under a "," decimal).
QString strTamanoFichero(qint64 p_lngBytes);

// The finding codes of a refused generation, by the manager's error code:
// "E1" too many returns, "E2" too large, "E3" entries and printed forms
// disagree; anything else is p_strOtro. An empty code stands for p_strOtro.
struct CodigosRechazo {
    QString strE1;
    QString strE2;
    QString strE3;
    QString strOtro;
};
QString strCodigoRechazo(const QString& p_strCodigoError, const CodigosRechazo& p_codigos);

// Removes a file left under the target name by a refused or failed
// generation (or an earlier run), so no half-made or stale file can pass
// for this run's. Errors are ignored.
void DescartarFichero(const QString& p_strFichero);

} // namespace pmshared::ArchivoInternet
