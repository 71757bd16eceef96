#pragma once
// What the form-180 content rules need of the presentation that owns them:
// the run's object manager, parameters and messages, the error file, the
// description lists and the presentation-wide DEC_180 record. The print
// module's presentation implements it; tests implement it to see every
// finding the rules write.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace objects {
class clsgestorObjetos;
}

namespace form180rules {

// The presentation's description lists that the leased-property rules read.
enum class ListaDescripciones {
    SitInmueble,         // LISTA_SITUACION, keyed by CODIGO
    TVIA,                // LISTA_TIPO_VIA, keyed by CODIGO (scanned by TVIAN)
    ProvinciasArren,     // MI_PROVINCIAS, keyed by VALOR
    ProvinciasSituacion2 // LISTA_PROV_SIT_INM_2, keyed by CODIGO
};

class iPresentacion180 {
public:
    virtual ~iPresentacion180() = default;

    // The object manager loaded from MI_OBJETOS.
    virtual objects::clsgestorObjetos& objGestorObjetos() = 0;
    // A parameter's value (the rules read "IDIOMA").
    virtual QString strParametro(const QString& strNombre) = 0;
    // The text of message (code, type) of MI_MENSAJES in the language.
    virtual QString strMensaje(const QString& strCodigo, const QString& strTipo, const QString& strIdioma) = 0;
    // One finding of the error file, as the error-file manager writes it.
    virtual bool booActualizarFicheroErrores(int32_t lngNumero, const QString& strCodigo, const QString& strTipo,
                                             const QString& strDescripcion, const QString& strReferencia) = 0;
    // A finding written with the presentation's record counter as its
    // number: the trimmed message, then ": " and the extra text when that
    // is not blank.
    virtual void AnotarFicheroErrores(const QString& strTipo, const QString& strCodigo, const QString& strReferencia,
                                      const QString& strExtra) = 0;
    // A lookup in one of the description lists: by key, or by a scan of
    // column strCampo (first row whose column, trimmed, equals the trimmed
    // code). The description is the row's TXT_CAS; false when a key is
    // missing (a scan without a match answers true with an empty text).
    virtual bool booObtenerDescripcion(ListaDescripciones lista, const QString& strClave, QString& strDescripcion,
                                       bool booPorClave, const QString& strCampo) = 0;
    // The presentation-wide DEC_180 record (of colOtros); null when absent.
    virtual common::Coleccion* colDEC180() = 0;
};

} // namespace form180rules
