#include "messages/clsTablaMensajes.h"

#include "common/RunTimeError.h"
#include "messages/BaseDefiniciones.h"

namespace messages {

void clsTablaMensajes::Inicializar()
{
    m_strNombre.clear();
    m_colMensajes.clear();
}

bool clsTablaMensajes::booAgregarMensaje(int32_t p_lngIndice, const QString& p_strMensaje_CAS,
                                         const QString& p_strMensaje_EUS)
{
    common::StepTrap trap(QStringLiteral("Agregar Mensaje"));
    const auto agregar = [&](const QString& strTexto, const QString& strIdioma) {
        trap.step([&] {
            if (!m_colMensajes.add(strTexto, strClaveMensaje(p_lngIndice, strIdioma)))
                throw common::RunTimeError(common::rterr::DuplicateKey);
        });
    };
    agregar(p_strMensaje_CAS, QStringLiteral("C"));
    agregar(p_strMensaje_EUS, QStringLiteral("E"));
    return !trap.failed();
}

QString clsTablaMensajes::strMensaje(int32_t p_lngIndice, const QString& p_strIdioma) const
{
    if (const QString* strTexto = m_colMensajes.find(strClaveMensaje(p_lngIndice, p_strIdioma))) return *strTexto;
    platform::msgBox(QStringLiteral("No se encuentra el mensaje número '") + QString::number(p_lngIndice)
                         + QStringLiteral("':'") + p_strIdioma + QStringLiteral("' en la tabla '") + m_strNombre
                         + QStringLiteral("'"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Mensaje"));
    return QString();
}

QString clsTablaMensajes::strClaveMensaje(int32_t lngIndice, const QString& strIdioma)
{
    const QString strLetra = detail::strNormalizar(strIdioma) == QLatin1String("E") ? QStringLiteral("E")
                                                                                     : QStringLiteral("C");
    return QStringLiteral("K_") + detail::strCodigoSeisDigitos(lngIndice) + QLatin1Char('_') + strLetra;
}

} // namespace messages
