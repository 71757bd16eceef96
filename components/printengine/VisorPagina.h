#pragma once
// What the print preview and the saved-document viewer share about the
// page they show: the target of a paging button and the buttons enabled on
// each page, the page box, the paging keys, the adaptable controls, and
// moving the page picture with the arrow pad or by dragging it.

#include "common/clsManejadorControles.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace printengine::VisorPagina {

// The controls both windows lay out alike.
struct Superficie {
    QWidget* picArriba;
    QLabel* lblNumHoja;
    QLabel* lblDescripcion;
    QPushButton* cmd[2];
    QWidget* picFondo;
    QLabel* picPagina;
};
// On a form at its design size: the top band, 600 twips, with the page's
// number and description and two buttons at the right edge; below it the
// light grey page background, altoFondo twips high, holding the page
// picture, whose events go to filtro.
Superficie ConstruirSuperficie(QWidget* form, int altoFondo, QObject* filtro);

// Before a page is loaded: every paging button but find (6), the two
// buttons of the top band and the page box disabled.
void EmpezarCarga(QPushButton* const botones[7], QPushButton* const cmd[2], QWidget* caja);
// After it: the picture centred when asked, shown, the top band's buttons
// enabled again.
void TerminarCarga(QWidget* picFondo, QWidget* picPagina, bool centrar, QPushButton* const cmd[2]);
// The registered controls follow the window; the paging frame stays centred.
void Redimensionar(common::clsManejadorControles* m, QWidget* form, QWidget* fraBotones);

// The page of first (0), previous (1), next (2) or last (3), kept within
// 1 .. cuenta.
int32_t lngDestino(int boton, int32_t actual, int32_t cuenta);
// Of the paging buttons (0 .. 3 and print, 4): with more than one page the
// ones that lead somewhere from this page, and print in every case.
void HabilitarBotones(QPushButton* const botones[5], int32_t pagina, int32_t cuenta);
// The page number at the start of a typed text, rounded half to even; 0
// when the text does not start with a number.
int32_t lngNumeroTecleado(const QString& texto);
// The page box: its text selected whole on entry, the shown page again on
// leaving, Enter loads the typed page when the document has it. True when
// the event was consumed.
bool booFiltrarCajaPagina(QLineEdit* caja, QEvent* e, int32_t cuenta, const std::function<void()>& mostrar,
                          const std::function<void(int32_t)>& cargar);
// Page Up and Page Down without Shift, Ctrl or Alt click previous and
// next when enabled. True when the key was one of them.
bool booTeclaPaginacion(QKeyEvent* e, QPushButton* anterior, QPushButton* siguiente);

// The picture's place after a click on an arrow ("IZ", "DE", "AR", "AB":
// 1500 twips that way) or on the centre ("CE": centred near the top).
QPoint posicionTrasMover(const QString& tag, QPoint actual, int anchoFondo, int anchoPagina);
// The top a page picture is put at when a page is shown centred.
constexpr int kArribaCentrada = 20;  // 300 twips
int izquierdaCentrada(int anchoFondo, int anchoPagina);

// The controls that follow the window: the background in both directions,
// the top band and its description in width, its two buttons with the
// right edge, the paging frame with the bottom edge and the arrow pad with
// both.
void AsignarControlesAdaptables(common::clsManejadorControles& m, QWidget* form, QWidget* picFondo,
                                QWidget* picArriba, QWidget* lblDescripcion, QPushButton* const cmd[2],
                                QWidget* fraBotones, QWidget* picMover);

// Dragging the page picture with the left button.
class ArrastrePagina {
public:
    // Fed the picture's mouse events.
    void Filtrar(QWidget* pagina, QEvent* e);
    bool booArrastrando() const { return m_arrastrando; }

private:
    bool m_arrastrando = false;
    bool m_moviendo = false;
    QPoint m_raton;
    QPoint m_origen;
};

} // namespace printengine::VisorPagina
