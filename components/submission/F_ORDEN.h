#pragma once
// The sort dialog of the selection list: the sortable columns that are not
// yet sort columns on the left, the sort columns (most significant first)
// on the right, and four buttons that move columns between them. Every
// move changes the manager's colOrden at once; there is no cancel.

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace submission {

class clsGesPresentacion;

class F_ORDEN : public QDialog {
    Q_OBJECT
public:
    explicit F_ORDEN(QWidget* parent = nullptr);
    ~F_ORDEN() override;

    clsGesPresentacion* objGesPresentacion = nullptr;
    bool booDatosModificados = false;

    QListWidget* lst(int i) const { return m_lst[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QPushButton* cmdSalir() const { return m_cmdSalir; }
    QLabel* lbl(int i) const { return m_lbl[i]; }

    // ">" (0), ">>" (1), "<" (2), "<<" (3).
    void cmd_Click(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void CargarListaDisponibles();
    void CargarListaOrden();

    QGroupBox* m_fra = nullptr;
    QLabel* m_lbl[2] = {};
    QListWidget* m_lst[2] = {};
    QPushButton* m_cmd[4] = {};
    QPushButton* m_cmdSalir = nullptr;
    bool m_booCargado = false;
};

// The moves on the sort columns, apart from the window: the positions are
// item data of the entries taken (positions in colCampos for appending,
// positions in colOrden for removing). True when colOrden changed.
bool booAgregarOrden(clsGesPresentacion& p_gestor, const QList<int>& p_posicionesCampos);
bool booQuitarOrden(clsGesPresentacion& p_gestor, const QList<int>& p_posicionesOrden);

} // namespace submission
