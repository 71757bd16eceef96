#pragma once
// A code-to-description table of the definition database, loaded once:
// rows keyed by the value of the table's key column, each a collection of
// column texts keyed by column name in capitals. Descriptions always come
// from column "TXT_CAS", whatever the run's language.

#include "common/KeyedCollection.h"
#include "platform/SqlEngine.h"

#include <QHash>
#include <QString>

#include <map>

namespace kwp180 {

class clsLstDescrip {
public:
    // The database the lists are read from (the run's open definition
    // database; not owned).
    void dtbDefiniciones(platform::sql::Database* p_dtb) { m_dtb = p_dtb; }

    // Replaces the rows by the whole table; false after a box titled
    // "Cargar Fichero Descripciones".
    bool booCargar_Descripciones(const QString& p_strTabla, const QString& p_strCampoClave);
    // By key (p_booKeyClave true): the row of that code; false with an
    // empty description when there is none. By scan: the first row whose
    // column p_strNombreCampo, trimmed, equals the trimmed code (true also
    // when none does, with an empty description).
    bool booObtenerDescripcion(const QString& p_strClave, QString& p_strDescripcion, bool p_booKeyClave,
                               const QString& p_strNombreCampo) const;

    int lngFilas() const { return m_colFilas ? m_colFilas->count() : 0; }

private:
    platform::sql::Database* m_dtb = nullptr;
    common::ColeccionPtr m_colFilas = common::newColeccion();
    // Per column searched: each trimmed value and the description of the
    // first row holding it, made at the column's first search (every
    // recipient searches the same few lists).
    mutable std::map<QString, QHash<QString, QString>> m_colIndices;
};

} // namespace kwp180
