#include "printservices/clsGestorProgreso.h"

#include "platform/TextLanguage.h"
#include "printservices/frmProgreso.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>

namespace printservices {

using common::Currency;

clsGestorProgreso::clsGestorProgreso()
{
    // Without a display there is no window; the run goes on without one.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_ventana = new frmProgreso();
        m_ventana->strMensajeCancelacion =
            platform::textIn(QStringLiteral("¿Está Vd. seguro que desea cancelar el proceso?"),
                             QStringLiteral("Ziur zaude prozesua bertan behera utzi nahi duzula?"));
    }
}

clsGestorProgreso::~clsGestorProgreso()
{
    if (m_cursorEspera) QApplication::restoreOverrideCursor();
    if (m_ventana) {
        m_ventana->CerrarDesdePrograma();
        delete m_ventana.data();
    }
}

frmProgreso* clsGestorProgreso::preparada()
{
    if (m_ventana) m_ventana->Preparar();
    return m_ventana.data();
}

void clsGestorProgreso::strIdioma(const QString& p_strIdioma)
{
    if (m_ventana) m_ventana->strIdioma = p_strIdioma;
}

void clsGestorProgreso::Mostrar()
{
    frmProgreso* v = preparada();
    if (!v) return;
    v->show();
    // The next turn maps and paints it.
    m_booCambio = true;
    if (!m_cursorEspera) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorEspera = true;
    }
}

void clsGestorProgreso::strProcesoEnCurso(const QString& p_strProceso)
{
    if (frmProgreso* v = preparada()) {
        if (v->lblProceso()->text() == p_strProceso) return;
        v->lblProceso()->setText(p_strProceso);
        v->repaint();
        m_booCambio = true;
    }
}

void clsGestorProgreso::strIconoAplicacion(const QString& p_strIcono)
{
    if (frmProgreso* v = preparada()) {
        const QIcon icono(p_strIcono);
        if (!icono.availableSizes().isEmpty()) v->setWindowIcon(icono);
        v->repaint();
    }
}

void clsGestorProgreso::curProgreso(Currency p_curProgreso)
{
    if (frmProgreso* v = preparada()) {
        if (m_curMostrado == p_curProgreso) return;
        m_curMostrado = p_curProgreso;
        v->MostrarPorcentaje(p_curProgreso);
        m_booCambio = true;
    }
}

Currency clsGestorProgreso::curProgreso() const
{
    return m_ventana ? m_ventana->curPorcentaje() : Currency();
}

void clsGestorProgreso::strTituloProceso(const QString& p_strTituloProceso)
{
    if (frmProgreso* v = preparada()) {
        v->setWindowTitle(p_strTituloProceso);
        v->repaint();
    }
}

void clsGestorProgreso::strProcesoGeneral(const QString& p_strProcesoGeneral)
{
    if (frmProgreso* v = preparada()) {
        if (v->lblProcesoGeneral()->text() == p_strProcesoGeneral) return;
        v->lblProcesoGeneral()->setText(p_strProcesoGeneral);
        v->repaint();
        m_booCambio = true;
    }
}

void clsGestorProgreso::strMensajeCancelacion(const QString& p_strMensaje)
{
    if (m_ventana) m_ventana->strMensajeCancelacion = p_strMensaje;
}

bool clsGestorProgreso::booCancelado() const
{
    return m_ventana && m_ventana->booCancelado;
}

void clsGestorProgreso::Atender()
{
    if (!m_ventana) return;
    if (!m_booCambio && m_relojAtencion.isValid() && m_relojAtencion.elapsed() < kIntervaloAtencionMs) return;
    m_booCambio = false;
    QCoreApplication::processEvents();
    // The interval counts from the end of this turn: a question answered
    // here does not make the next record's turn due at once.
    m_relojAtencion.start();
}

} // namespace printservices
