#pragma once
// The list control's widget: the record count, the find, sort and print
// buttons, the page of rows and the page bar. It shows what clsDatosLista
// holds and forwards clicks and keys to it; the paging, selection, search,
// order and listings live in the plain classes.

#include "lists/ImpresionLista.h"
#include "lists/clsDatosLista.h"
#include "lists/clsOrdenLista.h"

#include <QAbstractTableModel>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace lists {

// The current page as a table: the columns that have a list column (width
// 0 hidden, below 0 none), each value on its own column, and "CLAVE" last.
class ModeloPaginaLista : public QAbstractTableModel {
public:
    explicit ModeloPaginaLista(const clsDatosLista& p_datos, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Refrescar();
    // The column definition shown at a column (null for "CLAVE").
    const clsControlLista* columna(int c) const;

private:
    const clsDatosLista& m_datos;
    std::vector<int> m_columnas;  // definition index per column
};

class ctrlLista : public QWidget {
    Q_OBJECT
public:
    explicit ctrlLista(QWidget* parent = nullptr);

    clsDatosLista& datos() { return m_datos; }
    clsOrdenLista& orden() { return m_orden; }
    clsImpresionLista& impresion() { return m_impresion; }
    ModeloPaginaLista& modelo() { return m_modelo; }

    void Idioma(const QString& p_strIdioma);
    bool ConfigurarLista(const QString& p_strNombre, const QString& p_strTabla = QStringLiteral("DefGListas"));
    void CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador = false);
    void Posicionar(const common::Coleccion* p_colValores = nullptr);

    QTableView* lsvLista() const { return m_lsvLista; }
    QLineEdit* txtPag() const { return m_txtPag; }
    QLabel* lblNReg(int i) const { return m_lblNReg[i]; }
    QPushButton* boton(const QString& nombre) const;

    // The sort button's work once the dialog is answered: store the order,
    // reload and show the same record again.
    void AplicarOrdenElegido(const OrdenPtr& p_orden);

signals:
    void DblClick();
    void ItemSelChange();

private:
    void Mostrar();
    void cmdOrden_Click();

    clsDatosLista m_datos;
    clsOrdenLista m_orden{m_datos};
    clsImpresionLista m_impresion;
    ModeloPaginaLista m_modelo{m_datos};
    QLabel* m_lblNReg[2];
    QTableView* m_lsvLista;
    QWidget* m_fraBotonera;
    QLineEdit* m_txtPag;
};

} // namespace lists
