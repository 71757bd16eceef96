#pragma once
// The findings of one validation: serious errors, warnings and messages,
// each an error record whose code, object and field the bound error
// manager defines. The list refuses records beyond optional limits per
// type, keeps quick counters per type, picks the first record of a type by
// the order of the object, field and error definitions, and builds text
// listings and the dialog that shows the first serious error or asks,
// warning by warning, whether to go on.
//
// A language argument selects Basque only when it is exactly "E".

#include "common/KeyedCollection.h"
#include "messages/clsPropiedadesError.h"
#include "messages/clsRegError.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace messages {

class clsGestorErrores;

class clsListaErrores {
public:
    clsListaErrores();
    ~clsListaErrores();
    clsListaErrores(const clsListaErrores&) = delete;
    clsListaErrores& operator=(const clsListaErrores&) = delete;

    // The stored records, in the order they were added (no keys).
    ColRegErroresPtr colErrores() const { return m_colErrores; }
    void setColErrores(ColRegErroresPtr v) { m_colErrores = std::move(v); }
    // A collection for callers; the list never uses it.
    common::ColeccionPtr colIdentificadores() const { return m_colIdentificadores; }
    void setColIdentificadores(common::ColeccionPtr v) { m_colIdentificadores = std::move(v); }
    std::shared_ptr<clsGestorErrores> objGestorErrores() const { return m_objGestorErrores; }
    void setObjGestorErrores(std::shared_ptr<clsGestorErrores> v) { m_objGestorErrores = std::move(v); }

    // Most serious errors / warnings stored; 0 or less: no limit.
    int32_t lngNumMax_Errores() const { return m_lngNumMax_Errores; }
    void setLngNumMax_Errores(int32_t v) { m_lngNumMax_Errores = v; }
    int32_t lngNumMax_Avisos() const { return m_lngNumMax_Avisos; }
    void setLngNumMax_Avisos(int32_t v) { m_lngNumMax_Avisos = v; }
    bool booDemasiados_Avisos() const { return m_lngNumMax_Avisos > 0 && m_booDemasiadosAvisos; }
    bool booDemasiados_ErroresGraves() const { return m_lngNumMax_Errores > 0 && m_booDemasiadosGraves; }

    // Records one finding. The texts are trimmed and upper-cased in the
    // caller's variables (the complementary text only trimmed when
    // p_booTxtComp_SinMay). The code, the object, the field (unless generic)
    // and a non-blank additional field must be defined by the bound manager;
    // otherwise the finding is stored as a serious record with its raw code
    // and a text naming the missing definition, and the result is false (the
    // manager has shown its box). A record beyond a limit is dropped but the
    // result is still true.
    bool booAgregarError(int32_t p_lngCodigo, QString& p_strObjeto, int32_t p_lngObjetoNdx, QString& p_strCampo,
                         QString& p_strCampoAdicional, int32_t p_lngNdxCampo, int32_t p_lngNdxCampoAdicional,
                         QString& p_strValorCampo, QString& p_strValorCampoAdicional,
                         QString& p_strTextoComplementario, common::ColeccionPtr p_colValoresAdicionales,
                         bool p_booMostrar, bool p_booTxtComp_SinMay);
    // The same for callers that do not need their variables back.
    bool booAgregarError(int32_t p_lngCodigo, const QString& p_strObjeto, int32_t p_lngObjetoNdx,
                         const QString& p_strCampo, const QString& p_strCampoAdicional = QString(),
                         int32_t p_lngNdxCampo = 0, int32_t p_lngNdxCampoAdicional = 0,
                         const QString& p_strValorCampo = QString(), const QString& p_strValorCampoAdicional = QString(),
                         const QString& p_strTextoComplementario = QString(),
                         common::ColeccionPtr p_colValoresAdicionales = nullptr, bool p_booMostrar = true,
                         bool p_booTxtComp_SinMay = false);

    // The message text of the first serious error / warning; empty when
    // there is none.
    QString strMensajePrimerError(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma);
    QString strMensajePrimerAviso(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma);

    // The first record of a type: lowest object order, then lowest field
    // order (generic fields last), then lowest error order; the earliest on
    // a tie. objPrimerError and objPrimerMensaje show a box when there is
    // none; objPrimerAviso does not.
    RegErrorPtr objPrimerAviso();
    RegErrorPtr objPrimerError();
    RegErrorPtr objPrimerMensaje();

    // The message texts of the serious errors / warnings, in order.
    common::ColeccionPtr colListadoErrores(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma);
    common::ColeccionPtr colListadoAvisos(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma);
    // One entry per record with "TIPO", "MENSAJE_COMPLETO", "DES_CAMPO",
    // "DES_ERROR" and "MOSTRAR".
    common::ColeccionPtr colListadoGenerico(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma);

    bool booHayRegistros(const QString& p_strTipo);
    bool booHayErroresGraves();
    bool booHayAvisos();
    bool booHayMensajes();

    // The parts of the text of the record at a 1-based position; the three
    // outputs stay empty for a position outside the list.
    void ObtenerPartesError(const clsGestorErrores& p_objGestorErrores, int32_t p_lngError, const QString& p_strIdioma,
                            QString& p_strDescripcionCampo, QString& p_strDescripcionError, QString& p_strTipo);

    int32_t lngNumElementosRegistrados() const;
    int32_t lngNumElementosNoMostrados() const { return m_lngNumNoMostrados; }
    // Findings recorded without a definition for their code, object or
    // field. Any of them counts as a serious error.
    int32_t lngNumHallazgosNoRegistrados() const { return m_lngNumNoRegistrados; }
    // Counts by walking the list, types taken from the given manager.
    int32_t lngNumErroresGraves(const clsGestorErrores& p_objGesErr) const;
    int32_t lngNumAvisos(const clsGestorErrores& p_objGesErr) const;
    int32_t lngNumMensajes(const clsGestorErrores& p_objGesErr) const;

    QString strCodigoGRAVE() const;
    QString strCodigoAVISO() const;
    QString strCodigoMENSAJE() const;

    // Shows the first serious error (and ends), or asks about each warning
    // whether to go on. The outputs tell whether there was a serious error,
    // whether to go on, and which object and field to put the focus on.
    void GestionMensaje(const QString& p_strIdioma, const QString& p_strTitulo, bool& p_booHayErrorGrave,
                        bool& p_booContinuar, bool& p_booEnfocar, QString& p_strObjeto, QString& p_strPropiedad,
                        bool p_booSimboloError);

    int32_t lngNumErrores() const;
    PropiedadesErrorPtr objPropiedadesRegistro(int32_t p_lngRegistro, const clsGestorErrores& p_objGE,
                                               const QString& p_strIdioma) const;

    int32_t lng_NumErroresGraves_Rapida() const { return m_lngNumGraves; }
    int32_t lng_NumAvisos_Rapida() const { return m_lngNumAvisos; }
    int32_t lng_NumMensajes_Rapida() const { return m_lngNumMensajes; }

private:
    bool booExisteDefError(int32_t lngCodigo);
    bool booExisteDefObjeto(QString& strObjeto);
    bool booExisteDefCampo(QString& strObjeto, QString& strCampo);
    RegErrorPtr objCrearRegError(int32_t lngCodigo, const QString& strObjeto, int32_t lngObjetoNdx,
                                 const QString& strCampo, const QString& strCampoAdicional, int32_t lngNdxCampo,
                                 int32_t lngNdxCampoAdicional, const QString& strValorCampo,
                                 const QString& strValorCampoAdicional, const QString& strTextoComplementario,
                                 const common::ColeccionPtr& colValoresAdicionales, bool booMostrar);
    CampoRegErrorPtr objCrearCampoRegError(const QString& strNombre, int32_t lngNdx, const QString& strValor);

    RegErrorPtr objPrimerObjeto(const QString& strTipo, bool booInformar);
    QString strPrimerObjetoErroneo(const QString& strTipo);
    QString strPrimerCampoErroneo(const QString& strTipo, const QString& strObjeto);
    common::ColeccionPtr colErroresEnTexto(const clsGestorErrores& objGesErrores, const QString& strIdioma,
                                           const QString& strTipo);
    int32_t lngNumRegistrosDelTipo(const clsGestorErrores& objGesErr, const QString& strTipo) const;
    // The record's type by the exact test against the bound manager.
    bool booEsDelTipo(const clsRegError& objRegistro, const QString& strTipo) const;

    ColRegErroresPtr m_colErrores;
    common::ColeccionPtr m_colIdentificadores;
    std::shared_ptr<clsGestorErrores> m_objGestorErrores;
    int32_t m_lngNumMax_Errores = 0;
    int32_t m_lngNumMax_Avisos = 0;
    int32_t m_lngNumGraves = 0;
    int32_t m_lngNumAvisos = 0;
    int32_t m_lngNumMensajes = 0;
    int32_t m_lngNumNoMostrados = 0;
    int32_t m_lngNumNoRegistrados = 0;
    bool m_booDemasiadosGraves = false;
    bool m_booDemasiadosAvisos = false;
};

using ListaErroresPtr = std::shared_ptr<clsListaErrores>;

} // namespace messages
