#pragma once
// One column of a list, as a row of the column table describes it, and the
// data-type codes that decide how its values are shown, compared and printed.

#include "common/Currency.h"
#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace lists {

// Type class of a column: how values are shown and written in criteria.
enum TipoClase : int { kTexto = 0, kNumero = 1, kFecha = 2, kImporte = 3, kPorcentaje = 4 };

class clsControlLista {
public:
    // Reading side over one row record (only the configuration uses it).
    void colPropiedades(const common::Coleccion& p_colFila) { m_fila = p_colFila; }
    QVariant Propiedad(const QString& p_strClave) const;  // throws on a missing key
    QString strPropiedad(const QString& p_strClave) const;
    int32_t lngPropiedad(const QString& p_strClave) const;
    int16_t intPropiedad(const QString& p_strClave) const;
    double dblPropiedad(const QString& p_strClave) const;
    bool booExiste(const QString& p_strClave, QVariant* p_valor = nullptr) const;
    bool booTieneValor(const QString& p_strClave, QVariant* p_valor = nullptr) const;

    int16_t intIndex = 0;
    QString strTabla;
    QString strOrigenDato;
    int32_t lngAncho = 0;
    QString strEtiqueta;
    QString strAlineacion;
    int16_t intMaxLong = 0;
    QString strTipoDato;
    bool booEsClave = false;

    bool booTexto() const;
    bool booNumericoEntero() const { return strTipoDato == QLatin1String("NE"); }
    bool booNumericoNum() const { return strTipoDato == QLatin1String("NUM"); }
    bool booNumericoLng() const { return strTipoDato == QLatin1String("LNG"); }
    bool booNumericoCur() const { return strTipoDato == QLatin1String("CUR"); }
    bool booNumericoDecimal() const { return strTipoDato == QLatin1String("ND"); }
    bool booNumericoDoble() const { return strTipoDato == QLatin1String("NB"); }
    bool booImporte() const;
    bool booPorcentaje() const;
    bool booFecha() const { return strTipoDato == QLatin1String("FE"); }
    bool booBooleano() const { return strTipoDato == QLatin1String("BO"); }
    bool booNumerico() const;

    // The class by the predicates in the order date, amount, percentage,
    // number, text.
    TipoClase intClase() const;
    // Decimals of a percentage code ("PR2" -> 2).
    int intDecimales() const;

    // Builds a column from a row of the column table (row count from 1);
    // p_strIdioma is "CAS" or "EUS".
    static clsControlLista desdeFila(const common::Coleccion& p_colFila, int16_t p_intFila,
                                     const QString& p_strIdioma);

private:
    common::Coleccion m_fila;
};

// Alignment code to list alignment: 0 left, 1 right, 2 centre.
int intAlineacionLista(const QString& p_strAlineacion);

// A number written "##,##0." followed by p_intDecimales zeros, with the
// regional separators (an amount is two decimals).
QString strFormatoNumero(double p_dblValor, int p_intDecimales);
// The same for an amount, exactly (at most four decimals).
QString strFormatoNumero(common::Currency p_curValor, int p_intDecimales);

} // namespace lists
