#pragma once
// The step window: a bold title, a message line, a bar, an optional Cancel
// button and an optional timer that advances the bar by itself. It does no
// work of its own: the caller's loop advances it and reads its cancel flag.
// Modeless; the user cannot close it.

#include <QDialog>
#include <cstdint>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace common {
class clsGesMSG;
}

namespace submission {

// A step with this message leaves the message line as it is.
inline const QString kMantenerMensaje = QStringLiteral("@@##~%");

class F_AVANCE : public QDialog {
    Q_OBJECT
public:
    explicit F_AVANCE(QWidget* parent = nullptr);
    ~F_AVANCE() override;

    int32_t lngMinimo = 1;
    int32_t lngMaximo = 100;
    int32_t lngIncremento = 1;
    bool booHabilitarCancelar = false;
    bool booVisibleCancelar = true;
    bool booAutoReverse = false;
    bool booAutoIncremento = false;
    double dblSegundos = 0.3;
    bool booCancelarPulsado = false;

    // Write-only texts: kept, and shown at once while the window is loaded.
    void strTitulo(const QString& p_strValor);
    void strCancelar(const QString& p_strValor);
    void strMensaje(const QString& p_strValor);

    void Avanzar(const QString& p_strMensaje);
    void Incrementar(int32_t p_lngIncremento, const QString& p_strMensaje);
    // Closes the window; with p_booAvanceRapido the bar is first filled.
    void Descargar(bool p_booAvanceRapido);
    // Back to the values of a new window (the window, if shown, stays).
    void Clear();
    // Shows the window, loading it (again after Clear).
    void Mostrar();

    bool booCargado() const { return m_cargado; }
    int32_t lngValor() const { return m_valor; }
    QLabel* lblTitulo() const { return m_lblTitulo; }
    QLabel* lblMensaje() const { return m_lblMensaje; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }
    QProgressBar* pgbAvance() const { return m_pgb; }
    QTimer* tmrAvance() const { return m_tmr; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Cargar();
    void Inicializar();
    void tmr_Timer();

    QString m_strTitulo, m_strCancelar, m_strMensaje;
    bool m_cargado = false;
    int32_t m_min = 1, m_max = 100, m_valor = 1;
    QLabel* m_lblTitulo = nullptr;
    QLabel* m_lblMensaje = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
    QProgressBar* m_pgb = nullptr;
    QTimer* m_tmr = nullptr;
};

// Places a progress window one window height above the screen's centre.
void ColocarVentanaAvance(QWidget* p_ventana);

// A step window for a helper's own loop, already shown: range from minimo
// to maximo in steps of 1, Cancel visible but disabled. None without a
// widget application (a caller then simply does not show progress).
std::unique_ptr<F_AVANCE> nuevaVentanaAvance(const QString& p_strTitulo, const QString& p_strCancelar,
                                             int32_t p_lngMinimo, int32_t p_lngMaximo, bool p_booAutoReverse);

// The manager's showing: title M_TRANSMISION and Cancel caption M_CANCELAR
// from the manager's messages, then a modeless show.
void MostrarFormularioAvance(F_AVANCE& p_frmAvance, common::clsGesMSG* p_objGesMensajes);

} // namespace submission
