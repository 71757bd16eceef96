#pragma once
// The rules that the form-180 and form-115 rules managers share: the
// declarant, tax identification numbers, names, the contact person, the
// telephone, the address, amount ceilings and mandatory properties. Each
// manager owns one as its objComun; the host reaches the declarant rule
// through it.
//
// The object manager and the code lists are the host's, shared by
// reference and only read; findings are only appended to the caller's
// error list. A rule returns true when it recorded no finding that fails
// the record and none of its steps failed.

#include "common/KeyedCollection.h"
#include "messages/clsListaErrores.h"
#include "rules/ReglasBase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace rules {

class clsValComun {
public:
    clsValComun();

    bool booInicializar(GestorObjetosPtr p_objGestorObjetos, common::ColeccionPtr p_colListas,
                        const QString& p_strObjDeclarante);

    // The whole declarant check. p_strIdioma changes nothing; the revision
    // goes to the tax-number validator.
    bool booValidarDeclarante(const common::Coleccion& p_colDatos, const QString& p_strIdioma,
                              messages::clsListaErrores& p_objListaErrores, int16_t p_intAppRevision);
    // Finding 71 on the first "IMPORTE" property whose absolute value
    // exceeds its ceiling (NUM - 2 nines, then ,99).
    bool booValidarTopesImportes(const QString& p_strObjeto, const common::Coleccion& p_colDatos,
                                 messages::clsListaErrores& p_objListaErrores);
    // Finding 1 on the first mandatory property that is empty.
    bool booCamposObligatorios(const QString& p_strObjeto, const common::Coleccion& p_colDatos,
                               messages::clsListaErrores& p_objListaErrores);
    // True when the number is valid; sets p_booPersonaFisica when it has a
    // natural person's form (and leaves it alone otherwise).
    bool booValidarNif(const QString& p_strNif, int16_t p_intAppRevision, bool& p_booPersonaFisica);
    // Word count of a name by the kind of p_strNif (findings 3, 4, 5 on
    // p_strPropiedad of p_strObjeto).
    bool booValidarNombre(const QString& p_strNif, const QString& p_strNombre, const QString& p_strObjeto,
                          const QString& p_strPropiedad, messages::clsListaErrores& p_objListaErrores);
    // Finding 3 on NOMB_PERS when the contact's name has fewer than 2 words.
    bool booValidarNombreContacto(const QString& p_strNombre, const QString& p_strObjeto,
                                  messages::clsListaErrores& p_objListaErrores);
    // False when TIPO_CONTACTO equals p_strTipo and NIF is not a natural
    // person's; p_booPersonaFisica receives the natural-person answer.
    bool booValidarTipoContacto(const common::Coleccion& p_colDatos, const QString& p_strTipo,
                                const QString& p_strObjeto, bool& p_booPersonaFisica);
    // False for a number other than 0 below 100000000.
    bool booValidarTelefono(int32_t p_lngTelefono);
    // Findings 66 (parts missing once any part is given) and 2 (street type
    // not in the list "SIGLAS").
    bool booValidarDomicilio(const QString& p_strObjeto, const common::Coleccion& p_colDatos,
                             messages::clsListaErrores& p_objListaErrores);

    // The ceiling of an amount of width p_lngNumero; throws when the width
    // gives none (2 or less, or beyond what an amount holds).
    static common::Currency curTopeImporte(int32_t p_lngNumero);

    const GestorObjetosPtr& objGestorObjetos() const { return m_objGestorObjetos; }
    const common::ColeccionPtr& colListas() const { return m_colListas; }
    const QString& strObjDeclarante() const { return m_strObjDeclarante; }

private:
    bool booEsPersonaFisica(const QString& strNif, bool& booPersonaFisica);
    bool booEsNifExtranjero(const QString& strNif, bool& booExtranjero);
    bool booValidarDatosBancarios(const QString& strObjeto, const common::Coleccion& colDatos,
                                  messages::clsListaErrores& objListaErrores);
    bool booExisteCodigoLista(const common::Coleccion& colLista, const QString& strCodigo);

    template <objects::VariableMemoria T>
    T leer(const QString& strObjeto, const QString& strPropiedad, const common::Coleccion& colDatos) const
    {
        return detail::leer<T>(m_objGestorObjetos, strObjeto, strPropiedad, colDatos);
    }

    // What the definitions say of an object's properties for the checks of
    // every record, read once for the list of properties they came with.
    struct Propiedades {
        std::shared_ptr<const common::Coleccion> lista;
        QStringList obligatorias;
        // The amounts, each with its width.
        std::vector<std::pair<QString, int32_t>> importes;
    };
    const Propiedades& propiedades(const QString& strObjeto, const std::shared_ptr<const common::Coleccion>& lista);

    GestorObjetosPtr m_objGestorObjetos;
    common::ColeccionPtr m_colListas;
    QString m_strObjDeclarante;
    QHash<QString, Propiedades> m_colPropiedades;
};

using ValComunPtr = std::shared_ptr<clsValComun>;

} // namespace rules
