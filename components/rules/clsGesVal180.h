#pragma once
// The rules of form 180 (presenter, summary, recipient with its leased
// property) and of the 10-I certificate data, with the code-list look-ups
// that the host's record screens also call. The common rules live in
// objComun, which the host reads to check a declarant.
//
// The object manager and the code lists are the host's, shared by
// reference and only read; findings are only appended to the caller's
// error list.

#include "common/KeyedCollection.h"
#include "messages/clsListaErrores.h"
#include "rules/ReglasBase.h"
#include "rules/clsValComun.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace rules {

class clsGesVal180 {
public:
    clsGesVal180();

    // While one is kept, the code-list look-ups below read each list through
    // an index made at its first look-up instead of walking it: for a run
    // over thousands of recipients, during which no list changes. A list
    // that cannot be walked whole (a missing entry or column, a code that is
    // not a number where one is compared) is still walked, with its failure.
    class ListasFijas {
    public:
        explicit ListasFijas(clsGesVal180& p_objVal);
        ~ListasFijas();
        ListasFijas(const ListasFijas&) = delete;
        ListasFijas& operator=(const ListasFijas&) = delete;

    private:
        clsGesVal180& m_objVal;
        bool m_booPropias;
    };

    const ValComunPtr& objComun() const { return m_objComun; }
    // A replacement is the host's to initialise.
    void setObjComun(ValComunPtr p_objComun) { m_objComun = std::move(p_objComun); }

    bool booInicializar(GestorObjetosPtr p_objGestorObjetos, common::ColeccionPtr p_colListas,
                        const QString& p_strObjPresentador, const QString& p_strObjDeclarante,
                        const QString& p_strObjDeclaracion, const QString& p_strObjPerceptor,
                        const QString& p_strObjTitulo, const QString& p_strOBJM10I);

    bool booValidarPresentador(const common::Coleccion& p_colDatos, const QString& p_strIdioma,
                               messages::clsListaErrores& p_objListaErrores);
    bool booValidarDeclaracion(const common::Coleccion& p_colDatos, messages::clsListaErrores& p_objListaErrores);
    bool booValidarPerceptor(const common::Coleccion& p_colDatos, const common::Coleccion& p_colDatosDeclarante,
                             const QString& p_strIdioma, messages::clsListaErrores& p_objListaErrores,
                             bool p_booImportar);
    // The code of the province whose description in the language equals
    // p_strProv exactly; p_lngCod must be 0 on entry. No box.
    bool booValidarProvincia(const common::Coleccion& p_colProvincias, const QString& p_strProv, bool& p_booCorrecta,
                             const QString& p_strIdioma, int32_t& p_lngCod);
    // True when the twelve summary amounts are all zero.
    bool booSinImportes(const common::Coleccion& p_colDatos);
    // p_colDatos holds the recipient's and the certificate's records keyed
    // by object name.
    bool booValidarM10I(const common::Coleccion& p_colDatos, const QString& p_strIdioma,
                        messages::clsListaErrores& p_objListaErrores);

    // Look-ups by code (p_booCod... true: the code in, the description out)
    // or by description (trimmed and capitalised, in; the code out).
    bool booValidarSituacion(const common::Coleccion& p_colSituacion, QString& p_strSituacion, bool& p_booCorrecta,
                             const QString& p_strIdioma, int32_t& p_lngCodSituacion, bool p_booCodSituacion);
    bool booValidarArrendamiento(const common::Coleccion& p_Arrendamiento, const common::Coleccion& p_Declarante,
                                 const QString& p_strIdioma, messages::clsListaErrores& p_objListaErrores);
    bool booValidarTipoVia(const common::Coleccion& p_colSiglas, const QString& p_strCod, bool& p_booCorrecta,
                           const QString& p_strIdioma, QString& p_strDesVia);
    bool booValidarProvinciaArrendamiento(const common::Coleccion& p_colProvincias, QString& p_strProvincia,
                                          bool& p_booCorrecta, const QString& p_strIdioma,
                                          int32_t& p_lngCodProvincia, bool p_booCodProvincia);
    bool booValidarMunicipioArrendamiento(const common::Coleccion& p_colMunicipios, QString& p_strMunicipio,
                                          int32_t p_lngCodProv, bool& p_booCorrecta, const QString& p_strIdioma,
                                          int32_t& p_lngCodMunicipio, bool p_booCodMunicipio);
    // True when the province code is listed among the provinces of
    // situation 2.
    bool booValidarCodProvincia_Situacion_2(const common::Coleccion& p_colProvincias, const QString& p_strCod);

    const QString& strObjPresentador() const { return m_strObjPresentador; }
    const QString& strObjDeclarante() const { return m_strObjDeclarante; }
    const QString& strObjDeclaracion() const { return m_strObjDeclaracion; }
    const QString& strObjPerceptor() const { return m_strObjPerceptor; }
    const QString& strObjTitulo() const { return m_strObjTitulo; }
    const QString& strOBJM10I() const { return m_strOBJM10I; }

private:
    bool booValidarCodPostal(const common::Coleccion& colProvincias, const QString& strCodPostal, bool& booCorrecta,
                             const QString& strIdioma, int32_t& lngCod);
    bool booValidarModalidad(const common::Coleccion& colDatos, messages::clsListaErrores& objListaErrores,
                             bool booImportar);
    bool booValidarBaseRetenciones(const common::Coleccion& colDatos, messages::clsListaErrores& objListaErrores);
    bool booValidarPorcentajeRetencion(const common::Coleccion& colDatos, messages::clsListaErrores& objListaErrores);
    bool booValidarRetencionesIngresos(const common::Coleccion& colDatos, messages::clsListaErrores& objListaErrores);
    bool booValidarEjercicioDevengo(const common::Coleccion& colDatos, messages::clsListaErrores& objListaErrores);
    // "K_" and the code: its numeric value when booNumerico, else trimmed
    // and in capitals; empty on failure.
    QString strClaveLista(const QString& strCodigo, bool booNumerico);

    template <objects::VariableMemoria T>
    T leer(const QString& strObjeto, const QString& strPropiedad, const common::Coleccion& colDatos) const
    {
        return detail::leer<T>(m_objGestorObjetos, strObjeto, strPropiedad, colDatos);
    }
    const common::Coleccion& lista(const QString& strNombre) const { return detail::lista(m_colListas, strNombre); }
    clsValComun& comun() const;

    struct Indices;
    struct IndiceLista;
    enum class Claves { Numero, TresCifras, Posicion };
    // The index of a list while the lists are fixed; null otherwise, or when
    // the list must be walked.
    const IndiceLista* indice(const common::Coleccion& colLista, Claves claves, bool booCodigosNumericos) const;
    static void buscarEnIndice(const IndiceLista& ind, const QString& strColumna, const QString& strBuscada,
                               bool booPorCodigo, const QString& strIdioma, bool& booCorrecta, QString& strTexto,
                               int32_t& lngCodigo);

    ValComunPtr m_objComun;
    GestorObjetosPtr m_objGestorObjetos;
    common::ColeccionPtr m_colListas;
    QString m_strObjPresentador;
    QString m_strObjDeclarante;
    QString m_strObjDeclaracion;
    QString m_strObjPerceptor;
    QString m_strObjTitulo;
    QString m_strOBJM10I;
    std::shared_ptr<Indices> m_indices;
};

} // namespace rules
