#pragma once
// The outputs of a print module's copies, shared by the modules that write
// a copy's pages into a print-record file and then print it, add it to the
// run's PDF document or preview it first.

#include <QString>

namespace printengine {
class ClsProcesadorImpresion;
class clsDocPDF;
} // namespace printengine
namespace printservices {
class clsGestorProgreso;
class clsGestorParametros;
}

namespace pmshared::Copias {

// Where the copies of one return or certificate go.
struct Salida {
    QString strImpresora;
    QString strFicheroPDF;
    bool booImpresionNormal = false;
    bool booImpresionPDF = false;
    bool booPrevisualizar = false;
    // Every printed copy forms one print job, ended by the caller.
    bool booSoloUnDoc = false;
};

// The output decision: the run's print processor chooses printer or PDF
// from the PDF file name (a PDF output never previews and names no
// printer), and the PDF document takes that name.
void DecidirSalida(printengine::ClsProcesadorImpresion& objProcesadorImpresion, printengine::clsDocPDF& objDocPDF,
                   Salida& salida);

// Whether each PDF output opens the document: only in a run of the
// program's own data (ZKQ) that asks for it.
bool booAbrirPDF(const printservices::clsGestorParametros& objGestorParametros);

// One copy of the print-record file of objDoc on the printer (the job ends
// with it unless every copy forms one job).
bool booImprimirCopia(printengine::ClsProcesadorImpresion& objDoc, const Salida& salida);
// One copy of the print-record file of objDoc added to the PDF document.
bool booImprimirCopiaPDF(printengine::ClsProcesadorImpresion& objDoc, printengine::clsDocPDF& objDocPDF,
                         bool booAbrir);

// Saves the run's PDF document and says whether it is really on disk: the
// document's own save answers true whatever happened.
// objProgreso's window is let through while a large document is written; a
// cancel there stops the save, which leaves no document (false, and
// objProgreso says it was cancelled).
bool booGuardarDocumentoPDF(printengine::clsDocPDF& objDocPDF, bool booAbrir,
                            printservices::clsGestorProgreso* objProgreso = nullptr);

// The preview of a copy's print-record file; true in booImpresionSolicitada
// when the user asked to print from it. With nobody at the screen there is
// no one to close the window: the preview is skipped and the copy goes out
// as if asked for, so an unattended run never waits.
void Previsualizar(printengine::ClsProcesadorImpresion& objDoc, const QString& strReferencia,
                   const QString& strIdioma, const QString& strImpresora, bool& booImpresionSolicitada);

} // namespace pmshared::Copias
