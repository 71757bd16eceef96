#pragma once
// What a record was read as: for each column of a row moved into the
// record, its table, its property, the value the engine gave and the value
// the record took. A store binds a column whose property still holds what
// was read with the engine's value, so a column the user did not change
// goes back as the bytes it was read as (a text another program stored in
// bytes that are not UTF-8 among them), never decoded and encoded again;
// a changed one is bound from the record.
//
// Kept with the record (Coleccion::anexo) and its copies; a new object
// holds none. A screen that builds its record afresh from its boxes hands
// on the note of the record it showed (Heredar).

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace data {

// A table's name and the property of each of its columns, in the order
// its connection maps them: one for all the rows read through it, which
// their notes share instead of copying the names row by row.
struct TablaLeida {
    QString strTabla;
    std::vector<QString> colPropiedades;
};

class LecturaRegistro : public common::AnexoColeccion {
public:
    // A column of the row as read.
    struct Valor {
        QVariant varMotor;    // as the engine gave it (a StoredText for bytes that are not UTF-8)
        QVariant varMemoria;  // as the record took it
        size_t lngColumna;    // its place in TablaLeida::colPropiedades
    };
    // What one table's row gave the record, in the order of its columns.
    struct Parte {
        std::shared_ptr<const TablaLeida> tabla;
        std::vector<Valor> colValores;
        const QString& strPropiedad(const Valor& p_Valor) const { return tabla->colPropiedades[p_Valor.lngColumna]; }
    };
    std::vector<Parte> colPartes;

    // The note of a record, null when it has none.
    static const LecturaRegistro* De(const common::Coleccion& p_Registro);
    // The columns of a row of one table read into the record now replace
    // those it was read with from that table before; the record's other
    // tables' stay.
    static void Anotar(common::Coleccion& p_Registro, Parte&& p_Parte);
    // Room in p_Parte for the p_lngColumnas columns of a row read into
    // p_Registro, whose note it is to replace: the storage of the record's
    // note when only the record holds that note and it is of that table
    // alone (row after row read into one record), which then needs no new
    // storage, nor does the row's note (Anotar).
    static void Reservar(common::Coleccion& p_Registro, Parte& p_Parte, size_t p_lngColumnas);
    // The same for one column of p_strTabla.
    static void Anotar(common::Coleccion& p_Registro, const QString& p_strTabla, const QString& p_strPropiedad,
                       const QVariant& p_Motor, const QVariant& p_Memoria);
    // The note of p_Origen goes with p_Destino (a record built afresh from
    // what a screen showed of p_Origen).
    static void Heredar(const common::Coleccion& p_Origen, common::Coleccion& p_Destino);
    // The same from the record of p_strObjeto in a screen's records keyed
    // by object name (none when it holds no such record).
    static void Heredar(const common::Coleccion& p_colDatos, const QString& p_strObjeto, common::Coleccion& p_Destino);

    // The engine's value of the property as read (from p_strTabla's column
    // when that table was read, else from another table's column of the
    // same property) while p_Memoria is what the record took from it, or
    // varCopiado; null when the property was changed or never read.
    const QVariant* varLeido(const QString& p_strTabla, const QString& p_strPropiedad,
                             const QVariant& p_Memoria) const;
    // The engine's value of a column whose text could not be decoded when
    // p_Memoria is that text as the record took it (copied to another
    // property); null otherwise.
    const QVariant* varCopiado(const QVariant& p_Memoria) const;
};

// The value to bind for a property of a record: the engine's as it was read
// when p_Valor is what the record took from it, otherwise p_Valor.
QVariant varComoSeLeyo(const common::Coleccion& p_Registro, const QString& p_strPropiedad, const QVariant& p_Valor);

// True when the value read, as the engine gave it, is a text whose bytes
// are not UTF-8 (one the screens show as any text that cannot be decoded).
bool booTextoIlegible(const QVariant& p_Motor);

} // namespace data
