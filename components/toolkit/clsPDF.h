#pragma once
// The data file of one presentation as the bitmap files of a sequence of
// PDF417 symbols (Macro PDF417 blocks): a 100-character control record is
// put at the head of the data, the result is compressed with the PKWARE
// compressor and encoded block by block.
//
// Clients: set booBorrarBMPsCreados, intNum_Maximo_Bloques and intFormato,
// assign strNF_Origen, call booGenerar, then read intNum_Bloques and each
// strNF_Bloque.

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace platform {
class Pdf417Encoder;
}

namespace toolkit {

class clsPDF {
public:
    clsPDF();
    ~clsPDF();
    clsPDF(const clsPDF&) = delete;
    clsPDF& operator=(const clsPDF&) = delete;

    bool booBorrarBMPsCreados() const { return m_booBorrarBMPsCreados; }
    void booBorrarBMPsCreados(bool value) { m_booBorrarBMPsCreados = value; }
    int16_t intFormato() const { return m_intFormato; }
    void intFormato(int16_t value) { m_intFormato = value; }
    int16_t intNum_Maximo_Bloques() const { return m_intNum_Maximo_Bloques; }
    int16_t intNum_Bloques() const { return m_intNum_Bloques; }
    // Symbols the last run's data need, as its counting pass found them
    // before any bitmap was made: the maximum plus one when they need more
    // (the pass stops there); 0 when it did not get that far.
    int32_t lngNum_Bloques_Necesarios() const { return m_lngNum_Bloques_Necesarios; }
    int16_t intError() const { return m_intError; }
    int16_t intContador() const { return m_intContador; }
    bool booGenerado() const { return m_booGenerado; }
    bool booIniciado() const { return m_booIniciado; }
    void intNum_Maximo_Bloques(int16_t value) { m_intNum_Maximo_Bloques = value; }
    void intContador(int16_t value) { m_intContador = value; }

    // Generates the symbols of the data file; a control record is always
    // generated, and p_booGenerarRC is set to true. The result is
    // booGenerado.
    bool booGenerar(bool& p_booGenerarRC);
    // The control record (100 characters) of type "A0" or "A1" for a file;
    // empty on failure.
    QString strRegistroControl(const QString& p_strTipo, const QString& p_strFichero);
    // Deletes the compressed file and, with booBorrarBMPsCreados, the bitmaps.
    void Borrar();
    // The bitmap file of block p_intInd (1 to intNum_Bloques), else empty.
    QString strNF_Bloque(int16_t p_intInd) const;
    QString strNF_Origen() const { return m_strNF_Origen; }
    void strNF_Origen(const QString& value);
    // Splits the control record off a file read back from symbols and
    // checks it against the data that follow. p_strFicheroSinRC receives a
    // new temporary file with the data; p_strCodigoError "" (success), "-",
    // "C", "F", "L" or "V".
    bool booExtraerRC(const QString& p_strFicheroConRC, QString& p_strFicheroSinRC, QString& p_strCodigoError);

private:
    void reset();
    bool SetupEncoder();
    bool booCodificarBloques();
    bool booAgregarRC(const QString& dataFile, const QString& record, const QString& target);
    QString strConstruirRegistro(const QStringList& pieces, int expectedLength);
    void EscribirLog(const QString& line) const;

    bool m_booBorrarBMPsCreados = true;
    int16_t m_intFormato = 58;
    int16_t m_intNum_Maximo_Bloques = 1;
    int16_t m_intNum_Bloques = 0;
    int32_t m_lngNum_Bloques_Necesarios = 0;
    int16_t m_intError = 0;
    int16_t m_intContador = 0;
    bool m_booGenerado = false;
    bool m_booIniciado = false;
    QString m_strNF_Origen;
    QString m_compressedFile;
    QStringList m_blocks;
    bool m_log = false;
    bool m_copy = false;
    QSet<QString> m_knownTypes;  // upper-cased
    std::unique_ptr<platform::Pdf417Encoder> m_encoder;
};

} // namespace toolkit
