#pragma once
// One form-115 return of a declarant: its landlord counts and amounts, the
// complementary flag and the live total, with the period's description and
// dates. Accept validates and stores it; print and Internet file store it
// first and then hand the stored return to the form-115 run. A child
// window of the main window; the return list puts the declarant
// ("DECLARANTE") and the return ("DEC_115") into colDatos and waits.

#include "returns115/PantallaEntrada.h"

#include "records/clsDeclaracion115.h"

class QCheckBox;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;

namespace returns115 {

class F_DECLARACION115 : public PantallaEntrada {
    Q_OBJECT
public:
    explicit F_DECLARACION115(shell::Contexto& ctx, QWidget* parent = nullptr);

    // Set by the list for a new return; false once the return is stored.
    bool booAlta = false;
    // The last command stored the return.
    bool booAceptado = false;

    screens::ctlTextBox* txt(int i) const;
    QCheckBox* chk(int i) const { return i == 0 ? m_chk : nullptr; }
    QPushButton* cmd(int i) const { return i >= 0 && i < 4 ? m_cmd[i] : nullptr; }
    QLabel* LblDato(int i) const { return i >= 0 && i < 4 ? m_lblDato[i] : nullptr; }

    void cmd_Click(int p_intIndice);
    void txt_LostFocus(int p_intIndice) override;

protected:
    void showEvent(QShowEvent* e) override;
    // The screen sees keys before its boxes: Enter moves on like Tab.
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Load();
    void PAN_MEM(common::Coleccion& p_colDatos);
    void ActualizarFecha();
    void Calcular(common::Coleccion& p_colDatos);
    bool booAceptar();
    bool booPresentar(const QString& p_strTipo);

    records::clsDeclaracion115 m_objDeclaracion115;

    QFrame* m_fra = nullptr;
    QFrame* m_frame1 = nullptr;
    QLabel* m_lblDato[4] = {};
    screens::ctlTextBox* m_txt[7] = {};
    screens::ctlTextBox* m_txt80 = nullptr;
    QCheckBox* m_chk = nullptr;
    QPushButton* m_cmd[4] = {};
    QMenuBar* m_mnuVacio = nullptr;
};

} // namespace returns115
