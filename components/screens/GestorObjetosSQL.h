#pragma once
// The object manager as the SQL mapping asks for it (property numbers,
// memory types, putting a value into a record), so that a grid's query and
// its rows follow the same object definitions as its records.

#include "data/iGestorObjetos.h"
#include "objects/clsgestorObjetos.h"

#include <utility>
#include <vector>

namespace screens {

class GestorObjetosSQL : public data::iGestorObjetos {
public:
    explicit GestorObjetosSQL(const objects::clsgestorObjetos& gestor) : m_gestor(gestor) {}
    ~GestorObjetosSQL() override { TerminarPasada(); }
    GestorObjetosSQL(const GestorObjetosSQL&) = delete;
    GestorObjetosSQL& operator=(const GestorObjetosSQL&) = delete;

    int32_t lngNumero(const QString& p_strObjeto, const QString& p_strPropiedad) override;
    QString strTipoMemoria(const QString& p_strObjeto, const QString& p_strPropiedad) override;
    void AsignarValor(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                      common::Coleccion& p_Objeto) override;
    // A row's values are checked as they come and moved into each record
    // together at the end: one rebuild of a record instead of a removal and
    // an addition per value.
    void AsignarValorEnPasada(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                              common::Coleccion& p_Objeto) override;
    void TerminarPasada() override;

private:
    const objects::clsgestorObjetos& m_gestor;
    std::vector<std::pair<common::Coleccion*, objects::Asignaciones>> m_pendientes;
};

} // namespace screens
