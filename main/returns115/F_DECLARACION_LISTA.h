#pragma once
// The form-115 returns of one declarant in a grid, and every action on
// them: new (exercise and period first), change, delete, move to another
// period, sort order and back to the declarant list. A child window of the
// main window; the opener puts the declarant ("DECLARANTE") and its form-180
// summary ("DEC_180") into colDatos. While an entry screen it opened is
// open, the list's commands wait.

#include "declarants/PantallaRegistro.h"

#include "records/clsDeclaracion115.h"
#include "screens/clsControladorGrid.h"

#include <functional>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace screens {
class FlexGrid;
}

namespace returns115 {

class F_DECLARACION115;
class F_PERIODO;

class F_DECLARACION_LISTA : public declarants::PantallaRegistro {
    Q_OBJECT
public:
    explicit F_DECLARACION_LISTA(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_DECLARACION_LISTA() override;

    void cmd_Click(int p_intIndice);
    void mnuOrdenar_Click(int p_intIndice);
    // Reads the returns again (the user database changed under the list),
    // keeping the selected one when it is still there.
    void Recargar();

    screens::FlexGrid* grdDEclaraciones() const { return m_grd; }
    QPushButton* cmd(int i) const { return i >= 0 && i < 6 ? m_cmd[i] : nullptr; }
    QLabel* lblDat(int i) const { return i == 0 ? m_lblDat : nullptr; }
    QMenu* mnuOrdenarPor() const { return m_mnuOrdenarPor; }
    int intOrden() const { return m_intOrden; }
    // The rows shown (each a LST02_ITEM record), in grid order.
    const screens::clsControladorGrid& controlador() const { return m_controlador; }

    // How the period dialog and the entry screen are shown and waited for;
    // tests answer in the screens' place.
    std::function<void(F_PERIODO&)> MostrarPeriodo;
    std::function<void(F_DECLARACION115&)> MostrarDeclaracion;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Load();
    void CargarListaDeclaraciones(int32_t p_lngContador);
    bool booFilaSeleccionada(int32_t& p_lngEjercicio, QString& p_strPeriodo, QString& p_strNif,
                             int32_t& p_lngContador);
    void Editar(bool p_booAlta, common::ColeccionPtr p_Declaracion, int32_t& p_lngContador);
    QString strTitulo() const;

    screens::clsControladorGrid m_controlador;
    records::clsDeclaracion115 m_objDeclaracion115;
    int m_intOrden = 2;
    int32_t m_lngContadorOrden = 0;
    bool m_booCargado = false;
    bool m_booOcupado = false;

    QFrame* m_fra = nullptr;
    QFrame* m_panel = nullptr;
    QLabel* m_lblTitulo = nullptr;
    QLabel* m_lblDat = nullptr;
    screens::FlexGrid* m_grd = nullptr;
    QPushButton* m_cmd[6] = {};
    QMenu* m_mnuOrdenarPor = nullptr;
};

} // namespace returns115
