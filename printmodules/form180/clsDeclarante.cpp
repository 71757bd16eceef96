#include "form180/clsDeclarante.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/clsPresentacion.h"

#include "formats/clsProcesadorFicheros.h"

namespace kwp180 {

bool clsDeclarante::booCargarRegistro(const QString& p_strRegistro, const QString& p_strTipo, bool&)
{
    if (!m_objPresentacion) return false;
    colRegistros << p_strRegistro;
    if (p_strTipo == QLatin1String("8")) m_booAdicionalCargado = true;
    if (p_strTipo == QLatin1String("1")) ++m_objPresentacion->lngNumRegDeclaracion;
    if (!FuncionesEspecialesObjetos::colObjeto(colValores, QStringLiteral("DECLARANTE"))) {
        if (!FuncionesEspecialesObjetos::booAgregarObjeto(*m_objPresentacion->objGestorObjetos,
                                                          QStringLiteral("DECLARANTE"), colValores))
            return false;
    }
    common::Coleccion mao;
    QString formato;
    if (!m_objPresentacion->objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)) return false;
    return FuncionesEspecialesObjetos::booMAO_MEM(*m_objPresentacion->objGestorObjetos, mao, colValores,
                                                  QStringLiteral("DECLARANTE"));
}

bool clsDeclarante::booValidar()
{
    return true;
}

} // namespace kwp180
