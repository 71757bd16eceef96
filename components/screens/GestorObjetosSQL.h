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
    uint64_t lngVersionDefiniciones() const override { return m_gestor.lngGeneracion(); }
    void AsignarValor(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                      common::Coleccion& p_Objeto) override;
    // A row's values are checked as they come and moved into each record
    // together at the end: one rebuild of a record instead of a removal and
    // an addition per value.
    void AsignarValorEnPasada(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                              common::Coleccion& p_Objeto) override;
    void AsignarValorEnHueco(const QString& p_strObjeto, const QString& p_strPropiedad, const QString& p_strTipoMemoria,
                              int& p_intHueco, QVariant& p_valor, common::Coleccion& p_Objeto) override;
    void TerminarPasada() override;

private:
    const objects::clsgestorObjetos& m_gestor;
    // A value waiting for the end of the pass, with its record's slot when
    // it was known (-1: by name).
    struct Pendiente {
        QString strPropiedad;
        QVariant valor;
        int hueco = -1;
    };
    // The first m_usados records of the pass; the lists stay for the next.
    std::vector<std::pair<common::Coleccion*, std::vector<Pendiente>>> m_pendientes;
    size_t m_usados = 0;
    std::vector<Pendiente>& pendientesDe(common::Coleccion& p_Objeto);
};

} // namespace screens
