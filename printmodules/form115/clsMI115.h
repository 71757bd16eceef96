#pragma once
// The processing of one form-115 return: one object per return, given the
// run's managers by the read run, which then asks it for the return's
// reference and hands it the return's records. One more object serves the
// Internet outputs after the last return.
//
// The managers belong to the run object (clsMain115); this object only
// points at them.

#include "shared/clsMIBase.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace formats {
class clsProcesadorFicheros;
}
namespace printengine {
class ClsProcesadorImpresion;
class clsDocPDF;
} // namespace printengine
namespace printservices {
class clsGestor_XML;
class clsGestorProgreso;
} // namespace printservices

namespace form115 {

class clsMI115 : public pmshared::clsMIBase {
public:
    clsMI115() = default;

    // The form-115 managers beside the shared ones.
    formats::clsProcesadorFicheros* objProcesadorPDF = nullptr;
    printservices::clsGestor_XML* objGestorXML = nullptr;
    printservices::clsGestorProgreso* objGestorProgreso = nullptr;

    // Processes the return's records into p_colValores (the return's
    // objects) and closes it with its findings "098", or "111" and "099", or
    // "099". True unless a step failed; a cancel is no failure.
    bool booProcesarDeclaracion(QStringList& p_colRegistros, common::Coleccion& p_colValores,
                                const QString& p_strReferencia, printservices::clsGestorProgreso& p_objGestorProgreso,
                                printengine::clsDocPDF& p_objDocPDF);

    // Public helpers of the outputs: a box value ready for storing (a
    // "P00IM" value gets its decimal point), and one part of an IBAN text.
    QString strConvertirValorFIC(const QString& p_strTipo, const QString& p_strValor) const;
    QString strParteIBAN(const QString& p_strIBANCompleto, int32_t p_lngParte, bool p_booEntrada) const;

    // --- Steps of a return (each writes its own findings) ---------------------------------
    // The return begins with "R01" and holds exactly one "R05": "148" per
    // condition not met.
    bool booComprobarCondicionesRegistros(const QStringList& p_colRegistros, const QString& p_strReferencia);
    bool booAnadirCondicion(const QString& p_strTipo, int16_t p_intPosicion, int16_t p_intCantidad,
                            const QString& p_strMensaje, common::Coleccion& p_colCondiciones);
    bool booComprobarCondiciones(const QStringList& p_colRegistros, const common::Coleccion& p_colCondiciones,
                                 const QString& p_strReferencia);
    // Header records field by field, box records box by box, into the
    // return's objects; consumes the records it handles.
    bool booCargarRegistrosDeclaracion(QStringList& p_colRegistros, common::Coleccion& p_colValores,
                                       const QString& p_strReferencia);
    // The domestic account and the IBAN of a return complete each other.
    bool booCompletarDatosBancarios(bool p_booCuenta, bool p_booIBAN, common::Coleccion& p_colValores);

    // The Internet outputs of a run: the returns checked together, the
    // Internet file, and its summary sheet.
    bool booValidarModeloEjercicioPeriodoXML(const QList<common::ColeccionPtr>& p_colDatosInternet,
                                             common::Coleccion& p_colXML);
    bool booGenerarFicheroInternet(const QString& p_strFicheroInternet,
                                   const QList<common::ColeccionPtr>& p_colDatosInternet, common::Coleccion& p_colXML);
    bool booImprimirHojaInternet(const QList<common::ColeccionPtr>& p_colDatosInternet,
                                 printengine::ClsProcesadorImpresion& p_objProcesadorFichero,
                                 const QString& p_strReferencia, printengine::clsDocPDF& p_objDocPDF);

    // The values the outputs need and the data file does not carry.
    bool booObtenerValoresCalculados(common::Coleccion& p_colValores, bool p_booInternet, bool p_booZKQ);
    bool booObtenerFicheroPDF(common::Coleccion& p_colValores, bool p_booInternet, bool p_booZKQ,
                              common::Coleccion& p_colPDF);
    // The three payment-slip barcodes; p_colBitmaps receives the bitmap
    // paths (identification, payment proof, accounting data).
    bool booObtenerCodigosBarras(common::Coleccion& p_colValores, QStringList& p_colBitmaps);

    // The pages of one copy (administration or interested party) into the
    // copy's file-mode print processor, with the copy mark set; the
    // administration's pages are those marked ADM "S", the interested
    // party's those whose NET mark is "S" in an Internet run, "N" otherwise.
    bool booImprInteresadoAdministracion(bool p_booAdministracion, common::Coleccion& p_colValores,
                                         const QString& p_strReferencia,
                                         printservices::clsGestorProgreso& p_objGestorProgreso,
                                         printengine::ClsProcesadorImpresion& p_objProcImp, bool& p_booInternet);

    // One return into the XML manager; p_strFicheroCoordenadas receives the
    // new, empty file the return's printed copies fill with their print
    // records. Public for the run's tests, which fill it themselves.
    // The return's declarant (NIF and name), which a refusal of one of its
    // records names (platform::withRefusedLine).
    void DeclaranteDe(const common::Coleccion& p_colValores, QString& p_strNIF, QString& p_strNombre) const;
    bool booAcumularDeclaracionInternet(common::Coleccion& p_colValores, common::Coleccion& p_colPDF,
                                        QString& p_strFicheroCoordenadas);

private:
    // True when the NIF (trimmed, upper-cased) was not yet in the set.
    bool booAgregarNIF(const QString& p_strNIF, common::Coleccion& p_colNIF);
    // The sheet's list data "LISTADO_INTERNET" ("DATOS", "TOTALES").
    bool booCargarColeccionListado(const QList<common::ColeccionPtr>& p_colValores, common::Coleccion& p_colListas);
    bool booImprimirDeclaracion(common::Coleccion& p_colValores, const QString& p_strReferencia,
                                printservices::clsGestorProgreso& p_objGestorProgreso, bool p_booInternet,
                                const QString& p_strFicheroCoordenadas, printengine::clsDocPDF& p_objDocPDF);
    // Deletes the return's PDF417 bitmap (errors ignored) and empties
    // PDF_BMP_01.
    void BorrarSimboloPDF417(common::Coleccion& p_colValores);
    // The return's reference for a finding: its "R04" reference, else
    // "REF" and the number of the return.
    QString strReferenciaActual(const common::Coleccion& p_colValores) const;

    bool booCancelado() const;
};

} // namespace form115
