#pragma once
// Wrapper over one list control in report view (a QTreeWidget used as a flat
// list: one row per item, one column per field). A screen connects it
// once, declares the columns, fills rows from collections of cell values,
// forwards header clicks to sort, asks for selected or checked rows,
// selects rows by number or key, finds the row to select after a delete,
// keeps the column widths and the sort state in an INI file, and prints the
// list (or writes it to a text file) as a fixed-pitch listing.
//
// Declared columns and shown columns differ: only visible columns exist in
// the control, and a row gives one value per declared column (the values
// of invisible ones are dropped). Column and row numbers are the control's
// own, from 1, counting shown columns only. Column widths are the
// control's (pixels). Rows are ordered by the wrapper when the list is
// sorted: by the texts of the sort column, ascending or descending; the
// header's own clicks do nothing until the screen forwards them to
// ColumnClick (connect QHeaderView::sectionClicked). Row keys compare
// exactly. Row icons are kept with the row (data role kRoleIcono) for the
// screen to draw; the wrapper has no image list of its own.

#include "common/KeyedCollection.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QPrinter;
class QTreeWidget;
class QTreeWidgetItem;

namespace common {

class clsListView {
public:
    // Data kept on a row's first cell and on the header's cells.
    static constexpr int kRoleKey = Qt::UserRole + 1;
    static constexpr int kRoleTag = Qt::UserRole + 2;
    static constexpr int kRoleIcono = Qt::UserRole + 3;
    static constexpr int kRoleSubItems = Qt::UserRole + 4;   // rows: number of sub-texts
    static constexpr int kRoleAlineacion = Qt::UserRole + 5; // header: 0 left, 1 right, 2 centred

    clsListView();

    // A number as "##,##0.00" with the regional separators.
    static QString strFormatoMiles(double value);

    // Whether the saved layout keeps the sort state besides the columns'
    // count and widths.
    bool booGuardarOrden = true;
    // Whether a bold row is also dark blue.
    bool booNegritaAzul = false;

    // Every declared column's description {"TITULO", "VISIBLE", "KEY"},
    // under its key ("K_0", "K_1", ...).
    const Coleccion& colColumnas() const { return m_colColumnas; }

    // The list's name in the INI section names, and the INI file of the
    // saved layout ("<control name>.INI" in the state folder when empty at
    // Conectar).
    QString strNombre;
    QString strFicheroConfiguracion;

    void booPermitirOrdenar(bool p_booValor);

    void Conectar(QTreeWidget* p_Control, bool p_booInicializar = true, bool p_booPermitirOrdenar = false,
                  bool p_booMultiSelect = true);
    // p_lngForeColor: a colour as 0x00BBGGRR, -1 for the list's own.
    bool booAgregarFila(const Coleccion& p_colFila, const QString& p_strkey = QString(),
                        const QString& p_strIcono = QString(), bool p_booBold = false,
                        const QString& p_strTag = QString(), bool p_booDetectarFtoNumerico = false,
                        int32_t p_lngForeColor = -1);
    // A row for booAgregarFilas: one text per declared column, its key and
    // its tag.
    struct FilaNueva {
        QStringList celdas;
        QString clave;
        QString tag;
    };
    // Adds the rows as booAgregarFila adds each one (no icon, not bold, the
    // list's colours, texts as given), in one insertion: one insertion a row
    // cost the control's model and view a pass of their own each, 0.9 s for
    // 100,000 rows. p_booCasilla: each row with an unticked box. A repeated
    // key, or a row with more texts than the list has columns, is reported
    // and nothing is added.
    bool booAgregarFilas(const std::vector<FilaNueva>& p_filas, bool p_booCasilla = false);
    void AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion);
    void AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho);
    // p_strTag: the column's print width in characters.
    bool booAgregarColumna(const QString& p_strTitulo, int32_t p_lngAncho = -1, int32_t p_lngAlineacion = -1,
                           bool p_booVisible = true, int32_t p_lngIcono = 0, const QString& p_strTag = QString());
    // The clicked header section (logical index, as QHeaderView gives it):
    // sorts by that column wherever the user dragged it.
    void ColumnClick(int p_section);
    void OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden);
    // booPermitirOrdenar(true) and then OrdenarPorColumna(p_lngColumna,
    // p_booInvertirOrden), in one sort that gives the rows the order of the
    // two: rows of equal texts in the new column in the order of the column
    // sorted before, then as they were.
    void PermitirOrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden);
    bool booElementosSeleccionados(Coleccion& p_colElementos);
    bool booElementosCheckeados(Coleccion& p_colElementos);
    // The entries of p_colFilas whose rows are ticked, in the list's order;
    // each row's tag holds its entry's position (from 1) in p_colFilas.
    static Coleccion colFilasMarcadas(const QTreeWidget* p_Control, const Coleccion& p_colFilas);
    void SeleccionarTodos();
    // Ticks (or unticks) every row's box in one pass and tells the view
    // once: told of each box apart, the control looked for each row among
    // all of them, 100,000 times over 100,000 rows after a sort. The
    // control's itemChanged comes once, for the first row.
    void MarcarTodos(bool p_booMarcar);
    // An empty p_strFichero means strFicheroConfiguracion, which is then
    // written back into it.
    void GuardarConfiguracion(QString& p_strFichero);
    void GuardarConfiguracion();
    void CargarConfiguracion(QString& p_strFichero);
    void CargarConfiguracion();
    void Clear();
    void SeleccionarFila(int32_t p_lngFila);
    void SeleccionarFilaPorKey(const QString& p_strkey, bool p_booSeleccionarSiempreAlgo = false);
    QString strKeyElementoSeleccionado();
    int32_t lngElementoSeleccionado();
    int32_t lngElementos();

    // Prints the list as a fixed-pitch listing, or writes it to the text
    // file p_strFichero when that is given. p_colAnchos: print widths in
    // characters per shown column (null: each header's tag). p_impresora:
    // the printer (null: the system printer).
    void Imprimir(const QString& p_strTitulo, const Coleccion* p_colAnchos, int32_t p_lngOrientacion,
                  const QString& p_strFont = QStringLiteral("Courier New"), int32_t p_lngTama = 9,
                  const Coleccion* p_colTitulos = nullptr, const QString& p_strFichero = QString(),
                  QPrinter* p_impresora = nullptr);

    int32_t lngSigSel_AlBorrar();
    QString strSigKey_AlBorrar();

    // Sort state (the control's "Sorted", "SortKey" and "SortOrder").
    bool booOrdenada() const { return m_sorted; }
    int32_t intSortKey() const { return m_sortKey; }
    int32_t intSortOrder() const { return m_sortOrder; }

private:
    QString strSeccionConfiguracion() const;
    QString strSeccionColumna(int32_t n) const;
    QString strCounterKey();

    QTreeWidget* list() const;
    QTreeWidgetItem* row(int32_t n) const;  // 1-based; null when absent
    QTreeWidgetItem* itemByKey(const QString& key);
    QTreeWidgetItem* selectedRow() const;
    int32_t shownColumns() const;
    void select(QTreeWidgetItem* item);
    // p_desempate: a column whose texts (in p_ordenDesempate) order the rows
    // of equal texts in the sort column, as a sort by it just before would.
    void resort(int p_desempate = -1, int32_t p_ordenDesempate = 0);
    // The sort state and the header's captions for a sort by p_lngColumna.
    void ponerOrden(int32_t p_lngColumna, bool p_booInvertirOrden);
    void rebuildKeys();
    int32_t sortedPosition(const QTreeWidgetItem* item) const;

    QPointer<QTreeWidget> m_list;
    Coleccion m_colColumnas;
    int32_t m_counter = 0;
    bool m_sorted = false;
    int32_t m_sortKey = 0;
    int32_t m_sortOrder = 0;
    // A row's key leads to its item and the row it was last seen at; the
    // item is looked for in the list before it is used, since its screen
    // may have taken it out meanwhile. (A persistent model index a row cost
    // every insertion, removal and sort a pass over all of them.)
    struct FilaClave {
        QTreeWidgetItem* item = nullptr;
        int fila = -1;
    };
    QHash<QString, FilaClave> m_keys;
};

} // namespace common
