#pragma once
// What a print module's run shares with the others: the managers it
// creates, the start steps that load them from the definition database and
// the parameter file, the check of the data file, the copies of the
// exchange files around the read run, and the record a failed start leaves
// in the error file. Each module adds its own start steps, its read run and
// the folder and reference it uses.

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "shared/LectorLineas.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::sql {
class Database;
}
namespace printengine {
class ClsProcesadorImpresion;
class clsDocPDF;
} // namespace printengine
namespace printservices {
class clsGestorProgreso;
}

namespace pmshared {
class clsMIBase;
}

namespace pmshared {

// How a run ended, and the exit status each end gives.
enum class Resultado {
    Correcto = 0,        // the whole file read, closing record "102" written
    LecturaFallida = 1,  // the read run failed ("103"), or its closing record could not be written
    ArranqueFallido = 2, // the module could not start its run
    Cancelado = 3,       // the parameter window or the run was cancelled
};

class clsMainBase {
public:
    virtual ~clsMainBase();
    clsMainBase(const clsMainBase&) = delete;
    clsMainBase& operator=(const clsMainBase&) = delete;

    // The definition database (opened by the start routine) and the
    // command-line text: the path of the parameter file.
    void dtbDefiniciones(platform::sql::Database* p_dtb) { m_dtb = p_dtb; }
    void strLineaComandos(const QString& p_strLinea) { m_strLineaComandos = p_strLinea; }

    bool booRealizarDeclaraciones();
    Resultado resultado() const { return m_resultado; }

    // After a failed start: the error file named by the parameters (or, when
    // they could not be loaded, by the parameter file's FICHEROERRORES key)
    // receives the start's boxes as warnings and one serious record with
    // the code of the failure and the text.
    void DejarErrorArranque(const QString& p_strCodigo, const QString& p_strTexto);

    // The run's managers, for the processing of each return.
    printservices::clsGestorParametros objGestorParametros;
    formats::clsProcesadorFicheros objProcesadorFicheros;
    objects::clsgestorObjetos objGestorObjetos;
    printservices::ClsGestorErrores objGestorErrores;
    printservices::clsGestorMensajes objGestorMensajes;
    std::unique_ptr<printengine::ClsProcesadorImpresion> objProcesadorImpresion;

protected:
    clsMainBase();

    // One start step: its label (shown with a run-time error it raises) and
    // its action; a false action fails the start.
    using PasoArranque = std::function<void(const QString&, const std::function<bool()>&)>;

    // What differs between modules.
    virtual QString strCarpetaEstadoModulo() const = 0;
    virtual QString strReferenciaProcesoModulo() const = 0;
    // The module's own start steps, run after the file formats are loaded.
    virtual void PasosArranquePropios(platform::sql::Database& dtb, const PasoArranque& ejecutar);
    // Run (trapped silently) before the read run.
    virtual void AntesDeLeer(const QString& strEstado);
    virtual bool booComprobarFicheroDatos() = 0;
    virtual bool booLeerFicheroDatos() = 0;

    bool booInicializarAplicacion();
    // The data file named by the parameters must exist; otherwise message
    // "534" in a box with the title, and a failed start.
    bool booComprobarFicheroDatos(const QString& strEtiqueta, const std::function<QString()>& strTitulo);

    QString strMensaje(const QString& strCodigo, const QString& strTipo);
    // A data-file record the reader found holding a character no record may
    // hold is refused with a serious "050" that names its field and byte.
    // True when the record may go on.
    bool booRegistroLegible(const QString& p_strRegistro, const LectorLineas& p_objLector,
                            const QString& p_strReferencia);
    QString strParametro(const QString& strNombre) const;

    // --- Pieces of the read runs (each may raise a run-time error, which the
    // read run traps under its own title) ---------------------------------------------
    // The run's print processor for the document, started once with the
    // page images of the module folder's "_WMF"; false when it did not start.
    bool booIniciarProcesadorImpresion(const QString& strIdioma, const QString& strDocumento,
                                       const QString& strCarpetaModulo, const QString& strAplicacion, int intMayor,
                                       int intMenor, int intRevision);
    // The run's PDF document, started when parameter "F_PDF" names a file;
    // false when it did not start.
    bool booIniciarDocumentoPDF(printengine::clsDocPDF& objDocPDF, const QString& strAplicacion);
    // Opens the error file and writes its opening record "094" (message,
    // date and time, the data file); false when either failed. From here on
    // a message missing from the table is a note in the error file rather
    // than a box nobody may be there to close; and in a run with nobody at
    // the screen every box (those raised before the file opened too) is a
    // warning "995" there, so a run that fails says why.
    bool booAbrirFicheroErrores(const QString& strFicheroDatos, const QString& strReferencia);
    // The certificate's or return's number in the run as a reference: "REF"
    // and seven digits.
    static QString strReferenciaProvisional(int32_t lngNumero);
    // The processing object of one return or certificate points at the
    // run's managers.
    void PrepararProceso(clsMIBase& objMI, bool booColectiva);
    // Writes the closing record ("103" after a failure, "102" otherwise) and
    // closes the error file; unless the run was cancelled the progress
    // window shows message 114 and advances by 50.
    void CerrarLectura(bool booFallo, printservices::clsGestorProgreso& objProgreso);

private:
    // A box of an unattended run, as a warning of the open error file.
    void EscribirCaja(const QString& p_strTitulo, const QString& p_strTexto);

protected:

    platform::sql::Database* m_dtb = nullptr;
    QString m_strLineaComandos;
    bool m_booAceptado = true;
    int32_t m_lngContadorDeclaraciones = 0;

    // What the run reached, for its outcome and for a failed start.
    bool m_booParametrosCargados = false;
    bool m_booErroresIniciados = false;
    bool m_booMensajesCargados = false;
    bool m_booCancelado = false;
    bool m_booCierreEscrito = false;
    // The start step that failed, with why when it said so.
    QString m_strPasoFallido;
    Resultado m_resultado = Resultado::ArranqueFallido;
};

} // namespace pmshared
