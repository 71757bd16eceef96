#include "rules/clsGesVal115.h"

#include "common/RunTimeError.h"
#include "rules/Hallazgos.h"

namespace rules {

using common::Coleccion;
using common::Currency;
using common::StepTrap;
using detail::agregar;
using detail::si;
using messages::clsListaErrores;

clsGesVal115::clsGesVal115()
    : m_objComun(std::make_shared<clsValComun>()), m_objGestorObjetos(std::make_shared<objects::clsgestorObjetos>())
{
}

clsValComun& clsGesVal115::comun() const
{
    if (!m_objComun) throw common::RunTimeError(91);
    return *m_objComun;
}

bool clsGesVal115::booInicializar(GestorObjetosPtr p_objGestorObjetos, common::ColeccionPtr p_colListas,
                                  const QString& p_strObjDeclarante, const QString& p_strObjDeclaracion)
{
    StepTrap trap(QStringLiteral("Inicializar Gestor Validaciones"));
    bool booFallo = false;
    trap.step([&] {
        if (!p_objGestorObjetos) throw common::RunTimeError(91);
        m_objGestorObjetos = p_objGestorObjetos;
    });
    m_strObjDeclaracion = p_strObjDeclaracion;
    // The code lists go to the common rules only.
    trap.step([&] {
        if (!comun().booInicializar(p_objGestorObjetos, p_colListas, p_strObjDeclarante)) booFallo = true;
    });
    return !booFallo && !trap.failed();
}

bool clsGesVal115::booValidarDeclaracion(const Coleccion& p_colDatos, clsListaErrores& p_objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Declaración"));
    bool booFallo = false;
    const QString& strObjeto = m_strObjDeclaracion;

    if (si(trap, [&] { return !comun().booCamposObligatorios(strObjeto, p_colDatos, p_objListaErrores); }))
        booFallo = true;

    if (booSinImportes(p_colDatos)) {
        agregar(p_objListaErrores, hallazgo::DeclaracionSinImportes, strObjeto, QStringLiteral("$GENERAL"));
        booFallo = true;
    } else {
        if (!booValidarGrupo(p_colDatos, QStringLiteral("NUM_ARR_DIN"), QStringLiteral("IMPORTE_ARR"),
                             QStringLiteral("IMPORTE_RETEN"), hallazgo::RetencionesNoInferioresBase115,
                             p_objListaErrores, trap))
            booFallo = true;
        if (!booValidarGrupo(p_colDatos, QStringLiteral("NUM_ARR_ESP"), QStringLiteral("VALOR_RET"),
                             QStringLiteral("IMPORTE_ING_CTA"), hallazgo::IngresosCuentaNoInferioresBase115,
                             p_objListaErrores, trap))
            booFallo = true;
    }

    if (si(trap, [&] { return !comun().booValidarTopesImportes(strObjeto, p_colDatos, p_objListaErrores); }))
        booFallo = true;
    return !booFallo && !trap.failed();
}

bool clsGesVal115::booValidarGrupo(const Coleccion& colDatos, const QString& strNumero, const QString& strBase,
                                   const QString& strCuota, int32_t lngHallazgoTope, clsListaErrores& objListaErrores,
                                   StepTrap& trap)
{
    const QString& strObjeto = m_strObjDeclaracion;
    int32_t lngNumero = 0;
    Currency curBase, curCuota;
    trap.step([&] { lngNumero = detail::leer<int32_t>(m_objGestorObjetos, strObjeto, strNumero, colDatos); });
    trap.step([&] { curBase = detail::leer<Currency>(m_objGestorObjetos, strObjeto, strBase, colDatos); });
    trap.step([&] { curCuota = detail::leer<Currency>(m_objGestorObjetos, strObjeto, strCuota, colDatos); });

    // All three given or none; a negative amount counts as given.
    const bool booTodos = lngNumero != 0 && !curBase.isZero() && !curCuota.isZero();
    const bool booNinguno = lngNumero == 0 && curBase.isZero() && curCuota.isZero();
    if (!booTodos && !booNinguno) {
        const QString& strCampo = lngNumero == 0 ? strNumero : curBase.isZero() ? strBase : strCuota;
        agregar(objListaErrores, hallazgo::GrupoIncompleto, strObjeto, strCampo);
        return false;
    }
    if (lngNumero != 0 && curCuota >= curBase) {
        agregar(objListaErrores, lngHallazgoTope, strObjeto, strCuota);
        return false;
    }
    return true;
}

bool clsGesVal115::booSinImportes(const Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("Sin importes"));
    const QString& strObjeto = m_strObjDeclaracion;
    Coleccion colPropiedades;
    trap.step([&] { m_objGestorObjetos->ObtenerListaPropiedades(strObjeto, colPropiedades); });
    for (const auto& entrada : colPropiedades) {
        const QString strPropiedad = entrada.value.toString();
        bool booConValor = false;
        // A failure leaves the answer to the values that could be read.
        trap.step([&] {
            const QString strTipo = m_objGestorObjetos->strTipoDato(strObjeto, strPropiedad);
            if (strTipo == QLatin1String("IMPORTE")) {
                booConValor = !detail::leer<Currency>(m_objGestorObjetos, strObjeto, strPropiedad, p_colDatos).isZero();
            } else if (strTipo == QLatin1String("ENTERO") && strPropiedad != QLatin1String("EJERCICIO")
                       && strPropiedad != QLatin1String("CONTADOR")) {
                booConValor = detail::leer<int32_t>(m_objGestorObjetos, strObjeto, strPropiedad, p_colDatos) != 0;
            }
        });
        if (booConValor) return false;
    }
    return true;
}

} // namespace rules
