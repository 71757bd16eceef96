#pragma once
// The box-code conversion table: a box of the own numbering (box number and
// sequence) to the box of the common transmission format, with the common
// type and the value that stands in for one that cannot take that type,
// and back. The rows depend on the document's model and on the family.

#include "printengine/FamiliaMotor.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace printengine {

class clsConversorPartidas {
public:
    explicit clsConversorPartidas(FamiliaMotor familia = FamiliaMotor::General) : m_familia(familia) {}

    // Set once the table is built; the owner builds it before the first
    // conversion.
    bool booAgregada = false;

    // Builds the rows of the model ("220" exactly, or any other).
    void AgregarConversiones(const QString& p_strModelo);
    // Own to common. The common values start as the own box and sequence;
    // type and replacement value keep what the caller passed unless a row
    // applies. The once-only rows apply until the one that closes them.
    void ConversionZelvora_Comun(int32_t p_lngNumParZelvora, int32_t p_lngNumSecZelvora, int32_t& p_lngNumParComun,
                                 int32_t& p_lngNumSecComun, QString& p_strTipoComun, QString& p_strVecComun);
    // Common to own, with the flag that tells boxes the reinvestment step
    // generates (false) from the others.
    void ConversionComun_Zelvora(int32_t p_lngNumParComun, int32_t p_lngNumSecComun, int32_t& p_lngNumParZelvora,
                                 int32_t& p_lngNumSecZelvora, QString& p_strTipoZelvora, bool& p_booGenerable);

    int lngNumeroConversiones() const { return int(m_filas.size()); }
    // "K_" + box + "_" + sequence, or "_K" for a negative sequence (any).
    static QString strClaveConversion(int32_t partida, int32_t secuencia);

private:
    struct Fila {
        int32_t NP_ZELVORA, NS_ZELVORA;
        QString TP_ZELVORA;
        int32_t NP_COMUN, NS_COMUN;
        QString TP_COMUN, VEC_COMUN;
        bool GENERABLE_ZELVORA, CONVERSION_UNICA, ULTIMO_INDICADOR;
    };
    void AgregarConversion(const Fila& fila);

    FamiliaMotor m_familia;
    std::vector<std::shared_ptr<const Fila>> m_filas;
    QHash<QString, std::shared_ptr<const Fila>> m_colConversionesZelvora;
    QHash<QString, std::shared_ptr<const Fila>> m_colConversionesComun;
    bool m_booConversionUnicaRealizada = false;
};

} // namespace printengine
