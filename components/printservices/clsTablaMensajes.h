#pragma once
// The loaded rows of a print module's message table, each kept whole under
// "K_" + type + "_" + code (both upper-cased and trimmed).

#include "common/KeyedCollection.h"

#include <QString>
#include <optional>

namespace printservices {

class clsTablaMensajes {
public:
    QString strCampoCas() const { return m_strCampoCas; }
    void strCampoCas(const QString& v) { m_strCampoCas = v; }
    QString strCampoEus() const { return m_strCampoEus; }
    void strCampoEus(const QString& v) { m_strCampoEus = v; }

    void Clear() { m_colMensajes.clear(); }
    void Inicializar();
    // False (after a box "Agregar Mensaje") when that type and code are
    // already held; the first row stays.
    bool booAgregarMensaje(const QString& p_strTipoMensaje, const QString& p_strCodigoMensaje,
                           const common::ColeccionPtr& p_Mensaje);
    // The row's Spanish ("C") or Basque ("E") column, compared exactly;
    // nullopt when there is no such row or column.
    std::optional<QString> strMensaje(const QString& p_strTipo, const QString& p_strCodigo,
                                      const QString& p_strIdioma) const;

    static QString strClave(const QString& strTipo, const QString& strCodigo);

private:
    common::Coleccion m_colMensajes;
    QString m_strCampoCas = QStringLiteral("DES_CAS");
    QString m_strCampoEus = QStringLiteral("DES_EUS");
};

} // namespace printservices
