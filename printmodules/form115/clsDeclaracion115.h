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
    // The content rules of the return; findings go to the error file.
    bool booValidar(const objects::clsgestorObjetos& p_objGestorObjetos, const common::Coleccion& p_colDeclaracion);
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

private:
    bool booAgregarObjeto(const objects::clsgestorObjetos& objGestorObjetos, const QString& strObjeto,
                          common::Coleccion& colDeclaracion);

    int32_t m_lngNumeroDeclaracionProceso = 0;
};

// The record of one object in a return (null when the return lacks it).
common::ColeccionPtr colObjeto(const common::Coleccion& colDeclaracion, const QString& strObjeto);

} // namespace form115
