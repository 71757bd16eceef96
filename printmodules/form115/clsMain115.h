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
#include "printservices/clsGestor_XML.h"
#include "shared/clsMainBase.h"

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

class clsMI115;
using pmshared::Resultado;

class clsMain115 : public pmshared::clsMainBase {
public:
    clsMain115();
    ~clsMain115() override;

    void lngNumeroDeclaracionProceso(int32_t p_lngNumero) { m_lngNumeroDeclaracionProceso = p_lngNumero; }

    // The form-115 managers beside the shared ones.
    formats::clsProcesadorFicheros objProcesadorPDF;
    printservices::clsGestor_XML objGestorXML;

private:
    QString strCarpetaEstadoModulo() const override;
    QString strReferenciaProcesoModulo() const override;
    void PasosArranquePropios(platform::sql::Database& dtb, const PasoArranque& ejecutar) override;
    void AntesDeLeer(const QString& strEstado) override;
    bool booComprobarFicheroDatos() override;
    bool booLeerFicheroDatos() override;
    bool booTratarDeclaracion(QStringList& colRegistros, common::Coleccion& colValores,
                              printservices::clsGestorProgreso& objGestorProgreso, bool booColectiva,
                              printengine::clsDocPDF& objDocPDF);
    // The processing object of one return, or of the Internet outputs,
    // points at the run's managers.
    void PrepararProceso(clsMI115& objMI115, printservices::clsGestorProgreso& objGestorProgreso, bool booColectiva);
    void SalidasInternet(const QList<common::ColeccionPtr>& colDatosInternet,
                         printservices::clsGestorProgreso& objGestorProgreso, printengine::clsDocPDF& objDocPDF,
                         bool& booFallo);

    int32_t m_lngNumeroDeclaracionProceso = 0;
};

} // namespace form115
