#include "submission/clsGrupoErrores.h"

#include "common/RunTimeError.h"
#include "platform/UiService.h"

namespace submission {

int16_t clsGrupoErrores::intImagen() const {
    const QString tipo = strTipoGrupo.trimmed().toUpper();
    if (tipo == QLatin1String("INFORMATIVO")) return 3;
    if (tipo == QLatin1String("GRUPO")) return 2;
    if (tipo == QLatin1String("ERROR")) return 1;
    return 0;
}

void clsGrupoErrores::AgregarError(const QString& p_strMensaje, const QString& p_strCampo,
                                   const QString& p_strValor) {
    colErrores.append(QStringList{p_strMensaje.trimmed(), p_strCampo.trimmed(), p_strValor.trimmed()});
}

int32_t clsGrupoErrores::lngNumeroErrores(const ColeccionGrupos& p_colErrores) const {
    int32_t total = int32_t(colErrores.size());
    for (const auto& hijo : colHijos) {
        const GrupoPtr* g = p_colErrores.find(hijo.value);
        if (!g || !*g) {
            platform::msgBox(common::runTimeErrorText(common::rterr::InvalidArgument), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, QStringLiteral("lngNumeroErrores"));
            return 0;
        }
        total += (*g)->lngNumeroErrores(p_colErrores);
    }
    return total;
}

void clsGrupoErrores::EliminarHijo(const QString& p_strClave) {
    if (!colHijos.remove(p_strClave.trimmed().toUpper()))
        platform::msgBox(common::runTimeErrorText(common::rterr::InvalidArgument), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QStringLiteral("Eliminar Hijo"));
}

} // namespace submission
