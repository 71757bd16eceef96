#pragma once
// The name code of a natural person for the payment-slip barcodes: the name
// cleaned (upper case, accents removed, damaged "Ñ" letters repaired, common
// abbreviations written out) and split into three words, particles such as
// "DE" or "LA" skipped; the code is the first four letters of the first
// word, three of the second and one of the third.

#include <QString>

namespace toolkit {

class clsConvAnagr {
public:
    // p_strAnagrama receives the code (0 to 8 characters). False when the
    // name is empty once cleaned.
    bool booGenerarAnagrama(const QString& p_strNombreOrig, QString& p_strAnagrama);

    // The steps, public for their own checks.
    QString strSustituirNombres(const QString& name);
    QString strEquivalencias(const QString& text);
    bool booDescomponerNombre(const QString& name, QString& third, QString& first, QString& second);
};

} // namespace toolkit
