#pragma once
// The object manager: loads the named objects of a definitions table
// ("OBJETOS" or "MI_OBJETOS") with their ordered, typed properties, answers
// questions about them, and creates, fills, checks and copies the records
// that hold an object's values.
//
// A record is a keyed collection with one item per property, keyed by the
// property name (without regard to case), holding a value of the
// property's memory type: qint32 for "LNG", common::Currency for "CUR",
// bool for "BOO", QString for "STR". A values collection holds records
// (QVariant of common::ColeccionPtr) keyed by object name.
//
// Every member traps its failures: information boxes through the UI
// service, then its empty result; nothing is thrown.

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "objects/clsDefinicionObjeto.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <QVariant>
#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace objects {

// Values for properties of one record, in the order they were given.
using Asignaciones = std::vector<std::pair<QString, QVariant>>;

// The object definitions, keyed by object name.
using ColDefiniciones = common::KeyedCollection<std::shared_ptr<clsDefinicionObjeto>>;

// The kinds of a caller's typed variable.
template <typename T>
concept VariableMemoria = std::same_as<T, qint32> || std::same_as<T, common::Currency> || std::same_as<T, bool>
                          || std::same_as<T, QString>;

class clsgestorObjetos {
public:
    clsgestorObjetos() = default;
    clsgestorObjetos(const clsgestorObjetos&) = delete;
    clsgestorObjetos& operator=(const clsgestorObjetos&) = delete;

    // --- Definitions ---------------------------------------------------------

    const ColDefiniciones& Objetos() const { return m_Objetos; }
    // The version of the object list: a new number at every change, never
    // shared with another list (0 before the first).
    uint64_t lngGeneracion() const { return m_generacion; }
    void setObjetos(const ColDefiniciones& valor) {
        m_Objetos = valor;
        CambioObjetos();
    }

    // Reads every object of the table (distinct OBJETO, ascending) with its
    // rows in ascending ORDEN. True when every object was read and built.
    // The database is only read, never closed.
    bool booCargarGestorObjetos(platform::sql::Database& p_Dtb, const QString& p_strTabla);

    // --- Records ---------------------------------------------------------------

    // Empties p_Lista and appends one unkeyed item per property
    // ("PROPIEDAD", "DESCRIPCION", "VALOR") in definition order.
    void ListaValores(const QString& p_strObjeto, const common::Coleccion& p_Valores, common::Coleccion& p_Lista,
                      const QString& p_strIdioma) const;
    // Copies the record's item into the caller's variable when the
    // variable has the property's memory type; otherwise a box and the
    // variable keeps its value.
    void RecuperarValor(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                        const common::Coleccion& p_Objeto) const;
    template <VariableMemoria T>
    void RecuperarValor(const QString& p_strObjeto, const QString& p_strPropiedad, T& p_valor,
                        const common::Coleccion& p_Objeto) const
    {
        QVariant variable = QVariant::fromValue(p_valor);
        RecuperarValor(p_strObjeto, p_strPropiedad, variable, p_Objeto);
        if (variable.metaType() == QMetaType::fromType<T>()) p_valor = variable.value<T>();
    }
    // Replaces the property's item (it moves to the end of the record)
    // when the value has the property's memory type. A property the record
    // lacks, or a value of another type, leaves the record unchanged.
    void AsignarValor(const QString& p_strObjeto, const QString& p_strPropiedad, const QVariant& p_valor,
                      common::Coleccion& p_Objeto) const;
    void AsignarValor(const QString& p_strObjeto, const QString& p_strPropiedad, common::Currency p_valor,
                      common::Coleccion& p_Objeto) const
    {
        AsignarValor(p_strObjeto, p_strPropiedad, QVariant::fromValue(p_valor), p_Objeto);
    }
    // Whether AsignarValor would put the value into the record, with the
    // boxes it shows when it would not; the record is left as it is.
    bool booAsignable(const QString& p_strObjeto, const QString& p_strPropiedad, const QVariant& p_valor,
                      const common::Coleccion& p_Objeto) const;
    // Puts values that booAsignable accepted into the record as AsignarValor
    // one after another would: each property moves to the end, in the order
    // of its last value, under the name last given.
    static void AplicarAsignaciones(const Asignaciones& p_colAsignaciones, common::Coleccion& p_Objeto);
    bool booCrearObjeto(const QString& p_strObjeto, common::Coleccion& p_Objeto) const;
    bool booVacio(const QString& p_strObjeto, const QString& p_strPropiedad, const common::Coleccion& p_Objeto) const;
    // True when the property has a counter; p_strKey then becomes "K_" and
    // the counter, and is left alone otherwise.
    bool booContador(const QString& p_strObjeto, const QString& p_strPropiedad, const common::Coleccion& p_Objeto,
                     QString& p_strKey) const;

    // --- Metadata --------------------------------------------------------------

    QVariant varValorDefecto(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    bool booErrorDatoObligatorio(const QString& p_strObjeto, const QString& p_strPropiedad,
                                 const common::Coleccion& p_Objeto) const;
    bool booObligatorio(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    bool booAdmiteNegativo(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    int32_t lngContadorAlternativo(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    QString strTipoMemoria(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    QString strTipoExterno(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    QString strTipoSalida(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    QString strModalidad(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    QString strTag(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    bool booSubPartida(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    int32_t lngContador(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    int32_t lngPartida(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    int32_t intDecimales(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    QString strTipoDato(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    int32_t lngNumero(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    int32_t lngLongitudExterna(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    int32_t lngLongitudSalida(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    QString strDescripcion(const QString& p_strObjeto, const QString& p_strPropiedad,
                           const QString& p_strIdioma) const;
    int16_t VersionMajor() const { return 1; }
    int16_t VersionMinor() const { return 0; }
    int16_t VersionRevision() const { return 0; }
    // The folder the library was loaded from: the program folder.
    QString VersionPath() const;

    // Empties p_Lista and appends the object's property names; an object
    // that is not loaded leaves the list as it was.
    void ObtenerListaPropiedades(const QString& p_strObjeto, common::Coleccion& p_Lista) const;
    // The same list shared with the definition (null when the object is
    // unknown), for checks that read it for every record.
    std::shared_ptr<const common::Coleccion> ListaPropiedades(const QString& p_strObjeto) const;
    // Writes p_strRuta/ZKQ_<object>.TXT, one "name=value" line per
    // property. Shows nothing.
    void MostrarValoresObjeto(const QString& p_strRuta, const common::Coleccion& p_Valores,
                              const QString& p_strObjeto) const;

    // --- Box items ---------------------------------------------------------------

    bool booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, QString& p_strObjeto,
                                              QString& p_strPropiedad) const;
    bool booExisteNumeroPartida(int32_t p_lngPartida) const;

    // --- Print and file values -----------------------------------------------

    bool booObtenerMAC_IMP(const common::Coleccion& p_ValoresObjeto, const QString& p_strNombreObjeto,
                           common::Coleccion& p_MAC_IMP, bool p_booUtilizarContadorAlternativo = false,
                           const QString& p_strIdioma = QStringLiteral("C")) const;
    bool booObtenerMAC_FIC(const common::Coleccion& p_ValoresObjeto, const QString& p_strNombreObjeto,
                           common::Coleccion& p_MAC_FIC, bool p_booUtilizarContadorAlternativo = false) const;

    // --- Copies ---------------------------------------------------------------

    bool booCopiarObjeto(const QString& p_strObjeto, const common::Coleccion& p_ObjOrigen,
                         common::Coleccion& p_objDestino) const;
    bool booAgregarObjeto_Col(const QString& p_strObjeto, const common::Coleccion& p_colObjetosOrigen,
                              common::Coleccion& p_colObjetosDestino) const;
    // Adds one default record per loaded object to p_colDestino, keyed by
    // object name (the collection is not emptied first).
    bool booAgregarObjetos(common::Coleccion& p_colDestino) const;

    int32_t lngNumObjetos() const { return m_Objetos.count(); }
    // The name of the object at a 1-based position; empty outside.
    QString strNombreObjeto(int32_t p_lngNum) const;

    // --- XML variables and box tables ---------------------------------------

    // The unkeyed list of ("CAMPO", "VAR_XML") of the properties that name
    // an XML variable; null on failure.
    common::ColeccionPtr colObtenerCamposVariableXML(const QString& p_strObjeto) const;
    // Sets every such property to "($" + declaration (4 digits at least) +
    // "$" + variable name + "$)".
    bool booAsignarVariablesXML(const QString& p_strObjeto, int32_t p_lngDeclaracion,
                                common::Coleccion& p_colObjeto) const;
    // Adds ("PARTIDA", "VALOR") items under "K_" + box number for the
    // properties with a box above 0 and a non-empty box text. p_booTexto
    // takes in "STR" properties and dates.
    bool booObtenerTablaPartidas(const common::Coleccion& p_ValoresObjeto, const QString& p_strNombreObjeto,
                                 common::Coleccion& p_TablaPartidas, bool p_booTexto = false) const;
    bool booAgregarItemTablaPartidas(int16_t p_lngPartida, const QString& p_strObjeto, const QString& p_strPropiedad,
                                     const common::Coleccion& p_colValoresObjeto,
                                     common::Coleccion& p_colPartidas) const;

private:
    enum class Forma { Directa, DosPasos, Protegida };

    // The definition of an object; throws when it is not loaded.
    const clsDefinicionObjeto& definicion(const QString& p_strObjeto) const;
    // Asks the object's definition in the given shape (see the .cpp).
    template <typename R, typename F>
    R preguntar(const QString& p_strObjeto, const QString& strTitulo, Forma forma, R vacio, F&& pregunta) const;

    bool booCrearDefinicionObjeto(const QString& strNombre, const common::Coleccion& colFilas);
    bool booAgregarIndicePartida(const QString& strObjeto, const QString& strPropiedad, int32_t lngPartida);

    ColDefiniciones m_Objetos;
    common::Coleccion m_colIndicePartidas;
    // Which version of the object list a found definition belongs to: one
    // number per change, never reused by this or another manager (0: none
    // is kept).
    uint64_t m_generacion = 0;
    void CambioObjetos();
};

} // namespace objects
