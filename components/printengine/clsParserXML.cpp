#include "printengine/clsParserXML.h"

#include "common/BFG_STR.h"
#include "common/RunTimeError.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "printengine/B_FUN_IMAGEN.h"

#include <QFile>

namespace printengine {

using namespace B_FUN_IMAGEN;

namespace {

bool terminaEn(const QString& acumulado, QLatin1String etiqueta)
{
    return acumulado.endsWith(etiqueta, Qt::CaseInsensitive);
}

} // namespace

ColeccionPtr clsParserXML::colObtenerDatosXRP(const QString& p_strFichero, ColeccionPtr& p_colErrores)
{
    QFile f(p_strFichero);
    if (!f.open(QIODevice::ReadOnly)) {
        AgregarLogError(common::runTimeErrorText(common::rterr::FileNotFound) + QStringLiteral(": ") + p_strFichero,
                        QStringLiteral("colObtenerDatosXRP"), p_colErrores, true);
        return nullptr;
    }
    auto resultado = common::newColeccion();
    enum class Estado { Antes, Lista, Despues } estado = Estado::Antes;
    QString acumulado;
    // Read in blocks, scanned once; a field may span blocks.
    while (!f.atEnd()) {
        const QByteArray bloque = f.read(1000);
        if (bloque.isEmpty()) break;
        for (const QChar c : platform::decode(bloque)) {
            const char16_t u = c.unicode();
            if (u == 0 || u == 9 || u == 10 || u == 13) continue;
            acumulado += c;
            switch (estado) {
            case Estado::Antes:
                if (terminaEn(acumulado, QLatin1String("<FIELDS>"))) {
                    acumulado.clear();
                    estado = Estado::Lista;
                }
                break;
            case Estado::Lista:
                if (terminaEn(acumulado, QLatin1String("</FIELDS>"))) {
                    acumulado.clear();
                    estado = Estado::Despues;
                } else if (terminaEn(acumulado, QLatin1String("</FIELD>"))) {
                    AgregarCampoXRP(acumulado, resultado, p_colErrores);
                    acumulado.clear();
                }
                break;
            case Estado::Despues:
                acumulado.clear();
                break;
            }
        }
        // Before the list only the tail can still become "<FIELDS>".
        if (estado == Estado::Antes && acumulado.size() > 8) acumulado = acumulado.right(8);
    }
    if (f.error() != QFileDevice::NoError) {
        AgregarLogError(f.errorString(), QStringLiteral("colObtenerDatosXRP"), p_colErrores, true);
        return nullptr;
    }
    return resultado;
}

void clsParserXML::AgregarCampoXRP(const QString& p_strCampo, const ColeccionPtr& p_colResultado,
                                   ColeccionPtr& p_colErrores)
{
    const QString procedimiento = QStringLiteral("AgregarCampoXRP");
    const QString atributos = BFG_STR::strExtraerTextoDelimitado(p_strCampo, QStringLiteral("<FIELD"), QStringLiteral(">"));
    const QString cuerpo =
        BFG_STR::strExtraerTextoDelimitado(p_strCampo, QStringLiteral("<FIELD"), QStringLiteral("</FIELD>")).trimmed();
    QString valor = BFG_STR::strExtraerTextoDelimitado(cuerpo, QStringLiteral("<VALUE>"), QStringLiteral("</VALUE>"));

    auto propiedades = common::newColeccion();
    QString nombre;
    for (const QString& pieza : atributos.trimmed().split(u' ')) {
        const QStringList partes = pieza.split(u'=');
        if (partes.size() != 2) continue;
        const QString n = BFG_STR::strEliminarComillasDoblesExtremos(codigo(partes[0]));
        const QString v = BFG_STR::strEliminarComillasDoblesExtremos(codigo(partes[1]));
        auto atributo = common::newColeccion();
        atributo->add(n, QStringLiteral("NOMBRE"));
        atributo->add(v, QStringLiteral("VALOR"));
        if (!propiedades->add(var(atributo), n)) {
            // A field with the same attribute twice is not read at all.
            AgregarLogError(common::runTimeErrorText(common::rterr::DuplicateKey), procedimiento, p_colErrores, true);
            return;
        }
        if (n == QLatin1String("NAME")) nombre = v;
    }
    if (nombre.isEmpty()) return;

    valor.replace(u'"', u'#').replace(u'\'', u'#');
    auto campo = common::newColeccion();
    campo->add(nombre, QStringLiteral("NOMBRE"));
    campo->add(valor, QStringLiteral("VALOR"));
    campo->add(var(propiedades), QStringLiteral("PROPIEDADES"));
    if (!p_colResultado->add(var(campo), nombre)) {
        AgregarLogError(common::runTimeErrorText(common::rterr::DuplicateKey), procedimiento, p_colErrores, true);
        const QString texto = platform::textIn(QStringLiteral("Campo duplicado en el XML: '%1' (se ignora)."),
                                               QStringLiteral("Eremu bikoiztua XMLan: '%1' (ez da kontuan hartzen)."))
                                  .arg(nombre);
        AgregarLogError(texto, procedimiento, p_colErrores, false);
        if (booVersionDesarrollo())
            platform::msgBox(
                texto, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                platform::textIn(QStringLiteral("Versión en desarrollo"), QStringLiteral("Garapen-bertsioa")));
    }
}

} // namespace printengine
