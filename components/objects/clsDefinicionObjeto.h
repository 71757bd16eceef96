#pragma once
// One named object of the definitions table: its property definitions (the
// table's rows, each a keyed collection of the row's column texts keyed by
// column name) in ascending order, keyed by property name. Clients reach
// instances through the object manager's Objetos.
//
// Every member traps its failures: an information box with the failure's
// description under the member's title, then its empty result (an empty
// text, 0, false).

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace objects {

class clsDefinicionObjeto {
public:
    const QString& strNombre() const { return m_strNombre; }
    void strNombre(const QString& valor) { m_strNombre = valor; }

    // The property definitions in definition order, keyed by CAMPO. A
    // caller that takes them to change forgets what was read from them.
    common::Coleccion& Propiedades()
    {
        OlvidarLecturas();
        return m_Propiedades;
    }
    const common::Coleccion& Propiedades() const { return m_Propiedades; }
    void Propiedades(const common::Coleccion& valor)
    {
        OlvidarLecturas();
        m_Propiedades = valor;
    }

    // Fills p_Objeto afresh as a new record: one item per property of a
    // known memory type, in definition order, at its default value.
    bool booCrearObjeto(common::Coleccion& p_Objeto) const;
    // Adds a row under its CAMPO value; false (after the "Cargar Propiedad"
    // box) when the name is taken or missing.
    bool booCargarPropiedad(const common::ColeccionPtr& p_Propiedad);

    int32_t lngNumero(const QString& p_strPropiedad) const;
    int32_t lngLongitudExterna(const QString& p_strPropiedad) const;
    int32_t lngLongitudSalida(const QString& p_strPropiedad) const;
    int32_t lngContador(const QString& p_strPropiedad) const;
    int32_t lngContadorAlternativo(const QString& p_strPropiedad) const;
    QString strTipoMemoria(const QString& p_strPropiedad) const;
    QString strTipoDato(const QString& p_strPropiedad) const;
    QString strTipoExterno(const QString& p_strPropiedad) const;
    QString strTipoSalida(const QString& p_strPropiedad) const;
    QString strModalidad(const QString& p_strPropiedad) const;
    QString strTag(const QString& p_strPropiedad) const;
    // CAMPO of the property at a 1-based position, trimmed and upper-cased.
    QString strPropiedad(int16_t p_intNdx) const;
    bool booObligatorio(const QString& p_strPropiedad) const;
    bool booAdmiteNegativo(const QString& p_strPropiedad) const;
    // DES_EUS for the language "E" (trimmed, any case), else DES_CAS.
    QString strDescripcion(const QString& p_strPropiedad, const QString& p_strIdioma) const;
    // VAL_DEF in the kind of the memory type; an empty text for others.
    QVariant varValorDefecto(const QString& p_strPropiedad) const;
    // Empties p_Lista and appends every CAMPO, unkeyed, in definition order.
    void ObtenerListaPropiedades(common::Coleccion& p_Lista) const;
    // The same list, made once and shared: the rules read it for every
    // record they check.
    const std::shared_ptr<const common::Coleccion>& ListaPropiedades() const;
    int32_t lngPartida(const QString& p_strPropiedad) const;
    bool booSubPartida(const QString& p_strPropiedad) const;

    // Screen and file forms of a record's value, and the collections of
    // them keyed "K_" + counter (appended to what the caller passes).
    QString strValorPAN(const QString& p_strPropiedad, const common::Coleccion& p_ValoresObjeto,
                        const QString& p_strIdioma) const;
    bool booObtenerMAC_IMP(const common::Coleccion& p_ValoresObjeto, common::Coleccion& p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo, const QString& p_strIdioma) const;
    QString strValorFIC(const QString& p_strPropiedad, const common::Coleccion& p_ValoresObjeto) const;
    bool booObtenerMAC_FIC(const common::Coleccion& p_ValoresObjeto, common::Coleccion& p_MAC_FIC,
                           bool p_booUtilizarContadorAlternativo) const;

    // Box-table forms: the box text of one value, the table of a record,
    // and one item ("PARTIDA", "VALOR") under "K_" + box number.
    QString strValorTablaPartidas(const QString& p_strPropiedad, const common::Coleccion& p_ValoresObjeto,
                                  bool p_booTexto) const;
    bool booObtenerTablaPartidas(const common::Coleccion& p_ValoresObjeto, common::Coleccion& p_TablaPartidas,
                                 bool p_booTexto) const;
    bool booAgregarItemTablaPartidas(int32_t p_lngPartida, const QString& p_strValor,
                                     common::Coleccion& p_colPartidas) const;

    int16_t intDecimales(const QString& p_strPropiedad) const;

private:
    // The columns read as codes (trimmed, in capitals) and as numbers.
    enum Codigo { cTIPO, cTIPO_DATO, cTIPO_EXT, cTIPO_SAL, cMODALIDAD, cTAG, cOBLIGATORIO, cADMITE_NEG,
                  cSUBPARTIDA, kCodigos };
    enum Numero { nNUM, nLON_EXT, nLON_SAL, nCONTADOR, nCONTADOR_ALTERNATIVO, nPARTIDA, nDECIMALES, kNumeros };
    // What one property's row reads as, taken once: the records of a large
    // declarant ask the same few columns of every property thousands of
    // times. A column the row lacks, or a number it cannot read, is left
    // out, so that asking it takes the slow path and shows its box.
    struct Lectura {
        bool booLeida = false;
        QVariant varCampo;  // CAMPO as stored
        QString strNombre;
        // The trimmed name in capitals reaches this property.
        bool booNombreDirecto = false;
        // "K_" and the counter, and the alternative counter, when read.
        QString strClaveContador[2];
        std::optional<QString> codigos[kCodigos];
        std::optional<int32_t> numeros[kNumeros];
    };
    // The reading of a property, or null when the object lacks it.
    const Lectura* lectura(const QString& p_strPropiedad) const;
    const Lectura* lecturaEn(int posicion) const;
    void Leer() const;
    void OlvidarLecturas()
    {
        m_lecturas.reset();
        m_colLista.reset();
        m_memoPosiciones = {};
    }
    QString valorFIC(const QString& p_strPropiedad, const Lectura* p_objLectura,
                     const common::Coleccion& p_ValoresObjeto) const;
    QString codigo(const QString& p_strPropiedad, Codigo c, const QString& strColumna, const QString& strTitulo) const;
    // The row of a property; throws when the object lacks it.
    const common::Coleccion& fila(const QString& p_strPropiedad) const;
    const common::Coleccion& filaEn(int posicion) const;
    // A column's text; throws when the property or the column is missing.
    QString columna(const QString& p_strPropiedad, const QString& strColumna) const;
    QString codigo(const QString& p_strPropiedad, const QString& strColumna, const QString& strTitulo) const;
    int32_t numeroEnDosPasos(const QString& p_strPropiedad, const QString& strColumna,
                             const QString& strTitulo) const;
    int32_t numeroEnUnPaso(const QString& p_strPropiedad, const QString& strColumna,
                           const QString& strTitulo) const;
    bool marca(const QString& p_strPropiedad, Codigo c, const QString& strColumna, const QString& strSi,
               const QString& strTitulo) const;
    void avisarTipoDesconocido(const QString& p_strPropiedad, const QString& strTipo,
                               const QString& strTitulo) const;

    QString m_strNombre;
    common::Coleccion m_Propiedades;
    // One reading per property in definition order, made on first use.
    mutable std::optional<std::vector<Lectura>> m_lecturas;
    mutable std::shared_ptr<const common::Coleccion> m_colLista;
    // The positions of the names asked lately, by the very text asked: the
    // callers ask with the same few texts (their literals, a definition's
    // names) over and over. The text is kept, so it can neither change nor
    // go while it stands here, and the same characters are the same name.
    struct MemoPosicion {
        QString strNombre;
        int posicion = 0;
    };
    mutable std::array<MemoPosicion, 256> m_memoPosiciones;
};

} // namespace objects
