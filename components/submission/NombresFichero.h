#pragma once
// Names of the files a presentation produces: the Internet file and the PDF
// document. A name says which exercise and period it covers and whether it
// holds one return (named after the declarant) or several (numbered).
//
// A returned path never names a file that exists: the print module writes
// under exactly that path, so an earlier presentation's file is never
// replaced behind the user's back. When no free name is left the result is
// an empty text, after a box that says so.

#include <QString>
#include <cstdint>

namespace submission {

// The tax number as it may enter a file name: upper case, capitals and
// digits only (blanks and separators of a stored number would otherwise
// become part of the path).
QString strIdentidadFichero(const QString& p_strNif);

QString strNombreFicheroInternet(int16_t p_intEjercicio, const QString& p_strPeriodicidad,
                                 int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                 const QString& p_strNif, const QString& p_strModelo, const QString& p_strRuta);

QString strNombreFicheroPDF(int16_t p_intEjercicio, const QString& p_strPeriodicidad, int16_t p_intNumeroPeriodo,
                            int32_t p_lngNumDeclaraciones, const QString& p_strNif, const QString& p_strModelo,
                            const QString& p_strRuta, bool p_booImpColectiva, const QString& p_strPrefijo);

// The highest sequence number of a numbered name.
constexpr int32_t kMaximoNumeroFichero = 4999;

} // namespace submission
