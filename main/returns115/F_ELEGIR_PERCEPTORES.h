#pragma once
// The recipients of a declarant (stored query LISTA_PERCEPTORES: tax
// number, representative code and name first) with a tick box each, for a
// batch of 10-I certificates; the ticked rows come back in
// colNifsSeleccionados in the order the list shows them. Two recipients
// with the same tax number and code are both listed.

#include "common/KeyedCollection.h"

#include <QDialog>
#include <QString>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace common {
class clsListView;
class clsManejadorControles;
}
namespace shell {
struct Contexto;
}

namespace returns115 {

class F_ELEGIR_PERCEPTORES : public QDialog {
    Q_OBJECT
public:
    explicit F_ELEGIR_PERCEPTORES(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_ELEGIR_PERCEPTORES() override;

    static constexpr int kMaximoFilas = 500000;

    QString strIdioma = QStringLiteral("C");
    QString strNifDeclarante;
    QString strNombreDeclarante;
    bool booAceptado = false;
    common::Coleccion colNifsSeleccionados;

    void cmd_Click(int p_intIndice);
    QTreeWidget* lvPerceptores() const { return m_lv; }
    QPushButton* Cmd(int i) const { return i >= 0 && i < 3 ? m_cmd[i] : nullptr; }
    QLabel* Lbl() const { return m_lbl; }
    QLabel* lblCarga() const { return m_lblCarga; }
    QLabel* lblProgreso() const { return m_lblProgreso; }
    // Form_Load and the first activation's load, for a caller that does not
    // show the dialog (tests); showing does both once.
    void Cargar();
    void CargarListaPerceptores();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void MostrarProgreso(int p_i, int p_n);

    shell::Contexto& m_ctx;
    common::Coleccion m_colFilas;
    std::unique_ptr<common::clsManejadorControles> m_objControles;
    std::unique_ptr<common::clsListView> m_objLista;
    bool m_booPorCargar = false;
    bool m_booCargado = false;
    bool m_booSeleccionarTodos = false;
    QFrame* m_fra1 = nullptr;
    QGroupBox* m_fra0 = nullptr;
    QLabel* m_lbl = nullptr;
    QLabel* m_lblCarga = nullptr;
    QLabel* m_lblProgreso = nullptr;
    QLabel* m_lblContador = nullptr;
    QFrame* m_picPgb = nullptr;
    QLabel* m_lblpgb = nullptr;
    QTreeWidget* m_lv = nullptr;
    QPushButton* m_cmd[3] = {};
};

} // namespace returns115
