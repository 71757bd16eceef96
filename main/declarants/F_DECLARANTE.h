#pragma once
// The entry screen of one declarant: tax number and name, type of return,
// contact person and the bank account (IBAN) for form-115 direct debits.
// A child window of the main window, opened by the declarant list for a new
// declarant (empty colDatos) or an existing one (colDatos "DECLARANTE").
// It keeps the derived fields in step while the user types, and validates
// and stores the declarant on Accept.

#include "declarants/PantallaRegistro.h"

#include "records/clsDeclarante.h"

#include <memory>

class QFrame;
class QPushButton;
class QRadioButton;

namespace records {
class clsPresentador;
}

namespace declarants {

class F_DECLARANTE : public PantallaRegistro {
    Q_OBJECT
public:
    explicit F_DECLARANTE(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_DECLARANTE() override;

    screens::ctlTextBox* txt(int i) const { return m_txt[i]; }
    QRadioButton* opt(int i) const { return m_opt[i]; }
    QRadioButton* optTipo(int i) const { return m_optTipo[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QPushButton* cmdL() const { return m_cmdL; }

    // The handlers, as the events call them.
    void Opt_Click(int p_intIndice);
    void txt_LostFocus(int p_intIndice);
    void cmd_Click(int p_intIndice);
    void cmdL_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void Descargar() override;

private:
    void Form_Load();
    void Form_Activate();
    void txt_Change(int p_intIndice);
    void PAN_MEM(common::Coleccion& p_colDatos);
    void MEM_PAN(common::Coleccion& p_colDatos);
    void SeleccionarOpt(int p_intIndice);

    records::clsDeclarante m_objDeclarante;
    std::unique_ptr<records::clsPresentador> m_objPresentador;
    bool m_booAlta = false;
    bool m_booCargando = false;
    bool m_booModificado = false;
    bool m_booNifModificado = false;
    bool m_booActivado = false;
    bool m_booCargado = false;

    QFrame* m_fra = nullptr;
    screens::ctlTextBox* m_txt[15] = {};
    QRadioButton* m_opt[3] = {};
    QRadioButton* m_optTipo[3] = {};
    QPushButton* m_cmd[2] = {};
    QPushButton* m_cmdL = nullptr;
};

} // namespace declarants
