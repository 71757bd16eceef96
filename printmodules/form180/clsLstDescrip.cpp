/*
 * Loads a code table into memory and looks descriptions up in it, by row key or by a chosen
 * column. booCargar_Descripciones has to run first; until then, and after a failed load, the list
 * is empty and no code has a description. Column searches go through an index built on first use.
 */
#include "form180/clsLstDescrip.h"

#include "common/BFG_BAS.h"
#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"

using common::ColeccionPtr;

namespace kwp180 {

bool clsLstDescrip::booCargar_Descripciones(const QString& p_strTabla, const QString& p_strCampoClave)
{
    // Emptied before the query, so a failed load leaves no rows of the previous table; the indexes
    // go too, since they hold that table's texts.
    m_colFilas = common::newColeccion();
    m_colIndices.clear();
    bool correcto = false;
    common::StepTrap trap(platform::textIn(QStringLiteral("Cargar Fichero Descripciones"),
                                           QStringLiteral("Deskribapenen fitxategia kargatu")));
    trap.step([&] {
        if (!m_dtb) throw common::RunTimeError(common::rterr::InvalidArgument);
        // The table name comes from the module's own definitions; it is
        // still quoted as an identifier.
        const QString sql = QStringLiteral("SELECT * FROM ") + platform::sql::Database::quoteIdentifier(p_strTabla);
        ColeccionPtr filas = BFG_BAS::colConsultaDAO(*m_dtb, sql, 0, p_strCampoClave, false, false, false);
        if (!filas) return;
        m_colFilas = filas;
        correcto = true;
    });
    return correcto && !trap.failed();
}

bool clsLstDescrip::booObtenerDescripcion(const QString& p_strClave, QString& p_strDescripcion, bool p_booKeyClave,
                                          const QString& p_strNombreCampo) const
{
    p_strDescripcion.clear();
    auto columna = [](const QVariant& fila, const QString& nombre) {
        const ColeccionPtr c = fila.value<ColeccionPtr>();
        const QVariant* v = c ? c->find(nombre) : nullptr;
        return v ? v->toString() : QString();
    };
    if (p_booKeyClave) {
        // The key is compared as given, untrimmed, unlike the column search below.
        const QVariant* fila = m_colFilas->find(p_strClave);
        if (!fila) return false;
        p_strDescripcion = columna(*fila, QStringLiteral("TXT_CAS"));
        return true;
    }
    const QString campo = p_strNombreCampo.toUpper();
    auto indice = m_colIndices.find(campo);
    if (indice == m_colIndices.end()) {
        indice = m_colIndices.emplace(campo, QHash<QString, QString>()).first;
        for (const auto& e : *m_colFilas) {
            const QString valor = columna(e.value, campo).trimmed();
            // QHash::insert would replace an existing value; the contains test keeps the first.
            // Rows "01" = A and " 01" = B both trim to "01", and the search gives A.
            if (!indice->second.contains(valor)) indice->second.insert(valor, columna(e.value, QStringLiteral("TXT_CAS")));
        }
    }
    p_strDescripcion = indice->second.value(p_strClave.trimmed());
    return true;
}

} // namespace kwp180
