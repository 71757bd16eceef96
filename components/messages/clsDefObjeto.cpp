#include "messages/clsDefObjeto.h"

#include "common/RunTimeError.h"
#include "messages/BaseDefiniciones.h"

namespace messages {

DefCampoPtr clsDefObjeto::objCampo(QString& p_strNombreCampo) const
{
    common::StepTrap trap(QStringLiteral("Propiedad Obtener Campo"));
    DefCampoPtr objResultado;
    trap.step([&] {
        p_strNombreCampo = detail::strNormalizar(p_strNombreCampo);
        const DefCampoPtr* encontrado = colCampos ? colCampos->find(p_strNombreCampo) : nullptr;
        if (!encontrado || !*encontrado)
            throw common::RunTimeError(common::rterr::InvalidArgument,
                                       QStringLiteral("No existe el campo ") + p_strNombreCampo
                                           + QStringLiteral(" en el objeto ") + strNombre.toUpper());
        objResultado = *encontrado;
    });
    return objResultado;
}

DefCampoPtr clsDefObjeto::objCampo(const QString& p_strNombreCampo) const
{
    QString strNombreCampo = p_strNombreCampo;
    return objCampo(strNombreCampo);
}

} // namespace messages
