#pragma once
// The help window: an HTML page in a browser with Back and Forward (each
// with a drop-down list of the pages visited), Print, a button that makes
// the current page the start page again, and Exit, over a status bar with
// a progress bar. It is shown modally by the help manager and lives until
// the user closes it.

#include "messages/HistorialAyuda.h"

#include <QString>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QProgressBar;
class QTextBrowser;
class QToolBar;
class QToolButton;

namespace messages {

// Sizes recorded when the window loads, in twips.
struct MedidasAyuda {
    int32_t lngAnchoInicial = 0;
    int32_t lngAltoInicial = 0;
    int32_t lngAnchoExploradorInicial = 0;
    int32_t lngAltoExploradorInicial = 0;
    int32_t lngTopBarraInicial = 0;
};

// What a change of the window's size does to the browser and the status
// bar: each value only when it stays above 0.
struct AjusteAyuda {
    std::optional<int32_t> lngAnchoExplorador;
    std::optional<int32_t> lngAltoExplorador;
    std::optional<int32_t> lngTopBarra;
};

class F_INTERNET : public QWidget {
    Q_OBJECT

public:
    explicit F_INTERNET(QWidget* parent = nullptr);
    ~F_INTERNET() override;

    // Set by the help manager before the window is shown.
    QString strURL;     // opened on the first activation
    QString strIdioma;  // first character "E": Basque captions

    // Loads the window (captions by language, sizes recorded); runs once,
    // at the latest when the window is first shown.
    void Form_Load();

    // The browser's progress notification: a maximum above 0 shows the
    // progress bar over the second panel, otherwise it is hidden and the
    // first panel takes its place.
    void ProgressChange(int progreso, int maximo);

    static AjusteAyuda Redimensionar(const MedidasAyuda& medidas, int32_t lngAnchoActual, int32_t lngAltoActual);

    // The parts of the window, for its host and its tests.
    QTextBrowser* Explorador() const { return m_Explorador; }
    QToolBar* tlbBotonera() const { return m_tlbBotonera; }
    QWidget* stbBarra() const { return m_stbBarra; }
    QLabel* panel(int n) const { return n == 1 ? m_panel1 : m_panel2; }
    QProgressBar* pgb() const { return m_pgb; }
    // The tool-bar button of a key ("ATRAS", "ADELANTE", "IMPRIMIR",
    // "ACTUALIZAR", "SALIR"); null for other keys.
    QToolButton* boton(const QString& strClave) const;
    const HistorialAyuda& historial() const { return m_historial; }
    const MedidasAyuda& medidas() const { return m_medidas; }

signals:
    // The window has closed.
    void cerrada();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PrimeraActivacion();
    void Navegar(const QString& strDireccion, const QString& strMarco);
    void ActualizarTitulo();
    void PulsarBoton(const QString& strClave);
    void ElegirMenu(const QString& strClave, int n);
    void EnlacePulsado(const QUrl& enlace);
    // Shows an address in the browser and notifies its completion.
    void IrA(const QString& strDireccion);
    void NavegacionCompletada();
    void ReflejarHistorial();
    void ColocarControles();
    EstadoExplorador estadoExplorador() const;
    QString strLocationName() const;

    HistorialAyuda m_historial;
    MedidasAyuda m_medidas;
    bool m_booCargada = false;
    bool m_booPrimeraActivacion = false;

    QToolBar* m_tlbBotonera = nullptr;
    QTextBrowser* m_Explorador = nullptr;
    QWidget* m_stbBarra = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QProgressBar* m_pgb = nullptr;
};

} // namespace messages
