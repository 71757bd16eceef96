// The print-engine start and the printed copies of a presentation.

#include "form180/clsPresentacion.h"

#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printservices/clsGestorParametros.h"

namespace kwp180 {

bool clsPresentacion::booIniciarProcesadorImpresion(bool& p_booImpresionNormal, bool& p_booImpresionPDF)
{
    p_booImpresionPDF = objGestorParametros && !objGestorParametros->strParametro(QStringLiteral("F_PDF")).trimmed().isEmpty();
    p_booImpresionNormal = !p_booImpresionPDF;
    return true;
}

bool clsPresentacion::booObtenerSalidas(bool, bool p_booImpresionNormal, bool p_booImpresionPDF)
{
    if (p_booImpresionPDF) return false;
    if (!p_booImpresionNormal || !objGestorParametros) return true;
    const QString adm = objGestorParametros->strParametro(QStringLiteral("COP_ADM")).trimmed();
    const QString inte = objGestorParametros->strParametro(QStringLiteral("COP_INT")).trimmed();
    return adm.toInt() <= 0 && inte.toInt() <= 0;
}

bool clsPresentacion::booImprimirPresentador(bool, printengine::ClsProcesadorImpresion&, bool)
{
    return false;
}

bool clsPresentacion::booImprimirCaratulasDeclarantes(bool, int32_t, printengine::ClsProcesadorImpresion&, bool)
{
    return false;
}

bool clsPresentacion::booGenerarDocumentoPDF(bool)
{
    return false;
}

} // namespace kwp180
