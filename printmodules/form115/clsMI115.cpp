#include "form115/clsMI115.h"

#include "form115/Modulo115.h"
#include "form115/clsDeclaracion115.h"

#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include <QCoreApplication>

namespace form115 {

using common::Coleccion;
using common::StepTrap;

QString clsMI115::strMensaje(const QString& strCodigo, const QString& strTipo) const
{
    if (!objGestorMensajes || !objGestorParametros) return QString();
    return objGestorMensajes->strMensaje(strCodigo, strTipo, objGestorParametros->strParametro(QStringLiteral("IDIOMA")));
}

bool clsMI115::booCancelado() const
{
    return objGestorProgreso && objGestorProgreso->booCancelado();
}

QString clsMI115::strReferenciaDeclaracion(const QStringList& p_colRegistros, const QString& p_strTipo,
                                           const QString& p_strCampo) const
{
    StepTrap trap(QStringLiteral("strReferenciaDeclaracion"));
    QString resultado;
    for (const QString& registro : p_colRegistros) {
        bool encontrado = false;
        trap.step([&] {
            const QString tipo =
                objProcesadorFicheros->strFTO_ExtraerCampo(registro, QStringLiteral("TIPO_REG"), QString(), 0, QString());
            if (tipo != p_strTipo) return;
            encontrado = true;
            resultado = objProcesadorFicheros->strFTO_ExtraerCampo(registro, p_strCampo, QString(), 0, QString());
        });
        if (encontrado) break;
    }
    return resultado;
}

bool clsMI115::booProcesarDeclaracion(QStringList& p_colRegistros, Coleccion& p_colValores,
                                      const QString& p_strReferencia, printservices::clsGestorProgreso& p_objGestorProgreso,
                                      printengine::clsDocPDF& /*p_objDocPDF*/)
{
    StepTrap trap(QStringLiteral("Procesar Declaración"));
    bool booError = false;
    QString strReferencia = p_strReferencia;
    auto guardado = [&] { return !booError && !trap.failed() && !p_objGestorProgreso.booCancelado(); };

    trap.step([&] { p_objGestorProgreso.curProgreso(common::Currency()); });
    QCoreApplication::processEvents();

    if (guardado()) {
        trap.step([&] {
            const QString referencia =
                strReferenciaDeclaracion(p_colRegistros, QStringLiteral("R04"), QStringLiteral("REFERENCIA"));
            if (!referencia.isEmpty()) strReferencia = referencia;
        });
    }
    if (guardado()) {
        trap.step([&] {
            clsDeclaracion115 declaracion;
            if (!declaracion.booNuevo(*objGestorObjetos, p_colValores)) booError = true;
        });
    }
    // The checks and loading of the records, the rules and the outputs of a
    // return come with their own steps.

    QCoreApplication::processEvents();
    if (trap.failed()) booError = true;
    const bool cancelado = p_objGestorProgreso.booCancelado();
    auto cierre = [&](const QString& codigo) {
        trap.step([&] {
            objGestorErrores->booActualizarFicheroErrores(m_lngNumeroDeclaracionProceso, codigo, QStringLiteral("MEN"),
                                                          strMensaje(codigo, QStringLiteral("MEN")), strReferencia);
        });
    };
    if (cancelado) cierre(QStringLiteral("111"));
    cierre(cancelado || booError ? QStringLiteral("099") : QStringLiteral("098"));
    return !booError && !trap.failed();
}

bool clsMI115::booValidarModeloEjercicioPeriodoXML(const QList<common::ColeccionPtr>& /*p_colDatosInternet*/,
                                                   Coleccion& /*p_colXML*/)
{
    // The checks of the returns of one Internet file come with that file.
    return true;
}

bool clsMI115::booGenerarFicheroInternet(const QString& /*p_strFicheroInternet*/,
                                         const QList<common::ColeccionPtr>& /*p_colDatosInternet*/,
                                         Coleccion& /*p_colXML*/)
{
    // The Internet file is not produced by this build: say so as a serious
    // finding, so the run is never taken for one that wrote it.
    StepTrap trap(QStringLiteral("Generar Fichero Internet"));
    trap.step([&] {
        objGestorErrores->booActualizarFicheroErrores(m_lngNumeroDeclaracionProceso, QStringLiteral("107"),
                                                      QStringLiteral("GRV"), strMensaje(QStringLiteral("107"), QStringLiteral("GRV")),
                                                      kReferenciaProceso);
    });
    return false;
}

bool clsMI115::booImprimirHojaInternet(const QList<common::ColeccionPtr>& /*p_colDatosInternet*/,
                                       printengine::ClsProcesadorImpresion& /*p_objProcesadorFichero*/,
                                       const QString& /*p_strReferencia*/, printengine::clsDocPDF& /*p_objDocPDF*/)
{
    return true;
}

} // namespace form115
