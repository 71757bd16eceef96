#include "printengine/clsDocZKQ.h"

#include "common/BFG_FIC.h"
#include "common/clsB64.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/clsFicIMP.h"

namespace printengine {

using namespace B_FUN_IMAGEN;

clsDocZKQ::clsDocZKQ() : colPaginas(common::newColeccion()), colVariablesInternet(common::newColeccion()) {}

bool clsDocZKQ::booAgregarRegistroImpresion(const QString& p_strRegistro)
{
    QString tipo, resto;
    if (!booDescomponerRegistroImpresion(p_strRegistro, tipo, resto)) return false;
    m_colRegistrosRIM << p_strRegistro;
    if (tipo == QLatin1String("DOC")) {
        if (ColeccionPtr p = colObtenerValoresRegistro(resto)) colPropiedades = p;
    } else if (tipo == QLatin1String("PAG")) {
        ColeccionPtr pagina = colNuevaPagina();
        pagina->remove(QStringLiteral("PROPIEDADES"));
        if (ColeccionPtr p = colObtenerValoresRegistro(resto)) {
            if (p->contains(QStringLiteral("PREIMPRESO_WMF")))
                strPropiedadObjeto(p, QStringLiteral("PREIMPRESO_WMF"),
                                   BFG_FIC::strExtraerNombre(strPropiedadObjeto(p, QStringLiteral("PREIMPRESO_WMF"))
                                                                 .section(u'\\', -1)));
            pagina->add(var(p), QStringLiteral("PROPIEDADES"));
            // Exactly "S": the variable as the document carries it.
            const QVariant* b = colVariablesInternet ? colVariablesInternet->find(QStringLiteral("BORRADOR")) : nullptr;
            if (b && strItem(colDe(*b), QStringLiteral("VALOR")) == QLatin1String("S")) {
                const ColeccionPtr campos = colItem(pagina, QStringLiteral("CAMPOS"));
                AgregarCampo(campos, QStringLiteral("TXT"), 10, 10, strTextoBorrador());
                AgregarCampo(campos, QStringLiteral("MBO"), 3000, 14400, strTextoBorrador());
            }
        }
        colPaginas->add(var(pagina));
    } else if (tipo == QLatin1String("CAM")) {
        if (colPaginas->count() > 0)
            if (ColeccionPtr p = colObtenerValoresRegistro(resto))
                colItem(colDe(colPaginas->item(colPaginas->count())), QStringLiteral("CAMPOS"))->add(var(p));
    }
    return true;
}

void clsDocZKQ::AgregarCampo(const ColeccionPtr& campos, const QString& tipo, int32_t x, int32_t y, const QString& valor)
{
    ColeccionPtr c = colPropiedadesCAM();
    strPropiedadObjeto(c, QStringLiteral("TIPO"), tipo);
    strPropiedadObjeto(c, QStringLiteral("PX"), QString::number(x));
    strPropiedadObjeto(c, QStringLiteral("PY"), QString::number(y));
    strPropiedadObjeto(c, QStringLiteral("VALOR"), valor);
    campos->add(var(c));
}

QString clsDocZKQ::strTextoBorrador() const
{
    if (codigo(strVariableInternet(QStringLiteral("BORRADOR"))) != QLatin1String("S")) return QString();
    const QVariant* i = colVariablesInternet ? colVariablesInternet->find(QStringLiteral("IDIOMA")) : nullptr;
    const bool euskera = i && strItem(colDe(*i), QStringLiteral("VALOR")) == QLatin1String("E");
    return euskera ? QStringLiteral("Paperan Aurkezteko Kopia Baliogaea")
                   : QStringLiteral("Copia no válida para presentación en papel");
}

QString clsDocZKQ::strVariableInternet(const QString& p_strNombre) const
{
    const QString n = codigo(p_strNombre);
    QString valor;
    try {
        const QVariant* v = colVariablesInternet ? colVariablesInternet->find(n) : nullptr;
        if (v) valor = strItem(colDe(*v), QStringLiteral("VALOR"));
    } catch (...) {
    }
    if (valor.isEmpty() && n == QLatin1String("VERSION")) valor = QStringLiteral("V0100");
    return valor;
}

QString clsDocZKQ::strCodigoDocumento() const
{
    const QVariant* v = colPropiedades ? colPropiedades->find(QStringLiteral("CODIGO_APLICACION")) : nullptr;
    return v ? codigo(strItem(colDe(*v), QStringLiteral("VALOR"))) : QString();
}

QString clsDocZKQ::strVersionDocumento() const
{
    const QVariant* v = colPropiedades ? colPropiedades->find(QStringLiteral("VERSION_APLICACION")) : nullptr;
    return v ? codigo(strItem(colDe(*v), QStringLiteral("VALOR"))) : QString();
}

bool clsDocZKQ::booGenerarFicheroRIM(QString& p_strFichero, ColeccionPtr& p_colInforme) const
{
    if (p_strFichero.isEmpty()) p_strFichero = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZKQ"));
    if (platform::writeTextLines(p_strFichero, m_colRegistrosRIM)) return true;
    AgregarLogError(QStringLiteral("No se pudo escribir '%1'.").arg(p_strFichero), QStringLiteral("booGenerarFicheroRIM"),
                    p_colInforme, true);
    return false;
}

ColeccionPtr clsDocZKQ::colPreimpresosWMF(const QString& p_strBiblioteca) const
{
    auto resultado = common::newColeccion();
    bool faltan = false;
    for (const auto& p : *colPaginas) {
        const ColeccionPtr pagina = colDe(p.value);
        const QString cod = codigo(strPropiedadPagina(pagina, QStringLiteral("COD_PAGINA")));
        if (resultado->contains(cod)) continue;
        QString ruta;
        if (!booObtenerPreimpreso(colPropiedades, pagina, p_strBiblioteca, ruta, true)) {
            platform::msgBox(platform::textIn(QStringLiteral("No se pudo recuperar el preimpreso de la página '%1'."),
                                              QStringLiteral("Ezin izan da '%1' orrialdearen inprimakia berreskuratu."))
                                 .arg(cod),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information);
            faltan = true;
            continue;
        }
        auto e = common::newColeccion();
        e->add(ruta, QStringLiteral("FICHERO"));
        e->add(cod, QStringLiteral("CODIGO"));
        resultado->add(var(e), cod);
    }
    return faltan ? nullptr : resultado;
}

bool clsDocZKQ::booGuardar(const QString& p_strFichero, iGesDocZKQ* p_objGesDoc)
{
    const QString procedimiento = QStringLiteral("booGuardar");
    ColeccionPtr log;
    QString contenedor = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZK3"));
    QString rim, base64;
    auto error = [&](const QString& t) {
        AgregarLogError(t, procedimiento, log, false);
        return false;
    };
    bool ok = p_objGesDoc && p_objGesDoc->objDTB() && p_objGesDoc->objInterfaz();
    if (!ok) error(QStringLiteral("Falta el gestor de documentos."));
    if (ok) ok = booGenerarFicheroRIM(rim, log);
    ColeccionPtr imagenes;
    if (ok) {
        imagenes = colPreimpresosWMF(p_objGesDoc->strBiblioteca());
        if (!imagenes) ok = error(QStringLiteral("Error al obtener los preimpresos"));
    }
    if (ok) {
        clsFicIMP escritor;
        ok = escritor.booCargarFormato(*p_objGesDoc->objDTB(), log, QStringLiteral("FORMATO_ZKQ"))
             && escritor.booGenerarFichero(rim, lngNumRegsRIM(), imagenes, colVariablesInternet, contenedor, log);
    }
    if (ok) {
        base64 = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZK4"));
        AgregarLogInformacion(QStringLiteral("Codificación Base 64"), procedimiento, log);
        common::clsB64 b64;
        if (!b64.booInicializarModoPropio()) ok = error(QStringLiteral("Error al inicializar"));
        else if (!b64.booCodificarFichero(contenedor, base64, true)) ok = error(QStringLiteral("Error al codificar B64"));
    }
    if (ok) {
        AgregarLogInformacion(QStringLiteral("Compresion"), procedimiento, log);
        auto parametros = common::newColeccion();
        parametros->add(base64, QStringLiteral("FICHERO"));
        parametros->add(p_strFichero, QStringLiteral("FIC_ZIP"));
        if (!p_objGesDoc->objInterfaz()->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("COMPRIMIR"),
                                                             parametros, log))
            ok = error(QStringLiteral("Error al comprimir"));
    }
    for (const QString& f : {rim, contenedor, base64})
        if (!f.isEmpty()) BFG_FIC::booBorrarFichero(f);
    GuardarLog(log, QStringLiteral("ZKQ-SAVE"));
    return ok;
}

} // namespace printengine
