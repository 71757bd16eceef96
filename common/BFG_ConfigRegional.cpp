#include "common/BFG_ConfigRegional.h"

#include "platform/Regional.h"
#include "platform/UiService.h"

#include <QString>
#include <cstdlib>

namespace BFG_ConfigRegional {

void ComprobarConfiguracionRegional()
{
    // The separator is the character third from the end of 3.25 written
    // with two decimals under the regional settings, as the amount
    // conversions find it.
    const QString texto = QStringLiteral("3") + platform::decimalSeparator() + QStringLiteral("25");
    const QString separador = texto.mid(texto.size() - 3, 1);
    if (separador == QLatin1String(".") || separador == QLatin1String(",")) return;

    platform::msgBox(QStringLiteral("Revise la Configuración Regional de su equipo en el Panel de Control.\r\n\r\n"
                                    "  Configuración incorrecta del símbolo separador de decimales.\r\n"
                                    "  Separador   utilizado: '")
                         + separador
                         + QStringLiteral("'\r\n"
                                          "  Separadores admitidos: ',' ó '.'"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("Zelvorako Foru Kontzelua"));
    std::_Exit(EXIT_FAILURE);
}

} // namespace BFG_ConfigRegional
