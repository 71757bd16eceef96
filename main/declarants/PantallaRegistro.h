#pragma once
// What the declarant-side entry screens share: the fields their openers
// read and write, the screen manager's captions, bindings and value moves
// by the screen's name, Enter taken as Tab, and the wait of an opener for
// a child screen to close.

#include "common/KeyedCollection.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

namespace shell {
struct Contexto;
}
namespace screens {
class ctlTextBox;
}

namespace declarants {

class PantallaRegistro : public QWidget {
    Q_OBJECT
public:
    PantallaRegistro(shell::Contexto& ctx, const QString& p_strNombre, QWidget* parent = nullptr);

    QString strIdioma = QStringLiteral("C");
    QString strNombre;
    // Input records keyed by object name.
    common::Coleccion colDatos;
    // The stored bundle after an accept; null otherwise.
    common::ColeccionPtr colDatosGrabados;
    bool booAceptar = false;
    bool booActivo = false;

    // Shows the screen as a child window of the main window and returns
    // when it has closed.
    void MostrarYEsperar();

signals:
    void Cerrada();

protected:
    // Captions and bindings of the screen definition; false after a box.
    bool booInicializar();
    // Screen to records and back through the screen interface.
    bool booPAN_MEM(common::Coleccion& p_colDatos);
    bool booMEM_PAN(common::Coleccion& p_colDatos);
    void DesHabilitar(const QString& p_strObjeto, const QString& p_strPropiedad);
    void Enfocar(const QString& p_strObjeto, const QString& p_strPropiedad);
    QString strMensaje(const QString& p_strGrupo, int32_t p_lngNumero) const;
    common::ColeccionPtr registro(const common::Coleccion& p_colDatos, const QString& p_strObjeto) const;

    // Title band with the shield, as every record screen has it.
    QLabel* crearTitulo(QWidget* padre, int32_t ancho);
    screens::ctlTextBox* crearTexto(QWidget* padre, int indice, int32_t left, int32_t top, int32_t width);
    QLabel* crearEtiqueta(QWidget* padre, int indice, const QString& caption, int32_t left, int32_t top, int32_t width,
                          bool negrita = false);

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Form_Unload: nothing more by default.
    virtual void Descargar() {}

    shell::Contexto& m_ctx;
};

} // namespace declarants
