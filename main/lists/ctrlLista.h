#pragma once
// The list control's widget: the record count, the find, sort and print
// buttons, the page of rows and the page bar. It shows what clsDatosLista
// holds and forwards clicks and keys to it; the paging, selection, search,
// order and listings live in the plain classes.

#include "lists/ImpresionLista.h"
#include "lists/clsDatosLista.h"
#include "lists/clsOrdenLista.h"
#include "lists/frmListaBuscar.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QMap>
#include <QPointer>
#include <QVariantMap>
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
    ~ctrlLista() override;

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

    // The sort button's work once the dialog is answered: reload in the
    // order and show the same record again; the order is stored when the
    // list goes.
    void AplicarOrdenElegido(const OrdenPtr& p_orden);

    // The find button: opens the find window over the last text, column and
    // mode; each of its find buttons searches the whole query and shows the
    // match; closing it refreshes the selection from the selected row.
    void cmdBuscar_Click();
    // The open find window (null when none).
    frmListaBuscar* frmBuscar() const { return m_frmBuscar; }
    // Closes the find window, when open, forgets the dependent controls
    // and releases the data.
    void Terminar();

    // The inner list's size in twips; setting them re-lays out the list
    // (the top buttons follow the width, the page bar sits 30 twips below
    // the list).
    int32_t WidthLista() const { return m_lngWidthLista; }
    void WidthLista(int32_t p_lngAncho);
    int32_t HeightLista() const { return m_lngHeightLista; }
    void HeightLista(int32_t p_lngAlto);
    bool VisibleBuscar() const { return m_booVisible[0]; }
    void VisibleBuscar(bool v);
    bool VisibleOrdenar() const { return m_booVisible[1]; }
    void VisibleOrdenar(bool v);
    bool VisibleImprimir() const { return m_booVisible[2]; }
    void VisibleImprimir(bool v);
    // The record count strip (frame and both labels).
    bool VisibleNReg() const { return m_booVisibleNReg; }
    void VisibleNReg(bool v);
    // The record count's caption; setting it puts the count 50 twips after
    // the caption's end.
    QString strNumRegistros() const;
    void strNumRegistros(const QString& p_strTexto);

    // The three button slots ("BUSCAR", "ORDENAR", "IMPRIMIR"): Left values
    // in twips as decimal texts, following the list's width.
    const QMap<QString, QString>& colPosicionesBotones() const { return m_colPosicionesBotones; }
    // The top strip is gone because nothing in it is shown.
    bool booSinBarraSuperior = false;
    // The page bar is hidden (one page) and its height given to the list.
    bool booBotoneraOculta = false;
    // Removes the top strip when none of its four parts is shown (the list
    // and the page bar move up, the control gets shorter) and brings it
    // back when one is shown again.
    void EncuadrarControlLista();

    // Plain appearance properties.
    int16_t MousePointer() const { return m_intMousePointer; }
    void MousePointer(int16_t p_intPuntero);
    int16_t Index() const { return m_intIndex; }
    void Index(int16_t p_intIndex) { m_intIndex = p_intIndex; }
    QColor ForeColor() const;
    void ForeColor(const QColor& p_color);
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool p_booHabilitado) { setEnabled(p_booHabilitado); }
    QColor BackColor() const { return m_colorFondo; }
    void BackColor(const QColor& p_color);
    static QColor ForeColorPorDefecto();
    static QColor BackColorPorDefecto();

    // The properties kept with the host screen's design, by their stored
    // names; a value equal to its default is left out. Reading applies
    // them in the stored order (the list's height read becomes the base of
    // the rows per page), then the top-strip rule.
    QVariantMap GuardarPropiedades() const;
    void LeerPropiedades(const QVariantMap& p_propiedades);
    // Whether a resize may change the list's width, its height; the
    // control's height at the last height adjustment.
    bool booAjustarAncho = true;
    bool booAjustarAlto = true;
    int32_t lngAltoAnterior = 0;
    // The resize layout; runs on every resize of the control.
    void UserControl_Resize();
    QWidget* fraBotonera() const { return m_fraBotonera; }
    QWidget* franumreg() const { return m_franumreg; }

    // Host controls enabled and disabled with the list: the form that owns
    // them and each one's name and control-array index (-1 outside an
    // array). A missing form or control is skipped.
    QPointer<QWidget> objFormulario;
    void AddControlDependiente(const QString& p_strNombre, int16_t p_intIndex = -1);
    void HabilitarControlesDependientes(bool p_booHabilitar);

signals:
    void DblClick();
    void ItemSelChange();
    // The inner list's mouse and key events, passed through unchanged.
    void MouseUp(int16_t Button, int16_t Shift, float x, float y);
    void MouseMove(int16_t Button, int16_t Shift, float x, float y);
    void MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void KeyUp(int16_t KeyCode, int16_t Shift);
    void KeyPress(int16_t KeyAscii);
    void KeyDown(int16_t KeyCode, int16_t Shift);
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Mostrar();
    void ColocarBotones();
    void MoverBoton(int p_intBoton, int32_t p_lngIzquierda);
    void MoverContenido(int p_intPixeles);
    void cmdOrden_Click();
    void ClicFilaVista(int p_intFila);
    void EstadoBuscar(frmListaBuscar* p_frm, int16_t p_intEstado);

    clsDatosLista m_datos;
    clsOrdenLista m_orden{m_datos};
    clsImpresionLista m_impresion;
    ModeloPaginaLista m_modelo{m_datos};
    QWidget* m_franumreg;
    QLabel* m_lblNReg[2];
    QTableView* m_lsvLista;
    QWidget* m_fraBotonera;
    QLineEdit* m_txtPag;

    // What the find window was last handed back; lives as long as the
    // control.
    QString m_strTextoBusqueda;
    int16_t m_intIndexCampo = 0;
    int16_t m_intIndexCoincidir = 0;
    QPointer<frmListaBuscar> m_frmBuscar;
    bool m_booTerminando = false;

    int32_t m_lngWidthLista = 5535;
    int32_t m_lngHeightLista = 2235;
    bool m_booVisible[3] = {true, true, true};
    bool m_booVisibleNReg = true;
    // The three buttons' Left values in twips (so that pixels never drift).
    int32_t m_lngIzquierdaBoton[3] = {4095, 4605, 5115};
    QMap<QString, QString> m_colPosicionesBotones;
    int16_t m_intMousePointer = 0;
    int16_t m_intIndex = 0;
    QColor m_colorFondo;
    std::vector<std::pair<QString, int16_t>> m_colControlesDependientes;
};

} // namespace lists
