#pragma once
// The letter's persons: the taxpayer (the appellant of an appeal), the
// representative and, for the appeal, the appellant's bank account.
// Accepting validates them for this window and stores both person rows and
// the persons part of the letter in one transaction.

#include "attacheddocs/F_ESCRITO.h"
#include "attacheddocs/VentanaSeccion.h"

#include <QString>
#include <array>

namespace anexos {

class F_PERSONAS : public VentanaSeccion {
    Q_OBJECT
public:
    explicit F_PERSONAS(QWidget* parent = nullptr);

    void Inicializar(const ParametrosPersonas& p_Parametros, bool p_booAlta);

    void txt_LostFocus(int p_intIndice);
    screens::ctlTextBox* txt(int i) const { return m_txt[size_t(i)]; }

    // A postcode as stored: five digits, shorter codes filled with zeros on
    // the left; empty for an empty code or zero; false for anything else.
    static bool booCodigoPostal(const QString& p_strTexto, QString& p_strCodigo);

protected:
    void Form_Load() override;
    // Also gives each postcode its stored form; a code that is none stops
    // the accepting with a message.
    bool booLeerPantalla(common::Coleccion& p_colDatos, common::ColeccionPtr& p_Registro) override;
    // Both person rows and the letter's persons part, in one transaction.
    bool booGuardar(common::Coleccion& p_colDatos, const common::Coleccion& p_Registro) override;

private:
    void MEM_PAN();
    void CargarDatosPersona(bool p_booRepresentante);
    bool ExistePersona(const QString& p_strNif);

    ParametrosPersonas m_p;
    QFrame* m_fra[3] = {nullptr, nullptr, nullptr};
    QLabel* m_lblBanco = nullptr;
    std::array<screens::ctlTextBox*, 28> m_txt{};
    QPushButton* m_cmd[2];
};

// Shows the window modally; true when the persons were stored.
bool MostrarPersonas(const ParametrosPersonas& p_Parametros, bool& p_booAlta);

} // namespace anexos
