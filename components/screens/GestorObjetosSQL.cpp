#include "screens/GestorObjetosSQL.h"

#include "objects/clsgestorObjetos.h"

namespace screens {

int32_t GestorObjetosSQL::lngNumero(const QString& p_strObjeto, const QString& p_strPropiedad)
{
    return m_gestor.lngNumero(p_strObjeto, p_strPropiedad);
}

QString GestorObjetosSQL::strTipoMemoria(const QString& p_strObjeto, const QString& p_strPropiedad)
{
    return m_gestor.strTipoMemoria(p_strObjeto, p_strPropiedad);
}

void GestorObjetosSQL::AsignarValor(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                                    common::Coleccion& p_Objeto)
{
    m_gestor.AsignarValor(p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
}

} // namespace screens
