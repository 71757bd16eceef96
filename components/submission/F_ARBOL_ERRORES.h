#pragma once
// The window that shows the error tree's groups and entries and prints them
// as a paginated listing on a chosen printer.

#include "submission/ListadoErrores.h"
#include "submission/clsGrupoErrores.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QPrinter;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace common { class clsGesMSG; }

namespace submission {

class F_ARBOL_ERRORES : public QDialog {
    Q_OBJECT
public:
    explicit F_ARBOL_ERRORES(QWidget* parent = nullptr);
    ~F_ARBOL_ERRORES() override;

    QString strModelo;
    common::clsGesMSG* objGestorMensajes = nullptr;
    ColeccionGruposPtr colErrores;
    int32_t lngTamaLetraListado = 8;

    static constexpr int kMaximoGrupos = 1000;

    // Fills the tree from colErrores (done once, when first shown).
    void Cargar();
    // The listing's nodes in the order added: each group followed by its
    // entries.
    QList<NodoListado> colNodosListado() const;
    // Builds the listing and prints it on the given printer; the print
    // button passes the printer chosen in the list. A failure is reported.
    bool booImprimir(QPrinter& p_printer);

    QTreeWidget* Arbol() const { return m_arbol; }
    QComboBox* cboImpresoras() const { return m_cboImpresoras; }
    QPushButton* cmdImprimir() const { return m_cmdImprimir; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdImprimir_Click();

    QGroupBox* m_fra = nullptr;
    QTreeWidget* m_arbol = nullptr;
    QComboBox* m_cboImpresoras = nullptr;
    QPushButton* m_cmdImprimir = nullptr;
    QPushButton* m_cmdSalir = nullptr;
    bool m_cargado = false;
    QList<QTreeWidgetItem*> m_ordenNodos;  // in the order added
};

} // namespace submission
