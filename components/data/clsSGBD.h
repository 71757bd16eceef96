#pragma once
// The database interface's worker: builds and runs the statements on the
// database it is handed, reads record sets into row collections, checks a
// design list against the schema, and keeps the error of the last
// statement that changed data.

#include "common/KeyedCollection.h"
#include "data/SentenciaSQL.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace data {

class clsSGBD {
public:
    using Database = platform::sql::Database;
    using Statement = platform::sql::Statement;

    // The last statement run by booEjecutarSQL failed on a duplicate key.
    bool booClaveDuplicada() const;

    // Reads the rows of p_strSQL, or, when it is empty, of the SELECT built
    // from the fields, tables, condition and sort fields, into p_Datos.
    // An empty p_Campos is filled with the result's field names.
    bool booRecuperarDatos_Extendida(Database* p_Dtb, common::Coleccion& p_Campos, common::Coleccion& p_Tablas,
                                     const SentenciaSQL& p_strWhere, common::Coleccion& p_CamposOrdenacion,
                                     common::Coleccion& p_Datos, const SentenciaSQL& p_strSQL, bool p_booIndexar);
    // The rows of p_strSQL with the engine's values by position: Null an
    // invalid value, integers qint64, reals double, texts untrimmed
    // (one whose bytes are not UTF-8 a StoredText of them).
    bool booRecuperarValores(Database* p_Dtb, const SentenciaSQL& p_strSQL, common::Coleccion& p_Datos);
    bool booRecuperarDatos(Database* p_Dtb, common::Coleccion& p_Campos, common::Coleccion& p_Tablas,
                           const SentenciaSQL& p_strWhere, common::Coleccion& p_CamposOrdenacion,
                           common::Coleccion& p_Datos, const SentenciaSQL& p_strSQL);
    // "[A],[B]"; false after a "Lista Campos" box when an item is not a
    // text or not a name that can stand between brackets.
    bool strListaCampos(const common::Coleccion& p_Col, QString& p_strLista);
    // "SELECT DISTINCT [A],[B] FROM [T] WHERE ... ORDER BY [A]"; an empty
    // statement after a box when it cannot be built.
    SentenciaSQL strConstruirSELECT(const common::Coleccion& p_Campos, const common::Coleccion& p_Tablas,
                                    const SentenciaSQL& p_strWhere, const common::Coleccion& p_CamposOrdenacion);
    // One record into one row: the fields' values as trimmed texts, keyed
    // by field name with p_booIndexar.
    bool booObtenerValores_Extendida(const Statement& p_rs, const common::Coleccion& p_Campos,
                                     common::Coleccion& p_Fila, bool p_booIndexar);
    bool booObtenerValores(const Statement& p_rs, const common::Coleccion& p_Campos, common::Coleccion& p_Fila);
    // Prepares the statement with its values bound; a "Consulta SQL" box
    // when the engine refuses it.
    bool booConsulta(Database* p_Dtb, const SentenciaSQL& p_strSQL, Statement& p_rs);
    // The same on the statement the connection keeps for the text.
    bool booConsulta(Database* p_Dtb, const SentenciaSQL& p_strSQL, platform::sql::CachedStatement& p_rs);
    // Opens the file: exclusive, read-only, both or neither, into p_Dtb's
    // object when there is one. False with the engine's error when it
    // cannot; no box.
    bool booAbrirBaseDatos(std::shared_ptr<Database>& p_Dtb, const QString& p_strBD, bool p_booExclusivo,
                           bool p_booSoloLectura, int p_intEsperaMs, platform::sql::Error& p_Error);
    // Takes the entries of the design list out one by one and checks each;
    // stops at the first that fails.
    bool booValidarDisenoBaseDatos(Database* p_Dtb, common::Coleccion& p_Diseno);
    // One entry: the table or stored query and each of its columns must
    // exist; one box for the first that does not.
    bool booComprobarDisenoTabla(Database* p_Dtb, common::Coleccion& p_Entrada);
    // Runs one statement that changes data; the statement's changes stand or
    // fall together. On failure the error number goes to p_lngCodError and,
    // as the flags ask, a box shows the error and the statement.
    bool booEjecutarSQL(Database* p_Dtb, const SentenciaSQL& p_strSQL, bool p_booMensajeError,
                        bool p_booMensajeSiDuplicado, int32_t& p_lngCodError);
    // Runs the stored query (a row of CONSULTAS) with its named parameters
    // set; each row keyed by field name, values not trimmed.
    QVariant booObtenerDatosQuery(Database* p_Dtb, const QString& p_strNombreQuery,
                                  const common::Coleccion& p_colParametrosQuery, common::Coleccion& p_colResultado);
    // The same rows read compactly: the field names once, then every row's
    // values one after another (row r's field i at r * names + i), as
    // booObtenerDatosQuery gives them. Nothing when it fails.
    QVariant booLeerFilasQuery(Database* p_Dtb, const QString& p_strNombreQuery,
                               const common::Coleccion& p_colParametrosQuery, QStringList& p_colNombres,
                               std::vector<QString>& p_vecValores);

private:
    QString m_strUltimoError;
    int32_t m_lngUltimoError = 0;
};

} // namespace data
