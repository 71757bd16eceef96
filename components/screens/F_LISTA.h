#pragma once
// The pick lists: a modal window that shows the entries of one code list
// (keyed records with "CODIGO", "DES_CAS", "DES_EUS") as a grid of code and
// description, lets the user choose one and hands back its code and
// description. F_LISTA is the simple list; F_LISTA_EXTENDIDA adds a panel
// above the grid with the whole description of the selected entry. The
// caller sets the public members, shows the window modally and reads the
// results once it has closed.

#include "common/KeyedCollection.h"
#include "common/clsManejadorControles.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace screens {

class FlexGrid;

// What loading a pick list shows, worked out without a window.
struct ContenidoLista {
    QStringList filas;              // "code\tdescription", one per shown entry
    QList<int> posiciones;          // the list position (1-based) of each row
    int filaSeleccionada = 0;       // 0-based; the last entry whose code matches
    int32_t anchoDescripcion = 0;   // twips
};

// Whether an entry is shown: a show list, when given, alone decides;
// otherwise a hide list hides the codes it holds. Codes compare as plain
// values (texts exactly, numbers by value).
bool booEntradaVisible(const QVariant& p_varCodigo, const common::Coleccion* p_colDatosAOcultar,
                       const common::Coleccion* p_colDatosAMostrar);
// p_medir: the width in twips of a text on the grid's font.
ContenidoLista PrepararContenidoLista(const common::Coleccion& p_Lista, const QString& p_strClaveDescripcion,
                                      const QString& p_strCodigo, const common::Coleccion* p_colDatosAOcultar,
                                      const common::Coleccion* p_colDatosAMostrar,
                                      const std::function<int32_t(const QString&)>& p_medir);

class F_LISTA : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTA(QWidget* parent = nullptr) : F_LISTA(false, parent) {}
    ~F_LISTA() override;

    QString strIdioma = QStringLiteral("C");
    QString strTitulo = QStringLiteral("Zelvorako Foru Kontzelua");
    int32_t lngAncho = 0;  // outer width in twips; 0 keeps the design
    int32_t lngAlto = 0;
    QString strDescripcionOption1;
    QString strDescripcionOption2;
    bool booOrdenable = true;
    QString strCodigo;
    QString strDescripcion;
    const common::Coleccion* colDatosAOcultar = nullptr;
    const common::Coleccion* colDatosAMostrar = nullptr;
    const common::Coleccion* Lista = nullptr;
    bool booAceptar = false;

    FlexGrid* grdLista() const { return m_grdLista; }
    QRadioButton* opt(int i) const { return m_opt[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QLabel* lblDescripcion() const { return m_lblDescripcion; }

    void reject() override;

protected:
    F_LISTA(bool extendida, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void Aceptar(bool p_booAceptar);
    void Ordenar(int indice);
    void AjustarDescripcion();
    void SeleccionarFilaCompleta();
    void RefrescarDescripcion();
    int32_t lngMedir(const QString& texto) const;

    const bool m_booExtendida;
    bool m_booCargado = false;
    bool m_booSeleccionando = false;
    QString m_strClaveDescripcion = QStringLiteral("DES_CAS");
    QList<int> m_posiciones;
    common::clsManejadorControles m_Manejador;
    QGroupBox* m_fraDescripcion = nullptr;
    QLabel* m_lblDescripcion = nullptr;
    FlexGrid* m_grdLista;
    QRadioButton* m_opt[2];
    QPushButton* m_cmd[2];
};

class F_LISTA_EXTENDIDA : public F_LISTA {
    Q_OBJECT
public:
    explicit F_LISTA_EXTENDIDA(QWidget* parent = nullptr) : F_LISTA(true, parent) {}
};

} // namespace screens
