#include "submission/FormaPago.h"

#include "submission/clsArbolErrores.h"

#include "platform/UiService.h"

#include <QWidget>

namespace submission {

namespace {

bool booDigitoNoCero(const QString& texto) {
    for (const QChar c : texto)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return true;
    return false;
}

} // namespace

bool booEsDomiciliacion(const QString& strEntidad, const QString& strSucursal, const QString& strDC,
                        const QString& strCuenta, const QString& strCodigoIBAN) {
    if (booDigitoNoCero(strEntidad + strSucursal + strDC + strCuenta)) return true;
    const QString iban = strCodigoIBAN.trimmed();
    return iban.size() > 4 && booDigitoNoCero(iban.mid(4));
}

QString strMensajeDomiciliacionCartaPago(common::clsGesMSG* p_msg, int16_t p_intDomi, int16_t p_intCP) {
    QString cuerpo;
    if (p_intDomi > 0)
        cuerpo = strTextoMensaje(p_msg, QStringLiteral("M_MENSAJE1")) + QString::number(p_intDomi) +
                 QStringLiteral("\r\n");
    if (p_intCP > 0) cuerpo += strTextoMensaje(p_msg, QStringLiteral("M_MENSAJE2")) + QString::number(p_intCP);
    return cuerpo;
}

void MostrarMensajeDomiciliacionCartaPago(common::clsGesMSG* p_msg, int16_t p_intDomi, int16_t p_intCP,
                                          bool& p_booCancelado, QWidget* p_Formulario) {
    if (p_Formulario) p_Formulario->setVisible(false);
    p_booCancelado = false;
    const QString titulo = strTextoMensaje(p_msg, QStringLiteral("M_MENTITULO"));
    const QString cuerpo = strMensajeDomiciliacionCartaPago(p_msg, p_intDomi, p_intCP);
    if (p_intDomi != 0 || p_intCP != 0) {
        if (platform::msgBox(cuerpo, platform::MsgButtons::OkCancel, platform::MsgIcon::Information, titulo) ==
            platform::MsgResult::Cancel)
            p_booCancelado = true;
    }
    if (p_Formulario) p_Formulario->setVisible(true);
}

void MostrarMensajeSinOpcionCambioFP(common::clsGesMSG* p_msg, const QString& p_strMensaje) {
    platform::msgBox(strTextoMensaje(p_msg, p_strMensaje.trimmed()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, strTextoMensaje(p_msg, QStringLiteral("M_MENTITULO2")));
}

QString strTituloAvisos() { return QStringLiteral("Zelvorako Foru Kontzelua"); }

} // namespace submission
