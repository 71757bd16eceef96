// The printed-forms section: the records of each return's print file,
// grouped into REG elements by page group or one per page.

#include "printservices/clsGestor_XML.h"

#include "printengine/B_FUN_IMAGEN.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"

namespace printservices {

namespace {

void aviso(const QString& texto)
{
    common::msgBoxUntitled(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

} // namespace

bool clsGestor_XML::booAgregarInfoImpresos(int numero, const QString& ruta, int32_t posicion, bool unRegPorPag,
                                           const QString& codigoInicio)
{
    namespace img = printengine::B_FUN_IMAGEN;
    if (!BFG_FIC::booExisteFichero(ruta)) {
        aviso(platform::textIn(QStringLiteral("Error al agregar la generación de información de los impresos al "
                                              "fichero XML: No se encuentra '%1'."),
                               QStringLiteral("Errorea inprimakien informazioa XML fitxategira gehitzean: ez da '%1' "
                                              "aurkitu."))
                  .arg(ruta));
        return false;
    }
    printengine::LectorFichero lector;
    if (!lector.abrir(ruta.trimmed())) {
        common::StepTrap(QString()).step([] { throw common::RunTimeError(common::rterr::PathFileAccessError); });
        return false;
    }
    // A group value that no page can carry.
    const QString centinela = QStringLiteral("911-@@##ZKQ_A_QKZ##@@-119");
    int32_t reg = unRegPorPag ? 1 : posicion;
    QString grupo;
    QString grupoAnterior = centinela;
    QString lineaDocumento;
    bool documentoVisto = false;
    int32_t subreg = 0;
    QStringList pendientes;
    bool correcto = true;
    const QString inicio = codigoInicio.trimmed().toUpper();

    while (!lector.eof()) {
        const QString linea = lector.leerLinea();
        QString tipo, resto;
        if (!img::booDescomponerRegistroImpresion(linea, tipo, resto)) {
            aviso(platform::textIn(QStringLiteral("Error al descomponer el registro '%1'."),
                                   QStringLiteral("Errorea '%1' erregistroa zatitzean."))
                      .arg(linea));
            correcto = false;
            break;
        }
        if (tipo == QLatin1String("DOC")) {
            lineaDocumento = linea;
            documentoVisto = true;
            continue;
        }
        if (tipo == QLatin1String("PAG")) {
            documentoVisto = true;
            const common::ColeccionPtr propiedades = img::colObtenerValoresRegistro(resto);
            if (!propiedades) {
                aviso(platform::textIn(QStringLiteral("Error en el fichero de impresos: No se pudieron obtener los "
                                                      "valores '%1'."),
                                       QStringLiteral("Errorea inprimakien fitxategian: ezin izan dira '%1' balioak "
                                                      "lortu."))
                          .arg(resto));
                correcto = false;
                break;
            }
            bool nuevoReg = false;
            if (unRegPorPag)
                nuevoReg = inicio.isEmpty() ||
                           inicio == img::strPropiedadObjeto(propiedades, QStringLiteral("IDENTIFICATIVO")).trimmed().toUpper();
            if (nuevoReg)
                grupo = QString::number(reg);
            else if (!unRegPorPag)
                grupo = img::strPropiedadObjeto(propiedades, QStringLiteral("GRUPO")).trimmed().toUpper();
            if (grupo != grupoAnterior) {
                if (grupoAnterior != centinela) EscribirLinea(numero, QStringLiteral("</REG>"), true);
                EscribirLinea(numero, QStringLiteral("<REG NAME='%1'>").arg(reg), true);
                grupoAnterior = grupo;
                ++reg;
                subreg = 0;
                pendientes << lineaDocumento;
            }
            pendientes << linea;
        } else {
            pendientes << linea;
        }
        for (const QString& p : std::as_const(pendientes))
            EscribirLinea(numero,
                          QStringLiteral("<SUBREG ORDEN='%1'>").arg(++subreg) + strEscaparXML(p)
                              + QStringLiteral("</SUBREG>"),
                          true);
        pendientes.clear();
    }
    EscribirLinea(numero, QStringLiteral("</REG>"), true);
    if (!documentoVisto) {
        m_strCodigoError = QStringLiteral("E3");
        correcto = false;
    }
    return correcto;
}

} // namespace printservices
