#pragma once
// The appeal's suspension request: which guarantee is offered when the
// suspension of the appealed act is asked for. Accepting validates the
// appeal for this window and stores its guarantee marks.

#include "attacheddocs/VentanaSeccion.h"

#include <QString>

class QCheckBox;

namespace anexos {

class F_SOL_SUSPENSION : public VentanaSeccion {
    Q_OBJECT
public:
    explicit F_SOL_SUSPENSION(QWidget* parent = nullptr);

    void Inicializar(clsEscrito& p_objRecurso, const QString& p_strIdioma, bool p_booAlta);

protected:
    void Form_Load() override;
    bool booLeerPantalla(common::Coleccion& p_colDatos, common::ColeccionPtr& p_Registro) override;
    bool booGuardar(common::Coleccion& p_colDatos, const common::Coleccion& p_Registro) override;

private:
    QFrame* m_fra;
    QCheckBox* m_chk[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* m_cmd[2];
};

// Shows the window modally for the appeal; true when its part was stored.
bool MostrarSolicitudSuspension(clsEscrito& p_objRecurso, const QString& p_strIdioma, bool& p_booAlta);

} // namespace anexos
