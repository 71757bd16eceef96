#pragma once
// Helpers of the data tests: small collections, a stand-in object manager,
// and the boxes the recording UI kept.

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "data/iGestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <ostream>
#include <utility>

namespace prueba {

using common::Coleccion;
using common::ColeccionPtr;

// A collection of texts without keys.
inline Coleccion textos(std::initializer_list<QString> items)
{
    Coleccion col;
    for (const QString& t : items) col.add(t);
    return col;
}

// A keyed record.
inline ColeccionPtr registro(std::initializer_list<std::pair<QString, QVariant>> items)
{
    auto col = common::newColeccion();
    for (const auto& [clave, valor] : items) col->add(valor, clave);
    return col;
}

inline QVariant v(const ColeccionPtr& col)
{
    return QVariant::fromValue(col);
}

inline ColeccionPtr col(const QVariant& valor)
{
    return valor.value<ColeccionPtr>();
}

// The items of a row as texts, in order.
inline QStringList fila(const Coleccion& filas, int posicion)
{
    QStringList valores;
    for (const auto& e : *col(filas.item(posicion))) valores << e.value.toString();
    return valores;
}

inline QList<QStringList> filasDe(const Coleccion& filas)
{
    QList<QStringList> todas;
    for (int i = 1; i <= filas.count(); ++i) todas << fila(filas, i);
    return todas;
}

// The object definitions the mapping tests use: memory type and number of
// each property.
class GestorObjetosPrueba : public data::iGestorObjetos {
public:
    GestorObjetosPrueba()
    {
        definir("PERSONA", "NIF", "STR", 9);
        definir("PERSONA", "NOMBRE", "STR", 40);
        definir("PERSONA", "FECHA", "STR", 10);
        definir("PERCEPTOR", "NIF", "STR", 9);
        definir("PERCEPTOR", "EJERCICIO", "LNG", 4);
        definir("PERCEPTOR", "IMPORTE", "CUR", 2);
        definir("PERCEPTOR", "ACTIVO", "BOO", 1);
        definir("PERCEPTOR", "CLAVE", "STR", 5);
    }
    // Each change makes a version of the definitions no other manager has.
    void definir(const QString& objeto, const QString& propiedad, const QString& tipo, int32_t numero)
    {
        static uint64_t versiones = 0;
        m_tipos.insert(objeto + '.' + propiedad, {tipo, numero});
        m_version = ++versiones;
    }

    int32_t lngNumero(const QString& objeto, const QString& propiedad) override
    {
        ++preguntas;
        return m_tipos.value(objeto + '.' + propiedad).second;
    }
    QString strTipoMemoria(const QString& objeto, const QString& propiedad) override
    {
        ++preguntas;
        return m_tipos.value(objeto + '.' + propiedad).first;
    }
    uint64_t lngVersionDefiniciones() const override { return m_version; }
    int preguntas = 0;  // lngNumero and strTipoMemoria asked
    void AsignarValor(const QString&, const QString& propiedad, QVariant& valor, Coleccion& objeto) override
    {
        if (QVariant* actual = objeto.find(propiedad))
            *actual = valor;
        else
            objeto.add(valor, propiedad);
    }

private:
    QHash<QString, std::pair<QString, int32_t>> m_tipos;
    uint64_t m_version = 0;
};

// A new record of PERSONA / PERCEPTOR as the object manager fills them.
inline ColeccionPtr persona(const QString& nif, const QString& nombre = QString(), const QString& fecha = QString())
{
    return registro({{"NIF", nif}, {"NOMBRE", nombre}, {"FECHA", fecha}});
}

inline ColeccionPtr perceptor(const QString& nif, int32_t ejercicio, common::Currency importe = {},
                              bool activo = false)
{
    return registro({{"NIF", nif},
                     {"EJERCICIO", QVariant::fromValue<int32_t>(ejercicio)},
                     {"IMPORTE", QVariant::fromValue(importe)},
                     {"ACTIVO", activo},
                     {"CLAVE", QString()}});
}

// A values collection: each record under its object's name.
inline Coleccion valores(std::initializer_list<std::pair<QString, ColeccionPtr>> registros)
{
    Coleccion col;
    for (const auto& [objeto, reg] : registros) col.add(QVariant::fromValue(reg), objeto);
    return col;
}

// Creates (or adds to) a database file from a script, in one transaction.
inline bool crearBase(const QString& ruta, const QString& script)
{
    platform::sql::Database db;
    return db.open(ruta, platform::sql::OpenMode::Shared, true)
           && db.execScript(QStringLiteral("BEGIN;") + script + QStringLiteral(";COMMIT;"));
}

inline QString resumen(const platform::MessageBoxCall& box)
{
    return box.title + " | " + box.text;
}

} // namespace prueba
