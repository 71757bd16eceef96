#pragma once
// The selection screen: the manager's returns in a list whose columns,
// filters and order come from the manager; the user filters, sorts,
// selects and starts a print ("P") or Internet ("I") presentation, or a
// change of payment form, and the client's presentation object is called
// back with the selected rows in list order.
//
// The screen is modeless; the manager waits until it emits Descargada.
// It refuses to close while a presentation runs. When the manager is
// closed from a callback, the screen closes as soon as that ends, without
// touching the released manager again.

#include "common/KeyedCollection.h"
#include "common/clsListView.h"
#include "common/clsManejadorControles.h"

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace submission {

class clsGesPresentacion;

// Places of the filter drop-downs and their labels (twips), one per
// filter width: element 0 keeps its design place (and takes the width when
// it is above 0); each later one starts 100 after the previous one's right
// edge.
struct PosicionFiltro {
    QRect combo;
    QRect etiqueta;
};
std::vector<PosicionFiltro> lstPosicionesFiltros(const std::vector<int32_t>& p_anchuras);

class F_SELECCION : public QWidget {
    Q_OBJECT
public:
    explicit F_SELECCION(QWidget* parent = nullptr);
    ~F_SELECCION() override;

    clsGesPresentacion* objGesPresentacion = nullptr;
    bool booActivo = true;

    // Prints the whole current list (title, heading, rows, count) on the
    // list printer, or on a PDF file the user names for the PDF entry or
    // when no printer is installed.
    void ImprimirLista(const QString& p_strImpresora = QString());
    // The manager is closing: drop it, and close now or, while a
    // presentation runs, as soon as it ends. The window then deletes itself.
    void CerrarConGestor();
    bool booOcupado() const { return m_booOcupado; }

    // Controls, for the manager's client and for tests.
    QTreeWidget* lstPresentacion() const { return m_lst; }
    QComboBox* cboSeleccion(int i) const { return i >= 0 && i < int(m_cbo.size()) ? m_cbo[size_t(i)] : nullptr; }
    QLabel* lblCombo(int i) const { return i >= 0 && i < int(m_lblCombo.size()) ? m_lblCombo[size_t(i)] : nullptr; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QLabel* lbl(int i) const { return m_lbl[i]; }
    QPushButton* cmdSelAll() const { return m_cmdSelAll; }
    QPushButton* cmdImprimirLista() const { return m_cmdImprimirLista; }

signals:
    // The window has unloaded (booActivo is false).
    void Descargada();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void InicializarPantalla();
    void CargarLista();
    void RefrescarCombos();
    void cboSeleccion_Click(int i);
    void cmd_Click(int index);
    void cmdImprimirLista_Click();
    void Presentar(int index);
    void CambiarFormaPago();
    bool booGestorDisponible() const;

    QGroupBox* m_fra = nullptr;
    QTreeWidget* m_lst = nullptr;
    std::vector<QComboBox*> m_cbo;
    std::vector<QLabel*> m_lblCombo;
    QPushButton* m_cmdSelAll = nullptr;
    QPushButton* m_cmdImprimirLista = nullptr;
    QPushButton* m_cmd[5] = {};
    QLabel* m_lbl[5] = {};

    common::clsListView m_lista;
    common::clsManejadorControles m_controles;
    common::Coleccion m_colSeleccionados;
    bool m_booCargado = false;
    bool m_booCargando = false;
    bool m_booOcupado = false;
    bool m_booCerrarAlTerminar = false;
};

} // namespace submission
