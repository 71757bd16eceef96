#include "form180/clsPresentador.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/clsPresentacion.h"

#include "formats/clsProcesadorFicheros.h"

namespace kwp180 {

bool clsPresentador::booCargarRegistro(const QString& p_strRegistro, const QString& p_strTipo, bool&)
{
    if (!m_objPresentacion) return false;
    colRegistros << p_strRegistro;
    if (p_strTipo == QLatin1String("0")) ++m_objPresentacion->lngNumRegDeclaracion;
    common::Coleccion mao;
    QString formato;
    if (!m_objPresentacion->objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)) return false;
    return FuncionesEspecialesObjetos::booMAO_MEM(*m_objPresentacion->objGestorObjetos, mao, colValores,
                                                  QStringLiteral("PRESENTADOR"));
}

bool clsPresentador::booValidar(bool&)
{
    return true;
}

} // namespace kwp180
