#pragma once
// The rows of a choice of the declarant's recipients (the 10-I batch's):
// two texts a row (tax number and name), a tick box in the first column,
// kept in one vector, for a QTreeView. The list behaves as the report
// lists of common::clsListView do (texts as shown, an empty one a blank;
// a header click sorts by that column, a second click on it turns the
// order round, the sorted column's caption ends in " +" or " -"; rows of
// equal texts keep the order they had), without an item object a row: a
// declarant of 100,000 recipients cost as many items to build, to sort
// and to destroy.

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace recipients {

class ModeloEleccion : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnas = 2;

    struct Fila {
        QString textos[kColumnas];
        int origen = 0;  // the position of the row it shows among the rows loaded, from 0
        bool marcada = false;
    };

    explicit ModeloEleccion(QObject* parent = nullptr);

    void PonerTitulos(const QString& p_strTitulo1, const QString& p_strTitulo2);
    // No rows, not sorted (a click on the header sorts nothing until rows
    // are loaded).
    void Vaciar();
    // The rows as given (an empty text shown as a blank), then sorted by
    // p_intColumna ascending, rows of equal texts there by the other
    // column ascending and then as given: what sorting by the other column
    // and then by this one gives.
    void Cargar(std::vector<Fila> p_filas, int p_intColumna);
    // As the header's click on p_intColumna (from 0): sorted by it; a
    // second click on the sorted column turns the order round when
    // p_booInvertirOrden; another column keeps the order's direction.
    void OrdenarPorColumna(int p_intColumna, bool p_booInvertirOrden);
    // Ticks or unticks every row, telling the view once.
    void MarcarTodas(bool p_booMarcar);

    const std::vector<Fila>& Filas() const { return m_filas; }
    bool booOrdenada() const { return m_booOrdenada; }
    int intColumnaOrden() const { return m_intColumna; }
    // 0 ascending, 1 descending.
    int intSentidoOrden() const { return m_intSentido; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Stable sort by the sorted column in its direction; p_intDesempate
    // (or -1) decides between equal texts, in p_intSentidoDesempate.
    void ordenar(int p_intDesempate, int p_intSentidoDesempate);

    std::vector<Fila> m_filas;
    QString m_titulos[kColumnas];
    bool m_booOrdenada = false;
    int m_intColumna = 0;
    int m_intSentido = 0;
};

} // namespace recipients
