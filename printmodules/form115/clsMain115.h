#pragma once
// One run of the form-115 print module: the managers it creates and
// initialises from the definition database and the parameter file, the
// check of the data file, the copies of the exchange files, and the read
// run that gathers the records of each return (from one "R01" to the next)
// and hands them to the processing of a return.
//
// The run's outcome is its exit status: 0 only when the whole data file was
// read and the closing record ("102") written; a failed start always leaves
// an error file with one serious record.

#include "common/KeyedCollection.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestor_XML.h"

#include <QString>
#include <QStringList>
#include <cstdint>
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

namespace form115 {

// How a run ended, and the exit status each end gives.
enum class Resultado {
    Correcto = 0,            // the whole file read, closing record "102" written
    LecturaFallida = 1,      // the read run failed ("103"), or its closing record could not be written
    ArranqueFallido = 2,     // the module could not start its run
    Cancelado = 3,           // the parameter window or the run was cancelled
};

class clsMain115 {
public:
    clsMain115();
    ~clsMain115();
    clsMain115(const clsMain115&) = delete;
    clsMain115& operator=(const clsMain115&) = delete;

    // The definition database (opened by the start routine) and the
    // command-line text: the path of the parameter file.
    void dtbDefiniciones(platform::sql::Database* p_dtb) { m_dtb = p_dtb; }
    void strLineaComandos(const QString& p_strLinea) { m_strLineaComandos = p_strLinea; }

    bool booRealizarDeclaraciones();
    void lngNumeroDeclaracionProceso(int32_t p_lngNumero) { m_lngNumeroDeclaracionProceso = p_lngNumero; }

    Resultado resultado() const { return m_resultado; }

    // After a failed start: the error file named by the parameters (or, when
    // they could not be loaded, by the parameter file's FICHEROERRORES key)
    // receives one serious record with the text.
    void DejarErrorArranque(const QString& p_strTexto);

    // The run's managers, for the processing of each return.
    printservices::clsGestorParametros objGestorParametros;
    formats::clsProcesadorFicheros objProcesadorFicheros;
    objects::clsgestorObjetos objGestorObjetos;
    printservices::ClsGestorErrores objGestorErrores;
    formats::clsProcesadorFicheros objProcesadorPDF;
    printservices::clsGestor_XML objGestorXML;
    printservices::clsGestorMensajes objGestorMensajes;
    std::unique_ptr<printengine::ClsProcesadorImpresion> objProcesadorImpresion;

private:
    bool booInicializarAplicacion();
    bool booComprobarFicheroDatos();
    bool booLeerFicheroDatos();
    bool booTratarDeclaracion(QStringList& colRegistros, common::Coleccion& colValores,
                              printservices::clsGestorProgreso& objGestorProgreso, bool booColectiva,
                              printengine::clsDocPDF& objDocPDF);
    void SalidasInternet(const QList<common::ColeccionPtr>& colDatosInternet,
                         printservices::clsGestorProgreso& objGestorProgreso, printengine::clsDocPDF& objDocPDF,
                         bool& booFallo);

    QString strMensaje(const QString& strCodigo, const QString& strTipo);
    QString strParametro(const QString& strNombre) const;
    void EscribirRegistroError(int32_t lngNumero, const QString& strCodigo, const QString& strTipo,
                               const QString& strDescripcion, const QString& strReferencia, bool* booEscrito = nullptr);

    platform::sql::Database* m_dtb = nullptr;
    QString m_strLineaComandos;
    bool m_booAceptado = true;
    int32_t m_lngNumeroDeclaracionProceso = 0;
    int32_t m_lngContadorDeclaraciones = 0;

    // What the run reached, for its outcome and for a failed start.
    bool m_booParametrosCargados = false;
    bool m_booErroresIniciados = false;
    bool m_booMensajesCargados = false;
    bool m_booCancelado = false;
    bool m_booCierreEscrito = false;
    Resultado m_resultado = Resultado::ArranqueFallido;
};

} // namespace form115
