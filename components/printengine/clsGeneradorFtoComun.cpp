#include "printengine/clsGeneradorFtoComun.h"

#include "common/BFG_STR.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"

namespace printengine {

namespace {

void aviso(const QString& texto)
{
    common::msgBoxUntitled(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

} // namespace

clsGeneradorFtoComun::clsGeneradorFtoComun(FamiliaMotor familia) : m_objConversorPartidas(familia)
{
    booDefinirFormato();
}

bool clsGeneradorFtoComun::booDefinirFormato()
{
    struct Def {
        const char* elemento;
        const char* descripcion;
        int32_t tipo;
        const char* definicion;
    };
    static const Def kEnvio[] = {
        {"ADMON", "Admistración", 2, kAdmon},
        {"ADMONDEST", "Administración destino", 1, "CABECERA:ADMONDEST"},
        {"EJERCICIO", "Ejercicio de la declaración", 1, "CABECERA:EJERCICIO"},
        {"MODELO", "Modelo de la declaración", 1, "CABECERA:MODELO"},
        {"PERIODO", "Periodo de la declaración", 2, "0"},
        {"FCREAC", "Fecha de generación del archivo", 3, "CV_FECHA"},
        {"HCREAC", "Hora de generación del archivo", 3, "CV_HORA"},
        {"VERSION_PROGRAMA", "Versión del programa", 2, "V0100"},
        {"VERSION_IMPRESO", "Versión del impreso", 2, "V0100"},
        {"CONTROL", "Código de control", 2, "NO_HASH"},
    };
    static const Def kDeclaracion[] = {
        {"NIFD", "", 1, "CABECERA:NIF_ENT"},
        {"NOMD", "", 1, "CABECERA:NOMBRE_ENT"},
        {"NIFR", "", 1, "CABECERA:NIF_CON"},
        {"NOMR", "", 1, "CABECERA:NOMBRE_CON"},
        {"TELEFONOR", "", 1, "CABECERA:TELEFONO_CON"},
        {"EMAIL", "", 1, "CABECERA:EMAIL"},
        {"FECHADESDE", "", 1, "CABECERA:FECHA_INI"},
        {"FECHAHASTA", "", 1, "CABECERA:FECHA_FIN"},
        {"IDIOMAD", "", 1, "CABECERA:IDIOMA"},
        {"SUSTITUTIVA", "", 1, "CABECERA:DEC_COMP"},
        {"MARCAPOSITIVA", "", 1, "CABECERA:RES_POS"},
        {"MARCADEVOLVER", "", 1, "CABECERA:RES_DEV"},
        {"MARCANEGATIVA", "", 1, "CABECERA:RES_NEG"},
        {"MARCARENUNCIA", "", 1, "CABECERA:RENUNCIA_DEV"},
        {"IMPORTEPOSITIVA", "", 1, "CABECERA:IMPORTE_RES_POS"},
        {"IMPORTEDEVOLVER", "", 1, "CABECERA:IMPORTE_RES_DEV"},
        {"RESULTADO", "", 1, "XML:RDO"},
        {"IMPORTETOTAL", "", 1, "XML:IMPORTETOTAL"},
        {"FORMA_PAGO", "", 1, "XML:FP"},
        {"CODENTIDAD", "", 1, "CABECERA:BANCO"},
        {"SUCURSAL", "", 1, "CABECERA:SUCURSAL"},
        {"DC", "", 1, "CABECERA:DIG_CONT"},
        {"CUENTA", "", 1, "CABECERA:NUM_CTA"},
        {"IBAN", "", 1, "CABECERA:IBAN"},
        {"NOMRL1", "", 1, "CABECERA:NOMBRE_REP_1"},
        {"NIFRL1", "", 1, "CABECERA:NIF_REP_1"},
        {"FECHARL1", "", 1, "CABECERA:FECHA_REP_1"},
        {"NOTARIARL1", "", 1, "CABECERA:NOTARIA_REP_1"},
        {"NOMRL2", "", 1, "CABECERA:NOMBRE_REP_2"},
        {"NIFRL2", "", 1, "CABECERA:NIF_REP_2"},
        {"FECHARL2", "", 1, "CABECERA:FECHA_REP_2"},
        {"NOTARIARL2", "", 1, "CABECERA:NOTARIA_REP_2"},
        {"NOMRL3", "", 1, "CABECERA:NOMBRE_REP_3"},
        {"NIFRL3", "", 1, "CABECERA:NIF_REP_3"},
        {"FECHARL3", "", 1, "CABECERA:FECHA_REP_3"},
        {"NOTARIARL3", "", 1, "CABECERA:NOTARIA_REP_3"},
        {"NOMRL4", "", 2, ""},
        {"NIFRL4", "", 2, ""},
        {"FECHARL4", "", 2, ""},
        {"NOTARIARL4", "", 2, ""},
    };
    auto definir = [this](const char* seccion, const char* descripcion, const auto& campos) {
        if (!booAgregarSeccion(QString::fromLatin1(seccion), QString::fromUtf8(descripcion))) return false;
        for (const Def& d : campos)
            if (!booAgregarCampo(QString::fromLatin1(seccion), QString::fromLatin1(d.elemento),
                                 QString::fromUtf8(d.descripcion), d.tipo, QString::fromLatin1(d.definicion)))
                return false;
        return true;
    };
    return definir("E_CABECERA", "Registro de cabecera del envío", kEnvio)
           && definir("D_CABECERA", "Registro de cabecera de la declaración", kDeclaracion);
}

bool clsGeneradorFtoComun::booAgregarSeccion(const QString& p_strNombre, const QString& p_strDescripcion)
{
    const QString nombre = codigo(p_strNombre);
    for (const Seccion& s : m_colSecciones)
        if (s.nombre == nombre) {
            platform::msgBox(common::runTimeErrorText(common::rterr::DuplicateKey), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, QString());
            return false;
        }
    m_colSecciones.append({nombre, p_strDescripcion.trimmed(), {}});
    return true;
}

bool clsGeneradorFtoComun::booAgregarCampo(const QString& seccion, const QString& elemento,
                                           const QString& descripcion, int32_t tipo, const QString& definicion)
{
    Seccion* s = colSeccion(seccion);
    if (!s) return false;
    const QString nombre = codigo(elemento);
    for (const Campo& c : s->campos)
        if (c.nombre == nombre) {
            aviso(common::runTimeErrorText(common::rterr::DuplicateKey));
            return false;
        }
    s->campos.append({nombre, descripcion.trimmed(), tipo, definicion});
    return true;
}

clsGeneradorFtoComun::Seccion* clsGeneradorFtoComun::colSeccion(const QString& nombre)
{
    const QString n = codigo(nombre);
    for (Seccion& s : m_colSecciones)
        if (s.nombre == n) return &s;
    aviso(platform::textIn(QStringLiteral("No se pudo recuperar la sección '%1'."),
                           QStringLiteral("Ezin izan da '%1' atala berreskuratu."))
              .arg(nombre));
    return nullptr;
}

void clsGeneradorFtoComun::GenerarSeccionVacia(const QString& nombre, QStringList& lineas, int nivel)
{
    const QString n = codigo(nombre);
    lineas << QString() << strSangria(nivel) + u'<' + n + u'>' << strSangria(nivel) + QStringLiteral("</") + n + u'>';
}

bool clsGeneradorFtoComun::booGenerarSeccion(const QString& nombre, QStringList& lineas, int nivel)
{
    const Seccion* s = colSeccion(nombre);
    if (!s) return false;
    lineas << QString() << strSangria(nivel) + u'<' + s->nombre + u'>';
    for (const Campo& c : s->campos)
        if (!booGenerarCampo(c, lineas, nivel + 1)) return false;
    lineas << strSangria(nivel) + QStringLiteral("</") + s->nombre + u'>';
    return true;
}

bool clsGeneradorFtoComun::booGenerarCampo(const Campo& campo, QStringList& lineas, int nivel)
{
    QString valor;
    bool ok = true;
    if (campo.tipoValor == 1) ok = booValorObjetoPropiedad(campo.definicion, valor);
    else if (campo.tipoValor == 2) valor = campo.definicion;
    else if (campo.tipoValor == 3) ok = booValorCodificado(campo.definicion, valor);
    if (!ok) return false;
    // The document declares ISO-8859-1: a character outside it (a "€" typed
    // in Windows-1252) cannot be written, and is refused naming the field.
    const QString rechazo = platform::unrepresentableMessage(
        platform::textIn(QStringLiteral("el campo '%1'"), QStringLiteral("'%1' eremua")).arg(campo.nombre), valor,
        platform::CodePage::Latin1);
    if (!rechazo.isEmpty()) {
        platform::msgBox(strRechazoConLinea(rechazo), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    lineas << strSangria(nivel)
                  + (valor.isEmpty() ? u'<' + campo.nombre + QStringLiteral("/>")
                                     : u'<' + campo.nombre + u'>' + BFG_STR::strEscaparXML(valor) + QStringLiteral("</")
                                           + campo.nombre + u'>');
    return true;
}

bool clsGeneradorFtoComun::booValorCodificado(const QString& nombre, QString& valor)
{
    valor.clear();
    if (nombre == QLatin1String("CV_FECHA")) {
        valor = platform::today().toString(QStringLiteral("yyyyMMdd"));
        return true;
    }
    if (nombre == QLatin1String("CV_HORA")) {
        valor = platform::currentTime().toString(QStringLiteral("HHmmss"));
        return true;
    }
    platform::msgBox(platform::textIn(QStringLiteral("Número de valor codificado desconocido: '%1'."),
                                      QStringLiteral("Kodetutako balioaren zenbaki ezezaguna: '%1'."))
                         .arg(nombre),
                     platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
    return false;
}

bool clsGeneradorFtoComun::booSepararObjetoPropiedad(const QString& fuente, QString& objeto, QString& propiedad)
{
    const QString f = codigo(fuente);
    objeto.clear();
    propiedad.clear();
    const qsizetype dosPuntos = f.indexOf(u':');
    if (dosPuntos <= 0 || dosPuntos == f.size() - 1) {
        aviso(platform::textIn(QStringLiteral("Objeto/Propiedad mal definido: '%1'."),
                               QStringLiteral("Objektua/Propietatea gaizki zehaztuta: '%1'."))
                  .arg(f));
        return false;
    }
    objeto = f.left(dosPuntos).trimmed();
    propiedad = f.mid(dosPuntos + 1).trimmed();
    return true;
}

bool clsGeneradorFtoComun::booValorObjetoPropiedad(const QString& fuente, QString& valor)
{
    valor.clear();
    if (fuente.isEmpty()) return true;
    QString objeto, propiedad;
    if (!booSepararObjetoPropiedad(fuente, objeto, propiedad)) return false;
    const QVariant* o = m_colValoresObjetoPropiedad ? m_colValoresObjetoPropiedad->find(objeto) : nullptr;
    const ColeccionPtr propiedades = o ? colDe(*o) : nullptr;
    if (!propiedades) {
        aviso(platform::textIn(QStringLiteral("No se encuentra el objeto '%1' en la colección Objeto/Propiedad."),
                               QStringLiteral("Ez da '%1' objektua aurkitu Objektua/Propietatea bilduman."))
                  .arg(objeto));
        return false;
    }
    const QVariant* v = propiedades->find(propiedad);
    if (!v || colDe(*v)) {
        aviso(platform::textIn(
                  QStringLiteral("No se encuentra la propiedad '%1' del objeto '%2' en la colección Objeto/Propiedad."),
                  QStringLiteral("Ez da '%2' objektuaren '%1' propietatea aurkitu Objektua/Propietatea bilduman."))
                  .arg(propiedad, objeto));
        return false;
    }
    valor = v->toString();
    return true;
}

QString clsGeneradorFtoComun::strModelo()
{
    QString modelo;
    booValorObjetoPropiedad(QStringLiteral("CABECERA:MODELO"), modelo);
    return modelo;
}

QString clsGeneradorFtoComun::strRechazoConLinea(const QString& p_strRechazo) const
{
    // Read without a word: the refusal is the message, a missing value only
    // leaves its name out.
    const QVariant* o = m_colValoresObjetoPropiedad ? m_colValoresObjetoPropiedad->find(QStringLiteral("CABECERA"))
                                                    : nullptr;
    const ColeccionPtr cabecera = o ? colDe(*o) : nullptr;
    const auto valor = [&](const QString& propiedad) {
        const QVariant* v = cabecera ? cabecera->find(propiedad) : nullptr;
        return v && !colDe(*v) ? v->toString() : QString();
    };
    const QString nif = valor(QStringLiteral("NIF_ENT")), nombre = valor(QStringLiteral("NOMBRE_ENT"));
    if (nif.trimmed().isEmpty() && nombre.trimmed().isEmpty()) return p_strRechazo;
    return platform::withRefusedLine(p_strRechazo, nif, nombre);
}

void clsGeneradorFtoComun::CargarConversiones()
{
    // The table is built once, for the model of the first conversion.
    if (!m_objConversorPartidas.booAgregada) m_objConversorPartidas.AgregarConversiones(strModelo());
}

void clsGeneradorFtoComun::ConversionZelvora_Comun(int32_t p_lngNumParZelvora, int32_t p_lngNumSecZelvora,
                                                   int32_t& p_lngNumParComun, int32_t& p_lngNumSecComun,
                                                   QString& p_strTipoComun, QString& p_strValorErrorConversion)
{
    CargarConversiones();
    m_objConversorPartidas.ConversionZelvora_Comun(p_lngNumParZelvora, p_lngNumSecZelvora, p_lngNumParComun,
                                                   p_lngNumSecComun, p_strTipoComun, p_strValorErrorConversion);
}

void clsGeneradorFtoComun::ConversionComun_Zelvora(int32_t p_lngNumParComun, int32_t p_lngNumSecComun,
                                                   int32_t& p_lngNumParZelvora, int32_t& p_lngNumSecZelvora,
                                                   QString& p_strTipoZelvora)
{
    CargarConversiones();
    bool generable = true;
    m_objConversorPartidas.ConversionComun_Zelvora(p_lngNumParComun, p_lngNumSecComun, p_lngNumParZelvora,
                                                   p_lngNumSecZelvora, p_strTipoZelvora, generable);
}

bool clsGeneradorFtoComun::booGenerarFichero(const QString& p_strFicheroDatos)
{
    QStringList doc;
    doc << QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>") << QStringLiteral("<ENVIO>");
    if (!booGenerarSeccion(QStringLiteral("E_CABECERA"), doc, 1)) return false;
    GenerarSeccionVacia(QStringLiteral("E_PRIVADO"), doc, 1);
    doc << QString() << strSangria(2) + QStringLiteral("<DECLAR NAME='1'>");
    if (!booGenerarSeccion(QStringLiteral("D_CABECERA"), doc, 3)) return false;
    GenerarSeccionVacia(QStringLiteral("D_PRIVADO"), doc, 3);
    doc << QString() << strSangria(3) + QStringLiteral("<D_DATOS>");

    QStringList paginas;
    if (!platform::readTextLines(p_strFicheroDatos, paginas)) {
        aviso(common::runTimeErrorText(common::rterr::FileNotFound) + QStringLiteral("\r\n\r\n") + p_strFicheroDatos);
        return false;
    }
    QString partida;  // the box whose lines are being copied, for messages
    for (const QString& linea : paginas) {
        const QString t = linea.trimmed();
        if (t.startsWith(QStringLiteral("<CODIGO>"))) partida = t.mid(8).section(u'<', 0, 0);
        const QString rechazo = platform::unrepresentableMessage(
            partida.isEmpty()
                ? platform::textIn(QStringLiteral("la línea '%1'"), QStringLiteral("'%1' lerroa")).arg(t)
                : platform::textIn(QStringLiteral("el valor de la partida %1"), QStringLiteral("%1 partidaren balioa"))
                      .arg(partida),
            linea, platform::CodePage::Latin1);
        if (!rechazo.isEmpty()) {
            platform::msgBox(strRechazoConLinea(rechazo), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            return false;
        }
        doc << strSangria(4) + linea;
    }
    doc << QString() << strSangria(3) + QStringLiteral("</D_DATOS>") << QString()
        << strSangria(2) + QStringLiteral("</DECLAR>") << QString() << QStringLiteral("</ENVIO>");
    return platform::writeTextLines(p_strFicheroDatos, doc, platform::CodePage::Latin1);
}

} // namespace printengine
