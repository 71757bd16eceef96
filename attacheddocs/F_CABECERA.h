#pragma once
// The header of a letter: the organ, the tax concept (which fixes the form
// model), the year and the period, plus the fields of its kind. One family
// of three windows: F_CAB_REQ (reply to a requirement), F_CAB_REC
// (rectification) and F_IDENTIFICACION (the appeal's appealed act).
//
// The concept, year and period lists are linked: choosing a concept
// reloads the years of its model, choosing a year reloads its periods. The
// lists fire their change events also when code fills them, so every
// change made by code runs under one guard and the fields are then read
// back from the lists in one place (Recargar), never through the order in
// which the events arrive.

#include "attacheddocs/VentanaSeccion.h"

#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;

namespace anexos {

class F_CABECERA : public VentanaSeccion {
    Q_OBJECT
public:
    enum class Tipo { Requerimiento, Rectificacion, Identificacion };
    explicit F_CABECERA(Tipo p_Tipo, QWidget* parent = nullptr);

    void Inicializar(clsEscrito& p_objEscrito, const QString& p_strIdioma, const QString& p_strModelo,
                     bool p_booAlta);

    void cbo_Click(int p_intIndice);
    void chk_Click(int p_intIndice);
    void txt_LostFocus(int p_intIndice);

    // The window's fields, for its callers and tests.
    const QString& strModelo() const { return m_strModelo; }
    const QString& strConcepto() const { return m_strConcepto; }
    const QString& strEjercicio() const { return m_strEjercicio; }
    const QString& strPeriodo() const { return m_strPeriodo; }
    QComboBox* cbo(int i) const { return m_cbo[i]; }
    QCheckBox* chk(int i) const { return m_chk.at(size_t(i)); }
    screens::ctlTextBox* txt(int i) const { return m_txt.at(size_t(i)); }

protected:
    void Form_Load() override;
    bool booLeerPantalla(common::Coleccion& p_colDatos, common::ColeccionPtr& p_Registro) override;
    bool booGuardar(common::Coleccion& p_colDatos, const common::Coleccion& p_Registro) override;

private:
    void Recargar(int p_intDesde);
    void PAN_MEM(common::Coleccion& p_colDatos);
    void MEM_PAN(common::Coleccion& p_colDatos);
    bool booReglaOrgano() const;

    Tipo m_tipo;
    QString m_strPrefijo, m_strConexion;
    QString m_strModelo, m_strConcepto, m_strEjercicio, m_strPeriodo;
    bool m_booActualizando = false;  // a change made by code is under way
    QFrame* m_fra = nullptr;
    QComboBox* m_cbo[3];
    QLabel* m_lblEjercicio = nullptr;
    QLabel* m_lblPeriodo = nullptr;
    std::vector<QCheckBox*> m_chk;
    std::vector<screens::ctlTextBox*> m_txt;
    QPushButton* m_cmd[2];
};

// Shows the letter's header window modally; true when it stored the header.
bool MostrarCabecera(clsEscrito& p_objEscrito, const QString& p_strIdioma, const QString& p_strModelo,
                     bool& p_booAlta);

} // namespace anexos
