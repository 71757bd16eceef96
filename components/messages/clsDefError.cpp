#include "messages/clsDefError.h"

#include "common/RunTimeError.h"
#include "messages/BaseDefiniciones.h"
#include "messages/clsGestorErrores.h"

namespace messages {

bool clsDefError::booValidarTipoError(QString& p_strTipo)
{
    common::StepTrap trap(QStringLiteral("Validar Tipo Error"));
    bool booValido = false;
    trap.step([&] {
        p_strTipo = detail::strNormalizar(p_strTipo);
        booValido = p_strTipo == QLatin1String("GRAVE") || p_strTipo == QLatin1String("AVISO")
            || p_strTipo == QLatin1String("MENSAJE");
    });
    return booValido && !trap.failed();
}

bool clsDefError::booEsAviso(const clsGestorErrores& p_objGesErrores) const
{
    const QString strTipoNorm = detail::strNormalizar(strTipo);
    return strTipoNorm == p_objGesErrores.strCodigoAVISO() || strTipoNorm == QLatin1String("AVI");
}

bool clsDefError::booEsGrave(const clsGestorErrores& p_objGesErrores) const
{
    const QString strTipoNorm = detail::strNormalizar(strTipo);
    return strTipoNorm == p_objGesErrores.strCodigoGRAVE() || strTipoNorm == QLatin1String("GRV");
}

bool clsDefError::booEsMensaje(const clsGestorErrores& p_objGesErrores) const
{
    const QString strTipoNorm = detail::strNormalizar(strTipo);
    return strTipoNorm == p_objGesErrores.strCodigoMENSAJE() || strTipoNorm == QLatin1String("MEN");
}

} // namespace messages
