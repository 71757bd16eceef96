#include "printservices/clsTablaMensajes.h"

#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"

namespace printservices {

using common::ColeccionPtr;

QString clsTablaMensajes::strClave(const QString& strTipo, const QString& strCodigo)
{
    return QStringLiteral("K_") + strTipo.toUpper().trimmed() + QLatin1Char('_') + strCodigo.toUpper().trimmed();
}

void clsTablaMensajes::Inicializar()
{
    while (m_colMensajes.count() > 0) m_colMensajes.remove(1);
}

bool clsTablaMensajes::booAgregarMensaje(const QString& p_strTipoMensaje, const QString& p_strCodigoMensaje,
                                         const ColeccionPtr& p_Mensaje)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Agregar Mensaje"), QStringLiteral("Mezua gehitu")));
    trap.step([&] {
        if (!m_colMensajes.add(QVariant::fromValue(p_Mensaje), strClave(p_strTipoMensaje, p_strCodigoMensaje)))
            throw common::RunTimeError(common::rterr::DuplicateKey);
    });
    return !trap.failed();
}

std::optional<QString> clsTablaMensajes::strMensaje(const QString& p_strTipo, const QString& p_strCodigo,
                                                    const QString& p_strIdioma) const
{
    const QVariant* fila = m_colMensajes.find(strClave(p_strTipo, p_strCodigo));
    const ColeccionPtr registro = fila ? fila->value<ColeccionPtr>() : ColeccionPtr();
    if (!registro) return std::nullopt;
    QString campo;
    if (p_strIdioma == QLatin1String("C"))
        campo = m_strCampoCas;
    else if (p_strIdioma == QLatin1String("E"))
        campo = m_strCampoEus;
    else
        return QString();
    const QVariant* texto = registro->find(campo);
    if (!texto) return std::nullopt;
    return texto->toString();
}

} // namespace printservices
