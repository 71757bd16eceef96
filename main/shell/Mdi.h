#pragma once
// The main window: the one top-level window, a multiple-document parent
// with the menu bar, holding the record lists and entry screens as child
// windows. It keeps the run's language, shows the start notice and the
// update offer once, switches the language of its own captions, opens the
// record lists when other screens ask for them, runs the menu commands and
// refuses to close while work is open.
//
// Menu entries are registered controls (common/FormControls.h) named as in
// the screen definition "MDI", which gives their captions in both
// languages. What each command reaches is in shell/EnlacesMenu.h.

#include "common/KeyedCollection.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;

namespace records {
class clsPresentador;
}

namespace shell {

struct Contexto;

class Mdi : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(QString strIdioma READ strIdioma WRITE setStrIdioma)
    Q_PROPERTY(bool booNuevaActualizacion MEMBER booNuevaActualizacion)
    Q_PROPERTY(QString strMensajeActualizacion MEMBER strMensajeActualizacion)
public:
    explicit Mdi(Contexto& p_ctx, QWidget* parent = nullptr);
    ~Mdi() override;

    // "E" when the value, trimmed and upper-cased, is "E"; "C" otherwise.
    QString strIdioma() const { return m_strIdioma; }
    void setStrIdioma(const QString& p_strIdioma);
    bool booNuevaActualizacion = false;
    QString strMensajeActualizacion;

    // True while a side window a command waits for runs (close refused).
    bool booOcupado() const { return m_booOcupado; }
    QMdiArea* areaMdi() const { return m_area; }
    Contexto& contexto() const { return m_ctx; }
    records::clsPresentador* objPresentador() const { return m_objPresentador.get(); }

    // The record lists, shown as child windows without waiting. The records
    // are shared with the list screen.
    void ListaDeclarantes(const common::ColeccionPtr& p_colDeclarante, bool& p_booSeleccionar);
    void ListaPerceptores(const common::ColeccionPtr& p_colDeclarante, const common::ColeccionPtr& p_colPerceptor);
    void ListaDeclaraciones(const common::ColeccionPtr& p_colDeclarante,
                            const common::ColeccionPtr& p_colDeclaracion);
    // Shows a screen as a child window of the main window.
    void MostrarHija(QWidget* p_Form);

    // Menu commands (index: the entry's index in its menu array).
    void MnuDec_Click(int p_intIndex);
    void mnuConsultas_Click();
    // True when a backup was written.
    bool MnuHacerCopia_Click();
    void MnuRecuperarCopia_Click();
    void MnuImportarDatos_Click();
    void mnuIdCas_Click();
    void mnuIdEus_Click();
    void MnuVisor_Click();
    void mnuImpresion180_Click();
    void mnuImpresion115_Click();
    void MnuPresentador_Click();
    void mnuEscrito_Click();
    void mnuContestacion_Click();
    void mnuRecurso_Click();
    void mnuAyInd_Click();
    void mnuAyCons_Click();
    void mnuBuscarAct_Click();
    void mnuParams_Click();

    // A menu entry by its name (and index in a menu array), for tests and
    // the language marks; null when absent.
    QAction* accion(const QString& p_strNombre, int p_intIndice = -1) const;
    QMenu* menu(const QString& p_strNombre) const;
    // Enables the entries whose screen is part of this build.
    void ActualizarComandos();

protected:
    bool event(QEvent* e) override;
    // A modal window of the program that closes gives the main window back.
    bool eventFilter(QObject* p_Objeto, QEvent* p_Evento) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CrearMenus();
    void Form_Load();
    void AplicarCaptions();
    void PrimeraActivacion();
    void ContinuarActivacion();
    void CambiarIdioma(const QString& p_strIdioma);
    QString strMensaje(int32_t p_lngNumero) const;
    void Informar(const QString& p_strTexto, const QString& p_strTitulo) const;
    void NoDisponible() const;
    bool booAccesoExclusivo();
    void AccesoCompartido();
    void ReabrirBDEscritura();
    // Every open record list reads the user database again.
    void RecargarListas();
    // Runs a side window with the main window disabled (and busy: close
    // refused), then gives the focus back.
    void Esperar(bool p_booOcupado, bool p_booMaximizar, const std::function<void()>& p_Paso);
    // The window disabled for a side window, and enabled again with the
    // keys where they were (the widget that had the focus, or null).
    QPointer<QWidget> Deshabilitar();
    void Habilitar(const QPointer<QWidget>& p_Foco);
    void Presentacion(bool p_booModelo115);
    void Escrito(const QString& p_strDocumento, const QString& p_strTitulo);
    // The menu bar shows the menus of the active child window when it has
    // its own (MenuPropio), this window's own menus otherwise.
    void MostrarMenusDeHija();

    Contexto& m_ctx;
    QString m_strIdioma = QStringLiteral("C");
    bool m_booActivado = true;
    bool m_booCargado = false;
    bool m_booOcupado = false;
    std::unique_ptr<records::clsPresentador> m_objPresentador;
    QMdiArea* m_area = nullptr;
    // This window's own entries of the menu bar, in order, and the menu bar
    // of the child whose menus the bar shows in their place (none: its own).
    QList<QAction*> m_accionesBarra;
    QPointer<QMenuBar> m_barraHija;
    bool m_booBarraSustituida = false;
};

// Shows the frame of a child window at the screen's own size, or maximised
// when the screen asked for it with setWindowState; both are read from the
// screen before it goes into the frame, which resets them.
struct FormaHija {
    QSize tamano;
    bool booMaximizada = false;
};
FormaHija FormaDeHija(const QWidget* p_Form);
void MostrarMarcoHija(QMdiSubWindow* p_Marco, QWidget* p_Form, const FormaHija& p_Forma);
// A screen without a close box: only its own buttons close it. The frame
// that holds it as a child window shows no close box and no window menu.
void SinBotonCerrar(QWidget* p_Form);
// Gives a record screen a menu bar of its own with one empty entry named
// `p_strNombre`. While the screen is the active child window the main
// window's menu bar shows it in place of its own menus, which are then out
// of reach, by the mouse and by their access keys: Alt+I is the recipient
// screen's "10-I", never the main window's "Impresión/Internet" over the
// line being typed.
QMenuBar* MenuPropio(QWidget* p_Form, const QString& p_strNombre);
// Puts a screen into a child-window frame of the area and shows it there;
// the frame is deleted on close when asked (otherwise the opener owns the
// screen and reads it after it closes).
QMdiSubWindow* MostrarEnMarco(QMdiArea* p_Area, QWidget* p_Form, bool p_booBorrarAlCerrar);
// Keeps a child window that is not maximised wholly inside the visible
// area (maximised when it cannot fit), so its buttons are in reach.
void EncajarMarco(QMdiSubWindow* p_Marco);

} // namespace shell
