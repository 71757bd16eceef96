// The kept sort order of a query screen and the sort dialog it opens (the
// list control's dialog).

#include "queries/clsConsultas.h"

#include "lists/clsControlLista.h"
#include "lists/frmListaOrdenar.h"

#include <QApplication>

namespace queries {

void clsConsultas::OrdenarPor(QWidget* p_Form, QTreeWidget* p_objListView, int32_t p_lngCodMen, bool p_booOrdenar)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The dialog starts from what the file holds now.
        LeerOrden();
        std::vector<lists::clsControlLista> definicion;
        QStringList etiquetas;
        for (const auto& [campo, descripcion] : m_colCamposOrdenables) {
            lists::clsControlLista c;
            c.strEtiqueta = descripcion;
            c.strOrigenDato = campo;
            definicion.push_back(c);
            etiquetas << descripcion;
        }
        lists::frmListaOrdenar dialogo(strIdioma == QLatin1String("E") ? 100 : 0, definicion, etiquetas,
                                       m_colOrden->empty() ? lists::OrdenPtr() : m_colOrden, p_Form);
        QApplication::restoreOverrideCursor();
        MostrarDialogoOrden(dialogo);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
        if (dialogo.booAceptar() && dialogo.Orden()) {
            m_colOrden = dialogo.Orden();
            booCargarListView(p_Form, p_objListView, p_lngCodMen, p_booOrdenar);
        }
        // Accepted or not, the file keeps the order in force (only entries
        // that name a sortable column with a direction).
        EscribirOrden();
    } catch (...) {
    }
    QApplication::restoreOverrideCursor();
}

} // namespace queries
