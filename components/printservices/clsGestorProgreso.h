#pragma once
// Drives a print module's progress window (created with the manager,
// released with it). Every change is painted at once; the window reaches
// the screen, repaints when uncovered and hears its Cancelar only while the
// run lets its events through (Atender, at each record and page). The run
// learns of a cancellation by polling booCancelado.

#include "common/Currency.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace printservices {

class frmProgreso;

class clsGestorProgreso {
public:
    clsGestorProgreso();
    ~clsGestorProgreso();
    clsGestorProgreso(const clsGestorProgreso&) = delete;
    clsGestorProgreso& operator=(const clsGestorProgreso&) = delete;

    void strIdioma(const QString& p_strIdioma);
    void Mostrar();
    void strProcesoEnCurso(const QString& p_strProceso);
    void strIconoAplicacion(const QString& p_strIcono);
    void curProgreso(common::Currency p_curProgreso);
    common::Currency curProgreso() const;
    void strTituloProceso(const QString& p_strTituloProceso);
    void strProcesoGeneral(const QString& p_strProcesoGeneral);
    void strMensajeCancelacion(const QString& p_strMensaje);
    bool booCancelado() const;
    // Lets the window's events through (it is mapped and painted, hears
    // Cancelar and a close) when what it shows changed since the last time
    // or kIntervaloAtencionMs have passed; otherwise it costs a clock read,
    // so a run calls it at every record and page. A Cancelar pressed here
    // asks its question before this returns.
    void Atender();
    static constexpr int kIntervaloAtencionMs = 50;

    // The window (null when there is no display to build it on).
    frmProgreso* ventana() const { return m_ventana.data(); }

private:
    frmProgreso* preparada();

    QPointer<frmProgreso> m_ventana;
    bool m_cursorEspera = false;
    // What the window shows, to paint only what changed (a run sets the
    // same text and percentage at each of its records).
    std::optional<common::Currency> m_curMostrado;
    bool m_booCambio = false;
    QElapsedTimer m_relojAtencion;
};

} // namespace printservices
