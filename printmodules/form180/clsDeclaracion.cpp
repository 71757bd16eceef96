#include "form180/clsDeclaracion.h"

#include "form180/clsPresentacion.h"

#include "formats/clsProcesadorFicheros.h"

namespace kwp180 {

clsDeclaracion::clsDeclaracion(clsPresentacion* p_objPresentacion)
    : objPresentacion(p_objPresentacion)
    , objDeclarante(std::make_unique<clsDeclarante>(p_objPresentacion))
    , objGrupoPerceptor(std::make_unique<clsGrupoPerceptor>())
{
    objGrupoPerceptor->objDeclaracion = this;
}

QString clsDeclaracion::strReferencia() const
{
    if (!objPresentacion || !objDeclarante) return QString();
    for (const QString& registro : objDeclarante->colRegistros) {
        if (!registro.startsWith(u'8')) continue;
        return objPresentacion->objProcesadorFicheros
            ->strFTO_ExtraerCampo(registro, QStringLiteral("REFERENCIA_DECL"), QString(), 0, QString())
            .trimmed();
    }
    return QString();
}

bool clsDeclaracion::booGuardarRegistro(const QString& p_strRegistro, const QString&)
{
    m_colRegistros << p_strRegistro;
    return true;
}

bool clsDeclaracion::booValidarDeclaracion()
{
    return true;
}

void clsDeclaracion::Terminar()
{
    if (objDeclarante) objDeclarante->Terminar();
    if (objGrupoPerceptor) objGrupoPerceptor->Terminar();
    objPresentacion = nullptr;
}

} // namespace kwp180
