#pragma once
// The preview window: a print-record file shown page by page, moved about
// with the pan pad or the mouse, drafts of chosen pages printed, and, by
// mode, the real output confirmed or cancelled. Opened without a modal
// loop; the opener waits until booActivo turns false, then reads
// booImprimir.

#include "common/clsManejadorControles.h"
#include "printengine/Utilidades.h"
#include "printengine/VisorPagina.h"

#include <QImage>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace printengine {

class ClsProcesadorImpresion;

class F_PREVIEW : public QWidget {
    Q_OBJECT
public:
    F_PREVIEW();
    ~F_PREVIEW() override;

    ClsProcesadorImpresion* objPI = nullptr;
    QString strFichero;
    QString strReferencia;
    QString strImpresora;
    int32_t lngTipoPreview = 0;
    bool booMostrarEjemplarNoValido = false;
    bool booImprimir = false;
    bool booActivo = false;

    // Loads the window and shows it without a modal loop.
    void Mostrar();

    // Controls, for the opener's tests.
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QPushButton* cmdPaginacion(int i) const { return m_pag[i]; }
    QLineEdit* txtPagina() const { return m_txtPagina; }
    QLabel* lblNumHoja() const { return m_lblNumHoja; }
    QLabel* lblDescripcionHoja() const { return m_lblDescripcion; }
    QLabel* picPagina() const { return m_picPagina; }
    QWidget* picFondo() const { return m_picFondo; }
    const QImage& imagenPagina() const { return m_imagen; }
    int32_t lngPaginaActual() const { return m_paginaActual; }
    int32_t lngNumPaginas() const { return m_indice ? m_indice->count() : 0; }
    void Mover(const QString& tag);  // the pan pad: "IZ", "AR", "DE", "AB", "CE"
    void CargarPagina(int32_t lngPagina, bool booPosicionar);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void MostrarNumeroPagina();
    void Paginacion(int i);
    void ImpresionBorrador();
    void MarcarCamposBorrador(const ColeccionPtr& campos);
    QString mensaje(const QString& codigo) const;

    QWidget* m_picArriba;
    QLabel* m_lblNumHoja;
    QLabel* m_lblDescripcion;
    QPushButton* m_cmd[2];
    QWidget* m_picFondo;
    QLabel* m_picPagina;
    QWidget* m_fraBotones;
    QPushButton* m_pag[7] = {};
    QLineEdit* m_txtPagina;
    QWidget* m_picMover;
    QPushButton* m_mover[5];

    std::unique_ptr<common::clsManejadorControles> m_manejador;
    ColeccionPtr m_indice;
    ColeccionPtr m_doc;
    ColeccionPtr m_paginaActualRegistro;
    int32_t m_paginaActual = 0;
    bool m_ocupado = false;
    bool m_primeraActivacion = false;
    VisorPagina::ArrastrePagina m_arrastre;
    QImage m_imagen;
};

} // namespace printengine
