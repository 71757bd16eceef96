#pragma once
// The saved-document viewer: one page of a saved document at a time, its
// page image with the stored values drawn over it; paging, the page list,
// panning with the arrow pad or by dragging the page, opening another
// saved-document file, saving the shown document under a new name and
// printing chosen pages. Everything from outside comes through the
// saved-document manager that opens the window: the print processor (its
// message table gives every text), the template library and the INI file
// that keeps the window's folders (section "Opciones").

#include "common/clsManejadorControles.h"
#include "printengine/Utilidades.h"
#include "printengine/VisorPagina.h"

#include <QImage>
#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QAction;

namespace platform::sql {
class Database;
}

namespace printengine {

class ClsProcesadorImpresion;
class clsDocZKQ;
class clsGesDocZKQ;
class iTrabajoFTP;

class F_DOC_ZKQ : public QWidget {
    Q_OBJECT
public:
    F_DOC_ZKQ();
    ~F_DOC_ZKQ() override;

    // The manager that opens the window; not owned, forgotten at close.
    // Giving it loads the window (captions from its message table).
    clsGesDocZKQ* objGesDoc() const { return m_gesDoc; }
    void setObjGesDoc(clsGesDocZKQ* gesDoc);
    QString strImpresora;
    bool booActivo = false;

    // Opens a saved-document file (the open dialog asks when the name is
    // empty) and makes one of its documents the shown one; with mostrar,
    // page 1 is drawn, centred. True when a document was chosen.
    bool booAbrirDocumento(const QString& p_strArchivo, bool p_booMostrar);

    // The folders of the last open and save, kept in the manager's INI file;
    // the user's home folder when the stored one no longer exists.
    QString strCarpetaGuardar() const;
    void strCarpetaGuardar(const QString& carpeta);
    QString strCarpetaAbrir() const;
    void strCarpetaAbrir(const QString& carpeta);

    ClsProcesadorImpresion* objPI() const;
    std::shared_ptr<iTrabajoFTP> objFTP() const;
    platform::sql::Database* objDTB() const;
    QString strArchivoINI() const;
    QString strBiblioteca() const;
    // The shown document, or nothing.
    std::shared_ptr<clsDocZKQ> objDocZKQ() const;
    int32_t lngNumPaginas() const;
    int32_t lngPaginaActual() const { return m_paginaActual; }

    // The commands, as the tool bar and the buttons give them.
    void Toolbar1_ButtonClick(const QString& clave);
    void cmdPaginacion_Click(int i);
    void imgMover_Click(const QString& tag);  // "IZ", "AR", "DE", "AB", "CE"
    void CargarPagina(int32_t lngPagina, bool booCentrar);

    // Controls, for tests.
    QToolBar* Toolbar1() const { return m_toolbar; }
    QAction* boton(const QString& clave) const;
    QPushButton* cmdPaginacion(int i) const { return i >= 0 && i < 7 ? m_pag[i] : nullptr; }
    QLineEdit* txtPagina() const { return m_txtPagina; }
    QLabel* picPagina() const { return m_picPagina; }
    QWidget* picFondo() const { return m_picFondo; }
    QLabel* lblNumHoja() const { return m_lblNumHoja; }
    QLabel* lblDescripcionHoja() const { return m_lblDescripcion; }
    const QImage& imagenPagina() const { return m_imagen; }

signals:
    void cerrada();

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
    void BuscarPagina();
    void Imprimir();
    void Guardar();
    void Cerrar();
    ColeccionPtr colPropiedadesPaginas() const;
    ColeccionPtr colPagina(int32_t n) const;
    QString mensaje(const QString& codigo) const;
    void ResaltarFlecha(int i);

    QToolBar* m_toolbar;
    QList<QAction*> m_botones;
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
    QLabel* m_imgMover[5];
    QLabel* m_imgAzul[5];

    clsGesDocZKQ* m_gesDoc = nullptr;
    std::unique_ptr<common::clsManejadorControles> m_manejador;
    QList<std::shared_ptr<clsDocZKQ>> m_documentos;
    int32_t m_documento = 0;
    int32_t m_paginaActual = 0;
    ColeccionPtr m_pagina;
    QImage m_imagen;
    bool m_cargado = false;
    bool m_cargando = false;
    bool m_primeraActivacion = false;
    VisorPagina::ArrastrePagina m_arrastre;
};

} // namespace printengine
