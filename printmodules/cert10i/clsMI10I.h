#pragma once
// The processing of one 10-I certificate: one object per certificate, given
// the run's managers by the read run, which then gives it the certificate's
// number and reference and hands it the certificate's lines. It checks the
// records, creates the certificate's objects, loads the records into them,
// validates the certificate, computes its calculated values and prints its
// copies, then closes it with its findings "098", or "111" and "099", or
// "099".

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
class ClsGestorErrores;
class clsGestorMensajes;
} // namespace printservices

namespace cert10i {

class clsMI10I {
public:
    clsMI10I() = default;
    ~clsMI10I();
    clsMI10I(const clsMI10I&) = delete;
    clsMI10I& operator=(const clsMI10I&) = delete;

    formats::clsProcesadorFicheros* objProcesadorFicheros = nullptr;
    objects::clsgestorObjetos* objGestorObjetos = nullptr;
    printservices::clsGestorParametros* objGestorParametros = nullptr;
    printservices::ClsGestorErrores* objGestorErrores = nullptr;
    printservices::clsGestorMensajes* objGestorMensajes = nullptr;
    printengine::ClsProcesadorImpresion* objProcesadorImpresion = nullptr;
    bool booColectiva = false;

    void lngNumeroDeclaracionProceso(int32_t p_lngNumero) { m_lngNumeroDeclaracionProceso = p_lngNumero; }
    void strReferencia(const QString& p_strReferencia) { m_strReferencia = p_strReferencia; }

    // Processes the certificate's lines (consumed by the loading). True
    // unless a step failed; a cancel is no failure.
    bool booProcesarDeclaracion(QStringList& p_colRegistros, bool p_booUltimaDec, printengine::clsDocPDF& p_objDocPDF);

    // A box value ready for storing (a "P00IM" value gets its decimal point).
    QString strConvertirValorFIC(const QString& p_strTipo, const QString& p_strValor) const;
    // The field p_strCampo of the first record of type p_strTipo, untrimmed;
    // empty when no record has that type or its layout lacks the field.
    QString strReferenciaDeclaracion(const QStringList& p_colRegistros, const QString& p_strTipo,
                                     const QString& p_strCampo) const;

    // --- Steps of a certificate (each writes its own findings) -------------------------
    // Every record against its format: one "050" per fault.
    bool booComprobarFormatoRegistros(const QStringList& p_colRegistros);
    // The certificate begins with "R01" ("051" when not) and holds exactly
    // one "R05" ("147"): one "148" per condition not met.
    bool booComprobarCondicionesRegistros(const QStringList& p_colRegistros);
    bool booAnadirCondicion(const QString& p_strTipo, int32_t p_lngPosicion, int32_t p_lngCantidad,
                            const QString& p_strMensajeFalta, const QString& p_strMensajeCantidad,
                            common::Coleccion& p_colCondiciones);
    bool booComprobarCondiciones(const QStringList& p_colRegistros, const common::Coleccion& p_colCondiciones);
    // Header records field by field, box records box by box, into the
    // certificate's objects; consumes the records it handles.
    bool booCargarRegistrosDeclaracion(QStringList& p_colRegistros, common::Coleccion& p_colValores);
    bool booAsignarFIC_DEC(const QString& p_strObjeto, const QString& p_strPropiedad, const QString& p_strValor,
                           common::Coleccion& p_colValores);
    bool booValidarLongitudPartidas(const QString& p_strValor, const QString& p_strTipo, const QString& p_strPartida);
    bool booValidarTipoPartidas(const QString& p_strTipo, const QString& p_strPartida, const QString& p_strTipoExterno,
                                QStringList& p_colMensajes);
    bool booValidarTopesPartidas(const QString& p_strObjeto, const QString& p_strPropiedad, const QString& p_strPartida,
                                 const QString& p_strValor, const QString& p_strTipo, QStringList& p_colMensajes);
    // The version label, the printed place and date, the language and the
    // period dates of the certificate.
    bool booObtenerValoresCalculados(common::Coleccion& p_colValores, bool p_booZKQ);

private:
    bool booImprimirDeclaracion(common::Coleccion& p_colValores, const QString& p_strReferencia,
                                const QString& p_strFicheroCoordenadas, bool p_booUltimaDec,
                                printengine::clsDocPDF& p_objDocPDF);
    bool booImprInteresadoAdministracion(common::Coleccion& p_colValores,
                                         printengine::ClsProcesadorImpresion& p_objProcImp);
    QString strTipoRegistro(const QString& strRegistro) const;
    void EscribirHallazgo(const QString& strCodigo, const QString& strTipo, const QString& strDescripcion);
    QString strMensaje(const QString& strCodigo, const QString& strTipo) const;
    bool booCancelado() const;

    int32_t m_lngNumeroDeclaracionProceso = 0;
    QString m_strReferencia;
};

} // namespace cert10i
