#pragma once
// The modal draft print options: copies, printer, and the pages to print
// (the current page, all pages, or a typed list of pages and ranges).

#include "common/clsGesMSG.h"
#include "printengine/Utilidades.h"

#include <QDialog>
#include <QList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace printengine {

class F_OPCIMP : public QDialog {
    Q_OBJECT
public:
    explicit F_OPCIMP(QWidget* parent = nullptr);

    // Copies above this are refused: a typing slip must not send hundreds
    // of sheets to the printer.
    static constexpr int32_t kMaxCopias = 99;

    std::shared_ptr<common::clsGesMSG> objGestorMensajes;
    int32_t lngPaginaMin = 0;
    int32_t lngPaginaMax = 0;
    int32_t lngPaginaActual = 0;
    QString strImpresora;
    // The list ends with the PDF file entry (B_PRINTER::strEntradaPdf), for
    // a caller that prints the pages as one document.
    bool booOfrecerPdf = false;
    ColeccionPtr colPaginasDocumento;
    QList<int32_t> colPaginas;
    int32_t lngCopias = 0;
    bool booAceptar = false;

    QLineEdit* txtCopias() const { return m_copias; }
    QComboBox* cboImpresoras() const { return m_impresoras; }
    QRadioButton* optOpciones(int i) const { return m_opt[i]; }
    QLineEdit* txtRango() const { return m_rango; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QPushButton* cmdRango() const { return m_cmdRango; }

    // The page list typed into txtRango, read into colPaginas.
    bool booAgregarIntervalo(const QString& strRango);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void CargarImpresoras();
    int32_t lngOpcionSeleccionada() const;
    bool booValidarPagina(const QString& strPagina, int32_t& lngPagina) const;
    void AgregarPaginas(int32_t desde, int32_t hasta);
    void Aceptar();
    void ActualizarRango();
    void ListaPaginas();

    QLineEdit* m_copias;
    QComboBox* m_impresoras;
    QRadioButton* m_opt[3];
    QLabel* m_lblRango;
    QLineEdit* m_rango;
    QPushButton* m_cmdRango;
    QPushButton* m_cmd[2];
    bool m_cargado = false;
    bool m_impresorasListas = false;
};

} // namespace printengine
