#pragma once
// A small in-memory store of record definitions with typed fields. The
// owner defines objects (record kinds) with ordered, typed properties, lets
// the store fill an instance (a keyed collection the owner keeps) with the
// defaults, and reads and writes its entries through typed accessors that
// first check the property's type.
//
// Type codes: "STR" text (QString), "CUR" amount (common::Currency), "LNG"
// 32-bit integer (int), "BOO" flag (bool). Object and property names are
// upper-cased and trimmed where they are defined and in the accessors; the
// definition getters look names up as given (letter case aside).
//
// Two builds of one code base, chosen at construction:
//  - Completa (main program, print engine);
//  - Reducida (submission, screen and backup managers): an omitted database
//    separator is empty and an empty one stores "'" for every type, and a
//    flag default is read as the run-time reads a text as a flag (a text it
//    cannot read refuses the property). Its clients do not use the members
//    marked "full build" below.
//
// Failures never reach the caller: each failing step shows its description
// in an information box under the member's title and the member goes on;
// the boxes of the system's own texts follow.

#include "common/Currency.h"
#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace common {

class clsMiniGesObj {
public:
    enum class Version { Completa, Reducida };

    explicit clsMiniGesObj(Version version = Version::Completa);

    bool booAgregarObjeto(const QString& p_strNombre, const QString& p_strDescripcion,
                          const QString& p_strTabla = QString());
    // p_strSeparadorBD omitted: "SIN_DEFINIR" (full build), which stands for
    // the type's own separator; empty text (reduced build).
    bool booAgregarPropiedad(const QString& p_strObjeto, const QString& p_strPropiedad,
                             const QString& p_strDescripcion, const QString& p_strTipo, bool p_booObligatorio,
                             const QString& p_strValorDefecto, const QString& p_strCampoBD = QString(),
                             const std::optional<QString>& p_strSeparadorBD = std::nullopt);

    QString strTipoString() const { return QStringLiteral("STR"); }
    QString strTipoCurrency() const { return QStringLiteral("CUR"); }
    QString strTipoLong() const { return QStringLiteral("LNG"); }
    QString strTipoBoolean() const { return QStringLiteral("BOO"); }

    // Empties the instance and fills it with the object's defaults.
    bool booCrearObjeto(const QString& p_strObjeto, Coleccion& p_colValores);

    // Typed writes (the entry moves to the end of the instance) and reads.
    void booValor(Coleccion& p_colValores, const QString& p_strObjeto, const QString& p_strPropiedad, bool p_booValor);
    void strValor(Coleccion& p_colValores, const QString& p_strObjeto, const QString& p_strPropiedad,
                  const QString& p_strValor);
    void curValor(Coleccion& p_colValores, const QString& p_strObjeto, const QString& p_strPropiedad,
                  Currency p_curValor);
    void lngValor(Coleccion& p_colValores, const QString& p_strObjeto, const QString& p_strPropiedad,
                  int32_t p_lngValor);
    bool booValor(const Coleccion& p_colValores, const QString& p_strObjeto, const QString& p_strPropiedad);
    QString strValor(const Coleccion& p_colValores, const QString& p_strObjeto, const QString& p_strPropiedad);
    // Full build: the value's text for SQL, without its separator.
    QString strValorSQL(const Coleccion& p_colValores, const QString& p_strObjeto, const QString& p_strPropiedad);
    Currency curValor(const Coleccion& p_colValores, const QString& p_strObjeto, const QString& p_strPropiedad);
    int32_t lngValor(const Coleccion& p_colValores, const QString& p_strObjeto, const QString& p_strPropiedad);

    QString strObjetoTabla(const QString& p_strObjeto);
    // A new collection, without keys, of the object's property names.
    ColeccionPtr colPropiedades(const QString& p_strObjeto);

    QString strPropiedadDescripcion(const QString& p_strObjeto, const QString& p_strPropiedad);
    // Full build: the default as text (regional number form, flag text form).
    QString strPropiedadValorDefecto(const QString& p_strObjeto, const QString& p_strPropiedad);
    QString strPropiedadCampoBD(const QString& p_strObjeto, const QString& p_strPropiedad);
    QString strPropiedadSeparadorBD(const QString& p_strObjeto, const QString& p_strPropiedad);
    // The flag in its text form ("True"/"False").
    QString booPropiedadObligatorio(const QString& p_strObjeto, const QString& p_strPropiedad);
    QString strPropiedadTipo(const QString& p_strObjeto, const QString& p_strPropiedad);
    // Full build: the property's own collection (not a copy); null on failure.
    ColeccionPtr colValoresPosibles(const QString& p_strObjeto, const QString& p_strPropiedad);

    // Full build.
    bool booAgregarValorPosible(const QString& p_strObjeto, const QString& p_strPropiedad,
                                const QString& p_strCodigo, const QString& p_strDescripcion);
    bool booValidarDatosObligatorios(const QString& p_strObjeto, const Coleccion& p_colValores,
                                     Coleccion& p_colErrores);
    void AgregarError(const QString& p_strCampo, const QString& p_strDescripcionCampo, const QString& p_strError,
                      Coleccion& p_colErrores);
    void MostrarError(const QString& p_strTitulo, const Coleccion& p_colError);

    // The definitions: object records keyed by the normalized name.
    const Coleccion& colObjetos() const { return m_colObjetos; }
    Version version() const { return m_version; }

private:
    bool booTipoCorrecto(const QString& objeto, const QString& propiedad, const QString& tipo);
    template <typename T, typename Convert>
    T typedRead(const Coleccion& valores, const QString& objeto, const QString& propiedad, const char* tipo,
                const char* member, T empty, Convert convert);
    void typedWrite(Coleccion& valores, const QString& objeto, const QString& propiedad, const char* tipo,
                    const char* member, const QVariant& value);
    QVariant propertyEntry(const QString& objeto, const QString& propiedad, const char* entry, const QString& title);

    Version m_version;
    Coleccion m_colObjetos;
};

} // namespace common
