#pragma once
// The find window of the list control: a text, one of the list's visible
// columns and a match mode. It does not search: its buttons only change
// Estado, and the control, which listens to EstadoCambiado, runs the search
// and sets the state back to waiting. The window stays open for further
// searches until its Close button (or Esc) sets the closed state; the
// control then removes it.

#include "lists/clsControlLista.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lists {

class frmListaBuscar : public QDialog {
    Q_OBJECT
public:
    // The window's states.
    enum : int16_t { kCargando = 1, kEsperando = 4, kBuscarPrimero = 5, kCerrado = 6, kBuscarSiguiente = 8 };
    // The match modes, also the entries of the mode box.
    enum : int16_t { kCualquierParte = 0, kTodoElCampo = 1, kComienzo = 2 };

    explicit frmListaBuscar(QWidget* parent = nullptr);

    int16_t Estado() const { return m_intEstado; }
    void Estado(int16_t p_intEstado);
    int16_t intIdioma() const { return m_intIdioma; }
    void intIdioma(int16_t v) { m_intIdioma = v; }
    QString strTextoBusqueda() const { return m_strTextoBusqueda; }
    void strTextoBusqueda(const QString& v) { m_strTextoBusqueda = v; }
    int16_t intIndexCampo() const { return m_intIndexCampo; }
    void intIndexCampo(int16_t v) { m_intIndexCampo = v; }
    int16_t intIndexCoincidir() const { return m_intIndexCoincidir; }
    void intIndexCoincidir(int16_t v) { m_intIndexCoincidir = v; }
    const std::vector<clsControlLista>& colCampos() const { return m_colCampos; }
    void colCampos(const std::vector<clsControlLista>& v) { m_colCampos = v; }

    // Fills the window from the properties; runs by itself on the first
    // show.
    void Form_Load();

    QLineEdit* txtBuscar() const { return m_txtBuscar; }
    QComboBox* cboBuscar(int i) const { return m_cboBuscar[i]; }
    QPushButton* cmdBuscar(int i) const { return m_cmdBuscar[i]; }
    QLabel* lblBuscar(int i) const { return m_lblBuscar[i]; }

    // Esc: the same as the Close button, so that the control never waits
    // on a hidden window.
    void reject() override;

signals:
    void EstadoCambiado(int16_t p_intEstado);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdBuscar_Click(int p_intIndex);
    void txtBuscar_Change();
    // The 0-based position of the first column with this label; 0 when none.
    int16_t intIndiceCampo(const QString& p_strEtiqueta) const;

    int16_t m_intEstado = 0;
    int16_t m_intIdioma = 0;
    QString m_strTextoBusqueda;
    int16_t m_intIndexCampo = 0;
    int16_t m_intIndexCoincidir = 0;
    std::vector<clsControlLista> m_colCampos;
    bool m_booCargado = false;

    QLineEdit* m_txtBuscar;
    QComboBox* m_cboBuscar[2];
    QPushButton* m_cmdBuscar[3];
    QLabel* m_lblBuscar[3];
};

} // namespace lists
