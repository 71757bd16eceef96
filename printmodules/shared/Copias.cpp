/*
 * Sends a copy's print-record file to the printer, the PDF document or the preview. DecidirSalida
 * comes first: it settles the Salida that the printing step reads and gives the PDF document its
 * file name. PDF copies then gather in that one document, and booGuardarDocumentoPDF writes it out
 * at the end under the name it already holds.
 */
#include "shared/Copias.h"

#include "shared/Principal.h"

#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include <QFileInfo>

namespace pmshared::Copias {

void DecidirSalida(printengine::ClsProcesadorImpresion& objProcesadorImpresion, printengine::clsDocPDF& objDocPDF,
                   Salida& salida)
{
    objProcesadorImpresion.CalcularParametrosImpresion(salida.strImpresora, salida.strFicheroPDF,
                                                       salida.booImpresionNormal, salida.booImpresionPDF,
                                                       salida.booPrevisualizar);
    // Must follow the calculation, since both the PDF flag and the name are read as the processor
    // left them.
    if (salida.booImpresionPDF) objDocPDF.AsignarNombreFichero(salida.strFicheroPDF);
}

bool booAbrirPDF(const printservices::clsGestorParametros& objGestorParametros)
{
    return objGestorParametros.BooZkq() ? objGestorParametros.BooAbrirPDF() : false;
}

bool booImprimirCopia(printengine::ClsProcesadorImpresion& objDoc, const Salida& salida)
{
    // The third argument ends the job with this copy; with booSoloUnDoc it is false and the job
    // stays open for the next one.
    return objDoc.booImprimir_DocFichero(objDoc.strFicheroDOC(), salida.strImpresora, !salida.booSoloUnDoc, QString(),
                                         nullptr, QString());
}

bool booImprimirCopiaPDF(printengine::ClsProcesadorImpresion& objDoc, printengine::clsDocPDF& objDocPDF,
                         bool booAbrir)
{
    return objDoc.booImprimirPDF_DocFichero(objDoc.strFicheroDOC(), &objDocPDF, QString(), QString(), booAbrir,
                                            QString(), nullptr);
}

bool booGuardarDocumentoPDF(printengine::clsDocPDF& objDocPDF, bool booAbrir, printservices::clsGestorProgreso* objProgreso)
{
    const QString fichero = objDocPDF.strNombreFicheroPDF().trimmed();
    // The callback lets the progress window handle its events, then answers false once the user
    // has cancelled, which stops the writing.
    if (objProgreso)
        objDocPDF.fnSeguirGuardando = [objProgreso] {
            objProgreso->Atender();
            return !objProgreso->booCancelado();
        };
    const bool guardado = objDocPDF.booGenerarDocumentoPDF(booAbrir);
    // The lambda holds a plain pointer to the progress object, so it must not stay in the
    // document, which can outlive that object.
    objDocPDF.fnSeguirGuardando = nullptr;
    if (objDocPDF.booGuardadoCancelado()) return false;
    // The save's own answer first: a document of an earlier run at the name
    // (a full disk left it there whole) is not this run's.
    const QFileInfo f(fichero);
    // An empty name, a folder or a file of zero bytes also counts as not saved.
    return guardado && !fichero.isEmpty() && f.isFile() && f.size() > 0;
}

void Previsualizar(printengine::ClsProcesadorImpresion& objDoc, const QString& strReferencia,
                   const QString& strIdioma, const QString& strImpresora, bool& booImpresionSolicitada)
{
    // Setting the request flag here makes the caller print the copy just as if the user had asked
    // from the window.
    if (!Principal::booHayPantalla()) {
        booImpresionSolicitada = true;
        return;
    }
    objDoc.Preview_ModoDeclaracion(strReferencia, strIdioma, strImpresora, booImpresionSolicitada);
}

} // namespace pmshared::Copias
