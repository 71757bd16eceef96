#pragma once
// The recipients of a declarant (stored query LISTA_PERCEPTORES: tax
// number, representative code and name first) with a tick box each, for a
// batch of 10-I certificates; the ticked rows come back in
// colNifsSeleccionados in the order the list shows them, each the query's
// row keyed by field name. Two recipients with the same tax number and
// code are both listed. The list is a light one of its own
// (recipients::ModeloEleccion under a QTreeView): the query's rows are
// read compactly and a row is built as a record only once it is chosen.

#include "recipients/ListaEleccion.h"

#include <QElapsedTimer>
#include <QStringList>

#include <vector>

class QFrame;
class QGroupBox;
class QTreeView;

namespace recipients {
class ModeloEleccion;
}

namespace returns115 {

class F_ELEGIR_PERCEPTORES : public recipients::ListaEleccion {
    Q_OBJECT
public:
    explicit F_ELEGIR_PERCEPTORES(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_ELEGIR_PERCEPTORES() override;

    QTreeView* lvPerceptores() const { return m_vista; }
    recipients::ModeloEleccion* modelo() const { return m_modelo; }
    QPushButton* Cmd(int i) const { return i >= 0 && i < 3 ? m_cmd[i] : nullptr; }
    QLabel* lblCarga() const { return m_lblCarga; }
    QLabel* lblProgreso() const { return m_lblProgreso; }
    // Form_Load and the first activation's load, for a caller that does not
    // show the dialog (tests); showing does both once.
    void Cargar();
    void CargarListaPerceptores();
    // After an accept, the chosen recipients as the 10-I batch takes them
    // (NIF_PER, COD_REP, NOMBRE, NIF_DEC, NOMBRE_DEC), in the list's order.
    common::Coleccion colPerceptoresElegidos() const;

protected:
    void showEvent(QShowEvent* event) override;
    void Terminar(bool p_booAceptado) override;
    void AsignarControlesAdaptables() override;
    void IniciarLista(const QString& p_strTitulo1, int p_intAncho1, const QString& p_strTitulo2,
                      int p_intAncho2) override;
    common::Coleccion colFilasMarcadas() const override;
    int intFilas() const override;
    void MarcarTodas(bool p_booMarcar) override;

private:
    void MostrarProgreso(int p_i, int p_n);

    QFrame* m_fra1 = nullptr;
    QGroupBox* m_fra0 = nullptr;
    QFrame* m_picPgb = nullptr;
    QLabel* m_lblpgb = nullptr;
    QTreeView* m_vista = nullptr;
    recipients::ModeloEleccion* m_modelo = nullptr;
    // The query's field names and its rows' values, row after row.
    QStringList m_colNombres;
    std::vector<QString> m_vecValores;
    // Since the progress display was last painted.
    QElapsedTimer m_relojProgreso;
};

} // namespace returns115
