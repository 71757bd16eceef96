#pragma once
// The content rules of a form-180 data file as the print module applies them
// to the presenter, declarant and recipient records it reads.
//
// A rule never stops the run and never throws: every breach becomes a finding
// of the error file and the rule answers false; a failing step shows its
// description under the rule's task name and the rule goes on. Values are
// read and stored through the object manager on the caller's value
// collection (keyed by object name), so what a rule stores back (amounts in
// units, an accrual year of the current exercise as 0) is what the caller
// reads afterwards. Amounts are Currency throughout.

#include "common/Currency.h"
#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>

namespace objects {
class clsgestorObjetos;
class clsDefinicionObjeto;
} // namespace objects
namespace validation {
class clsValNIF;
}

namespace form180rules {

class iPresentacion180;

// Whose tax number a tax-number check looks at; the value picks the finding.
enum class TipoNif : int32_t {
    Presentador = 0,   // "811"
    Declarante1 = 1,   // "802"
    Perceptor = 2,     // "810"
    Representante = 3, // "812"
    Declarante8 = 8,   // "833"
};

class clsValidaciones180 {
public:
    // The exercise this module serves and the earliest accrual year accepted.
    static constexpr int32_t kEjercicio = 2015;
    static constexpr int32_t kPrimerEjercicioDevengo = 2005;

    // Set by the presentation; the rules reach every manager through it.
    iPresentacion180* objPresentacion = nullptr;
    // Number of the declaration in hand (0 before the first): the number of
    // every direct finding.
    int32_t lngNumeroDeclaracionProceso = 0;
    // Reference of every direct finding (except the mandatory-data check).
    QString strReferencia;
    // "  NIF: " and the recipient's number, appended to recipient findings.
    QString strNifPerceptor;

    // --- Common checks ---
    bool booValidarDatosObligatorios(objects::clsgestorObjetos& p_GestorObjetos, const common::Coleccion& p_colObjeto,
                                     const QString& p_strObjeto, const QString& p_strReferenciaDeclaracion,
                                     const QString& p_strTipoReg);
    bool booValidarEjercicio(int32_t p_lngEjercicio, const common::Coleccion& p_colDatos, const QString& p_strObjeto,
                             const QString& p_strTipoReg);
    // Words separated by blanks or commas; empty words do not count.
    static int32_t lngNumeroPalabras(const QString& p_strTexto);
    // p_objNIF has been given the number; p_intTipo picks the finding.
    bool booValidarNIF(const validation::clsValNIF& p_objNIF, TipoNif p_intTipo);
    bool booValidarSignoBaseRIC(const QString& p_strSigno, const QString& p_strNif, bool p_booEsDeclarante);
    // Empty or "N" once trimmed and upper-cased.
    static bool booValidarSigno(const QString& p_strSigno);

    // --- Recipient rules (value collection holding PERCEPTOR) ---
    bool booValidarDatosPerceptor(common::Coleccion& p_colDeclaracion, const QString& p_strTipoReg = QString());
    bool booValidarImportes(common::Coleccion& p_colDeclaracion, common::Currency& p_curBaseRIC);
    bool booValidarModalidad(common::Coleccion& p_colDeclaracion);
    bool booValidarBaseRetenciones(common::Coleccion& p_colDeclaracion);
    bool booValidarPorcRetencion(common::Coleccion& p_colDeclaracion);
    bool booValidarRetencEIngr(common::Coleccion& p_colDeclaracion);
    bool booValidarEjDevengo(common::Coleccion& p_colDeclaracion);

    // --- Declarant and declaration rules (value collection holding
    // DECLARANTE and DEC_180) ---
    bool booValidarDatosDeclarante(common::Coleccion& p_colDeclaracion, int16_t p_intAppRevision);
    bool booValidarDatosDeclaracion(common::Coleccion& p_colDeclaracion);
    bool booValidarDatosAuxiliares(common::Coleccion& p_colDeclaracion);
    bool booValidarImportesDeclarante(common::Coleccion& p_colDeclaracion);

    // --- Presenter rules and the signature date ---
    bool booValidarDatosPresentador(common::Coleccion& p_colDeclaracion);
    // p_strTipoReg "6" (presenter) or "8" (declarant). False only after a
    // failing step; a date that is missing or wrong is warning "200".
    bool booValidarFechaFirma(common::Coleccion& p_colDeclaracion, const QString& p_strTipoReg);

    // --- Amount ceilings over a record's field texts (MAO collection) ---
    bool booValidarTopesImportes(const common::Coleccion& p_colMAO, const QString& p_strObjeto,
                                 const QString& p_strTipoRegistro, const QString& p_strNif);
    // The largest amount a property of length n carries with two decimals;
    // throws for a length outside 3..16.
    static common::Currency curTope(int32_t p_lngLongitud);

    // --- Leased property ---
    bool booValidarDatosArrendamiento(common::Coleccion& p_Declaracion);
    bool booValidarProvincia(int32_t p_lngCodProvincia);
    bool booValidarCodigoPostal(const QString& p_strCodPostal);
    bool booValidarProvincia_Situacion2(int32_t p_lngCodProvincia);

    // The month of a signature date, 1 to 12, from its number or its name in
    // Spanish or Basque (trimmed, any case); 0 when it is neither.
    static int32_t lngMesFirma(const QString& p_strMes);

private:
    bool booValidarTipoContacto(const QString& p_strContacto, const QString& p_strTitular, const QString& p_strObjeto,
                                const QString& p_strNifTitular);
    bool booValidarSituacionInmueble(common::Coleccion& p_Declaracion);
    bool booValidarRefCatastral(common::Coleccion& p_Declaracion);
    bool booValidarTipoViaInmueble(common::Coleccion& p_Declaracion);
    bool booValidarCodigoProvincia(common::Coleccion& p_Declaracion);
    bool booValidarMunicipioInmueble(common::Coleccion& p_Declaracion);
    bool booValidarCodigoMunicipio(common::Coleccion& p_Declaracion);
    bool booValidarCodigoPostalInmueble(common::Coleccion& p_Declaracion);
    bool booValidarViaInmueble(common::Coleccion& p_Declaracion);

    // The presentation; throws when none was set.
    iPresentacion180& presentacion() const;
    objects::clsgestorObjetos& gestor() const;
    QString strIdioma() const;
    // A direct finding: the message of (code, "GRV") in the run's language
    // followed by the suffix, with the declaration number and reference.
    void Anotar(const QString& strCodigo, const QString& strSufijo = QString());
    void Anotar(const QString& strCodigo, const QString& strSufijo, const QString& strRef);
    // The item of an object in a value collection; throws when absent.
    static common::Coleccion& objeto(common::Coleccion& colDatos, const QString& strObjeto);
    static const common::Coleccion& objeto(const common::Coleccion& colDatos, const QString& strObjeto);
    template <typename T>
    T leer(const common::Coleccion& colDatos, const QString& strObjeto, const QString& strPropiedad) const;
    void guardar(common::Coleccion& colDatos, const QString& strObjeto, const QString& strPropiedad,
                 const QVariant& valor) const;
    // Situation code of the recipient's leased property.
    int32_t lngSituacion(const common::Coleccion& colDatos) const;
    bool booLeerListaConDescripcion(int lista, const QString& strClave, bool booPorClave, const QString& strCampo);
    // The object's property names in definition order, as the manager lists
    // them; asked again only when the manager holds another definition of
    // the object (or one of another size). A failed listing throws, as the
    // manager's does.
    const common::Coleccion& propiedades(objects::clsgestorObjetos& g, const QString& strObjeto);
    struct ListaPropiedades {
        std::shared_ptr<objects::clsDefinicionObjeto> definicion;
        int numero = 0;
        common::Coleccion nombres;
    };
    std::map<QString, ListaPropiedades> m_colPropiedades;
};

} // namespace form180rules
