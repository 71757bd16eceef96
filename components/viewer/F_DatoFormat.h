#pragma once
// The fields of one record as a grid: one row per field of its format, with
// the field's description, the length of its value and the value; the
// label states the format's total length in characters.

#include <QDialog>

class QLabel;
class QTableWidget;

namespace viewer {

class clsVisor;

// A field's value as it reads: without the blanks that fill up its field.
QString strSinBlancosFinales(const QString& p_strValor);

class F_DatoFormat : public QDialog {
    Q_OBJECT
public:
    explicit F_DatoFormat(clsVisor& p_objVisor, QWidget* parent = nullptr);

    QString strNombre;
    QString strRegistro;

    QLabel* lblLongitud() const { return m_lbl; }
    QTableWidget* GridValorCampo() const { return m_grid; }
    // Fills the window; showing it does this once by itself.
    void Cargar();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CargarGridValorCampo(const class QVariant& valores, const QVariant& campos);
    void DejarValoresALaVista();

    clsVisor& m_visor;
    bool m_cargado = false;
    int m_margenX = 0, m_margenY = 0;
    QLabel* m_lbl = nullptr;
    QTableWidget* m_grid = nullptr;
};

} // namespace viewer
