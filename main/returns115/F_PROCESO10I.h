#pragma once
// The progress of a batch of 10-I certificates: one numbered line per
// recipient, its result appended once known. The batch run drives it:
//
//   auto w = returns115::AbrirProceso10I(ctx, idioma);   // shown, booActivo
//   for each recipient: w->Agregar10I(name); ... w->AsignarValidacion(ok);
//   after the print module: w->FinValidacion();
//   if (w->booMarcaError) w->EsperarCierre(); else w->Cerrar();
//
// The window closes by itself only through Cerrar; after a failure the
// user reads the lines and leaves with the exit button, which FinValidacion
// enables only then.

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace shell {
struct Contexto;
}

namespace returns115 {

class F_PROCESO10I : public QWidget {
    Q_OBJECT
public:
    explicit F_PROCESO10I(shell::Contexto& ctx, QWidget* parent = nullptr);

    // Name width of a line; a longer name is neither cut nor padded.
    static constexpr int kAnchoNombre = 40;

    QString strIdioma = QStringLiteral("C");
    bool booMarcaError = false;
    bool booActivo = false;

    // Form_Load: the exit caption in the language; booActivo.
    void Cargar();
    void Agregar10I(const QString& p_strTexto);
    void AsignarValidacion(bool p_booCorrecto);
    void FinValidacion();
    void Cerrar();
    // Runs the events until the window has closed.
    void EsperarCierre();

    QListWidget* lst10I() const { return m_lst; }
    QPushButton* cmdSalir() const { return m_cmdSalir; }

signals:
    void Cerrada();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Centrar();
    // The last line brought into view and the window repainted, at most
    // every tenth of a second unless siempre.
    void MostrarUltima(bool siempre);

    shell::Contexto& m_ctx;
    QGroupBox* m_fra = nullptr;
    QListWidget* m_lst = nullptr;
    QPushButton* m_cmdSalir = nullptr;
    QLabel* m_lbl = nullptr;
    bool m_booCargado = false;
    QElapsedTimer m_relojVista;
};

// The text of one recipient's line, numbered p_intNumero (1-based).
QString strLineaProceso10I(int p_intNumero, const QString& p_strNombre);

// Creates the window in the language and shows it maximised as a child of
// the main window (loaded, booActivo true). The caller owns it and
// releases it after Cerrar or EsperarCierre.
std::unique_ptr<F_PROCESO10I> AbrirProceso10I(shell::Contexto& ctx, const QString& p_strIdioma);

} // namespace returns115
