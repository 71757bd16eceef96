#pragma once
// The exercise and period of a form-115 return. In creation mode the
// choice is only checked and handed back; in change mode the stored return
// is moved to it (one update of its own row). Both modes warn when the
// declarant already holds another return for that exercise and period.

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace shell {
struct Contexto;
}

namespace returns115 {

class F_PERIODO : public QDialog {
    Q_OBJECT
public:
    explicit F_PERIODO(shell::Contexto& ctx, QWidget* parent = nullptr);

    QString strNif;
    QString strIdioma = QStringLiteral("C");
    QString strPeriodo;
    int32_t lngEjercicio = 0;
    int32_t lngContador = 0;
    bool booAlta = false;
    bool booAceptar = false;

    void cmd_Click(int p_intIndice);
    QComboBox* CboEjercicio() const { return m_cboEjercicio; }
    QComboBox* CboPeriodo() const { return m_cboPeriodo; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QLabel* Lbl(int i) const { return m_lbl[i]; }

    // Form_Load (showing does it once; tests may call it first).
    void Cargar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool booActualizarPeriodo(const QString& p_strPeriodoNuevo, const QString& p_strPeriodoAnterior,
                              int32_t p_lngEjercicioNuevo, int32_t p_lngEjercicioAnterior, const QString& p_strNif,
                              int32_t p_lngContador);

    shell::Contexto& m_ctx;
    bool m_booCargado = false;
    QString m_strPeriodoAnterior;
    int32_t m_lngEjercicioAnterior = 0;
    QFrame* m_fra = nullptr;
    QLabel* m_lbl[3] = {};
    QComboBox* m_cboEjercicio = nullptr;
    QComboBox* m_cboPeriodo = nullptr;
    QPushButton* m_cmd[2] = {};
};

} // namespace returns115
