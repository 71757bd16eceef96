#pragma once
// The presenter of the installation and its contact person, in a modal
// dialog opened on the loaded presenter record (colDatos "PRESENTADOR").
// A typed tax number offers the stored person's name and address, province
// names are completed from the province list, the postal code and the
// names are normalised, and Accept validates and stores the presenter.

#include "declarants/PantallaRegistro.h"

#include <memory>

class QPushButton;
class QRadioButton;

namespace records {
class clsPresentador;
}

namespace declarants {

class F_PRESENTADOR : public PantallaRegistro {
    Q_OBJECT
public:
    explicit F_PRESENTADOR(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_PRESENTADOR() override;

    // Shows the dialog modally; returns when it has closed.
    void exec();

    screens::ctlTextBox* txt(int i) const { return m_txt[i]; }
    QRadioButton* Opt(int i) const { return m_opt[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QPushButton* cmdL(int i) const { return m_cmdL[i]; }

    void txt_LostFocus(int p_intIndice);
    void Opt_Click(int p_intIndice);
    void cmd_Click(int p_intIndice);
    void cmdL_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void PAN_MEM(common::Coleccion& p_colDatos);
    void MEM_PAN(common::Coleccion& p_colDatos);
    void Recalcular();

    std::unique_ptr<records::clsPresentador> m_objPresentador;
    QString m_strNifCarga;
    bool m_booNuevo = false;
    bool m_booCargando = false;
    bool m_booModificado = false;
    bool m_booNifModificado = false;
    bool m_booCargado = false;

    screens::ctlTextBox* m_txt[15] = {};
    QRadioButton* m_opt[2] = {};
    QPushButton* m_cmd[2] = {};
    QPushButton* m_cmdL[2] = {};
};

} // namespace declarants
