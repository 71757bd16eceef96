#include "presentation/FicherosIntercambio.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/BFG_FOR.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/Memory.h"
#include "platform/Profile.h"
#include "platform/TemporaryFiles.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"
#include "submission/ModuloImpresion.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace presentation {

namespace {

const QString kFormatoLog = QStringLiteral("ERROR");
const QString kTablaLog = QStringLiteral("MI_FORMATO_LOG");
// The error record's fields, in the layout's order.
const char* const kCamposLog[] = {"CORRELATIVO", "SEPARADOR_1", "REFERENCIA", "SEPARADOR_2", "CODIGO",
                                  "SEPARADOR_3", "TIPO_ERROR",  "SEPARADOR_4", "DESCRIPCION_ERROR"};
// A description longer than its field goes on in further records that
// carry this type; they belong to the record before them.
const QString kTipoContinuacion = QStringLiteral("-----");

bool cas(const QString& idioma) { return idioma.trimmed().toUpper() == QLatin1String("C"); }

// Whether the module's writer cut a description after this piece at a
// blank it dropped: a piece shorter than its field ended there; one that
// fills it was cut inside a word, unless it holds a blank (a text with
// blanks is cut at the last one that fits, which may stand just past the
// field).
bool cortadaEnBlanco(const QString& p_strPieza, int p_lngAncho)
{
    return p_strPieza.size() < p_lngAncho || p_strPieza.contains(QLatin1Char(' '));
}

QString texto(bool c, const char* es, const char* eu) { return QString::fromUtf8(c ? es : eu); }

} // namespace

ComandoModulo comandoModulo(const QString& p_strModelo, const QString& p_strFicheroParametros)
{
    QString sub;
    if (p_strModelo == kModelo180)
        sub = QStringLiteral("MODIMP/KWP18015");
    else if (p_strModelo == kModelo115)
        sub = QStringLiteral("MI115/KWP11516");
    else if (p_strModelo == kModelo10I)
        sub = QStringLiteral("M10I/KWP10I15");
    ComandoModulo c;
    if (!sub.isEmpty()) c.strPrograma = BFG_FIC::strComponerRuta(platform::programFolder(), sub);
    c.colArgumentos << p_strFicheroParametros;
    return c;
}

QString strTipoOrigen()
{
    const QString instal = BFG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("Instal.ini"));
    const QString existente = platform::findExisting(instal);
    return platform::profile::readString(existente.isEmpty() ? instal : existente, QStringLiteral("Opciones"),
                                         QStringLiteral("TIPO_ORIGEN"), QStringLiteral("I"))
        .trimmed();
}

bool booEscribirParametros(const QString& p_strFichero, const ParametrosModulo& p)
{
    const bool m180 = p.strModelo == kModelo180, m115 = p.strModelo == kModelo115, m10I = p.strModelo == kModelo10I;
    if (!m180 && !m115 && !m10I) return false;
    const bool internet = p.strTipo == QLatin1String("I");
    QList<QPair<QString, QString>> claves;
    auto poner = [&](const char* clave, const QString& valor) { claves.append({QString::fromLatin1(clave), valor}); };
    // Copies of form 115 go as whole numbers of 16 bits, as its dialog reads them.
    auto entero = [](const QString& v) { return QString::number(int16_t(BFG_FOR::lngBAS_VAL(v))); };

    poner("FICHERODATOS", p.strFicheroDatos);
    poner("FICHEROERRORES", p.strFicheroErrores);
    if (!m10I) poner("FICHEROINTERNET", internet ? p.strFicheroInternet : QString());
    if (m180) {
        poner("COPIASINTERESADO", internet ? QString() : p.strCopiasInteresado);
        poner("COPIASADMINISTRACION", internet ? QString() : p.strCopiasAdministracion);
    } else if (m115) {
        poner("COPIASINTERESADO", internet ? QStringLiteral("0") : entero(p.strCopiasInteresado));
        poner("COPIASADMINISTRACION", internet ? QStringLiteral("0") : entero(p.strCopiasAdministracion));
    } else {
        poner("COPIASINTERESADO", QString::number(BFG_FOR::lngBAS_VAL(p.strCopiasInteresado)));
        poner("COPIASADMINISTRACION", QStringLiteral("0"));
    }
    poner("IMPRESORA", p.strImpresora);
    poner("ZKQ", QStringLiteral("S"));
    poner("IDIOMA", p.strIdioma);
    if (!m180) poner("PREVISUALIZAR", p.strPrevisualizar);
    poner("FicheroPDF", p.strFicheroPDF);
    poner("AbrirPDF", p.booAbrirPDF ? QStringLiteral("S") : QStringLiteral("N"));
    if (!m10I) poner("TIPO_ORIGEN", strTipoOrigen());

    // What a killed run left unfinished beside this run's outputs goes
    // before the module writes there again.
    for (const QString& salida : {p.strFicheroPDF, internet ? p.strFicheroInternet : QString()})
        if (!salida.trimmed().isEmpty())
            platform::removeReplacingLeftovers(QFileInfo(salida.trimmed()).absolutePath());

    // Every key into one copy of the file, written once: the module is
    // started right after and reads them all.
    platform::profile::Batch lote(p_strFichero);
    bool correcto = true;
    for (const auto& [clave, valor] : claves)
        correcto = platform::profile::writeString(p_strFichero, QStringLiteral("Parametros"), clave, valor) && correcto;
    return lote.commit() && correcto;
}

QString strCodigoCierre(const QString& p_strModelo)
{
    return p_strModelo == kModelo180 ? QStringLiteral("098") : QStringLiteral("102");
}

LectorFicheroErrores::LectorFicheroErrores() = default;
LectorFicheroErrores::~LectorFicheroErrores() = default;

bool LectorFicheroErrores::booCargar(platform::sql::Database& p_DtbDefiniciones)
{
    m_motor = std::make_unique<formats::clsProcesadorFicheros>();
    m_lngLongitud = 0;
    if (!m_motor->booFormatos_Cargar(p_DtbDefiniciones, kTablaLog)) {
        m_motor.reset();
        return false;
    }
    for (const char* campo : kCamposLog) {
        const int32_t l = m_motor->lngLongitudCampo(kFormatoLog, QString(), QString::fromLatin1(campo));
        if (l <= 0) {
            m_motor.reset();
            return false;
        }
        m_lngLongitud += l;
        if (QLatin1String(campo) == QLatin1String("DESCRIPCION_ERROR")) m_lngAnchoDescripcion = l;
    }
    return true;
}

bool LectorFicheroErrores::booCancelada(const QString& p_strFichero) const
{
    QStringList lineas;
    if (!m_motor || !QFileInfo(p_strFichero).isFile() || !platform::readTextLines(p_strFichero, lineas)) return false;
    const auto campo = [&](const QString& linea, const char* nombre) {
        return m_motor->strFTO_ExtraerCampo(linea, QString::fromLatin1(nombre), QString(), 0, QString()).trimmed();
    };
    for (const QString& linea : lineas)
        if (linea.size() == m_lngLongitud && campo(linea, "TIPO_ERROR") == QLatin1String("MEN")
            && campo(linea, "CODIGO") == QLatin1String("111"))
            return true;
    return false;
}

QStringList LectorFicheroErrores::colMotivosEjecucion(const QString& p_strFichero) const
{
    QStringList motivos;
    QStringList lineas;
    if (!m_motor || !QFileInfo(p_strFichero).isFile() || !platform::readTextLines(p_strFichero, lineas)) return motivos;
    const auto campo = [&](const QString& linea, const char* nombre) {
        return m_motor->strFTO_ExtraerCampo(linea, QString::fromLatin1(nombre), QString(), 0, QString()).trimmed();
    };
    bool enMotivo = false;
    QString pieza;  // the reason's last piece
    for (const QString& linea : lineas) {
        if (linea.size() != m_lngLongitud) {
            enMotivo = false;
            continue;
        }
        const QString tipo = campo(linea, "TIPO_ERROR");
        const QString descripcion = campo(linea, "DESCRIPCION_ERROR");
        if (tipo == kTipoContinuacion) {
            // Joined as the warnings are: a piece that fills its field was
            // cut inside a word.
            if (enMotivo)
                motivos.last() += (cortadaEnBlanco(pieza, m_lngAnchoDescripcion) ? QStringLiteral(" ") : QString()) + descripcion;
            pieza = descripcion;
            continue;
        }
        const QString numero = campo(linea, "CORRELATIVO");
        enMotivo = (tipo == QLatin1String("GRV") || tipo == QLatin1String("AVI")) && numero.toInt() == 0
                   && !descripcion.isEmpty();
        if (enMotivo) {
            motivos << descripcion;
            pieza = descripcion;
        }
    }
    return motivos;
}

bool LectorFicheroErrores::booEjecucionCorrecta(const QString& p_strFichero, const QString& p_strModelo,
                                                const QString& p_strIdioma, QString& p_strMotivo,
                                                QStringList* p_colAvisos) const
{
    if (p_colAvisos) p_colAvisos->clear();
    // The warning the record being read belongs to, while its description
    // goes on in continuation records.
    bool enAviso = false;
    QString referenciaAviso;
    QString piezaAviso;  // its last piece
    const auto cerrarAviso = [&] {
        // A warning that already names its reference (the declarant's NIF)
        // does not repeat it.
        if (enAviso && !referenciaAviso.isEmpty() && !p_colAvisos->last().contains(referenciaAviso))
            p_colAvisos->last() += QStringLiteral(" (") + referenciaAviso + QLatin1Char(')');
        enAviso = false;
    };
    const auto descripcion = [&](const QString& linea) {
        return m_motor->strFTO_ExtraerCampo(linea, QStringLiteral("DESCRIPCION_ERROR"), QString(), 0, QString())
            .trimmed();
    };
    const bool c = cas(p_strIdioma);
    p_strMotivo.clear();
    if (!m_motor) {
        p_strMotivo = texto(c, "No se ha podido cargar el formato del fichero de errores.",
                          "Ezin izan da errore fitxategiaren formatua kargatu.");
        return false;
    }
    QStringList lineas;
    if (!QFileInfo(p_strFichero).isFile() || !platform::readTextLines(p_strFichero, lineas)) {
        p_strMotivo = texto(c, "No se puede leer el fichero de errores del módulo de impresión: ",
                          "Ezin da inprimatze moduluaren errore fitxategia irakurri: ") +
                      p_strFichero;
        return false;
    }
    QString codigoUltimo, referenciaUltima;
    int numLinea = 0;
    for (const QString& linea : lineas) {
        ++numLinea;
        if (linea.trimmed().isEmpty()) continue;
        if (linea.size() != m_lngLongitud) {
            p_strMotivo = texto(c, "El fichero de errores del módulo de impresión está incompleto (línea %1).",
                              "Inprimatze moduluaren errore fitxategia osatu gabe dago (%1. lerroa).")
                              .arg(numLinea);
            return false;
        }
        const QString tipo =
            m_motor->strFTO_ExtraerCampo(linea, QStringLiteral("TIPO_ERROR"), QString(), 0, QString()).trimmed();
        if (tipo == QLatin1String("GRV")) {
            p_strMotivo = texto(c, "El módulo de impresión ha encontrado errores graves.",
                              "Inprimatze moduluak errore larriak aurkitu ditu.");
            return false;
        }
        if (tipo == kTipoContinuacion) {
            if (enAviso) {
                // A piece that fills its field was cut inside a word (a
                // path, most often); a shorter one ended at a blank the
                // module dropped.
                const QString pieza = descripcion(linea);
                p_colAvisos->last() +=
                    (cortadaEnBlanco(piezaAviso, m_lngAnchoDescripcion) ? QStringLiteral(" ") : QString()) + pieza;
                piezaAviso = pieza;
            }
            continue;
        }
        cerrarAviso();
        if (p_colAvisos && tipo == QLatin1String("AVI")) {
            enAviso = true;
            *p_colAvisos << descripcion(linea);
            piezaAviso = p_colAvisos->last();
            referenciaAviso =
                m_motor->strFTO_ExtraerCampo(linea, QStringLiteral("REFERENCIA"), QString(), 0, QString()).trimmed();
        }
        codigoUltimo =
            m_motor->strFTO_ExtraerCampo(linea, QStringLiteral("CODIGO"), QString(), 0, QString()).trimmed();
        referenciaUltima =
            m_motor->strFTO_ExtraerCampo(linea, QStringLiteral("REFERENCIA"), QString(), 0, QString()).trimmed();
    }
    cerrarAviso();
    // Form 180 also closes each declaration with its closing code, under the
    // declaration's reference: only the run's own closing record, which has
    // none, says the whole run ended well.
    const bool cierreDeDeclaracion = p_strModelo == kModelo180 && !referenciaUltima.isEmpty();
    if (codigoUltimo != strCodigoCierre(p_strModelo) || cierreDeDeclaracion) {
        p_strMotivo = texto(c, "El módulo de impresión no ha terminado su trabajo correctamente.",
                          "Inprimatze moduluak ez du bere lana behar bezala amaitu.");
        return false;
    }
    return true;
}

bool booEjecucionModuloCorrecta(const submission::ResultadoModulo& p_resultado, const LectorFicheroErrores& p_lector,
                                const QString& p_strFicheroErrores, const QString& p_strModelo,
                                const QString& p_strIdioma, QString& p_strMotivo, QStringList* p_colAvisos)
{
    using Fallo = submission::ResultadoModulo::Fallo;
    if (p_colAvisos) p_colAvisos->clear();
    const bool c = cas(p_strIdioma);
    // After the system's words, the module's own on why its run failed (a
    // box stays on the screen: the rest is in the error file shown next).
    const auto conMotivosDelModulo = [&] {
        if (p_strMotivo.isEmpty()) return;
        const QFileInfo fichero(p_strFicheroErrores);
        if (!fichero.isFile() || fichero.size() == 0) {
            // A status other than 0 alone does not say that nothing else
            // can be read.
            if (p_resultado.fallo == Fallo::Estado)
                p_strMotivo += QStringLiteral("\n\n")
                               + texto(c, "No ha dejado su fichero de errores.", "Ez du bere errore fitxategia utzi.");
            return;
        }
        constexpr int kMaximo = 10;
        const QStringList motivos = p_lector.colMotivosEjecucion(p_strFicheroErrores);
        if (motivos.isEmpty()) return;
        p_strMotivo += QStringLiteral("\n\n") + motivos.mid(0, kMaximo).join(u'\n');
        if (motivos.size() > kMaximo)
            p_strMotivo += u'\n'
                           + texto(c, "... y %1 más en el fichero de errores.", "... eta beste %1 errore fitxategian.")
                                 .arg(motivos.size() - kMaximo);
    };
    // A module that ended by itself after the user cancelled it says so in
    // its error file, which the user is shown: its exit status is no fault
    // of its own to tell. A crash or a kill is told all the same.
    const bool terminoSolo = p_resultado.fallo == Fallo::Estado || p_resultado.fallo == Fallo::Ninguno;
    if (!p_resultado.ok()) {
        p_strMotivo = terminoSolo && p_lector.booCancelada(p_strFicheroErrores) ? QString()
                                                                                 : p_resultado.strDescripcion(p_strIdioma);
        conMotivosDelModulo();
        return false;
    }
    if (p_lector.booEjecucionCorrecta(p_strFicheroErrores, p_strModelo, p_strIdioma, p_strMotivo, p_colAvisos))
        return true;
    if (p_lector.booCancelada(p_strFicheroErrores)) p_strMotivo.clear();
    conMotivosDelModulo();
    return false;
}

void InformarEjecucionCorrecta(const SalidasEjecucion& p_salidas, const QStringList& p_colAvisos,
                               const QString& p_strIdioma, const QString& p_strTitulo)
{
    // The box waits for the user as long as they leave it: what the run's
    // checks, data file and wait for the module freed goes back before it.
    platform::returnFreeMemory();
    const bool c = cas(p_strIdioma);
    QStringList lineas;
    if (p_colAvisos.isEmpty()) {
        lineas << texto(c, "La presentación ha terminado correctamente.", "Aurkezpena behar bezala amaitu da.");
    } else {
        // A box stays on the screen: the rest is in the kept error file.
        constexpr int kMaximoLineas = 20;
        lineas << texto(c, "La presentación ha terminado con estos avisos:", "Aurkezpena ohar hauekin amaitu da:")
               << QString();
        for (int i = 0; i < p_colAvisos.size() && i < kMaximoLineas; ++i) lineas << p_colAvisos.at(i);
        if (p_colAvisos.size() > kMaximoLineas)
            lineas << texto(c, "... y %1 avisos más en el fichero de errores (%2).",
                            "... eta beste %1 ohar errore fitxategian (%2).")
                          .arg(p_colAvisos.size() - kMaximoLineas)
                          .arg(strFicheroFijo(QStringLiteral("ZKQERR.TXT")));
    }
    submission::InformarSalidas(lineas, p_salidas, !p_colAvisos.isEmpty(), p_strIdioma, p_strTitulo);
}

QString conMotivo(const QString& p_strMensaje, const QString& p_strMotivo)
{
    return p_strMotivo.isEmpty() ? p_strMensaje : p_strMensaje + QStringLiteral("\n\n") + p_strMotivo;
}

void AvisarNadaPresentado(const QString& p_strIdioma, const QString& p_strTitulo)
{
    platform::msgBox(texto(cas(p_strIdioma),
                           "No se ha presentado nada: la lista de errores muestra los errores graves que lo impiden. "
                           "Corríjalos y vuelva a realizar la presentación.",
                           "Ez da ezer aurkeztu: akatsen zerrendak galarazten duten akats larriak erakusten ditu. "
                           "Zuzendu itzazu eta egin berriro aurkezpena."),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, p_strTitulo);
}

QString strFicheroFijo(const QString& p_strNombre)
{
    return BFG_FIC::strComponerRuta(platform::stateFolder(), p_strNombre);
}

bool MoverFichero(const QString& p_strTemporal, const QString& p_strFijo)
{
    if (p_strTemporal.isEmpty() || !QFileInfo(p_strTemporal).isFile()) return false;
    // The platform's writer: a new file beside the fixed name, renamed over
    // it, never written through a link planted there; a run killed half-way
    // leaves a file the next start recognises and removes.
    if (!platform::copyFileReplacing(p_strTemporal, p_strFijo)) return false;
    // The temporary file is the only copy until the fixed one holds it.
    QFile::remove(p_strTemporal);
    return true;
}

void EliminarSalidasDeEjecucionFallida(const QStringList& p_colRutas, const QDateTime& p_dtInicio)
{
    for (const QString& r : p_colRutas) {
        const QString ruta = r.trimmed();
        if (ruta.isEmpty()) continue;
        const QFileInfo f(ruta);
        if (f.isFile() && f.lastModified() >= p_dtInicio) QFile::remove(ruta);
    }
}

bool FicherosIntercambio::booCrear(bool p_booMarcas)
{
    QString* ficheros[] = {&strDatos, &strParametros, &strErrores, &strMarcas};
    const int n = p_booMarcas ? 4 : 3;
    for (int i = 0; i < 4; ++i) ficheros[i]->clear();
    strMotivo.clear();
    // What a killed run left (its exchange files, its copies unfinished
    // beside the fixed names) goes before this run makes its own.
    platform::removeTemporaryLeftovers();
    platform::removeReplacingLeftovers(platform::stateFolder());
    for (int i = 0; i < n; ++i) {
        *ficheros[i] = platform::createTemporaryFile(QStringLiteral("ZKQ"), &strMotivo);
        if (ficheros[i]->isEmpty()) {
            for (int j = 0; j < i; ++j) {
                QFile::remove(*ficheros[j]);
                ficheros[j]->clear();
            }
            return false;
        }
    }
    return true;
}

void FicherosIntercambio::Guardar()
{
    const std::pair<QString*, const char*> destinos[] = {{&strDatos, "ZKQDAT.TXT"},
                                                         {&strErrores, "ZKQERR.TXT"},
                                                         {&strParametros, "ZKQPAR.TXT"},
                                                         {&strMarcas, "ZKQMAR.TXT"}};
    for (const auto& [fichero, nombre] : destinos) {
        if (fichero->isEmpty()) continue;
        if (MoverFichero(*fichero, strFicheroFijo(QString::fromLatin1(nombre)))) fichero->clear();
    }
}

bool booDescomponerPeriodo(const QString& p_strPeriodo, int& p_intNumero, QString& p_strLetra)
{
    p_intNumero = 0;
    p_strLetra.clear();
    if (p_strPeriodo.isEmpty()) return true;
    const QString digitos = p_strPeriodo.left(p_strPeriodo.size() - 1);
    if (digitos.size() > 2) return false;
    for (QChar ch : digitos)
        if (ch < u'0' || ch > u'9') return false;
    p_intNumero = digitos.isEmpty() ? 0 : digitos.toInt();
    p_strLetra = p_strPeriodo.right(1);
    return true;
}

} // namespace presentation
