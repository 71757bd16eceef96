#pragma once
// The recipients of a declarant (stored query LISTA_PERCEPTORES: tax
// number, representative code and name first) with a tick box each, for a
// batch of 10-I certificates; the ticked rows come back in
// colNifsSeleccionados in the order the list shows them. Two recipients
// with the same tax number and code are both listed.

#include "recipients/ListaEleccion.h"

#include <QElapsedTimer>

class QFrame;
class QGroupBox;

namespace returns115 {

class F_ELEGIR_PERCEPTORES : public recipients::ListaEleccion {
    Q_OBJECT
public:
    explicit F_ELEGIR_PERCEPTORES(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_ELEGIR_PERCEPTORES() override;

    QTreeWidget* lvPerceptores() const { return m_lv; }
    QPushButton* Cmd(int i) const { return i >= 0 && i < 3 ? m_cmd[i] : nullptr; }
    QLabel* lblCarga() const { return m_lblCarga; }
    QLabel* lblProgreso() const { return m_lblProgreso; }
    // Form_Load and the first activation's load, for a caller that does not
    // show the dialog (tests); showing does both once.
    void Cargar();
    void CargarListaPerceptores();

protected:
    void showEvent(QShowEvent* event) override;
    void Terminar(bool p_booAceptado) override;
    void AsignarControlesAdaptables() override;

private:
    void MostrarProgreso(int p_i, int p_n);

    QFrame* m_fra1 = nullptr;
    QGroupBox* m_fra0 = nullptr;
    QFrame* m_picPgb = nullptr;
    QLabel* m_lblpgb = nullptr;
    // Since the progress display was last painted.
    QElapsedTimer m_relojProgreso;
};

} // namespace returns115
