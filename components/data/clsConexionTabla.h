#pragma once
// One table of a connection with its mapped columns in ascending order of
// name: the statements that store, read and delete a record's row, the
// query of a grid, and moving a row read back into the records.

#include "common/KeyedCollection.h"
#include "data/LecturaRegistro.h"
#include "data/SentenciaSQL.h"
#include "data/clsConexionCampo.h"
#include "data/iGestorObjetos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace data {

class clsConexionTabla {
public:
    QString strNombre;
    QString strConexion;
    common::KeyedCollection<clsConexionCampo> colCampos;

    QString strNombreCampoBas(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    QString strNombreSQL() const;
    // Loads the columns from the rows of the table (column, key flag,
    // object, property, type), taking each row out of the list.
    bool booCargarTabla(const QString& p_strConexion, const QString& p_strTabla, QList<QStringList>& p_Filas);

    // Each generator hands over its statement only when nothing failed.
    // UPDATE, DELETE and SELECT address one row by its key: they are refused
    // for a table without key columns (they would reach every row). UPDATE,
    // DELETE and INSERT are refused when a key column has no value (nothing
    // would be changed, or a row would be stored that no statement can
    // reach); a SELECT with an empty key value finds no row.
    bool booGenerarINSERT(const common::Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos, SentenciaSQL& p_SQL) const;
    bool booGenerarUPDATE(const common::Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos, SentenciaSQL& p_SQL) const;
    bool booGenerarSELECT(const common::Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos, SentenciaSQL& p_SQL) const;
    // p_BAS holds the row by position: texts, or the engine's values as
    // booRecuperarValoresSQL reads them (each converted as its text would be).
    bool booBAS_MEM(const common::Coleccion& p_BAS, common::Coleccion& p_MEM, iGestorObjetos& p_GestorObjetos) const;
    bool booGenerarDELETE(const common::Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos, SentenciaSQL& p_SQL) const;
    bool booGenerarCONSULTA(const common::Coleccion& p_Valores, const common::Coleccion& p_CamposOrden,
                            const common::Coleccion& p_CamposWhere, iGestorObjetos& p_GestorObjetos,
                            SentenciaSQL& p_strSQL) const;
    void DisenoBaseDatos(common::Coleccion& p_Lista) const;

private:
    static QString strConcatenar(const QString& p_strTexto, const QString& p_strPieza, const QString& p_strSeparador);
    // The values of the key condition "[K1]=? AND [K2]=?"; false after a
    // box under p_strTitulo when (p_booExigirClave) the table has no key
    // column or (p_booExigirValor) a key value is empty.
    bool booValoresClave(const common::Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos,
                         const QString& p_strTitulo, bool p_booExigirClave, bool p_booExigirValor,
                         QVariantList& p_colValores) const;
    [[noreturn]] void rechazar(const QString& p_strMotivo) const;

    // The statement texts depend only on the columns: built once, on first
    // use after loading, and shared by the copies of the table.
    struct Textos {
        QString strInsert, strUpdate, strSelect, strDelete, strCampos;
        int intClaves = 0;  // key columns, the values of the key condition
    };
    const Textos& textos() const;
    mutable std::shared_ptr<const Textos> m_textos;

    // The table's name and its columns' properties, as every row's note of
    // what it was read as names them (built as the columns are loaded).
    std::shared_ptr<const TablaLeida> m_tablaLeida;

    // The memory type and number of each column's property, as one version
    // of the definitions answered them (none for a property they lack,
    // asked again each row), kept for the rows that follow.
    struct Memoria {
        uint64_t version = 0;
        std::vector<std::optional<std::pair<QString, int32_t>>> campos;
    };
    class MemoriaCompartida {
    public:
        MemoriaCompartida() = default;
        MemoriaCompartida(const MemoriaCompartida& o) : m_memoria(o.get()) {}
        MemoriaCompartida& operator=(const MemoriaCompartida& o)
        {
            if (this != &o) set(o.get());
            return *this;
        }
        std::shared_ptr<const Memoria> get() const
        {
            std::lock_guard<std::mutex> l(m_mutex);
            return m_memoria;
        }
        void set(std::shared_ptr<const Memoria> p_memoria) const
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_memoria = std::move(p_memoria);
        }

    private:
        mutable std::mutex m_mutex;
        mutable std::shared_ptr<const Memoria> m_memoria;
    };
    MemoriaCompartida m_memoria;
};

} // namespace data
