#pragma once
// One run of the 10-I print module: the managers it creates and initialises
// from the definition database and the parameter file, the check of the
// data file, the copies of the exchange files, and the read run that
// gathers the lines of each certificate (from one "R01" to the next) and
// hands them to the processing of a certificate.
//
// The run's outcome is its exit status: 0 only when the whole data file was
// read and the closing record ("102") written; a failed start always leaves
// an error file with one serious record.

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"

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

namespace cert10i {

// How a run ended, and the exit status each end gives.
enum class Resultado {
    Correcto = 0,        // the whole file read, closing record "102" written
    LecturaFallida = 1,  // the read run failed ("103"), or its closing record could not be written
    ArranqueFallido = 2, // the module could not start its run
    Cancelado = 3,       // the parameter window or the run was cancelled
};

// The length of each header record; 0 for other types.
int intLongitudCabecera(const QString& strTipo);

class clsMain {
public:
    clsMain();
    ~clsMain();
    clsMain(const clsMain&) = delete;
    clsMain& operator=(const clsMain&) = delete;

    void dtbDefiniciones(platform::sql::Database* p_dtb) { m_dtb = p_dtb; }
    void strLineaComandos(const QString& p_strLinea) { m_strLineaComandos = p_strLinea; }

    bool booRealizarDeclaraciones();
    Resultado resultado() const { return m_resultado; }
    // After a failed start: one serious record in the error file the
    // parameters name (or, before they loaded, the parameter file's
    // FICHEROERRORES key).
    void DejarErrorArranque(const QString& p_strTexto);

    printservices::clsGestorParametros objGestorParametros;
    formats::clsProcesadorFicheros objProcesadorFicheros;
    objects::clsgestorObjetos objGestorObjetos;
    printservices::ClsGestorErrores objGestorErrores;
    printservices::clsGestorMensajes objGestorMensajes;
    std::unique_ptr<printengine::ClsProcesadorImpresion> objProcesadorImpresion;

    // True when the type is none of the header types.
    static bool booEsPartida(const QString& p_strTipo);

private:
    bool booInicializarAplicacion();
    bool booComprobarFicheroDatos();
    bool booLeerFicheroPrincipal();
    bool booTratarDeclaracion(QStringList& colRegistros, bool booColectiva, bool booUltimaDec,
                              printengine::clsDocPDF& objDocPDF);

    QString strMensaje(const QString& strCodigo, const QString& strTipo);
    QString strParametro(const QString& strNombre) const;
    bool booCancelado() const;

    platform::sql::Database* m_dtb = nullptr;
    QString m_strLineaComandos;
    bool m_booAceptado = true;
    int32_t m_lngContadorDeclaraciones = 0;

    bool m_booParametrosCargados = false;
    bool m_booErroresIniciados = false;
    bool m_booCancelado = false;
    bool m_booCierreEscrito = false;
    Resultado m_resultado = Resultado::ArranqueFallido;
};

} // namespace cert10i
