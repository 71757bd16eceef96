#pragma once
// The donors of a declarant (stored query LISTA_DONANTES) with a tick box
// each; the rows the user ticks come back in colNifsSeleccionados. The
// recipient list uses it to choose the recipients of a 10-I run: its rows
// carry the recipient's NIF, representative code and name first.

#include "common/KeyedCollection.h"

#include <QDialog>
#include <QString>
#include <memory>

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

namespace recipients {

class F_ELEGIR_DONANTES : public QDialog {
    Q_OBJECT
public:
    explicit F_ELEGIR_DONANTES(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_ELEGIR_DONANTES() override;

    static constexpr int kMaximoFilas = 500000;

    QString strIdioma = QStringLiteral("C");
    QString strNifDeclarante;
    QString strNombreDeclarante;
    bool booAceptado = false;
    common::Coleccion colNifsSeleccionados;

    void cmd_Click(int p_intIndice);
    QTreeWidget* lvDonantes() const { return m_lv; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QLabel* Lbl() const { return m_lbl; }
    // Loads the list now (the first activation does it otherwise).
    void CargarListaDonantes();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();

    shell::Contexto& m_ctx;
    common::Coleccion m_colFilas;
    std::unique_ptr<common::clsManejadorControles> m_objControles;
    std::unique_ptr<common::clsListView> m_objLista;
    bool m_booPorCargar = false;
    bool m_booCargado = false;
    bool m_booSeleccionarTodos = false;
    QGroupBox* m_fra[2] = {};
    QLabel* m_lbl = nullptr;
    QLabel* m_lblCarga = nullptr;
    QLabel* m_lblProgreso = nullptr;
    QLabel* m_lblContador = nullptr;
    QTreeWidget* m_lv = nullptr;
    QPushButton* m_cmd[3] = {};
};

} // namespace recipients
