#include "ModFunction.h"

#include "ModUtilidades.h"

#include "platform/UiService.h"

namespace formats::ModFunction {

QString strFijarLongitudTexto(int16_t intAncho, const QString& strTexto, bool booCortar)
{
    const qsizetype largo = strTexto.size();
    if (largo == intAncho) return strTexto;
    if (largo > intAncho) {
        if (!booCortar) return strTexto;
        if (intAncho < 0) {
            platform::msgBox(common::runTimeErrorText(common::rterr::InvalidArgument), platform::MsgButtons::Ok,
                             platform::MsgIcon::None);
            return QString();
        }
        return strTexto.left(intAncho);
    }
    return strTexto + QString(intAncho - largo, u' ');
}

QString strFijarLongitudNumero(int32_t lngNumero, int32_t lngAncho)
{
    const QString texto = lngNumero == 0 ? QString() : QString::number(lngNumero);
    if (lngAncho < 0) return QString();
    if (texto.size() > lngAncho) return texto.left(lngAncho);
    return QString(lngAncho - texto.size(), u' ') + texto;
}

bool booComprobarSecuencia(const QString& strTipo, QString& strEstado)
{
    static const QString ini = QStringLiteral("INI");
    static const QString fir = QStringLiteral("FIR");
    if (strEstado == QLatin1String(" ")) {
        if (strTipo != ini) return false;
        strEstado = QStringLiteral("I");
        return true;
    }
    if (strEstado == QLatin1String("I")) {
        if (strTipo == ini || strTipo == fir) return false;
        strEstado = QStringLiteral("D");
        return true;
    }
    if (strEstado == QLatin1String("D")) {
        if (strTipo == ini) {
            strEstado = QStringLiteral("I");
            return true;
        }
        if (strTipo == fir) {
            strEstado = QStringLiteral(" ");
            return true;
        }
    }
    return false;
}

} // namespace formats::ModFunction
