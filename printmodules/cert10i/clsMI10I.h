#pragma once
// The processing of one 10-I certificate: one object per certificate, given
// the run's managers by the read run, which then gives it the certificate's
// number and reference and hands it the certificate's lines. It checks the
// records, creates the certificate's objects, loads the records into them,
// validates the certificate, computes its calculated values and prints its
// copies, then closes it with its findings "098", or "111" and "099", or
// "099".

#include "shared/clsMIBase.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace printengine {
class ClsProcesadorImpresion;
class clsDocPDF;
} // namespace printengine

namespace cert10i {

class clsMI10I : public pmshared::clsMIBase {
public:
    clsMI10I() = default;
    ~clsMI10I();

    void strReferencia(const QString& p_strReferencia) { m_strReferencia = p_strReferencia; }

    // Processes the certificate's lines (consumed by the loading). True
    // unless a step failed; a cancel is no failure.
    bool booProcesarDeclaracion(QStringList& p_colRegistros, bool p_booUltimaDec, printengine::clsDocPDF& p_objDocPDF);

    // A box value ready for storing (a "P00IM" value gets its decimal point).
    QString strConvertirValorFIC(const QString& p_strTipo, const QString& p_strValor) const;

    // --- Steps of a certificate (each writes its own findings, with the
    // certificate's reference) ----------------------------------------------------
    // Every record against its format: one "050" per fault.
    bool booComprobarFormatoRegistros(const QStringList& p_colRegistros);
    // The certificate begins with "R01" ("051" when not) and holds exactly
    // one "R05" ("147"): one "148" per condition not met.
    bool booComprobarCondicionesRegistros(const QStringList& p_colRegistros);
    bool booComprobarCondiciones(const QStringList& p_colRegistros, const common::Coleccion& p_colCondiciones);
    // Header records field by field, box records box by box, into the
    // certificate's objects; consumes the records it handles.
    bool booCargarRegistrosDeclaracion(QStringList& p_colRegistros, common::Coleccion& p_colValores);
    // The version label, the printed place and date, the language and the
    // period dates of the certificate.
    bool booObtenerValoresCalculados(common::Coleccion& p_colValores, bool p_booZKQ);

private:
    bool booImprimirDeclaracion(common::Coleccion& p_colValores, const QString& p_strReferencia,
                                const QString& p_strFicheroCoordenadas, bool p_booUltimaDec,
                                printengine::clsDocPDF& p_objDocPDF);
    bool booImprInteresadoAdministracion(common::Coleccion& p_colValores,
                                         printengine::ClsProcesadorImpresion& p_objProcImp);
    void EscribirHallazgo(const QString& strCodigo, const QString& strTipo, const QString& strDescripcion);
    bool booCancelado() const;

    QString m_strReferencia;
};

} // namespace cert10i
