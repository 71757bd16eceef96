/*
 * Keeps two stacks of pages, back and forward, around one current page. A browser request goes
 * through SolicitudNavegacion, which pushes the page being left when a click in that page caused
 * it. The buttons and menu picks move entries from one list to the other and return the address to
 * open. They also set m_booNavegandoHistorial, so that the request they cause is not recorded as a
 * new visit, and NavegacionCompletada clears it again.
 */
#include "messages/HistorialAyuda.h"

#include "common/RunTimeError.h"

namespace messages {

using common::trimBlanks;

// The test against the front entry works one way: with "a.htm#x" on top, "a.htm" is dropped, but
// with "a.htm" on top, "a.htm#x" is added. An empty address is contained in any text, so it is
// dropped as well when the top has an address. Entries further down are not compared, and the
// button is enabled even when nothing is added.
void HistorialAyuda::Agregar(QList<EntradaHistorial>& colLista, bool& booBoton, const EntradaHistorial& entrada)
{
    booBoton = true;
    // The same page (or a part of it) right on top is not recorded twice.
    if (!colLista.isEmpty() && !colLista.first().strTag.isEmpty() && colLista.first().strTag.contains(entrada.strTag))
        return;
    while (colLista.size() >= kMaxEntradas) colLista.removeLast();
    // The trimming comes first, so a full list of 9 falls to 8 and is back at 9 after this.
    colLista.prepend(entrada);
}

void HistorialAyuda::AgregarHistorialAtras(const QString& strURL, const QString& strTitulo, const QString& strMarco)
{
    Agregar(m_colAtras, m_booAtras, EntradaHistorial{strTitulo, strURL, strMarco});
}

void HistorialAyuda::AgregarHistorialAdelante(const QString& strURL, const QString& strTitulo,
                                              const QString& strMarco)
{
    Agregar(m_colAdelante, m_booAdelante, EntradaHistorial{strTitulo, strURL, strMarco});
}

void HistorialAyuda::InicializarBotonera()
{
    m_colAtras.clear();
    m_colAdelante.clear();
    m_booAtras = false;
    m_booAdelante = false;
}

QString HistorialAyuda::strFormatearURL(const QString& strURL)
{
    return strURL.endsWith(QLatin1Char('#')) ? strURL.left(strURL.size() - 1) : strURL;
}

bool HistorialAyuda::booElementoActivo(const EstadoExplorador& estado)
{
    if (!estado.booHayElementoActivo) return false;
    return !estado.strTextoElementoActivo.isEmpty() || !estado.strSrcElementoActivo.isEmpty();
}

// While no page name is remembered the first test is skipped, so an early request is judged by its
// address and active element alone.
bool HistorialAyuda::booNavegacionUsuario(const EstadoExplorador& estado) const
{
    if (!m_strNombreActual.isEmpty() && !estado.strLocationName.contains(m_strNombreActual)) return false;
    if (trimBlanks(estado.strLocationURL).isEmpty()) return false;
    return booElementoActivo(estado);
}

void HistorialAyuda::SolicitudNavegacion(const QString& strURL, const QString& strMarco,
                                         const EstadoExplorador& estado)
{
    if (!m_booNavegandoHistorial && !m_booDescargando && booNavegacionUsuario(estado)) {
        m_booAtras = true;
        if (m_strTituloActual.isEmpty()) {
            m_strTituloActual = estado.strTituloDocumento;
            m_strTituloInicio = estado.strTituloDocumento;
        }
        QString strGrabar = m_strURLActual;
        if (trimBlanks(m_strURLActual).isEmpty()) {
            // The first link followed: the page it was on is the start page.
            m_strURLInicio = estado.strLocationURL;
            m_strNombreInicio = estado.strLocationName;
            m_strMarcoInicio = strMarco;
            strGrabar = estado.strLocationURL;
        }
        // Must run before the current fields are overwritten, because it stores the page being
        // left. Following the link "Plazos" from index.htm, titled "Ayuda", puts index.htm with
        // "Ayuda" on the back list, and the new page becomes current under the title "Plazos".
        AgregarHistorialAtras(strGrabar, m_strTituloActual, m_strMarcoActual);
        m_strURLActual = strURL;
        m_strMarcoActual = strMarco;
        m_strTituloActual = !estado.strTextoElementoActivo.isEmpty() ? estado.strTextoElementoActivo
                                                                     : estado.strSrcElementoActivo;
    }
    // Runs for unrecorded requests too, since the next request is compared with this name.
    m_strNombreActual = estado.strLocationName;
}

void HistorialAyuda::NavegacionCompletada(const QString& strLocationName)
{
    m_booNavegandoHistorial = false;
    m_booDescargando = false;
    m_strNombreActual = strLocationName;
}

EntradaHistorial HistorialAyuda::entradaActual() const
{
    return EntradaHistorial{m_strTituloActual, m_strURLActual, m_strMarcoActual};
}

void HistorialAyuda::HacerActual(const EntradaHistorial& entrada)
{
    m_strURLActual = entrada.strTag;
    m_strTituloActual = entrada.strTitulo;
    m_strMarcoActual = entrada.strFrame;
}

std::optional<DestinoNavegacion> HistorialAyuda::Atras()
{
    m_booNavegandoHistorial = true;
    m_booAdelante = true;
    AgregarHistorialAdelante(m_strURLActual, m_strTituloActual, m_strMarcoActual);
    if (m_colAtras.isEmpty()) return std::nullopt;
    // The page being left is already on the forward list, so the current fields can now be
    // replaced.
    const EntradaHistorial entrada = m_colAtras.takeFirst();
    HacerActual(entrada);
    if (m_colAtras.isEmpty()) m_booAtras = false;
    return DestinoNavegacion{strFormatearURL(entrada.strTag), entrada.strFrame};
}

std::optional<DestinoNavegacion> HistorialAyuda::Adelante()
{
    m_booNavegandoHistorial = true;
    m_booAtras = true;
    AgregarHistorialAtras(strFormatearURL(m_strURLActual), m_strTituloActual, m_strMarcoActual);
    if (m_colAdelante.isEmpty()) return std::nullopt;
    const EntradaHistorial entrada = m_colAdelante.takeFirst();
    HacerActual(entrada);
    if (m_colAdelante.isEmpty()) m_booAdelante = false;
    return DestinoNavegacion{entrada.strTag, entrada.strFrame};
}

std::optional<DestinoNavegacion> HistorialAyuda::Actualizar()
{
    m_booNavegandoHistorial = true;
    if (trimBlanks(m_strURLActual).isEmpty() || m_strURLActual == m_strURLInicio) return std::nullopt;
    // A page in a frame empties both lists and disables both buttons; a whole-window page is
    // pushed on the back list and the rest of the history stays.
    if (!m_strMarcoActual.isEmpty())
        InicializarBotonera();
    else
        AgregarHistorialAtras(m_strURLActual, m_strTituloActual, m_strMarcoActual);
    m_strTituloInicio = m_strTituloActual;
    m_strURLInicio = m_strURLActual;
    m_strNombreInicio = m_strNombreActual;
    m_strMarcoInicio = m_strMarcoActual;
    return DestinoNavegacion{strFormatearURL(m_strURLActual), m_strMarcoActual};
}

// With A, B, C and D visited in that order and D shown, the back list is C, B, A. Picking n = 2
// pushes D and then C on the forward list, makes B current and leaves A, so Forward leads to C
// next. A position outside the list changes nothing.
std::optional<DestinoNavegacion> HistorialAyuda::Elegir(int n, QList<EntradaHistorial>& colOrigen, bool& booOrigen,
                                                        QList<EntradaHistorial>& colDestino, bool& booDestino)
{
    if (n < 1 || n > colOrigen.size()) return std::nullopt;
    m_booNavegandoHistorial = true;
    const EntradaHistorial elegida = colOrigen.at(n - 1);
    // The page shown, then the entries passed over, so that the other list
    // begins with the entry right after the one picked.
    Agregar(colDestino, booDestino, entradaActual());
    for (int i = 0; i < n - 1; ++i) Agregar(colDestino, booDestino, colOrigen.at(i));
    HacerActual(elegida);
    colOrigen.remove(0, n);
    if (colOrigen.isEmpty()) booOrigen = false;
    return DestinoNavegacion{elegida.strTag, elegida.strFrame};
}

std::optional<DestinoNavegacion> HistorialAyuda::ElegirAtras(int n)
{
    return Elegir(n, m_colAtras, m_booAtras, m_colAdelante, m_booAdelante);
}

std::optional<DestinoNavegacion> HistorialAyuda::ElegirAdelante(int n)
{
    return Elegir(n, m_colAdelante, m_booAdelante, m_colAtras, m_booAtras);
}

} // namespace messages
