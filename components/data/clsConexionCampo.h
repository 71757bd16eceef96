#pragma once
// One mapped column of a table of a connection: the object and property
// whose value it holds, whether it belongs to the row's key, and how its
// value is written ("TXT" text, "NUM" number, "FEC" date as "YYYY-MM-DD").

#include "common/KeyedCollection.h"
#include "data/iGestorObjetos.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>

namespace data {

class clsConexionCampo {
public:
    QString strTipo;
    QString strObjeto;
    QString strPropiedad;
    bool booClave = false;
    QString strNombre;
    QString strTabla;

    // The column's value as it is bound: null for an empty value, a number
    // for a plain number in a "NUM" column, the "YYYY-MM-DD" text of a
    // "FEC" column, otherwise the text; a property that still holds what a
    // column gave the record is bound as the engine gave it
    // (LecturaRegistro). False after a "strValorBAS" box when
    // the record or property is missing or a date is not valid: such a value
    // must never be stored as NULL in its place.
    bool strValorBAS(const common::Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos, QVariant& p_Valor) const;
    // The same for the record of the column's object, looked up beforehand
    // with registroDe (null when p_Valores lacks it).
    bool booValorBAS(const common::Coleccion* p_Registro, const common::Coleccion& p_Valores,
                     iGestorObjetos& p_GestorObjetos, QVariant& p_Valor) const;
    const common::Coleccion* registroDe(const common::Coleccion& p_Valores) const;
    QString strNombreSQL() const;
    // Takes the row's values by position: column, key flag, object,
    // property, type; each trimmed and upper-cased.
    bool booCargarPropiedades(const QString& p_strConexion, const QString& p_strTabla, const QStringList& p_Fila);
    // The property's slot in the last record a row was moved into
    // (Coleccion::slotOf; -1 at first), where the next row looks first.
    int intHuecoMemoria() const { return m_huecoMemoria.valor.load(std::memory_order_relaxed); }
    void intHuecoMemoria(int p_intHueco) const { m_huecoMemoria.valor.store(p_intHueco, std::memory_order_relaxed); }

private:
    // Where the property stood in the last record read: records of one
    // object share their layout, so the next one is looked at there first.
    struct Posicion {
        mutable std::atomic<int> valor{-1};
        Posicion() = default;
        Posicion(const Posicion& o) : valor(o.valor.load(std::memory_order_relaxed)) {}
        Posicion& operator=(const Posicion& o)
        {
            valor.store(o.valor.load(std::memory_order_relaxed), std::memory_order_relaxed);
            return *this;
        }
    };
    Posicion m_posicion;
    Posicion m_huecoMemoria;
};

} // namespace data
