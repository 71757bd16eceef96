#pragma once
// Small text operations the print modules share: one key of an INI file,
// the OEM and ANSI code pages, the folding of a text to the host character
// set, and the version label of the printed forms and Internet files.
//
// The folding table itself is the general helpers' (::FuncionesBasicas);
// this module only chooses its options.

#include <QString>

namespace printservices {
class clsGestorParametros;
}
namespace formats {
class clsProcesadorFicheros;
}

namespace pmshared::FuncionesBasicas {

// A program's version numbers.
struct VersionPrograma {
    int intMayor = 1;
    int intMenor = 0;
    int intRevision = 0;
};

// The key's text, whole however long (the main program's paths may be
// long), or the default when the key is absent; empty on failure.
QString strObtenerValorINI(const QString& strFichero, const QString& strSeccion, const QString& strClave,
                           const QString& strDefecto);

// OEM (CP850) and ANSI (Windows-1252) conversions of a text already in
// memory; the result has the length of the input, and the input comes back
// unchanged when the conversion fails.
QString strOEMaANSI(const QString& strTexto);
QString strANSIaOEM(const QString& strTexto);

// The position (from 0) of the first character of a data-file line, as
// read in the Windows code page, that no record may hold: a NUL, or a byte
// the page leaves undefined (0x81, 0x8D, 0x8F, 0x90), which would print as
// a blank. A line of an OEM file (booOEM) is only checked for NUL, since
// that page defines every other byte. -1 when there is none.
qsizetype lngPosicionCaracterIndefinido(const QString& strLinea, bool booOEM);
// The finding's text for such a character (as read, before any folding):
// its byte and the field of the record's format that holds it.
QString strTextoCaracterIndefinido(const formats::clsProcesadorFicheros& objFormatos, const QString& strLinea,
                                   qsizetype lngPosicion, QChar chrLeido);

// Folds strTexto in place to the host character set: with every option
// ("*" and "#" to blanks, "<" ">" to "(" ")", capitals), or with capitals
// only. False when the folding failed.
bool booConvertirCadenaHOSTCompleta(QString& strTexto);
bool booConvertirCadenaHOSTMayusculas(QString& strTexto);

// strTexto folded in place to capitals only, and the result in the OEM
// code page (each character stands for its CP850 byte); empty when the
// folding failed.
QString strPrepararCadenaHOST(QString& strTexto);

// "V" major "." minor ["." revision when above 0], a blank, "1" when the
// parameter file's ZKQ is "S" and "2" otherwise, then "-" and the suffix
// (untrimmed) when the trimmed suffix is not empty. A failing part is left
// out.
QString strEtiquetaVersion(const printservices::clsGestorParametros& objParametros, const QString& strSufijo,
                           const VersionPrograma& version);

} // namespace pmshared::FuncionesBasicas
