#include "printengine/clsFicIMP.h"

#include "common/BFG_BAS.h"
#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/clsZkqMD5.h"
#include "platform/FileWriting.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "printengine/B_DOCZKQ.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/clsConversorFormatos.h"

#include <QFileInfo>
#include <QUrl>

namespace printengine {

using namespace B_FUN_IMAGEN;
namespace F = BFG_FOR_FIC;

namespace {

constexpr int64_t kLongitudSello = 35;

const QString kGenerar = QStringLiteral("booGenerarFichero");
const QString kCargar = QStringLiteral("booCargar");
const QString kRegistro = QStringLiteral("booCargarRegistro");
const QString kFormato1 = QStringLiteral("booCargarFichero_Formato1");
const QString kFormato2 = QStringLiteral("booCargarFichero_Formato2");
const QString kVariables = QStringLiteral("booCargarVariables");
const QString kVariable = QStringLiteral("booCargarVariable");
const QString kArchivoRIM = QStringLiteral("booGenerarArchivoRIM");

// A count or size of the header; sizes may pass 32 bits (and are then
// found too large for the file).
int64_t numero(const ColeccionPtr& valores, const char* campo)
{
    const QVariant* v = valores ? valores->find(QString::fromLatin1(campo)) : nullptr;
    return v ? v->toString().trimmed().toLongLong() : 0;
}

QString texto(const ColeccionPtr& c, const char* clave)
{
    const QVariant* v = c ? c->find(QString::fromLatin1(clave)) : nullptr;
    return v ? v->toString() : QString();
}

// A header line as the log may show it: a password's value never.
QString paraLog(const QString& linea)
{
    const qsizetype igual = linea.indexOf(u'=');
    if (igual > 0 && codigo(linea.left(igual)).endsWith(QStringLiteral("PASSWORD"))) return linea.left(igual + 1);
    return linea;
}

// The host a server address names ("ftp.example" of "ftp.example/dir" or
// "ftp://user@ftp.example:21/dir"), in lower case.
QString servidor(const QString& url)
{
    QString u = url.trimmed();
    if (!u.contains(QStringLiteral("://"))) u = QStringLiteral("ftp://") + u;
    return QUrl(u).host().toLower();
}

} // namespace

clsFicIMP::~clsFicIMP() { BorrarImagenes(); }

void clsFicIMP::BorrarImagenes()
{
    if (!colArchivosWMF) return;
    for (const auto& e : *colArchivosWMF) {
        const QString archivo = texto(colDe(e.value), "ARCHIVO");
        if (!archivo.isEmpty()) BFG_FIC::booBorrarFichero(archivo);
    }
    colArchivosWMF->clear();
}

bool clsFicIMP::booCargarFormato(platform::sql::Database& db, ColeccionPtr& p_colInforme, const QString& p_strTabla)
{
    const QString tabla = db.tableName(p_strTabla);
    if (tabla.isEmpty()) {
        AgregarLogError(QStringLiteral("No se encuentra la tabla '%1'.").arg(p_strTabla),
                        QStringLiteral("booCargarFormato"), p_colInforme, true);
        return false;
    }
    const ColeccionPtr filas = BFG_BAS::colConsultaDAO(
        db, QStringLiteral("SELECT * FROM %1 ORDER BY REGISTRO,ORDEN").arg(platform::sql::Database::quoteIdentifier(tabla)),
        0, QString(), false, false, false);
    if (!filas) return false;
    m_formato = F::colFormatoDeFilas(QStringLiteral("ZKQ"), *filas);
    return m_formato != nullptr;
}

bool clsFicIMP::booGenerarFichero(const QString& p_strRIM, int32_t p_lngNumRIM, const ColeccionPtr& p_colWMF,
                                  const ColeccionPtr& p_colVariablesInternet, QString& p_strFichero,
                                  ColeccionPtr& p_colInforme)
{
    auto error = [&](const QString& t) {
        AgregarLogError(t, kGenerar, p_colInforme, false);
        return false;
    };
    AgregarLogInformacion(QStringLiteral("Generación de fichero"), kGenerar, p_colInforme);
    if (!m_formato) return error(QStringLiteral("No se ha cargado el formato del fichero."));
    if (!BFG_FIC::booExisteFichero(p_strRIM)) return error(QStringLiteral("No se encuentra el archivo RIM '%1'.").arg(p_strRIM));
    const int64_t longRIM = QFileInfo(p_strRIM).size();
    AgregarLogInformacion(QStringLiteral("Tamaño fichero RIM: %1").arg(longRIM), kGenerar, p_colInforme);
    if (p_strFichero.isEmpty()) {
        p_strFichero = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZKQ"));
        AgregarLogInformacion(QStringLiteral("Fichero resultado temporal: ") + p_strFichero, kGenerar, p_colInforme);
    }

    // The header lines first, all of them, so that a value that does not
    // fit stops the write before the container exists.
    QStringList cabecera;
    auto registro = [&](const char* nombre, const QList<std::pair<QString, QString>>& valores) {
        common::Coleccion v;
        for (const auto& [campo, valor] : valores) v.add(valor, campo);
        const QString linea = F::strGenerarRegistro(F::colRegistroFormato(m_formato, QString::fromLatin1(nombre)), v);
        if (linea.isEmpty()) return false;
        cabecera << linea;
        AgregarLogInformacion(QStringLiteral("Grabar: '%1'.").arg(paraLog(linea)), kGenerar, p_colInforme);
        return true;
    };
    const int numWMF = p_colWMF ? p_colWMF->count() : 0;
    const int numVars = p_colVariablesInternet ? p_colVariablesInternet->count() : 0;
    bool ok = registro("DEF", {{"TIPO", QStringLiteral("IMP")}, {"SUBTIPO", QStringLiteral("WMF+RIM")}})
              && registro("CF1", {{"NUM_WMF", QString::number(numWMF)}, {"LONG_RIM", QString::number(longRIM)},
                                  {"NUM_RIM", QString::number(p_lngNumRIM)}, {"NUM_VARS", QString::number(numVars)}});
    QStringList imagenes;
    for (int i = 1; ok && i <= numWMF; ++i) {
        const ColeccionPtr e = colDe(p_colWMF->item(i));
        const QString fichero = texto(e, "FICHERO");
        if (!BFG_FIC::booExisteFichero(fichero)) return error(QStringLiteral("No se encuentra el archivo '%1'.").arg(fichero));
        imagenes << fichero;
        ok = registro("CAW", {{"COD_WMF", texto(e, "CODIGO")}, {"LON_WMF", QString::number(QFileInfo(fichero).size())}});
    }
    for (int i = 1; ok && i <= numVars; ++i) {
        const ColeccionPtr e = colDe(p_colVariablesInternet->item(i));
        // A document's variables may carry their name only as their key.
        const QString nombre = e && e->contains(QStringLiteral("NOMBRE")) ? texto(e, "NOMBRE")
                                                                           : p_colVariablesInternet->keyAt(i);
        const QString variable = nombre.trimmed() + u'=' + texto(e, "VALOR").trimmed();
        if (variable.contains(u'\r') || variable.contains(u'\n'))
            return error(QStringLiteral("La variable '%1' lleva un salto de línea.").arg(nombre.trimmed()));
        ok = registro("VR:", {{"VARIABLE", variable}});
    }
    if (!ok) return error(QStringLiteral("No se pudo generar la cabecera del fichero."));
    for (const QString& l : cabecera) {
        const QString rechazo = platform::unrepresentableMessage(QStringLiteral("la cabecera"), l);
        if (!rechazo.isEmpty()) return error(rechazo);
    }
    {
        QByteArray bytes;
        for (const QString& l : cabecera) bytes += platform::encode(l) + "\r\n";
        if (!platform::writeFileReplacing(p_strFichero, bytes))
            return error(QStringLiteral("No se pudo escribir '%1'.").arg(p_strFichero));
    }
    for (const QString& imagen : imagenes) {
        AgregarLogInformacion(QStringLiteral("Agregamos fichero WMF: '%1'.").arg(imagen), kGenerar, p_colInforme);
        if (!BFG_FIC::booAgregarFichero(p_strFichero, imagen)) return error(QStringLiteral("Error al agregar fichero."));
    }
    AgregarLogInformacion(QStringLiteral("Agregamos fichero RIM: '%1'.").arg(p_strRIM), kGenerar, p_colInforme);
    if (!BFG_FIC::booAgregarFichero(p_strFichero, p_strRIM)) return error(QStringLiteral("Error al agregar fichero."));
    AgregarLogInformacion(QStringLiteral("Agregamos HASH."), kGenerar, p_colInforme);
    common::clsZkqMD5 sello;
    sello.booUtilizarTemporal(false);
    if (!sello.booCodificarFichero(p_strFichero)) return error(QStringLiteral("Error al agregar el HASH."));
    AgregarLogInformacion(QStringLiteral("Fichero generado correctamente."), kGenerar, p_colInforme);
    return true;
}

bool clsFicIMP::booCargarRegistro(Lectura& l, const QString& esperado, ColeccionPtr& valores, ColeccionPtr& log)
{
    AgregarLogInformacion(QStringLiteral("Tipo de registro esperado: '%1'.").arg(esperado), kRegistro, log);
    if (l.fichero.atEnd()) {
        AgregarLogError(QStringLiteral("Fin de fichero no esperado"), kRegistro, log, false);
        return false;
    }
    QByteArray bytes = l.fichero.readLine();
    if (bytes.endsWith('\n')) bytes.chop(1);
    if (bytes.endsWith('\r')) bytes.chop(1);
    const QString linea = platform::decode(bytes);
    AgregarLogInformacion(QStringLiteral("Registro='%1'.").arg(paraLog(linea)), kRegistro, log);
    QString nombre;
    if (!F::booIdentificarRegistro(m_formato, linea, nombre)) {
        AgregarLogError(QStringLiteral("No se pudo identificar el registro."), kRegistro, log, false);
        return false;
    }
    if (nombre != codigo(esperado)) {
        AgregarLogError(QStringLiteral("El tipo de registro: '%1' no es el esperado.").arg(nombre), kRegistro, log, false);
        return false;
    }
    valores = F::colValoresRegistro(linea, F::colRegistroFormato(m_formato, esperado));
    if (!valores) {
        AgregarLogError(QStringLiteral("No se pudo recuperar los valores del registro."), kRegistro, log, false);
        return false;
    }
    return true;
}

bool clsFicIMP::booCargarVariable(const QString& textoVariable, ColeccionPtr& log, bool silencioso)
{
    const qsizetype igual = textoVariable.indexOf(u'=');
    if (igual <= 0) return true;
    const QString nombre = codigo(textoVariable.left(igual));
    QString valor = textoVariable.mid(igual + 1).trimmed();
    if (nombre == QLatin1String("VERSION") && valor.isEmpty()) valor = QStringLiteral("V0100");
    auto entrada = common::newColeccion();
    entrada->add(nombre, QStringLiteral("NOMBRE"));
    entrada->add(valor, QStringLiteral("VALOR"));
    if (!colVariables->add(var(entrada), nombre)) {
        if (!silencioso)
            AgregarLogError(common::runTimeErrorText(common::rterr::DuplicateKey), kVariable, log, true);
        return false;
    }
    if (!silencioso) {
        AgregarLogInformacion(QStringLiteral("- Nombre: ") + nombre, kVariable, log);
        if (nombre != QLatin1String("PASSWORD")) AgregarLogInformacion(QStringLiteral("- Valor: ") + valor, kVariable, log);
    }
    return true;
}

bool clsFicIMP::booCargarVariables(Lectura& l, int32_t numeroVariables, ColeccionPtr& log)
{
    colVariables = common::newColeccion();
    bool ok = true;
    for (int32_t i = 1; ok && i <= numeroVariables; ++i) {
        AgregarLogInformacion(QStringLiteral("Carga de la variable %1.").arg(i), kVariables, log);
        ColeccionPtr valores;
        ok = booCargarRegistro(l, QStringLiteral("VR:"), valores, log)
             && booCargarVariable(texto(valores, "VARIABLE"), log, false);
    }
    booCargarVariable(QStringLiteral("VERSION=V0100"), log, true);
    booCargarVariable(QStringLiteral("ONLINE=S"), log, true);
    return ok;
}

QString clsFicIMP::strValorVariable(const QString& nombre) const
{
    const QString n = codigo(nombre);
    const QVariant* v = colVariables ? colVariables->find(n) : nullptr;
    QString valor = v ? texto(colDe(*v), "VALOR").trimmed() : QString();
    if (valor.isEmpty() && n == QLatin1String("VERSION")) valor = QStringLiteral("V0100");
    return valor;
}

bool clsFicIMP::booCabeEnFichero(const Lectura& l, int64_t bytes, ColeccionPtr& log, const QString& procedimiento)
{
    const int64_t disponibles = l.fichero.size() - kLongitudSello - l.fichero.pos();
    if (bytes >= 0 && bytes <= disponibles) return true;
    AgregarLogError(QStringLiteral("El contenido anunciado (%1 bytes) pasa del final del fichero (%2 bytes disponibles).")
                        .arg(bytes)
                        .arg(qMax<int64_t>(disponibles, 0)),
                    procedimiento, log, false);
    return false;
}

bool clsFicIMP::booCargar(const QString& p_strFichero, iGesDocZKQ* p_objGesDoc, bool& p_booGuardar,
                          ColeccionPtr& p_colInforme)
{
    p_booGuardar = false;
    colRegsRIM.clear();
    BorrarImagenes();
    colArchivosWMF.reset();
    colVariables.reset();
    objFTP.reset();
    AgregarLogInformacion(QStringLiteral("Carga del fichero ") + p_strFichero, kCargar, p_colInforme);
    auto error = [&](const QString& t) {
        AgregarLogError(t, kCargar, p_colInforme, false);
        return false;
    };
    if (!m_formato) return error(QStringLiteral("No se ha cargado el formato del fichero."));
    if (!BFG_FIC::booExisteFichero(p_strFichero)) return error(QStringLiteral("No se encuentra '%1'.").arg(p_strFichero));
    // The seal holds for both formats, or the file is not read.
    common::clsZkqMD5 sello;
    if (!sello.booDecodificarFichero(p_strFichero)) {
        error(QStringLiteral("Error MD5: ") + sello.strError());
        return error(QStringLiteral("Error de comprobación MD5: ") + sello.strError());
    }
    AgregarLogInformacion(QStringLiteral("MD5 comprobado correctamente."), kCargar, p_colInforme);
    Lectura l;
    l.ruta = p_strFichero;
    l.fichero.setFileName(p_strFichero);
    if (!l.fichero.open(QIODevice::ReadOnly)) return error(QStringLiteral("No se puede abrir '%1'.").arg(p_strFichero));
    AgregarLogInformacion(QStringLiteral("Fichero abierto"), kCargar, p_colInforme);
    ColeccionPtr def;
    if (!booCargarRegistro(l, QStringLiteral("DEF"), def, p_colInforme)) return false;
    const QString tipo = texto(def, "TIPO");
    const QString subtipo = codigo(texto(def, "SUBTIPO"));
    AgregarLogInformacion(QStringLiteral("Tipo de fichero: ") + tipo, kCargar, p_colInforme);
    AgregarLogInformacion(QStringLiteral("Subtipo de fichero: ") + subtipo, kCargar, p_colInforme);
    bool ok = false;
    if (tipo == QLatin1String("IMP") && subtipo == QLatin1String("WMF+RIM")) {
        colArchivosWMF = common::newColeccion();
        ok = booCargarFichero_Formato1(l, p_colInforme);
        if (!ok) error(QStringLiteral("Error al cargar Fichero Formato1"));
    } else if (tipo == QLatin1String("XML") && subtipo == QLatin1String("XML:RP")) {
        p_booGuardar = true;
        ok = booCargarFichero_Formato2(l, p_objGesDoc, p_colInforme);
        if (!ok) error(QStringLiteral("Error al cargar Fichero Formato2"));
    } else {
        return error(QStringLiteral("Tipo de fichero no tratable."));
    }
    if (ok) AgregarLogInformacion(QStringLiteral("Carga realizada"), kCargar, p_colInforme);
    return ok;
}

bool clsFicIMP::booCargarFichero_Formato1(Lectura& l, ColeccionPtr& log)
{
    auto error = [&](const QString& t) {
        AgregarLogError(t, kFormato1, log, false);
        return false;
    };
    ColeccionPtr cf1;
    if (!booCargarRegistro(l, QStringLiteral("CF1"), cf1, log)) return false;
    const int64_t longRIM = numero(cf1, "LONG_RIM"), numWMF = numero(cf1, "NUM_WMF"), numRIM = numero(cf1, "NUM_RIM"),
                  numVars = numero(cf1, "NUM_VARS");
    AgregarLogInformacion(QStringLiteral("Contenido del fichero:"), kFormato1, log);
    AgregarLogInformacion(QStringLiteral("- Longitud RIM = %1").arg(longRIM), kFormato1, log);
    AgregarLogInformacion(QStringLiteral("- Número   WMF   = %1").arg(numWMF), kFormato1, log);
    AgregarLogInformacion(QStringLiteral("- Número   RIM   = %1").arg(numRIM), kFormato1, log);
    AgregarLogInformacion(QStringLiteral("- Número   VAR   = %1").arg(numVars), kFormato1, log);
    int64_t total = longRIM;
    for (int64_t i = 1; i <= numWMF; ++i) {
        AgregarLogInformacion(QStringLiteral("Carga de la cabecera %1").arg(i), kFormato1, log);
        ColeccionPtr caw;
        if (!booCargarRegistro(l, QStringLiteral("CAW"), caw, log)) return false;
        const QString cod = texto(caw, "COD_WMF");
        total += numero(caw, "LON_WMF");
        if (!colArchivosWMF->add(var(caw), cod))
            return error(QStringLiteral("Imagen repetida en el fichero: '%1'.").arg(cod));
    }
    if (!booCargarVariables(l, int32_t(qMin<int64_t>(numVars, 999999)), log))
        return error(QStringLiteral("Error añ cargar la variables"));
    // Every part the header announces must lie inside the file.
    if (longRIM < 0 || !booCabeEnFichero(l, total, log, kFormato1)) return false;
    int64_t posicion = l.fichero.pos() + 1;
    AgregarLogInformacion(QStringLiteral("Posición Inicial metafiles = %1").arg(posicion), kFormato1, log);
    l.fichero.close();
    for (const auto& e : *colArchivosWMF) {
        const ColeccionPtr imagen = colDe(e.value);
        const int64_t lon = numero(imagen, "LON_WMF");
        AgregarLogInformacion(QStringLiteral("Extracción del metafile."), kFormato1, log);
        AgregarLogInformacion(QStringLiteral(" - Tamaño: %1").arg(lon), kFormato1, log);
        AgregarLogInformacion(QStringLiteral(" - Código: ") + codigo(texto(imagen, "COD_WMF")), kFormato1, log);
        QString archivo;
        if (!F::booExtraerCadenadeFichero(l.ruta, posicion, lon, archivo, true)) {
            BFG_FIC::booBorrarFichero(archivo);
            return error(QStringLiteral("Error al extraer el metafile."));
        }
        imagen->add(archivo, QStringLiteral("ARCHIVO"));
        AgregarLogInformacion(QStringLiteral("Metafile extraido: ") + archivo, kFormato1, log);
        posicion += lon;
        AgregarLogInformacion(QStringLiteral("Posición del siguiente metafile %1").arg(posicion), kFormato1, log);
    }
    QString rim;
    if (!F::booExtraerCadenadeFichero(l.ruta, posicion, longRIM, rim, true)) {
        BFG_FIC::booBorrarFichero(rim);
        return error(QStringLiteral("Error al extraer los registros RIM."));
    }
    AgregarLogInformacion(QStringLiteral("Carga de los registros RIM del fichero '%1'.").arg(rim), kFormato1, log);
    QStringList lineas;
    platform::readTextLines(rim, lineas);
    BFG_FIC::booBorrarFichero(rim);
    for (const QString& linea : lineas)
        if (!linea.trimmed().isEmpty()) colRegsRIM << linea;
    if (colRegsRIM.size() != numRIM)
        return error(QStringLiteral("El número de registros RIM cargados %1 no es el esperado.").arg(colRegsRIM.size()));
    AgregarLogInformacion(QStringLiteral("Carga correcta."), kFormato1, log);
    return true;
}

bool clsFicIMP::booCargarFichero_Formato2(Lectura& l, iGesDocZKQ* gesDoc, ColeccionPtr& log)
{
    auto error = [&](const QString& t) {
        AgregarLogError(t, kFormato2, log, false);
        return false;
    };
    ColeccionPtr cf2;
    if (!booCargarRegistro(l, QStringLiteral("CF2"), cf2, log)) return false;
    const int64_t lonXML = numero(cf2, "LON_XML"), numVars = numero(cf2, "NUM_VARS");
    AgregarLogInformacion(QStringLiteral("Contenido del fichero:"), kFormato2, log);
    AgregarLogInformacion(QStringLiteral("- Longitud XML     = %1").arg(lonXML), kFormato2, log);
    AgregarLogInformacion(QStringLiteral("- Número Variables = %1").arg(numVars), kFormato2, log);
    if (!booCargarVariables(l, int32_t(qMin<int64_t>(numVars, 999999)), log)) return false;
    if (!booCabeEnFichero(l, lonXML, log, kFormato2)) return false;
    const int64_t posicion = l.fichero.pos() + 1;
    AgregarLogInformacion(QStringLiteral("Posición campos XML: %1").arg(posicion), kFormato2, log);
    l.fichero.close();
    QString xrp;
    if (!F::booExtraerCadenadeFichero(l.ruta, posicion, lonXML, xrp, true)) {
        BFG_FIC::booBorrarFichero(xrp);
        return error(QStringLiteral("Error al extraer los campos XML."));
    }
    // Definitions come only from the server the program is set up for,
    // through its own job and credentials: a file that names another server
    // is refused, and its user and password are never used.
    objFTP = gesDoc ? gesDoc->objFTP() : nullptr;
    const QString url = strValorVariable(QStringLiteral("URL"));
    if (!url.isEmpty()) {
        AgregarLogInformacion(QStringLiteral("El fichero trae datos FTP."), kFormato2, log);
        if (!objFTP || servidor(url).isEmpty() || servidor(url) != servidor(objFTP->strURL())) {
            BFG_FIC::booBorrarFichero(xrp);
            const QString texto = platform::textIn(QStringLiteral("El documento pide sus definiciones al servidor "
                                                                  "'%1', que no es el configurado en el programa. No "
                                                                  "se descarga nada."),
                                                   QStringLiteral("Dokumentuak '%1' zerbitzariari eskatzen dizkio bere "
                                                                  "definizioak, eta ez da programan konfiguratutakoa. "
                                                                  "Ez da ezer deskargatzen."))
                                      .arg(servidor(url).isEmpty() ? url : servidor(url));
            platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            return error(texto);
        }
    } else {
        AgregarLogInformacion(QStringLiteral("Se utilizan los datos FTP del programa."), kFormato2, log);
    }
    QString archivoRIM;
    const bool ok = booGenerarArchivoRIM(
        xrp, objFTP, strValorVariable(QStringLiteral("CODIGO")), strValorVariable(QStringLiteral("VERSION")),
        strValorVariable(QStringLiteral("MODELO")), strValorVariable(QStringLiteral("IDIOMA")),
        strValorVariable(QStringLiteral("ONLINE")), gesDoc ? gesDoc->strBiblioteca() : QString(), archivoRIM, colRegsRIM,
        gesDoc, log);
    if (!ok) error(QStringLiteral("Error al generar registros RIM"));
    else AgregarLogInformacion(QStringLiteral("Se han generado %1 registros RIM.").arg(colRegsRIM.size()), kFormato2, log);
    if (!archivoRIM.isEmpty()) BFG_FIC::booBorrarFichero(archivoRIM);
    BFG_FIC::booBorrarFichero(xrp);
    if (ok) AgregarLogInformacion(QStringLiteral("Carga correcta."), kFormato2, log);
    return ok;
}

bool clsFicIMP::booGenerarArchivoRIM(const QString& p_strFic_FXRP, const std::shared_ptr<iTrabajoFTP>& p_objFTP,
                                     const QString& p_strCodigo, const QString& p_strVersion,
                                     const QString& p_strModelo, const QString& p_strIdioma,
                                     const QString& p_strOnline, const QString& p_strBiblioteca,
                                     QString& p_strArchivoRIM, QStringList& p_colRegsRIM, iGesDocZKQ* p_objGesDoc,
                                     ColeccionPtr& p_colInforme)
{
    const bool online = codigo(p_strOnline) == QLatin1String("S");
    const QString subCarpeta = BFG_FIC::strComponerRuta(p_strCodigo, p_strVersion);
    const QString carpeta = BFG_FIC::strComponerRuta(p_strBiblioteca, subCarpeta);
    auto definicion = [&](const char* n) { return BFG_FIC::strComponerRuta(carpeta, QString::fromLatin1(n)); };
    bool ok = true;
    if (!p_objFTP) {
        AgregarLogError(QStringLiteral("El objeto FTP no está creado."), kArchivoRIM, p_colInforme, false);
        ok = false;
    } else if (!B_DOCZKQ::booNombreSeguro(p_strCodigo.trimmed()) || !B_DOCZKQ::booNombreSeguro(p_strVersion.trimmed())) {
        ok = false;
    }
    if (ok) {
        p_objFTP->NuevaTransferencia();
        for (const char* n : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"})
            p_objFTP->AgregarArchivo(QString::fromLatin1(n), subCarpeta, carpeta, false);
        p_objFTP->AgregarArchivo(B_DOCZKQ::strNombreComprimidoBiblioteca(p_strCodigo, p_strVersion),
                                 B_DOCZKQ::strSubCarpetaFTPCodigo(p_strCodigo),
                                 B_DOCZKQ::strCarpetaCodigoBiblioteca(p_strBiblioteca, p_strCodigo), true);
        bool transferido = false;
        ok = p_objFTP->booRecuperarArchivos(false, transferido, p_strCodigo, p_colInforme);
        if (ok && p_objGesDoc)
            ok = p_objGesDoc->booGestionarComprimidoBiblioteca(transferido, p_strBiblioteca, p_strCodigo, p_strVersion,
                                                               p_colInforme);
    }
    if (!ok) {
        AgregarLogError(QStringLiteral("No se pudo recuperar los archivos de definición."), kArchivoRIM, p_colInforme,
                        false);
        return false;
    }
    clsConversorFormatos conversor;
    bool falta = false;
    return conversor.booXRP_to_RIM(p_strFic_FXRP, definicion("DOCS.TXT"), definicion("PAGS.TXT"), definicion("CPOS.TXT"),
                                   definicion("FXML.TXT"), p_strArchivoRIM, p_strCodigo, p_strVersion, p_strModelo,
                                   p_strIdioma, online, &p_colRegsRIM, p_colInforme, falta);
}

} // namespace printengine
