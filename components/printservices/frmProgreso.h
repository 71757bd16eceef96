#pragma once
// The print modules' progress window: a title, the step in course, a
// general step, a bar with its percentage and a "Cancelar" button that asks
// for confirmation. Modeless; the run polls booCancelado between its steps.
// Driven by clsGestorProgreso.

#include "common/Currency.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace printservices {

class frmProgreso : public QDialog {
public:
    explicit frmProgreso(QWidget* parent = nullptr);

    bool booCancelado = false;
    QString strMensajeCancelacion;
    QString strIdioma;

    // Prepares the window the first time anything touches it.
    void Preparar();
    void MostrarPorcentaje(common::Currency v);
    common::Currency curPorcentaje() const;
    // Closes the window without asking.
    void CerrarDesdePrograma();

    QLabel* lblProceso() const { return m_lblProceso; }
    QLabel* lblProcesoGeneral() const { return m_lblProcesoGeneral; }
    QLabel* lblProgreso() const { return m_lblProgreso; }
    QLabel* lblPorcentajeProgreso() const { return m_lblPorcentaje; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }
    // The bar's width and the percentage text's left, in twips.
    double anchoBarraTwips() const { return m_anchoBarra; }
    int izquierdaTextoTwips() const { return m_izquierdaTexto; }

    static constexpr int kAnchoCompleto = 4995;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool booPreguntar();
    void colocarTexto(int izquierdaTwips);

    bool m_preparado = false;
    bool m_cierrePrograma = false;
    double m_anchoBarra = 0;
    int m_izquierdaTexto = 60;
    QFrame* m_frame1;
    QLabel* m_lblProceso;
    QFrame* m_fraEtiqueta;
    QLabel* m_lblProgreso;
    QLabel* m_lblPorcentaje;
    QPushButton* m_cmdCancelar;
    QLabel* m_lblProcesoGeneral;
};

} // namespace printservices
