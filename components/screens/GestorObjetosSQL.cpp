#include "screens/GestorObjetosSQL.h"

#include "objects/FormasValor.h"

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
    pendientesDe(p_Objeto).push_back({p_strPropiedad, p_valor});
}

void GestorObjetosSQL::AsignarValorEnHueco(const QString& p_strObjeto, const QString& p_strPropiedad,
                                           const QString& p_strTipoMemoria, int& p_intHueco, QVariant& p_valor,
                                           common::Coleccion& p_Objeto)
{
    // The slot of the last record read holds the property under this very
    // key (nearly always), or the property is looked up by name.
    bool booEnHueco = p_Objeto.slotHolds(p_intHueco, p_strPropiedad);
    if (!booEnHueco) {
        p_intHueco = p_Objeto.slotOf(p_strPropiedad);
        booEnHueco = p_Objeto.slotHolds(p_intHueco, p_strPropiedad);
    }
    // A property the record lacks, or a value not of the property's type,
    // goes the checked way, which says so.
    if (p_intHueco < 0 || p_strTipoMemoria.isEmpty() || !objects::FormasValor::booTipoCorrecto(p_valor, p_strTipoMemoria)) {
        AsignarValorEnPasada(p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
        return;
    }
    // Nothing of the record waits: the value goes in now, in its slot, as it
    // would at the end of the pass (the record is not read meanwhile).
    const auto fin = m_pendientes.begin() + std::ptrdiff_t(m_usados);
    if (std::find_if(m_pendientes.begin(), fin, [&](const auto& p) { return p.first == &p_Objeto; }) == fin) {
        if (booEnHueco)
            p_Objeto.replaceInSlot(p_intHueco, std::move(p_valor));
        else
            p_Objeto.replace(p_strPropiedad, std::move(p_valor));  // the key as this assignment spells it
        return;
    }
    pendientesDe(p_Objeto).push_back({p_strPropiedad, std::move(p_valor), p_intHueco});
}

std::vector<GestorObjetosSQL::Pendiente>& GestorObjetosSQL::pendientesDe(common::Coleccion& p_Objeto)
{
    const auto fin = m_pendientes.begin() + std::ptrdiff_t(m_usados);
    auto it = std::find_if(m_pendientes.begin(), fin, [&](const auto& p) { return p.first == &p_Objeto; });
    if (it != fin) return it->second;
    if (m_usados == m_pendientes.size()) m_pendientes.emplace_back();
    auto& nuevo = m_pendientes[m_usados++];
    nuevo.first = &p_Objeto;
    return nuevo.second;
}

void GestorObjetosSQL::TerminarPasada()
{
    for (size_t i = 0; i < m_usados; ++i) {
        auto& [registro, pendientes] = m_pendientes[i];
        for (Pendiente& p : pendientes) {
            if (registro->slotHolds(p.hueco, p.strPropiedad))
                registro->replaceInSlot(p.hueco, std::move(p.valor));
            else
                registro->replace(p.strPropiedad, std::move(p.valor));
        }
        pendientes.clear();
        registro = nullptr;
    }
    m_usados = 0;
}

} // namespace screens
