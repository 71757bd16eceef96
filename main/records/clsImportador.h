#pragma once
// The main program's side of an import of declarants and recipients from a
// fixed-width file: the import manager hands it each record's values (a
// collection keyed "K_" + counter) to validate into the manager's error
// tree, and later each kept record to store through the record classes.
//
// Storage goes by declarant: a declarant's record and the recipient
// records that follow it form one group, stored in ONE write transaction
// of the user database (BEGIN IMMEDIATE, so another copy of the program
// sharing the database waits instead of writing in between). Any failure
// inside the group (the declarant, its summary, its import mark, the
// removal of its old recipients, any recipient line) undoes the whole
// group, stored recipients included; the group's remaining recipients are
// then skipped, each with a text in the import's message list. The group
// is confirmed when the next kept record is not one of its recipients;
// a group still open when the importer is released is undone.

#include "import/iAplicacionImportacion.h"
#include "records/clsPerceptor.h"

#include "common/KeyedCollection.h"
#include "rules/clsGesVal180.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace shell {
struct Contexto;
}

namespace records {

class TransaccionEscritura;

class clsImportador final : public importacion::iAplicacionImportacion {
public:
    explicit clsImportador(shell::Contexto& ctx);
    ~clsImportador() override;
    clsImportador(const clsImportador&) = delete;
    clsImportador& operator=(const clsImportador&) = delete;

    // Language of messages and code-list descriptions ("C" or "E"); set by
    // the creator before the object is handed over.
    QString strIdioma;

    bool booRechazarTodo() const override { return m_booRechazarTodo; }
    void booRechazarTodo(bool p_booValor) override { m_booRechazarTodo = p_booValor; }

    // The description of a province code in the language ("C" DES_CAS, "E"
    // DES_EUS) from a code list keyed "K_" + code. False, p_strProv
    // unchanged, when the language is unknown, the code is not listed or
    // its description is empty. Shows nothing.
    static bool booObtenerDescProv(const common::Coleccion& p_colProvincias, int32_t p_lngCod,
                                   const QString& p_strIdioma, QString& p_strProv);

    bool booVALIDAR(common::Coleccion& p_colDatos, const QString& p_strObjeto,
                    importacion::iGestorImportacion& p_objGestorImportacion, const QString& p_strClave,
                    const QString& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                    common::Coleccion& p_colModificaciones) override;
    bool booImportar(common::Coleccion& p_colDatos, const QString& p_strObjeto,
                     const common::Coleccion& p_colDatosSiguiente, const QString& p_strEntidadSiguiente,
                     bool& p_boolSiguienteTratado, bool& p_booReemplazar, bool p_booImportable,
                     QStringList& p_colErrores) override;
    // Claims no record: the file-format engine identifies every one.
    bool booIdentificarRegistrosEspeciales(const QString& p_strReg, QString& p_strFormato,
                                           bool& p_booFtoPersonalizado, const QString& p_strFicheroFormato) override;
    // Needs no format of its own.
    void CargarFormato(const QString& p_strFicheroFormato) override;

private:
    // An object record filled from a record's values by the properties'
    // counters and memory types; keys no property has are ignored.
    bool booObtenerObjetoDesdeMAC(const common::Coleccion& p_colMAC, common::Coleccion& p_colObjeto,
                                  const QString& p_strObjeto);
    // Names formatted and, for a full declarant, the contact type.
    bool booDarFormatoDeclarante(const common::Coleccion& p_colMAC, common::Coleccion& p_colEntidad,
                                 bool p_booDeclaranteCorto);
    // Recipient's name and line defaults, sign of the base, provinces.
    bool booDarFormato(common::Coleccion& p_colEntidad);
    // The validation mark into the recipient record and its values, where
    // the import step finds it.
    bool booActualizarMarcaError(const QString& p_strObjeto, common::Coleccion& p_colObjeto,
                                 common::Coleccion& p_colDatos, const QString& p_strMarca);

    bool booValidarDeclarante(common::Coleccion& p_colDatos, importacion::iGestorImportacion& p_objGestor,
                              const QString& p_strClave, const QString& p_strClavePadre, bool& p_booRechazar,
                              bool& p_booExiste, common::Coleccion& p_colModificaciones);
    bool booValidarPerceptor(common::Coleccion& p_colDatos, importacion::iGestorImportacion& p_objGestor,
                             const QString& p_strClave, const QString& p_strClavePadre, bool& p_booRechazar,
                             bool& p_booExiste, common::Coleccion& p_colModificaciones);

    void ImportarDeclarante(common::Coleccion& p_colDatos, bool p_booReemplazar, bool p_booImportable,
                            QStringList& p_colErrores);
    void ImportarPerceptor(common::Coleccion& p_colDatos, QStringList& p_colErrores);
    // Confirms the open group; a confirmation that fails lists the group's
    // declarant as not imported.
    void CerrarGrupo(QStringList& p_colErrores);
    // Undoes the open group and lists its declarant as not imported.
    void FallarGrupo(QStringList& p_colErrores);

    // A new record of the object with its defaults, in an entity collection.
    common::ColeccionPtr nuevoRegistro(const QString& p_strObjeto, common::Coleccion& p_colEntidad);
    // The declarant record made from the declarant's values among a
    // record's values, names formatted. The recipients of one declarant
    // carry the very same values: the record made for the first serves the
    // rest (read only), so a large declarant is not made again for each.
    struct DeclaranteHecho {
        common::ColeccionPtr mac;       // the values it was made from, kept alive
        common::ColeccionPtr registro;
    };
    common::ColeccionPtr objDeclaranteDe(const common::Coleccion& p_colDatos, DeclaranteHecho& p_objHecho);
    QString strMensaje(const QString& p_strGrupo, int32_t p_lngNumero) const;
    // The key of the declarant's tax number among a record's values.
    QString strClaveNifDeclarante() const;

    shell::Contexto& m_ctx;
    bool m_booRechazarTodo = false;
    // Every record looks up its provinces, street type and situation in
    // the code lists, which an import does not change: through an index
    // made at the first look-up, for as long as a file is checked and
    // imported.
    std::optional<rules::clsGesVal180::ListasFijas> m_listasFijas;
    // The province descriptions found so far, by code, in the language
    // and list they were read from.
    struct DescripcionesProvincia {
        const common::Coleccion* lista = nullptr;
        QString strIdioma;
        QHash<int32_t, QString> porCodigo;  // a null text: no description
    };
    DescripcionesProvincia m_descripcionesProvincia;
    bool booDescProv(const common::Coleccion& p_colProvincias, int32_t p_lngCod, QString& p_strProv);
    // What the values of a record's counters become in an object record:
    // each property with a counter, read once from the definitions.
    struct PropiedadMAC {
        enum class Memoria { Importe, Texto, Entero, Otra };
        QString strPropiedad;
        QString strClave;  // "K_" + counter
        QString strTipo;   // memory type
        Memoria memoria = Memoria::Otra;
        bool booImporte = false;  // an amount with two implied decimals
        int32_t intDecimales = 0;
        // Where the value and the property stood in the last master and
        // new record: both are laid out alike line after line.
        mutable int intPosMAC = 0;
        mutable int intPosRegistro = 0;
    };
    const std::vector<PropiedadMAC>& propiedadesMAC(const QString& p_strObjeto);
    QMap<QString, std::vector<PropiedadMAC>> m_colPropiedadesMAC;
    // Each object's new record with its defaults.
    QMap<QString, common::Coleccion> m_colPlantillas;
    // The declarant record the file check's and the import's recipients
    // last used.
    DeclaranteHecho m_declaranteValidacion;
    DeclaranteHecho m_declaranteImportacion;
    // The recipient record the file check built from each line's values and
    // completed (its mark included) is what the import builds from them
    // again: kept for the import, which takes it, by the values it was built
    // from, for the first lines of a file (the rest are built again, so a
    // file of many does not hold them all: past these the file check keeps
    // only each line, not its values).
    struct PerceptorHecho {
        common::ColeccionPtr mac;
        common::ColeccionPtr registro;
    };
    QHash<const common::Coleccion*, PerceptorHecho> m_colPerceptoresHechos;
    static constexpr int kMaximoPerceptoresHechos = 10000;

    // The declarant group being stored.
    struct Grupo {
        QString strNif;
        std::unique_ptr<TransaccionEscritura> transaccion;
        bool booFallido = false;
        // What its lines' stores learn of the database the group holds.
        clsPerceptor::Tanda tanda;
    };
    std::unique_ptr<Grupo> m_grupo;
    // The current booImportar call undid a group.
    bool m_booGrupoDeshecho = false;
};

} // namespace records
