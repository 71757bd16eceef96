#pragma once
// The object manager as the SQL mapping asks for it (property numbers,
// memory types, putting a value into a record), so that a grid's query and
// its rows follow the same object definitions as its records.

#include "data/iGestorObjetos.h"

namespace objects {
class clsgestorObjetos;
}

namespace screens {

class GestorObjetosSQL : public data::iGestorObjetos {
public:
    explicit GestorObjetosSQL(const objects::clsgestorObjetos& gestor) : m_gestor(gestor) {}

    int32_t lngNumero(const QString& p_strObjeto, const QString& p_strPropiedad) override;
    QString strTipoMemoria(const QString& p_strObjeto, const QString& p_strPropiedad) override;
    void AsignarValor(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                      common::Coleccion& p_Objeto) override;

private:
    const objects::clsgestorObjetos& m_gestor;
};

} // namespace screens
