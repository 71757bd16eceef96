#pragma once
// The certificate record of the 10-I print module. A certificate is a keyed
// collection of four object records ("DEC10I", "PERCEPTOR", "PAGADOR",
// "OTROS"); this class holds none of its data: each operation works on the
// caller's collection. It creates the four objects, gives their print form
// (always in language "C") keyed "K_" + counter, and validates the
// certificate.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace objects {
class clsgestorObjetos;
}
namespace printservices {
class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;
} // namespace printservices

namespace cert10i {

class clsDeclaracion10I {
public:
    // The run's managers (not owned).
    printservices::ClsGestorErrores* objGestorErrores = nullptr;
    objects::clsgestorObjetos* objGestorObjetos = nullptr;
    printservices::clsGestorMensajes* objGestorMensajes = nullptr;
    printservices::clsGestorParametros* objGestorParametros = nullptr;

    void lngNumeroDeclaracionProceso(int32_t p_lngNumeroDeclaracion) { m_lngNumeroDeclaracionProceso = p_lngNumeroDeclaracion; }
    void strReferencia(const QString& p_strReferencia) { m_strReferencia = p_strReferencia; }

    // Adds the four objects, with their defaults, in this order; stops at
    // the first that cannot be added.
    bool booNuevo(common::Coleccion& p_colDeclaracion);
    // The content rules of the certificate; findings go to the error file.
    bool booValidar(const common::Coleccion& p_colDeclaracion);
    // The print form: p_colMAC_IMP emptied, then the "K_" + counter items of
    // "DEC10I", "OTROS", "PERCEPTOR" and "PAGADOR", formatted for language
    // "C" whatever the run's language.
    bool booObtenerMAC_IMP(const common::Coleccion& p_colValoresDeclaracion, common::Coleccion& p_colMAC_IMP);

    // The object names, in the order of a new certificate.
    static const QStringList& lstObjetos();

private:
    bool booAgregarObjeto(const QString& strObjeto, common::Coleccion& colDeclaracion);

    int32_t m_lngNumeroDeclaracionProceso = 0;
    QString m_strReferencia;
};

} // namespace cert10i
