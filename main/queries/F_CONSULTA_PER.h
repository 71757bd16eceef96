#pragma once
// The recipient query screen: the user picks a withholding agent, types
// conditions on the recipients of its returns, and lists, sorts, clears and
// prints the result. The work is done by the query engine clsConsultas.

#include "queries/clsConsultas.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace screens {
class ctlTextBox;
}
namespace shell {
struct Contexto;
}

namespace queries {

class F_CONSULTA_PER : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool booDesarrollo MEMBER booDesarrollo)
public:
    explicit F_CONSULTA_PER(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_CONSULTA_PER() override;

    QString strIdioma = QStringLiteral("C");
    bool booDesarrollo = true;
    QString strBDLectura;
    QString strBDEscritura;
    bool booActivo = false;

    // Loads the screen (captions, bindings, agents, engine); call once the
    // properties above are set, before showing it.
    void Cargar();

    clsConsultas& motor() { return *m_motor; }
    screens::ctlTextBox* txt(int i) const { return m_txt[i]; }
    QComboBox* Cbo() const { return m_cbo; }
    QCheckBox* chk(int i) const { return m_chk[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QPushButton* cmdL() const { return m_cmdL; }
    QLineEdit* txtD() const { return m_txtD; }
    QTreeWidget* Lis() const { return m_lis; }
    QLabel* lblEstado() const { return m_lblEstado; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Cbo_Click();
    void chk_Click(int i);
    void cmdL_Click();
    void txt_Change(int i);
    void txt_LostFocus(int i);
    void cmd_Click(int i);
    void Reformatear();
    QString strMensaje(const QString& grupo, int n) const;

    shell::Contexto& m_ctx;
    std::unique_ptr<clsConsultas> m_motor;
    QStringList m_colNifs;
    bool m_booCargando = true;
    bool m_booCambiado = false;
    bool m_booResultado = false;
    bool m_booElegirCallado = false;

    screens::ctlTextBox* m_txt[12] = {};
    QComboBox* m_cbo = nullptr;
    QCheckBox* m_chk[4] = {};
    QPushButton* m_cmd[5] = {};
    QPushButton* m_cmdL = nullptr;
    QLineEdit* m_txtD = nullptr;
    QTreeWidget* m_lis = nullptr;
    QLabel* m_lblEstado = nullptr;
};

// Opens the screen as a window of its own and returns when it has closed
// (the main window's query command).
void MostrarConsultaPerceptores(shell::Contexto& ctx, const QString& idioma, const QString& bdLectura,
                                const QString& bdEscritura);

} // namespace queries
