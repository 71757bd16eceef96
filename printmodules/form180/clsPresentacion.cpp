#include "form180/clsPresentacion.h"

#include "common/VbConv.h"
#include "printservices/clsGestorParametros.h"

namespace kwp180 {

clsPresentacion::clsPresentacion()
    : objPresentador(std::make_unique<clsPresentador>(this))
{
}

clsPresentacion::~clsPresentacion()
{
    Terminar();
}

bool clsPresentacion::booAsignarValoresPorDefecto()
{
    return true;
}

bool clsPresentacion::booValidar()
{
    return true;
}

bool clsPresentacion::booIniciarProcesadorImpresion(bool& p_booImpresionNormal, bool& p_booImpresionPDF)
{
    // A PDF file name asks for a PDF document instead of printed copies.
    p_booImpresionPDF = objGestorParametros && !objGestorParametros->strParametro(QStringLiteral("F_PDF")).trimmed().isEmpty();
    p_booImpresionNormal = !p_booImpresionPDF;
    return true;
}

bool clsPresentacion::booSeleccionarUnidad(bool& p_booCancelado)
{
    p_booCancelado = false;
    return true;
}

bool clsPresentacion::booObtenerSalidas(bool, bool p_booImpresionNormal, bool p_booImpresionPDF)
{
    if (p_booImpresionPDF) return false;
    if (!p_booImpresionNormal || !objGestorParametros) return true;
    const double copias = common::Val(objGestorParametros->strParametro(QStringLiteral("COP_ADM")))
                          + common::Val(objGestorParametros->strParametro(QStringLiteral("COP_INT")));
    return copias <= 0;
}

bool clsPresentacion::booObtenerInternet(bool, bool, bool)
{
    return false;
}

bool clsPresentacion::booGenerarDocumentoPDF(bool)
{
    return false;
}

void clsPresentacion::Terminar()
{
    for (auto& d : colDeclaraciones)
        if (d) d->Terminar();
    if (objPresentador) objPresentador->Terminar();
}

} // namespace kwp180
