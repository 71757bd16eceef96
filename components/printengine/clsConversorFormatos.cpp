/*
 * Converts an XRP field list into DOC, PAG and CAM print records, guided by four definition files.
 * booGenerarXML_RIM checks the input files, lets booXRP_to_RIM build the record lines in memory
 * and passes them to booGenerarFicRIM_XML to be wrapped and written. For the printed fields,
 * booObtenerValorXRP goes from counter to XRP name to value, and a clsCampoImpresion then shapes
 * that value as on paper. Findings gather in one collection along the way. A field without data
 * only raises a flag, while a structural error makes the conversion fail.
 */
#include "printengine/clsConversorFormatos.h"

#include "common/BFG_FIC.h"
#include "common/BFG_STR.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsParserXML.h"

namespace printengine {

using namespace B_FUN_IMAGEN;

namespace {

// Takes the collection by reference because a null one is created here and handed back to the
// caller.
void agregarDirecto(ColeccionPtr& lista, const QString& texto)
{
    if (!lista) lista = common::newColeccion();
    lista->add(texto);
}

// A null row and a missing column both give an empty text, so callers can chain lookups without
// checking each step, but cannot tell the two cases from an empty cell.
QString valorFila(const ColeccionPtr& fila, const char* columna)
{
    const QVariant* v = fila ? fila->find(QString::fromLatin1(columna)) : nullptr;
    return v ? v->toString() : QString();
}

} // namespace

// The missing-data flag is separate from the result: true can come back with the flag set, when
// the file was written but some fields had no value. It is cleared first so that an early return
// leaves it false.
bool clsConversorFormatos::booGenerarXML_RIM(const QString& p_strFicXRP, const QString& p_strCarpetaFicherosDefinicion,
                                             const QString& p_strFicResultado, const QString& p_strCodigoAplicacion,
                                             const QString& p_strVersionAplicacion, const QString& p_strModelo,
                                             const QString& p_strIdioma, ColeccionPtr& p_colInforme,
                                             bool& p_booFaltaAlgunDato)
{
    p_booFaltaAlgunDato = false;
    auto ruta = [&](const char* nombre) {
        return BFG_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, QString::fromLatin1(nombre));
    };
    const QString docs = ruta("DOCS.TXT"), pags = ruta("PAGS.TXT"), cpos = ruta("CPOS.TXT"), fxml = ruta("FXML.TXT");
    bool faltan = false;
    // The loop goes through all five files before giving up, so the report names every missing one
    // at once.
    for (const QString& f : {p_strFicXRP, docs, pags, cpos, fxml})
        if (!BFG_FIC::booExisteFichero(f)) {
            agregarDirecto(p_colInforme, QStringLiteral("No se encuentra: ") + f);
            faltan = true;
        }
    if (faltan) return false;
    QStringList registros;
    QString sinFichero;
    // With a record list given and online mode on, all pages are converted and no record file is
    // written, so sinFichero stays empty.
    if (!booXRP_to_RIM(p_strFicXRP, docs, pags, cpos, fxml, sinFichero, p_strCodigoAplicacion, p_strVersionAplicacion,
                       p_strModelo, p_strIdioma, true, &registros, p_colInforme, p_booFaltaAlgunDato))
        return false;
    return booGenerarFicRIM_XML(p_strFicResultado, registros, p_colInforme);
}

// Works in a fixed order: XRP data, then DOCS, PAGS, CPOS and FXML, then the records. Lines are
// collected locally and delivered only at the end, so on a structural failure the caller's list is
// left as it was.
bool clsConversorFormatos::booXRP_to_RIM(const QString& p_strFicXRP, const QString& p_strFic_DOCS,
                                         const QString& p_strFic_PAGS, const QString& p_strFic_CPOS,
                                         const QString& p_strFic_FXML, QString& p_strFicRIM,
                                         const QString& p_strCodigoAplicacion, const QString& p_strVersionAplicacion,
                                         const QString& p_strModelo, const QString& p_strIdioma, bool p_booOnline,
                                         QStringList* p_colRegsRIM, ColeccionPtr& p_colErrores,
                                         bool& p_booErrorFaltaAlgunDato)
{
    const QString procedimiento = QStringLiteral("booXRP_to_RIM");
    p_booErrorFaltaAlgunDato = false;
    // Picks the language columns of the page row, such as FIC_EUS or DES_CAS. Any language but "E"
    // uses CAS.
    const QString sufijo = p_strIdioma == QLatin1String("E") ? QStringLiteral("EUS") : QStringLiteral("CAS");
    auto error = [&](const QString& texto) { AgregarLogError(texto, procedimiento, p_colErrores, false); };
    // Must come before the loads below, which dereference the pointer.
    if (!p_colErrores) p_colErrores = common::newColeccion();

    clsParserXML parser;
    const ColeccionPtr xrp = parser.colObtenerDatosXRP(p_strFicXRP, p_colErrores);
    if (!xrp) return false;

    const ColeccionPtr docs = BFG_FIC::colCargarFicheroGenerico(p_strFic_DOCS, QStringLiteral(";"), QString(), true,
                                                                QString(), false, QStringLiteral("ID_DOCUMENTO"),
                                                                p_strModelo, *p_colErrores);
    if (!docs) {
        error(QStringLiteral("Error al cargar ") + p_strFic_DOCS);
        return false;
    }
    // Exactly one document row is required, because its RP_ASOCIADO decides which XML format is
    // loaded from FXML further down.
    if (docs->count() != 1) {
        error(QStringLiteral("Error en la carga del fichero de documentos: Se cargaron %1 documentos.").arg(docs->count()));
        return false;
    }
    const QString rpAsociado = codigo(valorFila(colDe(docs->item(1)), "RP_ASOCIADO"));
    const ColeccionPtr pags = BFG_FIC::colCargarFicheroGenerico(p_strFic_PAGS, QStringLiteral(";"), QString(), true,
                                                                QString(), false, QStringLiteral("ID_DOCUMENTO"),
                                                                p_strModelo, *p_colErrores);
    if (!pags) {
        error(QStringLiteral("Error al cargar ") + p_strFic_PAGS);
        return false;
    }
    // Fields are grouped by ID_PAGINA, so the page loop can fetch all fields of a page with a
    // single "K_" lookup.
    const ColeccionPtr cpos = BFG_FIC::colCargarFicheroGenerico(p_strFic_CPOS, QStringLiteral(";"),
                                                                QStringLiteral("ID_PAGINA"), true, QString(), false,
                                                                QStringLiteral("ID_DOCUMENTO"), p_strModelo,
                                                                *p_colErrores);
    if (!cpos) {
        error(QStringLiteral("Error al cargar ") + p_strFic_CPOS);
        return false;
    }
    const ColeccionPtr fxml = BFG_FIC::colCargarFicheroGenerico(
        p_strFic_FXML, QStringLiteral(";"), QStringLiteral("TIPO_REG"), true, QStringLiteral("CONTADOR"), true,
        QStringLiteral("TIPO_REG"), rpAsociado, *p_colErrores);
    if (!fxml) {
        error(QStringLiteral("Error al cargar ") + p_strFic_FXML);
        return false;
    }
    // booObtenerValorXRP looks only in the first group, so there must be one format and no more.
    if (fxml->count() != 1) {
        error(QStringLiteral("Error en la carga del fichero de formato XML: Se cargaron %1 formatos XML.")
                  .arg(fxml->count()));
        return false;
    }

    QStringList lineas;
    bool fallo = false;
    // After the first failure this does nothing, yet the loops below run on, so that later pages
    // and fields still get their errors recorded.
    auto emitir = [&](const QString& tipo, const ColeccionPtr& propiedades, QStringList& destino) {
        if (!fallo && !booGenerarRegistro(EscritorFichero(), tipo, propiedades, &destino)) fallo = true;
    };

    // The record's date and time in the file forms, whatever the regional
    // separators are.
    const QDateTime ahora = platform::now();
    ColeccionPtr doc = colPropiedadesDOC();
    strPropiedadObjeto(doc, QStringLiteral("CODIGO_APLICACION"), p_strCodigoAplicacion);
    strPropiedadObjeto(doc, QStringLiteral("VERSION_APLICACION"), p_strVersionAplicacion);
    strPropiedadObjeto(doc, QStringLiteral("VERSION_LIBRERIA"),
                       QStringLiteral("%1.%2.%3").arg(kVersionMayor).arg(kVersionMenor).arg(kVersionRevision));
    // Date and time come from the one reading in ahora, so they cannot fall on different sides of
    // midnight. 3 May 2024 is written as 2024/05/03.
    strPropiedadObjeto(doc, QStringLiteral("FECHA"), ahora.date().toString(QStringLiteral("yyyy/MM/dd")));
    strPropiedadObjeto(doc, QStringLiteral("HORA"), ahora.time().toString(QStringLiteral("HH:mm:ss")));
    emitir(QStringLiteral("DOC"), doc, lineas);

    int numeroPagina = 0;
    for (const auto& p : *pags) {
        // The counter moves only when not online: the first page sees 0 and is converted, the
        // second sees 1 and ends the loop.
        if (!p_booOnline && numeroPagina++ > 0) break;
        const ColeccionPtr pagina = colDe(p.value);
        const QString idPagina = valorFila(pagina, "ID_PAGINA");
        const QVariant* grupo = cpos->find(QStringLiteral("K_") + codigo(idPagina));
        const ColeccionPtr campos = grupo ? colDe(*grupo) : nullptr;
        // A page without a field group fails the whole conversion, but the loop goes on to check
        // the remaining pages.
        if (!campos) {
            AgregarLogError(common::runTimeErrorText(common::rterr::InvalidArgument), procedimiento, p_colErrores, true);
            error(QStringLiteral("No se pudo recuperar los campos de la página '%1'.").arg(idPagina));
            fallo = true;
            continue;
        }
        // Field records wait in a list of their own, because the PAG record must stand before them
        // and yet needs their number for NUM_CAMPOS.
        QStringList lineasCampos;
        for (const auto& c : *campos) {
            const ColeccionPtr fila = colDe(c.value);
            ColeccionPtr cam = colPropiedadesCAM();
            // The record takes the raw texts of the definition row, so a TIPO of "N" stays "N"
            // here even though the field object below turns it into "NUM".
            strPropiedadObjeto(cam, QStringLiteral("PX"), valorFila(fila, "PX"));
            strPropiedadObjeto(cam, QStringLiteral("PY"), valorFila(fila, "PY"));
            strPropiedadObjeto(cam, QStringLiteral("TIPO"), valorFila(fila, "TIPO"));
            const QString contador = valorFila(fila, "CONTADORPARTIDA").trimmed();
            QString valor;
            // A missing value sets the flag and the loop continues. The field then has an empty
            // text and gets no record.
            if (!booObtenerValorXRP(contador, fxml, xrp, p_strIdioma, valor, p_colErrores))
                p_booErrorFaltaAlgunDato = true;
            if (!valor.isEmpty()) {
                // The value as the printed field shows it.
                clsCampoImpresion campo;
                campo.booAsignarPropiedades(fila, true, idPagina);
                auto valores = common::newColeccion();
                // The key must be built from the counter the field has parsed, since strValor
                // searches with that same key. The null processor passed next means the value is
                // cut to the field length, as in normal printing.
                valores->add(valor, strClaveContador(campo.lngContador));
                valor = campo.strValor(valores, nullptr);
            }
            strPropiedadObjeto(cam, QStringLiteral("VALOR"), valor);
            // Blanks are ignored only for this test; a value that passes keeps its alignment
            // padding in the record. Skipped fields do not count in NUM_CAMPOS.
            if (!valor.trimmed().isEmpty()) emitir(QStringLiteral("CAM"), cam, lineasCampos);
        }
        ColeccionPtr pag = colPropiedadesPAG();
        // The definition files may name the image with a Windows folder.
        const QString imagen =
            valorFila(pagina, qPrintable(QStringLiteral("FIC_") + sufijo)).section(u'\\', -1).section(u'/', -1).trimmed();
        // The name has been cut after the last backslash or slash, so "IMG\PAG1.WMF" arrives here
        // as "PAG1.WMF".
        strPropiedadObjeto(pag, QStringLiteral("COD_PAGINA"), BFG_FIC::strExtraerNombreSinExtension(imagen));
        strPropiedadObjeto(pag, QStringLiteral("PREIMPRESO_WMF"), imagen);
        strPropiedadObjeto(pag, QStringLiteral("DESCRIPCION"), valorFila(pagina, qPrintable(QStringLiteral("DES_") + sufijo)));
        strPropiedadObjeto(pag, QStringLiteral("NUM_CAMPOS"), QString::number(lineasCampos.size()));
        strPropiedadObjeto(pag, QStringLiteral("NUM_HOJA"), valorFila(pagina, "NUM_HOJA"));
        strPropiedadObjeto(pag, QStringLiteral("ORIENTACION"), valorFila(pagina, "ORIENTACION"));
        emitir(QStringLiteral("PAG"), pag, lineas);
        if (!fallo) lineas += lineasCampos;
    }
    // One failed page or record is enough to deliver nothing, neither lines nor file.
    if (fallo) return false;
    // Lines are added behind whatever the caller's list already holds, and p_strFicRIM is not
    // touched on this path.
    if (p_colRegsRIM) {
        *p_colRegsRIM += lineas;
        return true;
    }
    if (p_strFicRIM.isEmpty()) p_strFicRIM = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZKQ"));
    if (!platform::writeTextLines(p_strFicRIM, lineas)) {
        AgregarLogError(QStringLiteral("No se pudo escribir '%1'.").arg(p_strFicRIM), procedimiento, p_colErrores, true);
        return false;
    }
    return true;
}

// Returns true when the XRP field exists, even if its VALOR is empty, so an empty value is not
// reported as missing. datosXRP must not be null; booXRP_to_RIM has checked it.
bool clsConversorFormatos::booObtenerValorXRP(const QString& contador, const ColeccionPtr& formato,
                                              const ColeccionPtr& datosXRP, const QString& idioma, QString& valor,
                                              ColeccionPtr& errores)
{
    valor.clear();
    QString nombre;
    const ColeccionPtr grupo = formato && formato->count() > 0 ? colDe(formato->item(1)) : nullptr;
    const QVariant* f = grupo ? grupo->find(QStringLiteral("K_") + contador) : nullptr;
    if (const ColeccionPtr fila = f ? colDe(*f) : nullptr) {
        nombre = valorFila(fila, "NOMBRE_TERRAPAGO").trimmed();
        // Bilingual fields have one XRP entry per language: "IMPORTE" becomes "IMPORTE_E" for
        // language "E" and "IMPORTE_C" when no language is given.
        if (!nombre.isEmpty() && codigo(valorFila(fila, "BILING")) == QLatin1String("S"))
            nombre += u'_' + (idioma.isEmpty() ? QStringLiteral("C") : idioma);
    }
    const QVariant* campo = nombre.isEmpty() ? nullptr : datosXRP->find(nombre);
    if (const ColeccionPtr c = campo ? colDe(*campo) : nullptr) {
        valor = valorFila(c, "VALOR");
        return true;
    }
    // An unknown counter, an empty name and a name absent from the XRP data all end here. The XML
    // code is added to the message only when a name was found, which tells the last case from the
    // others.
    QString texto = QStringLiteral("Campo de impresión no encontrado. Código Númerico del campo: %1.").arg(contador);
    if (!nombre.isEmpty()) texto += QStringLiteral(" Código XML: '%1'.").arg(nombre);
    AgregarLogError(texto, QStringLiteral("booObtenerValorXRP"), errores, false);
    if (!booOmitirMsgCampoNoEncontrado)
        common::msgBoxUntitled(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information);
    return false;
}

// Numbers the records from 1 in list order. An empty list still writes a complete file with an
// empty REG element.
bool clsConversorFormatos::booGenerarFicRIM_XML(const QString& p_strFichero, const QStringList& p_colRegistros,
                                                ColeccionPtr& p_colErrores)
{
    QStringList lineas{QStringLiteral("<IMPRESOS>"), QStringLiteral("<REG NAME='1'>")};
    // The number goes in before the record text, so a "%1" or "%2" inside a record is not taken
    // for a placeholder.
    for (int n = 1; n <= p_colRegistros.size(); ++n)
        lineas << QStringLiteral("<SUBREG ORDEN='%1'>%2</SUBREG>").arg(n).arg(BFG_STR::strEscaparXML(p_colRegistros[n - 1]));
    lineas << QStringLiteral("</REG>") << QStringLiteral("</IMPRESOS>");
    if (platform::writeTextLines(p_strFichero, lineas)) return true;
    // The caller's collection may still be null in this static method, and agregarDirecto creates
    // it when needed.
    agregarDirecto(p_colErrores, QStringLiteral("Error de ejecución: booGenerarFicRIM_XML: ")
                                     + common::runTimeErrorText(common::rterr::PathFileAccessError));
    return false;
}

} // namespace printengine
