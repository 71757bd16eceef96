#pragma once
// The history of the help window as plain logic: the back and forward
// lists (most recent first, at most 9 entries each, mirrored by the
// drop-down menus of their buttons), the current and start pages, and what
// each tool-bar button and drop-down pick changes and where it navigates.
// The window feeds it the browser's notifications and carries out the
// navigations it answers.

#include <QList>
#include <QString>
#include <optional>

namespace messages {

// One entry of a history list (the keyed record "TITULO", "TAG", "FRAME").
struct EntradaHistorial {
    QString strTitulo;  // the text of the link (or the image source) that led there
    QString strTag;     // the address
    QString strFrame;   // the target frame ("" = whole window)
    bool operator==(const EntradaHistorial&) const = default;
};

// What the browser tells about itself when a navigation is requested.
struct EstadoExplorador {
    QString strLocationURL;
    QString strLocationName;
    QString strTituloDocumento;
    bool booHayElementoActivo = false;
    QString strTextoElementoActivo;  // its outer text
    QString strSrcElementoActivo;    // its source, for an image
};

// Where the window must navigate.
struct DestinoNavegacion {
    QString strURL;
    QString strMarco;
    bool operator==(const DestinoNavegacion&) const = default;
};

class HistorialAyuda {
public:
    static constexpr int kMaxEntradas = 9;

    const QList<EntradaHistorial>& colHistorialAtras() const { return m_colAtras; }
    const QList<EntradaHistorial>& colHistorialAdelante() const { return m_colAdelante; }
    bool booAtrasHabilitado() const { return m_booAtras; }
    bool booAdelanteHabilitado() const { return m_booAdelante; }
    bool booNavegandoHistorial() const { return m_booNavegandoHistorial; }
    bool booDescargando() const { return m_booDescargando; }

    QString strURLActual() const { return m_strURLActual; }
    QString strTituloActual() const { return m_strTituloActual; }
    QString strMarcoActual() const { return m_strMarcoActual; }
    QString strNombreActual() const { return m_strNombreActual; }
    QString strURLInicio() const { return m_strURLInicio; }
    QString strTituloInicio() const { return m_strTituloInicio; }
    QString strNombreInicio() const { return m_strNombreInicio; }
    QString strMarcoInicio() const { return m_strMarcoInicio; }

    // Pushes an entry at the front of a list and enables its button; an
    // address that occurs within the first entry's address adds nothing;
    // the oldest entries go so that the list never exceeds 9.
    void AgregarHistorialAtras(const QString& strURL, const QString& strTitulo, const QString& strMarco);
    void AgregarHistorialAdelante(const QString& strURL, const QString& strTitulo, const QString& strMarco);
    // Empties both lists and disables both buttons.
    void InicializarBotonera();
    // Drops one trailing "#".
    static QString strFormatearURL(const QString& strURL);

    // Whether a request comes from the user's click in the page shown.
    bool booNavegacionUsuario(const EstadoExplorador& estado) const;
    static bool booElementoActivo(const EstadoExplorador& estado);

    // Browser notifications.
    void SolicitudNavegacion(const QString& strURL, const QString& strMarco, const EstadoExplorador& estado);
    void NavegacionCompletada(const QString& strLocationName);
    void DescargaIniciada() { m_booDescargando = true; }
    void DescargaCompletada() { m_booDescargando = false; }

    // Tool-bar buttons: where to navigate, if anywhere. After ACTUALIZAR the
    // window scrolls the page to its top and calls FinActualizar.
    std::optional<DestinoNavegacion> Atras();
    std::optional<DestinoNavegacion> Adelante();
    std::optional<DestinoNavegacion> Actualizar();
    void FinActualizar() { m_booNavegandoHistorial = false; }
    // Drop-down picks; n is the menu position, 1 the most recent.
    std::optional<DestinoNavegacion> ElegirAtras(int n);
    std::optional<DestinoNavegacion> ElegirAdelante(int n);

private:
    static void Agregar(QList<EntradaHistorial>& colLista, bool& booBoton, const EntradaHistorial& entrada);
    EntradaHistorial entradaActual() const;
    void HacerActual(const EntradaHistorial& entrada);
    std::optional<DestinoNavegacion> Elegir(int n, QList<EntradaHistorial>& colOrigen, bool& booOrigen,
                                            QList<EntradaHistorial>& colDestino, bool& booDestino);

    QList<EntradaHistorial> m_colAtras;
    QList<EntradaHistorial> m_colAdelante;
    bool m_booAtras = false;
    bool m_booAdelante = false;
    bool m_booNavegandoHistorial = false;
    bool m_booDescargando = false;
    QString m_strURLActual;
    QString m_strTituloActual;
    QString m_strMarcoActual;
    QString m_strNombreActual;
    QString m_strURLInicio;
    QString m_strTituloInicio;
    QString m_strNombreInicio;
    QString m_strMarcoInicio;
};

} // namespace messages
