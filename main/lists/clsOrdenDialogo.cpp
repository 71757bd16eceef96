#include "lists/clsOrdenDialogo.h"

#include <algorithm>

namespace lists {

void clsOrdenDialogo::AgregarDisponible(const QString& p_texto)
{
    m_disponibles << p_texto;
    std::stable_sort(m_disponibles.begin(), m_disponibles.end(), [this](const QString& a, const QString& b) {
        const int c = QString::localeAwareCompare(a.toUpper(), b.toUpper());
        return m_booDesc ? c > 0 : c < 0;
    });
}

void clsOrdenDialogo::InvertirOrdenDisponibles()
{
    m_booDesc = !m_booDesc;
    std::reverse(m_disponibles.begin(), m_disponibles.end());
}

int clsOrdenDialogo::intElegido(const QString& p_texto) const
{
    for (size_t i = 0; i < m_elegidos.size(); ++i)
        if (m_elegidos[i].texto == p_texto) return int(i);
    return -1;
}

void clsOrdenDialogo::Cargar(const std::vector<clsControlLista>& p_colDefinicion, const QStringList& p_camposOrdenables,
                             const OrdenPtr& p_orden)
{
    Orden = p_orden ? p_orden : std::make_shared<lists::Orden>();
    booOrdenEstablecido = p_orden && !p_orden->empty();
    for (const auto& c : p_colDefinicion) {
        if (!p_camposOrdenables.contains(c.strEtiqueta, Qt::CaseSensitive)) continue;
        if (!booOrdenEstablecido && !c.strEtiqueta.isEmpty()) AgregarDisponible(c.strEtiqueta);
        // A second column with the same label: the label stands for the first.
        const bool tomada = std::any_of(m_datosCampos.begin(), m_datosCampos.end(),
                                        [&](const auto& d) { return d.first.compare(c.strEtiqueta, Qt::CaseInsensitive) == 0; });
        if (!tomada) m_datosCampos.emplace_back(c.strEtiqueta, c.strOrigenDato);
    }
    if (!booOrdenEstablecido) return;
    for (const auto& e : *Orden) {
        for (const auto& d : m_datosCampos)
            if (d.second == e.CAMPO) {
                if (!d.first.isEmpty()) m_elegidos.push_back({d.first, e.TIPO_ORDEN == QLatin1String("DESC") ? kDesc : kAsc});
                break;
            }
    }
    for (const auto& d : m_datosCampos)
        if (!d.first.isEmpty() && intElegido(d.first) < 0) AgregarDisponible(d.first);
}

void clsOrdenDialogo::TodosDentro(int p_intTipo)
{
    if (m_disponibles.isEmpty() || p_intTipo == 0) return;
    for (const QString& t : m_disponibles) m_elegidos.push_back({t, p_intTipo});
    m_disponibles.clear();
}

void clsOrdenDialogo::SeleccionadosDentro(const std::vector<int>& p_filas, int p_intTipo)
{
    if (m_disponibles.isEmpty() || p_filas.empty() || p_intTipo == 0) return;
    QStringList quedan;
    for (int i = 0; i < m_disponibles.size(); ++i) {
        if (std::find(p_filas.begin(), p_filas.end(), i) != p_filas.end()) m_elegidos.push_back({m_disponibles[i], p_intTipo});
        else quedan << m_disponibles[i];
    }
    m_disponibles = quedan;
}

void clsOrdenDialogo::SeleccionadosFuera(const std::vector<int>& p_filas)
{
    std::vector<Elegido> quedan;
    for (size_t i = 0; i < m_elegidos.size(); ++i) {
        if (std::find(p_filas.begin(), p_filas.end(), int(i)) != p_filas.end()) AgregarDisponible(m_elegidos[i].texto);
        else quedan.push_back(m_elegidos[i]);
    }
    m_elegidos = quedan;
}

void clsOrdenDialogo::TodosFuera()
{
    for (const auto& e : m_elegidos) AgregarDisponible(e.texto);
    m_elegidos.clear();
}

void clsOrdenDialogo::InvertirSentido(const std::vector<int>& p_filas)
{
    for (int i : p_filas)
        if (i >= 0 && i < int(m_elegidos.size())) m_elegidos[size_t(i)].imagen = m_elegidos[size_t(i)].imagen == kAsc ? kDesc : kAsc;
}

void clsOrdenDialogo::EstablecerSentido(const std::vector<int>& p_filas, int p_intTipo)
{
    if (p_intTipo == 0) return;
    for (int i : p_filas)
        if (i >= 0 && i < int(m_elegidos.size())) m_elegidos[size_t(i)].imagen = p_intTipo;
}

void clsOrdenDialogo::ReordenarLista(int p_desde, int p_hasta)
{
    const int n = int(m_elegidos.size());
    if (p_desde < 1 || p_hasta < 1 || p_desde > n || p_hasta > n || p_desde == p_hasta) return;
    const Elegido e = m_elegidos[size_t(p_desde - 1)];
    m_elegidos.erase(m_elegidos.begin() + (p_desde - 1));
    m_elegidos.insert(m_elegidos.begin() + (p_hasta - 1), e);
}

void clsOrdenDialogo::SoltarEnDisponibles(const QString& p_texto)
{
    const int i = intElegido(p_texto);
    if (i < 0) return;
    AgregarDisponible(m_elegidos[size_t(i)].texto);
    m_elegidos.erase(m_elegidos.begin() + i);
}

void clsOrdenDialogo::SoltarEnElegidos(const QString& p_texto, int p_filaDestino)
{
    const int i = intElegido(p_texto);
    if (i < 0) {
        const int d = int(m_disponibles.indexOf(p_texto));
        if (d < 0) return;
        m_elegidos.push_back({p_texto, kAsc});
        m_disponibles.removeAt(d);
        return;
    }
    if (p_filaDestino >= 0) ReordenarLista(i + 1, p_filaDestino + 1);
}

void clsOrdenDialogo::Aceptar()
{
    booAceptar = false;
    Orden->clear();
    for (const auto& e : m_elegidos)
        for (const auto& d : m_datosCampos)
            if (d.first == e.texto) {
                Orden->push_back({d.second, e.imagen == kDesc ? QStringLiteral("DESC") : QStringLiteral("ASC")});
                break;
            }
    booAceptar = true;
}

} // namespace lists
