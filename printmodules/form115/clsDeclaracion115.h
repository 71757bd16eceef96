#pragma once
// The return record of the form-115 print module. A return is a keyed
// collection of four object records ("DECLARANTE", "DEC115", "OTROS",
// "XMLIMP"); this class holds none of its data: each operation works on
// the caller's collection. It creates the four objects, gives their values
// in the two forms the outputs need (file form with the box table, for
// the PDF417 data record; print form, for the print engine and the
// Internet data), both keyed "K_" + counter, and validates the return.
//
// Every operation traps its failures: an information box titled with its
// task text, the operation marks itself failed and goes on with its next
// statement. Nothing here writes to the error file except the rules.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace objects {
class clsgestorObjetos;
}
namespace printservices {
class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;
} // namespace printservices

namespace form115 {

class clsDeclaracion115 {
public:
    clsDeclaracion115() = default;
    ~clsDeclaracion115();
    clsDeclaracion115(const clsDeclaracion115&) = delete;
    clsDeclaracion115& operator=(const clsDeclaracion115&) = delete;

    // The run's managers (not owned); the rules need them.
    printservices::ClsGestorErrores* objGestorErrores = nullptr;
    printservices::clsGestorMensajes* objGestorMensajes = nullptr;
    printservices::clsGestorParametros* objGestorParametros = nullptr;

    void lngNumeroDeclaracionProceso(int32_t p_lngNumeroDeclaracion);
    int32_t lngNumeroDeclaracionProceso() const { return m_lngNumeroDeclaracionProceso; }

    // Adds the four objects, with their default values, to p_colDeclaracion.
    bool booNuevo(const objects::clsgestorObjetos& p_objGestorObjetos, common::Coleccion& p_colDeclaracion);
    // The file form: "K_" + counter items of the four objects, the item of
    // OTROS.PDF_RESULTADO without its points, and the box table under
    // "TABLA_PARTIDAS".
    bool booObtenerMAC_FIC(const objects::clsgestorObjetos& p_objGestorObjetos,
                           const common::Coleccion& p_colValoresDeclaracion, common::Coleccion& p_colMAC_FIC);
    // The content rules of the return; findings go to the error file. The
    // signature rules blank the place and date of signature when they warn.
    bool booValidar(const objects::clsgestorObjetos& p_objGestorObjetos, const common::Coleccion& p_colDeclaracion);
    bool booValidarDeclarante(const objects::clsgestorObjetos& p_objGestorObjetos,
                              const common::Coleccion& p_colDeclaracion);
    bool booValidarDeclaracion(const objects::clsgestorObjetos& p_objGestorObjetos,
                               const common::Coleccion& p_colDeclaracion);
    // One "095" per mandatory property of the object that is empty.
    bool booValidarDatosObligatorios(const objects::clsgestorObjetos& p_objGestorObjetos,
                                     const common::Coleccion& p_colObjeto, const QString& p_strObjeto,
                                     const QString& p_strReferenciaDeclaracion);
    // The print form (Spanish texts, main counters); p_booInternet changes
    // nothing.
    bool booObtenerMAC_IMP(const objects::clsgestorObjetos& p_objGestorObjetos,
                           const common::Coleccion& p_colValoresDeclaracion, common::Coleccion& p_colMAC_IMP,
                           bool p_booInternet);

    // Helpers shared with the rules.
    static QString strEliminarCaracter(const QString& strTexto, const QString& strCaracter);
    // Removes the item under strClave and adds strNuevoValor under the same
    // key at the end.
    static void SustituirValor(common::Coleccion& colColeccion, const QString& strClave, const QString& strNuevoValor);
    // Removes the entries whose box number is above 9900.
    static void BorrarPartidasPDF(common::Coleccion& colTablaPartidas);
    // Words are runs of characters other than blank and comma.
    static int32_t lngNumeroPalabras(const QString& strTexto);
    // Appends the values of boxes 1 to 7 (1 and 4 whole numbers, the others
    // amounts) to colValores.
    static bool booObtenerValoresPartidas(common::Coleccion& colValores, const common::Coleccion& colDeclaracion,
                                          const objects::clsgestorObjetos& objGestorObjetos);

    // The names of the four objects, in their order.
    static const QStringList& lstObjetos();

    // An IBAN empty after trimming is valid; any failure of the check is not.
    static bool booValidarIBAN(const QString& strIBAN);
    // The domestic account parts of the declarant joined ("CODIBAN_1" to
    // "CODIBAN_6": the IBAN without its country code).
    static QString strCuentaIBAN(const objects::clsgestorObjetos& objGestorObjetos,
                                 const common::Coleccion& colDeclaracion);
    // The run's single direct-debit test on those parts.
    static bool booHayDomiciliacion(const QString& strCuentaIBAN);

private:
    bool booValidarNifNombreDeclarante(const objects::clsgestorObjetos& objGestorObjetos,
                                       const common::Coleccion& colDeclaracion);
    bool booValidarModeloPeriodo(const objects::clsgestorObjetos& objGestorObjetos,
                                 const common::Coleccion& colDeclaracion);
    bool booValidarDomiciliacionBancaria(const objects::clsgestorObjetos& objGestorObjetos,
                                         const common::Coleccion& colDeclaracion);
    bool booValidarLocalidadFechaFirma(const objects::clsgestorObjetos& objGestorObjetos,
                                       const common::Coleccion& colDeclaracion);
    bool booValidarAplazamientoDeuda(const objects::clsgestorObjetos& objGestorObjetos,
                                     const common::Coleccion& colDeclaracion);
    bool booValidarImportes(const objects::clsgestorObjetos& objGestorObjetos,
                            const common::Coleccion& colDeclaracion);
    void Anotar(const QString& strCodigo, const QString& strTipo, const QString& strExtra = QString());
    QString strIdioma() const;
    QString strReferencia(const objects::clsgestorObjetos& objGestorObjetos,
                          const common::Coleccion& colDeclaracion) const;

    QString m_strReferencia;

    bool booAgregarObjeto(const objects::clsgestorObjetos& objGestorObjetos, const QString& strObjeto,
                          common::Coleccion& colDeclaracion);

    int32_t m_lngNumeroDeclaracionProceso = 0;
};

// The record of one object in a return (null when the return lacks it).
common::ColeccionPtr colObjeto(const common::Coleccion& colDeclaracion, const QString& strObjeto);

} // namespace form115
