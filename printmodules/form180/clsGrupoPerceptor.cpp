#include "form180/clsGrupoPerceptor.h"

#include "form180/clsDeclaracion.h"
#include "form180/clsPresentacion.h"

namespace kwp180 {

bool clsGrupoPerceptor::booValidar(const QString&)
{
    ++m_lngNumPerceptores;
    if (objDeclaracion && objDeclaracion->objPresentacion) ++objDeclaracion->objPresentacion->lngNumRegDeclaracion;
    return true;
}

} // namespace kwp180
