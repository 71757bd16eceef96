#pragma once
// The declarant list: a child window of the main window that lists the
// declarants of the user database and offers, for the selected one, New,
// Modify, Delete, change of tax number, form-180 summary, recipients,
// form-115 returns and the letters. In network mode each command on a
// declarant holds its record lock, and the tax-number change holds
// exclusive access to the network database.

#include "declarants/PantallaRegistro.h"

#include "records/clsDeclaracion.h"
#include "records/clsDeclarante.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace lists {
class ctrlLista;
}

namespace declarants {

class F_DECLARANTE_LISTA : public PantallaRegistro {
    Q_OBJECT
public:
    explicit F_DECLARANTE_LISTA(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_DECLARANTE_LISTA() override;

    // Set before showing: position on strNif at the first activation.
    bool booSeleccionar = false;
    QString strNif;

    lists::ctrlLista* grdDeclarantes() const { return m_grd; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QMenu* mnuOtrasOpciones() const { return m_mnuOtrasOpciones; }

    void cmd_Click(int p_intIndice);
    // True while a command runs (it may be waiting on a screen it opened):
    // the list must not be closed under it.
    bool booOcupada() const { return m_intComandos > 0; }
    void mnuDAdjuntos_Click(int p_intIndice);

    // The screens the commands open, shown and waited for; tests replace
    // them to answer in the screens' place.
    std::function<void(PantallaRegistro&)> MostrarPantalla;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void Descargar() override;

private:
    void Form_Load();
    void Form_Activate();
    void Posicionar(const QString& p_strNif);
    void Habilitar();
    void ModificarDeclarante(const QString& p_strNif, bool p_booNuevo);
    void BorrarDeclarante(const QString& p_strNif);
    void MostrarDeclaracion(const QString& p_strNif);
    void MostrarPerceptores(const QString& p_strNif);
    // p_varNifGuardado: the NIF as the list read it (a StoredText when its
    // bytes are not UTF-8).
    void ModificarNifDeclarante(const QString& p_strNif, const QVariant& p_varNifGuardado, const QString& p_strTitulo);
    void Declaraciones115(const QString& p_strNif);
    QString strTitulo() const;

    records::clsDeclarante m_objDeclarante;
    records::clsDeclaracion m_objDeclaracion;
    bool m_booPrimeraActivacion = true;
    bool m_booCargado = false;
    int m_intComandos = 0;

    QFrame* m_frame = nullptr;
    QLabel* m_lblTitulo = nullptr;
    QLabel* m_lblDat = nullptr;
    lists::ctrlLista* m_grd = nullptr;
    QPushButton* m_cmd[9] = {};
    QMenu* m_mnuOtrasOpciones = nullptr;
    QAction* m_mnuDAdjuntos[4] = {};
};

} // namespace declarants
