#pragma once
// The form-180 summary of one declarant: the amount of each month with
// their live total, and the answer whether the withholdings were paid with
// form 115. A child window of the main window; the declarant list puts the
// declarant ("DECLARANTE") and its summary ("DEC_180") into colDatos.
// Accepting validates the summary, marks it as reviewed and writes it into
// the declarant's row.

#include "declarants/PantallaRegistro.h"

#include "records/clsDeclaracion.h"

class QCheckBox;
class QFrame;
class QPushButton;

namespace declarants {

class F_DECLARACION : public PantallaRegistro {
    Q_OBJECT
public:
    explicit F_DECLARACION(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_DECLARACION() override;

    // Set by the caller before showing; the declarant list never sets it.
    bool booAlta = false;

    screens::ctlTextBox* txt(int i) const { return m_txt[i]; }
    QCheckBox* chk(int i) const { return m_chk[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

    void txt_LostFocus(int p_intIndice);
    void chk_Click();
    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void PAN_MEM(common::Coleccion& p_colDatos);
    void MEM_PAN(common::Coleccion& p_colDatos);
    void Calcular(common::Coleccion& p_colDatos);

    records::clsDeclaracion m_objDeclaracion;
    bool m_booModificado = false;
    bool m_booCargando = false;
    bool m_booActivado = false;
    bool m_booCargado = false;

    QFrame* m_fra = nullptr;
    screens::ctlTextBox* m_txt[16] = {};
    QCheckBox* m_chk[2] = {};
    QPushButton* m_cmd[2] = {};
};

} // namespace declarants
