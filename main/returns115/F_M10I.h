#pragma once
// One recipient's 10-I certificate for an exercise: the exercise, the
// recipient, the payer and the four amounts summed from the recipient's
// lines, all read-only, and the lessor's tax-period dates, the only values
// typed. Accept stores it; print hands it to the 10-I run as one
// certificate without storing it. A modal window over the recipient
// screen.

#include "returns115/PantallaEntrada.h"

#include "records/ClsM10I.h"

class QFrame;
class QPushButton;

namespace recipients {
class F_PERCEPTOR;
}

namespace returns115 {

class F_M10I : public PantallaEntrada {
    Q_OBJECT
public:
    explicit F_M10I(shell::Contexto& ctx, QWidget* parent = nullptr);

    // The certificate has no stored row yet (accept inserts).
    bool booAlta = false;

    screens::ctlTextBox* txt(int i) const;
    QPushButton* cmd(int i) const { return i >= 0 && i < 3 ? m_cmd[i] : nullptr; }

    void cmd_Click(int p_intIndice);
    void txt_LostFocus(int p_intIndice) override;
    // Shows the window modally and returns when it has closed.
    void MostrarModal();
    // Form_Load (showing does it once; tests may call it first).
    void Cargar();

protected:
    void showEvent(QShowEvent* e) override;
    // The screen sees keys before its boxes: Enter moves on like Tab.

private:
    void PAN_MEM(common::Coleccion& p_colDatos);

    records::ClsM10I m_objM10I;
    QFrame* m_fra = nullptr;
    screens::ctlTextBox* m_txt[20] = {};
    QPushButton* m_cmd[3] = {};
};

// The recipient screen's 10-I command: the certificate of the screen's
// stored line for the exercise (its amounts summed from the recipient's
// lines, its stored dates), shown modally over the screen.
void AbrirCertificado10I(shell::Contexto& ctx, recipients::F_PERCEPTOR& p_Pantalla, int32_t p_lngEjercicio,
                         bool p_booAlta);

} // namespace returns115
