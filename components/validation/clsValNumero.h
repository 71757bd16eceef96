/*
 * Declares a number reader that splits a text into sign, integer part and decimals and offers each
 * as text, count or double. Assigning a text analyses it at once, and the getters then return
 * stored results. Apart from the error code, the held text and the separator list, the readings
 * are zero, false or empty unless the format is correct.
 */
#pragma once
// Numbers written as text: an optional sign, an integer part and optionally
// a decimal separator and decimals. A number that can be read is valid.

#include "components/validation/clsValidacion.h"

#include <QString>
#include <optional>

namespace validation {

class clsValNumero {
public:
    clsValNumero();

    // The integer digits grouped in threes: "." when the argument is
    // missing, else its first character (none for an empty text).
    QString strEntero_con_miles(const std::optional<QString>& p_strSeparador_de_miles = std::nullopt) const;
    qint16 intError() const { return m_estado.intError(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    QString strValor() const { return m_estado.strValor(); }
    bool booEs_Cero() const { return booFmt_Correcto() && m_booEs_Cero; }
    bool booEs_Decimal() const { return booFmt_Correcto() && m_booEs_Decimal; }
    // A single blank, not an empty text, when the number is well formed but has no separator.
    QString strSeparador_Decimal() const { return booFmt_Correcto() ? m_strSeparador_Decimal : QString(); }
    double dblValor_Entero() const { return booFmt_Correcto() ? m_dblValor_Entero : 0.0; }
    double dblValor_Numerico() const { return booFmt_Correcto() ? m_dblValor_Numerico : 0.0; }
    // The decimal digits read as a whole number: "3,05" gives 5, not 0.05. Use intNum_Decimales to
    // scale it.
    double dblValor_Decimal() const { return booFmt_Correcto() ? m_dblValor_Decimal : 0.0; }
    QString strValor_Entero() const { return booFmt_Correcto() ? m_strValor_Entero : QString(); }
    QString strValor_Decimal() const { return booFmt_Correcto() ? m_strValor_Decimal : QString(); }
    // Leading zeros are not included: "0012" has two integer digits, and the other two are in
    // intNum_Ceros_Izquierda.
    qint16 intNum_Enteros() const { return booFmt_Correcto() ? m_intNum_Enteros : qint16(0); }
    qint16 intNum_Decimales() const { return booFmt_Correcto() ? m_intNum_Decimales : qint16(0); }
    QString strSigno() const { return booFmt_Correcto() && m_booTiene_Signo ? m_strSigno : QString(); }
    bool booNegativo() const { return booFmt_Correcto() && m_booNegativo; }
    // True for any well-formed number without a minus, zero included; "-0" counts as negative.
    bool booPositivo() const { return booFmt_Correcto() && m_booPositivo; }
    qint16 intNum_Ceros_Izquierda() const { return booFmt_Correcto() ? m_intNum_Ceros_Izquierda : qint16(0); }
    bool booTiene_Signo() const { return booFmt_Correcto() && m_booTiene_Signo; }
    void strValor(const QString& texto);
    // A changed list analyses the held text again, so its results and error code may change.
    void strSeparadores_Decimales_Validos(const QString& separadores);
    QString strSeparadores_Decimales_Validos() const { return m_strSeparadores_Decimales_Validos; }

private:
    void Iniciar_Propiedades();
    bool Analizar();

    clsValidacion m_estado;
    // Each character is a separator of its own, not one two-character mark; an empty list accepts
    // any non-digit.
    QString m_strSeparadores_Decimales_Validos = QStringLiteral(".,");

    bool m_booTiene_Signo = false;
    QString m_strSigno = QStringLiteral(" ");
    bool m_booPositivo = false;
    bool m_booNegativo = false;
    qint16 m_intNum_Ceros_Izquierda = 0;
    qint16 m_intNum_Enteros = 0;
    QString m_strValor_Entero;
    double m_dblValor_Entero = 0.0;
    bool m_booEs_Decimal = false;
    QString m_strSeparador_Decimal = QStringLiteral(" ");
    qint16 m_intNum_Decimales = 0;
    QString m_strValor_Decimal;
    double m_dblValor_Decimal = 0.0;
    bool m_booEs_Cero = false;
    double m_dblValor_Numerico = 0.0;
};

} // namespace validation
