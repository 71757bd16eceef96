#pragma once
// What the processing of one form-115 return and of one 10-I certificate
// share: the run's managers they point at, the texts of their messages, the
// type and reference of a record, the check of every record against its
// format, the record conditions, and the loading of the group's records
// into its objects (header records field by field, box records box by box,
// with their length, type and ceiling checks). Each module gives the
// loading what differs: its box titles, finding codes, the joins of its
// finding texts, and what happens around its header records.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace formats {
class clsProcesadorFicheros;
}
namespace objects {
class clsgestorObjetos;
}
namespace printengine {
class ClsProcesadorImpresion;
}
namespace printservices {
class clsGestorParametros;
class ClsGestorErrores;
class clsGestorMensajes;
} // namespace printservices

namespace pmshared {

class clsMIBase {
public:
    clsMIBase(const clsMIBase&) = delete;
    clsMIBase& operator=(const clsMIBase&) = delete;

    // The run's managers (owned by the run object).
    formats::clsProcesadorFicheros* objProcesadorFicheros = nullptr;
    objects::clsgestorObjetos* objGestorObjetos = nullptr;
    printservices::clsGestorParametros* objGestorParametros = nullptr;
    printservices::ClsGestorErrores* objGestorErrores = nullptr;
    printservices::clsGestorMensajes* objGestorMensajes = nullptr;
    printengine::ClsProcesadorImpresion* objProcesadorImpresion = nullptr;
    bool booColectiva = false;

    void lngNumeroDeclaracionProceso(int32_t p_lngNumero) { m_lngNumeroDeclaracionProceso = p_lngNumero; }

    // The field p_strCampo of the first record of type p_strTipo (exact
    // comparison), untrimmed; empty when no record has that type or its
    // layout lacks the field.
    QString strReferenciaDeclaracion(const QStringList& p_colRegistros, const QString& p_strTipo,
                                     const QString& p_strCampo) const;

    // Every record against its format: one "050" per fault, with the
    // reference.
    bool booComprobarFormatoRegistros(const QStringList& p_colRegistros, const QString& p_strReferencia);
    // Every record of one of the types p_colTipos holds exactly as many
    // characters as its format: one "050" per record cut short (or run
    // long), with the reference. The field checks do not see a record
    // that ends where a field of blanks would begin: its last fields would
    // print empty.
    bool booComprobarLongitudRegistros(const QStringList& p_colRegistros, const QStringList& p_colTipos,
                                       const QString& p_strReferencia);

protected:
    clsMIBase() = default;
    ~clsMIBase() = default;

    // What differs between the modules in the loading of the records.
    struct ReglasCarga {
        QString strTitulo;          // title of a run-time failure's box
        QString strReferencia;      // reference of every finding
        QString strTituloFIC_DEC;   // title of a failed store
        QString strTituloConvertir; // title of a failed box-value conversion
        // Findings of a box value of the wrong length: serious, warning.
        QString strCodigoLongitud;
        QString strCodigoLongitudAviso;
        // The length checked first, before the box is looked up: a wrong
        // length then stops the loading at once. Otherwise it is checked
        // after the look-up and reported with the held-back texts.
        bool booLongitudPrimero = false;
        QString strTras148;         // between messages 148 and 158
        QString strAntesNumero;     // between a message and the box number
        QString strTras148Pendiente; // between message 148 and a held-back text
        // The type check names the box by its numeric value ("07" as "7").
        bool booNumeroNormalizado = false;
        // Before a header record's fields are stored; false stops the loading.
        std::function<bool(const QString& strTipo)> fnAntesCabecera;
        // After a header record's fields were stored; false stops the loading.
        std::function<bool()> fnDespuesCabecera;
    };

    // Header records (type "R...") field by field, box records (type
    // "P...") box by box, into the group's objects; consumes the records it
    // handles. A box whose type differs from its property's or whose value
    // exceeds its ceiling is held back, not stored, and reported with
    // message 148 when the loading ends; the loading then fails.
    bool booCargarRegistros(QStringList& p_colRegistros, common::Coleccion& p_colValores, const ReglasCarga& p_reglas);

    bool booAsignarFIC_DEC(const QString& p_strObjeto, const QString& p_strPropiedad, const QString& p_strValor,
                           common::Coleccion& p_colValores, const QString& p_strTitulo);
    // A box value of its type's length; a wrong one is reported (serious or
    // warning, by the type) and only a serious one fails.
    bool booValidarLongitudPartidas(const QString& p_strValor, const QString& p_strTipo, const QString& p_strPartida,
                                    const ReglasCarga& p_reglas);
    // The box type equals the property's external type; otherwise one
    // held-back text ("161").
    bool booValidarTipoPartidas(const QString& p_strTipo, const QString& p_strPartida,
                                const QString& p_strTipoExterno, QStringList& p_colMensajes,
                                const ReglasCarga& p_reglas);
    // The box value within its ceiling; otherwise one held-back text ("157"
    // for amounts, "159" for numbers).
    bool booValidarTopesPartidas(const QString& p_strObjeto, const QString& p_strPropiedad,
                                 const QString& p_strPartida, const QString& p_strValor, const QString& p_strTipo,
                                 QStringList& p_colMensajes, const ReglasCarga& p_reglas);

    // One record condition (Condiciones::Anadir), trapped.
    bool booAnadirCondicion(const QString& p_strTipo, int32_t p_lngPosicion, int32_t p_lngCantidad,
                            const QString& p_strMensajeFalta, const QString& p_strMensajeCantidad,
                            common::Coleccion& p_colCondiciones);
    // Every condition against the records: one "148" per condition not
    // met, message 148, the join and the condition's message.
    bool booComprobarCondiciones(const QStringList& p_colRegistros, const common::Coleccion& p_colCondiciones,
                                 const QString& p_strTitulo, const QString& p_strTras148,
                                 const QString& p_strReferencia);

    // The text of a message in the run's language.
    QString strMensaje(const QString& strCodigo, const QString& strTipo) const;
    QString strTipoRegistro(const QString& strRegistro) const;
    void EscribirHallazgo(const QString& strCodigo, const QString& strTipo, const QString& strDescripcion,
                          const QString& strReferencia);

    int32_t m_lngNumeroDeclaracionProceso = 0;
};

} // namespace pmshared
