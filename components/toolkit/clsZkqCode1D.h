#pragma once
// The three payment-slip barcodes of a form-115 return: identification
// ("F01"), receipt ("F02") and accounting data ("F03"). A receipt number
// with its check digit is formed, the three fixed-width records are built
// and each is drawn as an EAN-128 symbol into a bitmap file whose name
// carries the symbol's printed size
// ("ZKQBMPRBC_<code>_<width>_<height>_<number>.BMP", in twips). The bitmaps
// lie in a folder of the run's own in the temporary folder
// ("ZKQ-<process>-XXXXXX", the user's alone), never at a name of the shared
// folder itself that another user could take first.
//
// Layout defaults come from "ZKQCODE1D.INI" in the Windows folder when it
// exists. A test file "ZKQBARCODE.INI" in the program's state folder, section
// TEST, ENABLED=Y and an 8-character VALUE, forces the receipt number.

#include "common/Currency.h"
#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace toolkit {

class clsZkqCode1D {
public:
    // Fractions in [0, 1); by default a generator seeded from the clock.
    using RandomSource = std::function<double()>;

    clsZkqCode1D();
    explicit clsZkqCode1D(RandomSource random);

    // The three records and bitmaps of a return. All six outputs are empty
    // unless the whole call succeeds. p_strJustificante_REG is the
    // thirteen-digit receipt number, not the "F02" record.
    bool booGenerarEtiquetas(const QString& p_strModelo, const QString& p_strNif, bool p_booPF,
                             const QString& p_strNombre, int32_t p_lngEjDevengo, const QString& p_strPeriodo,
                             common::Currency p_curResultado, QString& p_strIdentificativo_REG,
                             QString& p_strIdentificativo_BMP, QString& p_strJustificante_REG,
                             QString& p_strJustificante_BMP, QString& p_strDatosContables_REG,
                             QString& p_strDatosContables_BMP);

    // Draws one record as an EAN-128 symbol into a new bitmap whose name
    // carries the printed size given; its path goes to p_strArchivo.
    bool booObtenerBMP_EAN128(const QString& p_strRegistro, QString& p_strArchivo, int32_t p_lngAnchoImpresion,
                              int32_t p_lngAltoImpresion, int32_t p_lngAnchoOCX);

    // Deletes a bitmap made here; the run's folder of bitmaps goes with the
    // last one.
    static void BorrarBMP(const QString& p_strArchivo);

    // The record of a layout from a value set (also for checks).
    QString strGenerarRegistro(const QString& layout, const common::Coleccion& values);
    // A field's current default.
    QString strValorDefecto(const QString& layout, const QString& field) const;
    // The receipt number: digits of the MD5 of the tax number, date, time
    // and a random number, taken from the end.
    QString strGenerarClaveMD5(const QString& nif, const QString& date, const QString& time, int length);
    // The check digit of a receipt number ("7" for remainder 0).
    QString strDigitoControl(const QString& modelo, const QString& receipt);

    // The path of the test file that forces the receipt number.
    static QString testFilePath();

private:
    void CargarFormatos();
    void AgregarFormato(const QString& name, const QString& bmpCode, int32_t printWidth, int32_t printHeight,
                        int32_t controlWidth);
    void AgregarCampo(const QString& layout, const QString& field, int32_t length, int16_t alignment, int16_t kind,
                      const QString& defaultValue, bool constant);
    bool booObtenerBMP(const QString& layout, const QString& receipt, const QString& record, QString& path);
    bool bitmap(const QString& fileName, const QString& record, int32_t controlWidth, const QString& title,
                QString& path);
    int32_t lngResto(double dividend, double divisor);

    RandomSource m_random;
    QString m_settingsFile;
    common::Coleccion m_layouts;  // layout records keyed by name
};

} // namespace toolkit
