#pragma once
// The sort dialog: available fields on the left, the order on the right,
// four move buttons, a direction menu, Accept and Cancel. The work is done
// by clsOrdenDialogo; this window only shows its two lists.

#include "lists/clsOrdenDialogo.h"

#include <QDialog>
#include <functional>

class QHeaderView;
class QListWidget;
class QMenu;
class QPushButton;

namespace lists {

class frmListaOrdenar : public QDialog {
    Q_OBJECT
public:
    frmListaOrdenar(int p_intIdioma, const std::vector<clsControlLista>& p_colDefinicion,
                    const QStringList& p_camposOrdenables, const OrdenPtr& p_orden, QWidget* parent = nullptr);

    clsOrdenDialogo& logica() { return m_logica; }
    bool booAceptar() const { return m_logica.booAceptar; }
    OrdenPtr Orden() const { return m_logica.Orden; }

    // The direction menu's answer (0 none, 1 ascending, 2 descending); tests
    // replace it to answer without a popup.
    std::function<int()> ElegirSentido;

    // Both lists take drops of an entry's text (from either list); the
    // available list's column header reverses its sorting.
    QListWidget* lvCampos() const;
    QListWidget* lvOrden() const;
    QHeaderView* cabecera(QListWidget* p_lista) const;
    QPushButton* cmdOrden(int i) const { return m_cmdOrden[i]; }
    QPushButton* cmdOrdenar(int i) const { return m_cmdOrdenar[i]; }

private:
    void Mostrar();
    void MostrarCabecera();
    std::vector<int> filasSeleccionadas(QListWidget* lista) const;
    int intMenu();

    clsOrdenDialogo m_logica;
    int m_intIdioma;
    class ListaOrdenar* m_lvCampos;
    class ListaOrdenar* m_lvOrden;
    QPushButton* m_cmdOrden[4];
    QPushButton* m_cmdOrdenar[2];
};

} // namespace lists
