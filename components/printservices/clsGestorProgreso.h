#pragma once
// Drives a print module's progress window (created with the manager,
// released with it). Every change is painted at once, so progress shows
// even while the run does not yield; the run learns of a cancellation only
// by polling booCancelado.

#include "common/Currency.h"

#include <QPointer>
#include <QString>
#include <memory>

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

    // The window (null when there is no display to build it on).
    frmProgreso* ventana() const { return m_ventana.data(); }

private:
    frmProgreso* preparada();

    QPointer<frmProgreso> m_ventana;
    bool m_cursorEspera = false;
};

} // namespace printservices
