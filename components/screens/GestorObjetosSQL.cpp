#include "screens/GestorObjetosSQL.h"

#include <algorithm>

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

void GestorObjetosSQL::AsignarValorEnPasada(const QString& p_strObjeto, const QString& p_strPropiedad,
                                            QVariant& p_valor, common::Coleccion& p_Objeto)
{
    if (!m_gestor.booAsignable(p_strObjeto, p_strPropiedad, p_valor, p_Objeto)) return;
    auto it = std::find_if(m_pendientes.begin(), m_pendientes.end(), [&](const auto& p) { return p.first == &p_Objeto; });
    if (it == m_pendientes.end()) it = m_pendientes.insert(m_pendientes.end(), {&p_Objeto, {}});
    it->second.push_back({p_strPropiedad, p_valor});
}

void GestorObjetosSQL::TerminarPasada()
{
    for (auto& [registro, asignaciones] : m_pendientes) objects::clsgestorObjetos::AplicarAsignaciones(asignaciones, *registro);
    m_pendientes.clear();
}

} // namespace screens
