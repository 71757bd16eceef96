#pragma once
// The donors of a declarant (stored query LISTA_DONANTES) with a tick box
// each; the rows the user ticks come back in colNifsSeleccionados. The
// recipient list uses it to choose the recipients of a 10-I run: its rows
// carry the recipient's NIF, representative code and name first.

#include "recipients/ListaEleccion.h"

class QGroupBox;

namespace recipients {

class F_ELEGIR_DONANTES : public ListaEleccion {
    Q_OBJECT
public:
    explicit F_ELEGIR_DONANTES(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_ELEGIR_DONANTES() override;

    QTreeWidget* lvDonantes() const { return m_lv; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    // Loads the list now (the first activation does it otherwise).
    void CargarListaDonantes();

protected:
    void showEvent(QShowEvent* event) override;
    void Terminar(bool p_booAceptado) override;
    void AsignarControlesAdaptables() override;

private:
    void Form_Load();

    QGroupBox* m_fra[2] = {};
};

} // namespace recipients
