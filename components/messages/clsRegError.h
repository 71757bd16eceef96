#pragma once
// One finding of a validation as an error list stores it, and the texts
// through which it reaches the user, built from an error manager's
// definitions in Spanish or Basque. A language selects Basque only when it
// is exactly "E".

#include "common/KeyedCollection.h"
#include "messages/clsCampoRegError.h"
#include "messages/clsPropiedadesError.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace messages {

class clsGestorErrores;

class clsRegError {
public:
    int32_t lngCodigo = 0;
    QString strObjeto;
    int32_t lngObjetoNdx = 0;
    QString strTextoComplementario;
    bool booMostrar = true;
    CampoRegErrorPtr objCampo = std::make_shared<clsCampoRegError>();
    CampoRegErrorPtr objCampoAdicional = std::make_shared<clsCampoRegError>();
    common::ColeccionPtr colValoresAdicionales;
    // Not empty for a finding whose code, object or field has no
    // definition: the record is then serious whatever its code, and this
    // text (which names what is missing) stands for the error text.
    QString strDefinicionAusente;

    bool booSinDefinicion() const { return !strDefinicionAusente.isEmpty(); }

    // The message text: "Campo: " + field description, a carriage return
    // and the error text for a real field (whose name then goes to
    // p_strCampo); "Aviso: " or "Error: " + error text for the generic
    // fields; in Basque "Eremua:", "Oharra:", "Akatsa:". The error text is
    // followed by ". " and the complementary text when there is one. Empty
    // after a failure (a box titled "strMsgBox").
    QString strMsgBox(const clsGestorErrores& p_objGestorErrores, const QString& p_strIdioma,
                      QString& p_strCampo) const;
    QString strMsgBox(const clsGestorErrores& p_objGestorErrores, const QString& p_strIdioma) const;

    // The parts of that text: the field description (no label; empty for
    // a generic field), the error text with the complementary text, and the
    // type.
    void ObtenerPartesError(const clsGestorErrores& p_objGestorErrores, const QString& p_strIdioma,
                            QString& p_strDescripcionCampo, QString& p_strDescripcionError,
                            QString& p_strTipo) const;

    // A new flat copy of the record with its descriptions in the language.
    PropiedadesErrorPtr objPropiedades(const clsGestorErrores& p_GE, const QString& p_strIdioma) const;

private:
    QString strDescripcionObjeto(const clsGestorErrores& objGE, const QString& strObjeto, bool booEuskera) const;
    QString strDescripcionCampo(const clsGestorErrores& objGE, const QString& strObjeto, const QString& strCampo,
                                bool booEuskera) const;
};

using RegErrorPtr = std::shared_ptr<clsRegError>;
using ColRegErrores = common::KeyedCollection<RegErrorPtr>;
using ColRegErroresPtr = std::shared_ptr<ColRegErrores>;

} // namespace messages
