#pragma once
// The processing of one form-115 return: one object per return, given the
// run's managers by the read run, which then asks it for the return's
// reference and hands it the return's records. One more object serves the
// Internet outputs after the last return.
//
// The managers belong to the run object (clsMain115); this object only
// points at them.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace formats {
class clsProcesadorFicheros;
}
namespace objects {
class clsgestorObjetos;
}
namespace printengine {
class ClsProcesadorImpresion;
class clsDocPDF;
} // namespace printengine
namespace printservices {
class clsGestorParametros;
class clsGestor_XML;
class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorProgreso;
} // namespace printservices

namespace form115 {

class clsMI115 {
public:
    clsMI115() = default;
    clsMI115(const clsMI115&) = delete;
    clsMI115& operator=(const clsMI115&) = delete;

    formats::clsProcesadorFicheros* objProcesadorFicheros = nullptr;
    objects::clsgestorObjetos* objGestorObjetos = nullptr;
    formats::clsProcesadorFicheros* objProcesadorPDF = nullptr;
    printservices::clsGestorParametros* objGestorParametros = nullptr;
    printservices::clsGestor_XML* objGestorXML = nullptr;
    printservices::ClsGestorErrores* objGestorErrores = nullptr;
    printservices::clsGestorMensajes* objGestorMensajes = nullptr;
    printservices::clsGestorProgreso* objGestorProgreso = nullptr;
    printengine::ClsProcesadorImpresion* objProcesadorImpresion = nullptr;
    bool booColectiva = false;

    void lngNumeroDeclaracionProceso(int32_t p_lngNumeroDeclaracion) { m_lngNumeroDeclaracionProceso = p_lngNumeroDeclaracion; }

    // Processes the return's records into p_colValores (the return's
    // objects) and closes it with its findings "098", or "111" and "099", or
    // "099". True unless a step failed; a cancel is no failure.
    bool booProcesarDeclaracion(QStringList& p_colRegistros, common::Coleccion& p_colValores,
                                const QString& p_strReferencia, printservices::clsGestorProgreso& p_objGestorProgreso,
                                printengine::clsDocPDF& p_objDocPDF);

    // The field p_strCampo of the first record of type p_strTipo (exact
    // comparison), untrimmed; empty when no record has that type.
    QString strReferenciaDeclaracion(const QStringList& p_colRegistros, const QString& p_strTipo,
                                     const QString& p_strCampo) const;

    // The Internet outputs of a run: the returns checked together, the
    // Internet file, and its summary sheet.
    bool booValidarModeloEjercicioPeriodoXML(const QList<common::ColeccionPtr>& p_colDatosInternet,
                                             common::Coleccion& p_colXML);
    bool booGenerarFicheroInternet(const QString& p_strFicheroInternet,
                                   const QList<common::ColeccionPtr>& p_colDatosInternet, common::Coleccion& p_colXML);
    bool booImprimirHojaInternet(const QList<common::ColeccionPtr>& p_colDatosInternet,
                                 printengine::ClsProcesadorImpresion& p_objProcesadorFichero,
                                 const QString& p_strReferencia, printengine::clsDocPDF& p_objDocPDF);

private:
    // The text of a message in the run's language.
    QString strMensaje(const QString& strCodigo, const QString& strTipo) const;
    bool booCancelado() const;

    int32_t m_lngNumeroDeclaracionProceso = 0;
};

} // namespace form115
