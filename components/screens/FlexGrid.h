#pragma once
// A grid of text cells with fixed heading rows at the top, addressed as the
// screens address it: rows and columns counted from 0 (fixed rows
// included), a current cell (Row, Col) and a selection that runs from it to
// (RowSel, ColSel), the first visible row, column widths in twips (0 hides
// a column) and column alignment codes 0..9 (left/centre/right by top,
// centre, bottom; 9 general), rows added from tab-separated texts. Cells
// are read-only for the user. Reading or writing a row or column outside
// the grid throws the run-time's error, so callers trap it step by step.

#include <QRect>
#include <QString>
#include <QTableWidget>
#include <cstdint>
#include <vector>

namespace screens {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);
    int FixedRows() const { return m_fijas; }
    void setFixedRows(int n);

    int Row() const { return m_fila; }
    void setRow(int r);
    int Col() const { return m_columna; }
    void setCol(int c);
    // The moving end of the selection; -1 when the grid has no rows.
    int RowSel() const { return rowCount() ? m_filaSel : -1; }
    void setRowSel(int r);
    int ColSel() const { return m_columnaSel; }
    void setColSel(int c);
    int TopRow() const;
    void setTopRow(int r);
    bool RowIsVisible(int r) const;

    // The current cell's text.
    QString Text() const { return TextMatrix(m_fila, m_columna); }
    void setText(const QString& t) { setTextMatrix(m_fila, m_columna, t); }
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& t);
    // A number kept with a row (moves with it when sorted).
    int32_t RowData(int r) const;
    void setRowData(int r, int32_t valor);

    int32_t ColWidth(int c) const;
    void setColWidth(int c, int32_t twips);
    int ColAlignment(int c) const;
    void setColAlignment(int c, int codigo);

    // Inserts a row at index (appends when negative) whose tab-separated
    // parts fill the cells from column 0; parts beyond the last column are
    // dropped.
    void AddItem(const QString& texto, int index = -1);
    void RemoveItem(int index);
    // Sorts the non-fixed rows ascending by the current column: cells that
    // read as numbers by their value (before any other), others by text
    // without regard to case. Rows move whole.
    void SortGenericoAscendente();

signals:
    // The selection changed (by the user or by the members above).
    void SelChange();

private:
    void comprobarFila(int r) const;
    void comprobarColumna(int c) const;
    QTableWidgetItem* celda(int r, int c);
    void aplicarAlineacion(int c);
    void aplicarFijas();
    void mostrarSeleccion();
    void alCambiarCelda(int r, int c);

    int m_fijas = 0;
    int m_fila = 0, m_columna = 0, m_filaSel = 0, m_columnaSel = 0;
    std::vector<int32_t> m_anchos;  // twips; -1 not set
    std::vector<int> m_alineaciones;
    bool m_actualizando = false;
    QRect m_zonaMarcada;  // columns x rows of the marked selection
};

} // namespace screens
