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

namespace pmshared::FuncionesBasicas {

// A program's version numbers.
struct VersionPrograma {
    int intMayor = 1;
    int intMenor = 0;
    int intRevision = 0;
};

// The key's text (at most 254 characters, as a 255-character buffer
// holds), or the default when the key is absent; empty on failure.
QString strObtenerValorINI(const QString& strFichero, const QString& strSeccion, const QString& strClave,
                           const QString& strDefecto);

// OEM (CP850) and ANSI (Windows-1252) conversions of a text already in
// memory; the result has the length of the input, and the input comes back
// unchanged when the conversion fails.
QString strOEMaANSI(const QString& strTexto);
QString strANSIaOEM(const QString& strTexto);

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
