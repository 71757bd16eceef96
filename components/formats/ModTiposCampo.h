#pragma once
// The field type codes of a record format and what each means in a record:
// its formatting key (which selects the formatting routine, the fill, the
// type's zero and the content check), its marker prefix and suffix, and
// whether the value it holds is an amount (a number with decimals, written
// or implied).
//
//   code      key            prefix  suffix  value
//   TXT       FTO_TXT        -       -       text
//   NUM       FTO_NUM        -       -       whole number, no sign
//   NE+       FTO_NUM        *@+     #       whole number, no sign
//   NNE+      FTO_NUM        *&+     #       whole number, no sign
//   INE+      FTO_NUM        *\+     #       whole number, no sign
//   NUM+-     FTO_NUM+-      -       -       whole number, sign first
//   NE+-      FTO_NUM+-      *@      #       whole number, sign first
//   NNE+-     FTO_NUM+-      *&      #       whole number, sign first
//   NUMN      FTO_NUMN       -       -       whole number, sign first ("N" accepted for "-")
//   DEC3      FTO_DEC3+      -       -       3 decimals after ".", no sign
//   DEC3+-    FTO_DEC3       -       -       3 decimals after ".", sign first
//   CENT      FTO_CENT       -       -       hundredths, no point, no sign
//   CENT+-    FTO_CENT+-     -       -       hundredths, no point, sign first
//   CENT3     FTO_CENT3      -       -       thousandths, no point, no sign
//   CENT3+-   FTO_CENT3+-    -       -       thousandths, no point, sign first
//
// Codes compare exactly (they are stored upper-cased at load). Any other
// code is unknown: it is handled as text.

#include <QString>
#include <QStringList>

namespace formats {

enum class TipoFormateo {
    Texto,          // "FTO_TXT"
    Numero,         // "FTO_NUM"
    NumeroSigno,    // "FTO_NUM+-"
    NumeroN,        // "FTO_NUMN"
    Dec3Signo,      // "FTO_DEC3"
    Dec3,           // "FTO_DEC3+"
    Cent,           // "FTO_CENT"
    CentSigno,      // "FTO_CENT+-"
    Cent3,          // "FTO_CENT3"
    Cent3Signo,     // "FTO_CENT3+-"
};

namespace ModTiposCampo {

struct DefinicionTipo {
    QString codigo;
    TipoFormateo formateo;
    QString prefijo;
    QString sufijo;
};

// The definition of a known code, or null for an unknown one.
const DefinicionTipo* buscarTipo(const QString& codigo);

// The formatting key's name ("FTO_TXT", "FTO_NUM+-" ...).
QString strClaveFormateo(TipoFormateo tipo);

// The fifteen codes in the order in which the engine lists them: "TXT",
// "NUM", "NUM+-", "DEC3+-", "DEC3", "INE+", "NE+", "NNE+", "NE+-", "NNE+-",
// "CENT+-", "CENT", "CENT3+-", "CENT3", "NUMN".
const QStringList& listaCodigos();

// Whether the key writes an amount: the three-decimal and the cent keys.
bool booEsImporte(TipoFormateo tipo);

} // namespace ModTiposCampo

} // namespace formats
