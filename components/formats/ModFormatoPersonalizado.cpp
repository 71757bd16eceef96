#include "ModFormatoPersonalizado.h"

#include "common/BFG_FINI.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"

namespace formats::ModFormatoPersonalizado {

QString strLeer(const QString& p_strFichero, const QString& p_strSeccion, const QString& p_strClave,
                const QString& p_strDefecto)
{
    return BFG_FINI::StrLeerINI(p_strFichero, p_strSeccion, p_strClave, p_strDefecto);
}

void Escribir(const QString& p_strFichero, const QString& p_strSeccion, const QString& p_strClave,
              const QString& p_strValor)
{
    // Refused here, so the caller's box is the only one and names the key.
    const QString rechazo = platform::unrepresentableMessage(
        "la clave '" + p_strClave + "' de la sección '" + p_strSeccion + "'", p_strSeccion + p_strClave + p_strValor);
    if (!rechazo.isEmpty()) throw common::RunTimeError(common::rterr::PathFileAccessError, rechazo);
    if (!platform::profile::writeString(p_strFichero, p_strSeccion, p_strClave, p_strValor))
        throw common::RunTimeError(common::rterr::PathFileAccessError);
}

void Confirmar(platform::profile::Batch& p_lote)
{
    if (!p_lote.commit()) throw common::RunTimeError(common::rterr::PathFileAccessError);
}

QString strNumero00(int32_t p_lngNumero)
{
    const int64_t valor = p_lngNumero;
    const QString digitos = QString::number(valor < 0 ? -valor : valor).rightJustified(2, u'0');
    return valor < 0 ? u'-' + digitos : digitos;
}

QString strFlag(bool p_booValor)
{
    return p_booValor ? QStringLiteral("S") : QStringLiteral("N");
}

bool booFlag(const QString& p_strTexto)
{
    return p_strTexto == QLatin1String("S");
}

int32_t lngEntero(const QString& p_strTexto)
{
    try {
        return common::CLng(QVariant(p_strTexto));
    } catch (const common::ConversionError& e) {
        throw common::RunTimeError(e.number());
    }
}

int32_t lngSecciones(const QString& p_strFichero)
{
    return int32_t(platform::profile::sections(p_strFichero).size());
}

} // namespace formats::ModFormatoPersonalizado
