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
    // The content rules of the certificate, in this order: header,
    // recipient, payer, certificate; each runs whatever the others found.
    // Findings go to the error file; a serious one makes the result false.
    bool booValidar(const common::Coleccion& p_colDeclaracion);
    bool booValidarCabecera(const common::Coleccion& p_colDeclaracion);
    bool booValidarPerceptor(const common::Coleccion& p_colDeclaracion);
    bool booValidarPagador(const common::Coleccion& p_colDeclaracion);
    bool booValidarDeclaracion(const common::Coleccion& p_colDeclaracion);
    // One "740" per mandatory property of p_strObjeto empty in p_colObjeto;
    // the recipient's and the payer's carry the NIF label of p_strNif.
    bool booValidarDatosObligatorios(const common::Coleccion& p_colObjeto, const QString& p_strObjeto,
                                     const QString& p_strNif);
    // The print form: p_colMAC_IMP emptied, then the "K_" + counter items of
    // "DEC10I", "OTROS", "PERCEPTOR" and "PAGADOR", formatted for language
    // "C" whatever the run's language.
    bool booObtenerMAC_IMP(const common::Coleccion& p_colValoresDeclaracion, common::Coleccion& p_colMAC_IMP);

    // The object names, in the order of a new certificate.
    static const QStringList& lstObjetos();

    // Words of a name (blanks and commas separate them).
    static int32_t lngNumeroPalabras(const QString& p_strTexto);

private:
    bool booObligatorios(const common::Coleccion& colObjeto, const QString& strObjeto, const QString& strNif,
                         bool booEscribir);
    bool booValidarDatosPerceptor(const common::Coleccion& colDeclaracion);
    bool booValidarDatosPagador(const common::Coleccion& colDeclaracion);
    bool booValidarEjercicio(const common::Coleccion& colDeclaracion);
    bool booValidarModelo(const common::Coleccion& colDeclaracion);
    bool booValidarIdioma(const common::Coleccion& colDeclaracion);
    bool booValidarImportes(const common::Coleccion& colDeclaracion);
    bool booValidarFechas(const common::Coleccion& colDeclaracion);
    bool booValidarLocalidadFechaFirma(const common::Coleccion& colDeclaracion);
    bool booValidarNif(const QString& strNif, int16_t intAppRevision);
    bool booPersonaFisica(const QString& strNif, bool& booFisica);
    bool booNifExtranjero(const QString& strNif, bool& booExtranjero);
    bool booValidarNombre(const QString& strNombre, const QString& strNif);
    QString strMensajeError(const QString& strCodigo, const QString& strTipo, const QString& strTexto,
                            const QString& strSeparador);
    QString strTexto(const QString& strCodigo, const QString& strTipo);
    QString strIdioma() const;
    void Anotar(const QString& strCodigo, const QString& strTipo, const QString& strDescripcion);

    bool booAgregarObjeto(const QString& strObjeto, common::Coleccion& colDeclaracion);

    int32_t m_lngNumeroDeclaracionProceso = 0;
    QString m_strReferencia;
};

} // namespace cert10i
