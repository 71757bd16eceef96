#pragma once
// The recipient lines of one declarant in a list control, and every action
// on them: new, change, delete, change of the recipient's NIF and the 10-I
// certificates of several recipients. While an entry screen it opened is
// open, the list's commands wait: the line being edited can be neither
// deleted nor opened a second time.

#include "recipients/clsGestorMarcas.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace lists {
class ctrlLista;
struct VersionFichero;
}
namespace records {
class clsPerceptor;
}
namespace shell {
struct Contexto;
}

namespace recipients {

class F_PERCEPTOR;
class F_PERCEPTOR_LISTA;

// What the main window provides: reopening the declarant list on a
// declarant (Exit); and the 10-I run of several recipients (records of
// "NIF_PER", "COD_REP", "NOMBRE", "NIF_DEC", "NOMBRE_DEC"), which the
// certificate printing installs.
struct AccionesListaPerceptores {
    std::function<void(const common::ColeccionPtr& p_Declarante, bool p_booSeleccionar)> ListaDeclarantes;
    // Handed the chosen recipients: the batch drops them once their
    // certificates are written.
    std::function<void(common::Coleccion p_colPerceptores, const QString& p_strIdioma)> Certificados10I;
};
void EstablecerAccionesListaPerceptores(AccionesListaPerceptores p_Acciones);

// The main window's command: a new recipient list of the declarant, shown
// as a child window (owned by its parent, released when it closes). The
// main window shows it in its own frame (p_booMostrar false): shown here
// first, it came up as a window of its own over the main one, was loaded
// and laid out there, and was taken down again for the frame, which
// painted the list three times more.
F_PERCEPTOR_LISTA* ListaPerceptores(shell::Contexto& ctx, const common::ColeccionPtr& p_Declarante,
                                    const common::ColeccionPtr& p_Perceptor, const QString& p_strIdioma,
                                    QWidget* p_Padre = nullptr, bool p_booMostrar = true);

class F_PERCEPTOR_LISTA : public QWidget {
    Q_OBJECT
public:
    explicit F_PERCEPTOR_LISTA(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_PERCEPTOR_LISTA() override;

    common::Coleccion colDatos;
    QString strIdioma = QStringLiteral("C");

    void cmd_Click(int p_intIndice);
    lists::ctrlLista* grdPerceptores() const { return m_lista; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QLabel* lblDat(int i) const { return m_lblDat[i]; }
    // The entry screen open now (null when none), for a caller that must
    // reach it while the list waits.
    F_PERCEPTOR* editorAbierto() const { return m_editor; }
    // Called when an entry screen opens; tests act on it from here.
    std::function<void(F_PERCEPTOR&)> alAbrirEditor;

    // The mark and the modality description of a shown row.
    void BeforeShow(common::Coleccion& p_colItem, QString& p_strMarca);
    QString strModalidad(int32_t p_lngCodigo);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void Editar(bool p_booAlta, QString& p_strNif, QString& p_strCodigo, int32_t& p_lngNumero);
    // p_varNifGuardado: the NIF as the line stores it (a StoredText when its
    // bytes are not UTF-8).
    void CambiarNif(QString& p_strNif, const QVariant& p_varNifGuardado, int32_t p_lngNumero,
                    const QString& p_strNifRep, bool& p_booCambiado);
    void Certificados10I();
    // p_antes: the file's version before the change when it was a line's
    // values stored by this program (a modified line), which keeps every
    // line of the list.
    void RecargarYPosicionar(bool p_booConsulta, const QString& p_strNif, const QString& p_strCodigo,
                             int32_t p_lngNumero, const lists::VersionFichero* p_antes = nullptr);
    void SustituirElemento(common::Coleccion& p_Fila, const QVariant& p_Valor, const QString& p_strClave);
    common::ColeccionPtr declarante() const;
    void BloquearComandos(bool p_booBloquear);

    shell::Contexto& m_ctx;
    std::unique_ptr<records::clsPerceptor> m_objPerceptor;
    ClsAlmacenarMarcas m_objMarcas;
    bool m_booCargado = false;
    bool m_booOcupado = false;
    F_PERCEPTOR* m_editor = nullptr;
    QFrame* m_fra = nullptr;
    QFrame* m_frame1 = nullptr;
    QLabel* m_lblTitulo = nullptr;
    QLabel* m_lblDat[2] = {};
    lists::ctrlLista* m_lista = nullptr;
    QPushButton* m_cmd[6] = {};
};

} // namespace recipients
