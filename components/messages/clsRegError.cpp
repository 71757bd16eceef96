#include "messages/clsRegError.h"

#include "common/RunTimeError.h"
#include "messages/BaseDefiniciones.h"
#include "messages/clsGestorErrores.h"

namespace messages {

namespace {

using common::RunTimeError;
using common::StepTrap;
using common::trimBlanks;

// What reading a member of a missing definition raised in the original.
constexpr int kObjetoNoEstablecido = 91;

bool booEuskera(const QString& strIdioma)
{
    return strIdioma == QLatin1String("E");
}

} // namespace

QString clsRegError::strMsgBox(const clsGestorErrores& p_objGestorErrores, const QString& p_strIdioma,
                               QString& p_strCampo) const
{
    StepTrap trap(QStringLiteral("strMsgBox"));
    const bool booEus = booEuskera(p_strIdioma);
    const QString strEtiquetaAviso = booEus ? QStringLiteral("Oharra:") : QStringLiteral("Aviso:");
    const QString strEtiquetaCampo = booEus ? QStringLiteral("Eremua:") : QStringLiteral("Campo:");
    const QString strEtiquetaError = booEus ? QStringLiteral("Akatsa:") : QStringLiteral("Error:");

    QString strTextoError;
    QString strTextoCampo;
    QString strNombreCampo;
    QString strResultado;

    if (booSinDefinicion()) {
        // Nothing to look up: the text says what is missing.
        strResultado = strEtiquetaError + QLatin1Char(' ') + strDefinicionAusente;
        if (!trimBlanks(strTextoComplementario).isEmpty())
            strResultado += QStringLiteral(". ") + strTextoComplementario;
        return strResultado;
    }

    trap.step([&] {
        const DefErrorPtr objDef = p_objGestorErrores.objDefError(lngCodigo);
        if (!objDef) throw RunTimeError(kObjetoNoEstablecido);
        strTextoError = booEus ? objDef->strDesEus : objDef->strDesCas;
    });
    trap.step([&] {
        if (!objCampo) return;
        strNombreCampo = objCampo->strNombre;
        if (p_objGestorErrores.booCampoGenerico(strNombreCampo) || trimBlanks(strNombreCampo).isEmpty()) return;
        QString strObj = strObjeto;
        QString strCampo = strNombreCampo;
        const DefCampoPtr objDefCampo = p_objGestorErrores.objDefCampo(strObj, strCampo);
        p_strCampo = strCampo;
        if (!objDefCampo) throw RunTimeError(kObjetoNoEstablecido);
        strTextoCampo = booEus ? objDefCampo->strDesEus : objDefCampo->strDesCas;
    });
    trap.step([&] {
        if (!trimBlanks(strTextoComplementario).isEmpty())
            strTextoError += QStringLiteral(". ") + strTextoComplementario;
        if (!p_objGestorErrores.booCampoGenerico(strNombreCampo))
            strTextoCampo = strEtiquetaCampo + QLatin1Char(' ') + strTextoCampo;
        const QString strCampoNorm = detail::strNormalizar(strNombreCampo);
        if (strCampoNorm == p_objGestorErrores.strCampoGenerico_Aviso())
            strResultado = strEtiquetaAviso + QLatin1Char(' ') + strTextoError;
        else if (strCampoNorm == p_objGestorErrores.strCampoGenerico_Error())
            strResultado = strEtiquetaError + QLatin1Char(' ') + strTextoError;
        else
            strResultado = strTextoCampo + QLatin1Char('\r') + strTextoError;
    });
    return trap.failed() ? QString() : strResultado;
}

QString clsRegError::strMsgBox(const clsGestorErrores& p_objGestorErrores, const QString& p_strIdioma) const
{
    QString strCampo;
    return strMsgBox(p_objGestorErrores, p_strIdioma, strCampo);
}

void clsRegError::ObtenerPartesError(const clsGestorErrores& p_objGestorErrores, const QString& p_strIdioma,
                                     QString& p_strDescripcionCampo, QString& p_strDescripcionError,
                                     QString& p_strTipo) const
{
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();
    if (booSinDefinicion()) {
        p_strTipo = p_objGestorErrores.strCodigoGRAVE();
        p_strDescripcionError = strDefinicionAusente;
        if (!trimBlanks(strTextoComplementario).isEmpty())
            p_strDescripcionError += QStringLiteral(". ") + strTextoComplementario;
        return;
    }
    StepTrap trap(QStringLiteral("ObtenerPartesError"));
    const bool booEus = booEuskera(p_strIdioma);

    const DefErrorPtr objDef = p_objGestorErrores.objDefError(lngCodigo);
    trap.step([&] {
        if (!objDef) throw RunTimeError(kObjetoNoEstablecido);
        p_strTipo = objDef->strTipo;
    });
    trap.step([&] {
        if (!objDef) throw RunTimeError(kObjetoNoEstablecido);
        p_strDescripcionError = booEus ? objDef->strDesEus : objDef->strDesCas;
    });
    if (!trimBlanks(strTextoComplementario).isEmpty())
        p_strDescripcionError += QStringLiteral(". ") + strTextoComplementario;

    if (!objCampo || p_objGestorErrores.booCampoGenerico(objCampo->strNombre)
        || trimBlanks(objCampo->strNombre).isEmpty())
        return;
    trap.step([&] {
        const QString strObj = strObjeto;
        const QString strCampo = objCampo->strNombre;
        const DefCampoPtr objDefCampo = p_objGestorErrores.objDefCampo(strObj, strCampo);
        if (!objDefCampo) throw RunTimeError(kObjetoNoEstablecido);
        p_strDescripcionCampo = booEus ? objDefCampo->strDesEus : objDefCampo->strDesCas;
    });
}

PropiedadesErrorPtr clsRegError::objPropiedades(const clsGestorErrores& p_GE, const QString& p_strIdioma) const
{
    auto objProp = std::make_shared<clsPropiedadesError>();
    const bool booEus = booEuskera(p_strIdioma);
    StepTrap trap = StepTrap::silent();

    trap.step([&] {
        objProp->strObjeto_Nombre = strObjeto;
        objProp->strObjeto_Index = QString::number(lngObjetoNdx);
        objProp->strObjeto_Descripcion = strDescripcionObjeto(p_GE, strObjeto, booEus);
    });
    if (objCampo) {
        trap.step([&] {
            objProp->strCampo_Nombre = objCampo->strNombre;
            objProp->strCampo_Index = QString::number(objCampo->lngNdx);
            objProp->strCampo_Valor = objCampo->strValor;
            objProp->strCampo_Descripcion = strDescripcionCampo(p_GE, strObjeto, objCampo->strNombre, booEus);
        });
    }
    if (objCampoAdicional) {
        trap.step([&] {
            objProp->strCampoAdicional_Nombre = objCampoAdicional->strNombre;
            objProp->strCampoAdicional_Index = QString::number(objCampoAdicional->lngNdx);
            objProp->strCampoAdicional_Valor = objCampoAdicional->strValor;
            objProp->strCampoAdicional_Descripcion =
                strDescripcionCampo(p_GE, strObjeto, objCampoAdicional->strNombre, booEus);
        });
    }
    objProp->strError_Codigo = lngCodigo;
    if (booSinDefinicion()) {
        objProp->strError_Tipo = p_GE.strCodigoGRAVE();
        objProp->strError_Descripcion = strDefinicionAusente;
    }
    if (!booSinDefinicion()) trap.step([&] {
        const DefErrorPtr objDef = p_GE.objDefError(lngCodigo);
        if (!objDef) return;
        objProp->strError_Tipo = objDef->strTipo;
        objProp->strError_Descripcion = booEus ? objDef->strDesEus : objDef->strDesCas;
    });
    objProp->strTextoComplementario = strTextoComplementario;
    objProp->colValoresAdicionales = colValoresAdicionales;
    return objProp;
}

QString clsRegError::strDescripcionObjeto(const clsGestorErrores& objGE, const QString& strObjetoBuscado,
                                          bool booEus) const
{
    // A lookup of what may be the missing definition would show its box.
    if (booSinDefinicion() || trimBlanks(strObjetoBuscado).isEmpty()) return QString();
    const DefObjetoPtr objDef = objGE.objDefObjeto(strObjetoBuscado);
    if (!objDef) return QString();
    return booEus ? objDef->strDesEus : objDef->strDesCas;
}

QString clsRegError::strDescripcionCampo(const clsGestorErrores& objGE, const QString& strObjetoBuscado,
                                         const QString& strCampo, bool booEus) const
{
    if (booSinDefinicion() || trimBlanks(strObjetoBuscado).isEmpty() || trimBlanks(strCampo).isEmpty()
        || objGE.booCampoGenerico(strCampo))
        return QString();
    const DefCampoPtr objDef = objGE.objDefCampo(strObjetoBuscado, strCampo);
    if (!objDef) return QString();
    return booEus ? objDef->strDesEus : objDef->strDesCas;
}

} // namespace messages
