#include "submission/SalidasImpresion.h"

#include "platform/UiService.h"

#include <QFileInfo>

namespace submission {

namespace {
QString texto(bool c, const char* es, const char* eu) { return QString::fromUtf8(c ? es : eu); }
} // namespace

QStringList colLineasSalidas(const SalidasEjecucion& p_salidas, const QString& p_strIdioma)
{
    const bool c = p_strIdioma.trimmed().toUpper() == QLatin1String("C");
    const auto escrito = [&](const QString& ruta) {
        const QFileInfo f(ruta.trimmed());
        return !ruta.trimmed().isEmpty() && f.isFile()
               && (!p_salidas.dtInicio.isValid() || f.lastModified() >= p_salidas.dtInicio);
    };
    QStringList lineas;
    if (escrito(p_salidas.strFicheroInternet))
        lineas << texto(c, "Fichero para presentar por Internet: ", "Interneten bidez aurkezteko fitxategia: ")
                      + p_salidas.strFicheroInternet.trimmed();
    if (escrito(p_salidas.strFicheroPDF))
        lineas << texto(c, "Documento PDF: ", "PDF agiria: ") + p_salidas.strFicheroPDF.trimmed();
    else if (p_salidas.strFicheroPDF.trimmed().isEmpty() && !p_salidas.strImpresora.trimmed().isEmpty())
        lineas << texto(c, "Impresos enviados a la impresora: ", "Inprimakiak inprimagailu honetara bidali dira: ")
                      + p_salidas.strImpresora.trimmed();
    return lineas;
}

void InformarSalidas(const QStringList& p_colCabecera, const SalidasEjecucion& p_salidas, bool p_booAvisos,
                     const QString& p_strIdioma, const QString& p_strTitulo)
{
    QStringList lineas = p_colCabecera;
    const QStringList salidas = colLineasSalidas(p_salidas, p_strIdioma);
    if (!salidas.isEmpty()) lineas << QString() << salidas;
    platform::msgBox(lineas.join(QLatin1Char('\n')), platform::MsgButtons::Ok,
                     p_booAvisos ? platform::MsgIcon::Exclamation : platform::MsgIcon::Information, p_strTitulo);
}

} // namespace submission
