#pragma once
// What the declarant's tick-box choices share (the donors of
// F_ELEGIR_DONANTES, the recipients of a 10-I batch in
// F_ELEGIR_PERCEPTORES): the declarant's line, the two-column list filled
// from a stored query of the declarant's rows, and the buttons Aceptar
// (the ticked rows come back in colNifsSeleccionados, in the list's
// order), Cancelar and Seleccionar Todos.

#include "common/KeyedCollection.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace common {
class clsListView;
class clsManejadorControles;
}
namespace shell {
struct Contexto;
}

namespace recipients {

class ListaEleccion : public QDialog {
    Q_OBJECT
public:
    ~ListaEleccion() override;

    static constexpr int kMaximoFilas = 500000;

    QString strIdioma = QStringLiteral("C");
    QString strNifDeclarante;
    QString strNombreDeclarante;
    bool booAceptado = false;
    common::Coleccion colNifsSeleccionados;

    void cmd_Click(int p_intIndice);
    QLabel* Lbl() const { return m_lbl; }

protected:
    ListaEleccion(shell::Contexto& ctx, QWidget* parent);

    // The screen definition's captions, the controls that follow the
    // window's size, the two columns and the declarant's line; each step's
    // failure is reported under the title.
    void IniciarPantalla(const QString& p_strTitulo);
    virtual void AsignarControlesAdaptables() = 0;
    // The declarant's rows of the stored query into m_colFilas.
    bool booConsultar(const QString& p_strConsulta);
    // The stored query's parameter: the declarant's tax number as P1.
    common::Coleccion colParametrosConsulta() const;
    // The list's two columns, their captions and widths (pixels); the
    // entries of the ticked rows in the list's order; the rows; every box
    // ticked or unticked. Here over m_lv through m_objLista, the entries
    // those of m_colFilas.
    virtual void IniciarLista(const QString& p_strTitulo1, int p_intAncho1, const QString& p_strTitulo2,
                              int p_intAncho2);
    virtual common::Coleccion colFilasMarcadas() const;
    virtual int intFilas() const;
    virtual void MarcarTodas(bool p_booMarcar);
    // Ends the dialog, accepted or not.
    virtual void Terminar(bool p_booAceptado) = 0;
    void resizeEvent(QResizeEvent* event) override;

    shell::Contexto& m_ctx;
    common::Coleccion m_colFilas;
    std::unique_ptr<common::clsManejadorControles> m_objControles;
    std::unique_ptr<common::clsListView> m_objLista;
    bool m_booPorCargar = false;
    bool m_booCargado = false;
    bool m_booSeleccionarTodos = false;
    QLabel* m_lbl = nullptr;
    QLabel* m_lblCarga = nullptr;
    QLabel* m_lblProgreso = nullptr;
    QLabel* m_lblContador = nullptr;
    QTreeWidget* m_lv = nullptr;
    QPushButton* m_cmd[3] = {};
};

} // namespace recipients
