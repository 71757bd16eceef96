/*
 * Drives one run of a print module from start to exit status. The start loads parameters, objects,
 * formats, the error manager and messages from the definition database, stopping at the first
 * failure or when the parameter window is cancelled. The data file is then checked, the exchange
 * files are copied and the module's own read run is called with errors trapped. That read run
 * builds on the helpers below, which start the print processor, open the error file, wire each
 * processing object to the managers and write the closing record. The outcome is worked out from
 * member flags these stages leave behind, so their order matters.
 */
#include "shared/clsMainBase.h"

#include "shared/FuncionesBasicas.h"
#include "shared/Principal.h"
#include "shared/UiDesatendida.h"
#include "shared/clsMIBase.h"

#include "common/BFG_FIC.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "platform/Profile.h"
#include "platform/SqlEngine.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "common/Currency.h"
#include "platform/Clock.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include <QFileInfo>

namespace pmshared {

using common::StepTrap;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

clsMainBase::clsMainBase() = default;

// The sink installed when the error file opened captures this object, so it is removed before the
// members go; a box raised later would otherwise call into a destroyed object. The temporary
// folders are dropped only if a print processor was ever created.
clsMainBase::~clsMainBase()
{
    if (UiDesatendida* ui = UiDesatendida::instalada()) ui->establecerSumidero({});
    if (objProcesadorImpresion) objProcesadorImpresion->DestruirCarpetasTemporales();
}

QString clsMainBase::strParametro(const QString& strNombre) const
{
    return objGestorParametros.strParametro(strNombre);
}

// The language is read from parameter IDIOMA on every call, so a text can be relied on only once
// both the parameters and the message table are loaded.
QString clsMainBase::strMensaje(const QString& strCodigo, const QString& strTipo)
{
    return objGestorMensajes.strMensaje(strCodigo, strTipo, strParametro(QStringLiteral("IDIOMA")));
}

bool clsMainBase::booRegistroLegible(const QString& p_strRegistro, const LectorLineas& p_objLector,
                                     const QString& p_strReferencia)
{
    // A negative position means the reader met no undefined character. Zero is a real finding, the
    // first character of the record, which is why the test is for less than zero.
    const qsizetype posicion = p_objLector.lngPosicionIndefinida();
    if (posicion < 0) return true;
    objGestorErrores.booActualizarFicheroErrores(
        0, QStringLiteral("050"), QStringLiteral("GRV"),
        FuncionesBasicas::strTextoCaracterIndefinido(objProcesadorFicheros, p_strRegistro, posicion,
                                                     p_objLector.chrIndefinido()),
        p_strReferencia);
    return false;
}

// Empty by default, so a module with no start steps or preparation of its own need not override
// this or the next method.
void clsMainBase::PasosArranquePropios(platform::sql::Database&, const PasoArranque&) {}

void clsMainBase::AntesDeLeer(const QString&) {}

bool clsMainBase::booRealizarDeclaraciones()
{
    // Set before anything can fail: the early exits below need no assignment of their own, except
    // a cancellation, which is not a failed start.
    m_resultado = Resultado::ArranqueFallido;
    if (!booInicializarAplicacion()) {
        const QString texto = Principal::strErrorInicializacion();
        platform::msgBox(
            texto, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
            platform::textIn(QStringLiteral("Inicializar Objetos"), QStringLiteral("Objektuak hasieratu")));
        // The step that failed, and why when it said so, name the cause.
        DejarErrorArranque(QStringLiteral("103"),
                           m_strPasoFallido.isEmpty() ? texto : texto + QStringLiteral(": ") + m_strPasoFallido);
        return false;
    }
    // Cancelling the parameter window does not make the start fail: it returns true with this flag
    // false. The flag therefore has to be tested separately, and after the failure test, so that a
    // real failure is reported as one.
    if (!m_booAceptado) {
        m_resultado = Resultado::Cancelado;
        return false;
    }
    if (!booComprobarFicheroDatos()) return false;

    // Copies of the exchange files, kept for whoever must look at a run later.
    const QString estado = strCarpetaEstadoModulo();
    StepTrap silencioso = StepTrap::silent();
    silencioso.step([&] {
        Principal::booRealizarCopia(objGestorParametros.strFicheroParametros(),
                                    BFG_FIC::strComponerRuta(estado, QStringLiteral("ZKQPAR.TXT")));
    });
    silencioso.step([&] {
        Principal::booRealizarCopia(strParametro(QStringLiteral("F_DATOS")),
                                    BFG_FIC::strComponerRuta(estado, QStringLiteral("ZKQDAT.TXT")));
    });
    silencioso.step([&] { AntesDeLeer(estado); });

    // Starts false so that a read run that raises an error, which the trap swallows, counts as
    // failed.
    bool lectura = false;
    silencioso.step([&] { lectura = booLeerFicheroDatos(); });

    // Copied only after the read run, since the error file gets its records during it; the
    // parameter and data files were copied beforehand and so are kept even if reading fails.
    silencioso.step([&] {
        Principal::booRealizarCopia(strParametro(QStringLiteral("F_ERRORES")),
                                    BFG_FIC::strComponerRuta(estado, QStringLiteral("ZKQERR.TXT")));
    });

    // Cancellation outranks the other outcomes, even when the read run returned true. A successful
    // read alone is not enough: without a written closing record the run still ends as
    // LecturaFallida.
    if (m_booCancelado)
        m_resultado = Resultado::Cancelado;
    else if (lectura && m_booCierreEscrito)
        m_resultado = Resultado::Correcto;
    else
        m_resultado = Resultado::LecturaFallida;
    return m_resultado == Resultado::Correcto;
}

// Returns true when no step failed, which includes a cancelled parameter window; callers must look
// at m_booAceptado as well. A false return leaves the failed step in m_strPasoFallido, except when
// there was no database and no step was tried.
bool clsMainBase::booInicializarAplicacion()
{
    bool fallo = false;
    QString paso;
    QString strFicheroParametros;
    // A run-time error in a step names the step and skips the rest.
    m_strPasoFallido.clear();
    QString motivo;
    // Runs one step if its condition holds. The condition is evaluated at the call, so it sees the
    // result of all earlier steps. The reason is cleared before the action, not after, because an
    // action that returns false may fill it to explain itself; a raised error fills it from the
    // exception and shows a box.
    auto ejecutar = [&](const QString& etiqueta, bool corre, auto&& accion) {
        if (!corre) return;
        paso = etiqueta;
        motivo.clear();
        try {
            if (!accion()) fallo = true;
        } catch (...) {
            motivo = common::errorTextOf(std::current_exception());
            platform::msgBox(
                paso + kCrLf + motivo, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                platform::textIn(QStringLiteral("Inicializando Aplicación"), QStringLiteral("Aplikazioa hasieratzen")));
            fallo = true;
        }
        // Keeps the first failure only. A step labelled L with reason R is stored as "L R", and
        // with no reason as just "L"; the caller appends it to the general start error after a
        // colon.
        if (fallo && m_strPasoFallido.isEmpty())
            m_strPasoFallido = motivo.isEmpty() ? paso : paso + u' ' + motivo;
    };
    // Steps after the parameter file need both no failure and an accepted window; a cancellation
    // skips them all without marking any as failed.
    auto sigue = [&] { return !fallo && m_booAceptado; };
    if (!m_dtb) return false;
    platform::sql::Database& dtb = *m_dtb;

    ejecutar(Principal::strPasoCarga("Inicializando variables ..."), true, [&] {
        strFicheroParametros = m_strLineaComandos;
        return true;
    });
    ejecutar(Principal::strPasoCarga("Cargando fichero de configuración ..."), true,
             [&] { return objGestorParametros.booCargarConfiguracion(dtb, QStringLiteral("MI_PARAMETROS")); });
    ejecutar(Principal::strPasoCarga("Cargando fichero de parámetros ..."), !fallo, [&] {
        // Without a display the parameter window cannot be shown: an empty
        // command line is then a failed start, never a wait on a window.
        if (strFicheroParametros.isEmpty() && !Principal::booHayPantalla()) {
            motivo = platform::textIn(QStringLiteral("no se ha indicado el fichero de parámetros"),
                                      QStringLiteral("ez da parametro-fitxategia adierazi"));
            return false;
        }
        // The load reports two things: its return value says whether it worked, and this flag
        // whether the user accepted. Only an accepted load marks the parameters as loaded, which
        // later decides where a failed start looks for the error file's name.
        bool aceptado = true;
        if (!objGestorParametros.booCargar_FicParametros(strFicheroParametros, aceptado, false)) return false;
        m_booAceptado = aceptado;
        m_booParametrosCargados = aceptado;
        return true;
    });
    ejecutar(Principal::strPasoCarga("Validando Fichero de parámetros ..."), sigue(), [&] {
        QString error;
        if (objGestorParametros.booValidarParametros(error)) return true;
        platform::msgBox(error, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                         platform::textIn(QStringLiteral("Fichero INI"), QStringLiteral("INI fitxategia")));
        // Handed on as the step's reason, so the text shown in the box also reaches the failed
        // start's record.
        motivo = error;
        return false;
    });
    ejecutar(Principal::strPasoCarga("Obteniendo nombre del fichero de datos ..."), sigue(), [&] {
        strParametro(QStringLiteral("F_DATOS"));
        return true;
    });
    ejecutar(Principal::strPasoCarga("Cargando el gestor de Objetos ..."), sigue(),
             [&] { return objGestorObjetos.booCargarGestorObjetos(dtb, QStringLiteral("MI_OBJETOS")); });
    ejecutar(Principal::strPasoCarga("Cargando el gestor de Ficheros ..."), sigue(),
             [&] { return objProcesadorFicheros.booFormatos_Cargar(dtb, QStringLiteral("MI_FORMATO_ENTRADA")); });
    // The module's steps go through the same runner, and the condition is asked again for each
    // one, so a failing module step also skips those that follow it.
    PasosArranquePropios(dtb, [&](const QString& etiqueta, const std::function<bool()>& accion) {
        ejecutar(etiqueta, sigue(), accion);
    });
    ejecutar(Principal::strPasoCarga("Cargando el gestor de Errores ..."), sigue(), [&] {
        const QString fichero = strParametro(QStringLiteral("F_ERRORES"));
        objGestorErrores.strFicheroErrores(fichero);
        // An error file already present under that name is deleted before the manager is
        // initialised, so records of an earlier run do not mix with this one's.
        if (BFG_FIC::booExisteFichero(fichero)) BFG_FIC::booBorrarFichero(fichero);
        m_booErroresIniciados = objGestorErrores.booInicializar(dtb, QStringLiteral("MI_FORMATO_LOG"));
        return m_booErroresIniciados;
    });
    ejecutar(Principal::strPasoCarga("Cargando gestor de mensajes ..."), sigue(), [&] {
        m_booMensajesCargados = objGestorMensajes.booCargarMensajes(dtb, QStringLiteral("MI_MENSAJES"));
        return m_booMensajesCargados;
    });
    return !fallo;
}

// The title comes as a function so that it is built inside the trap: an error raised while
// composing it becomes a failed check instead of escaping to the caller.
bool clsMainBase::booComprobarFicheroDatos(const QString& strEtiqueta, const std::function<QString()>& strTitulo)
{
    bool fallo = false;
    QString texto;
    StepTrap trap(strEtiqueta);
    trap.step([&] {
        const QString titulo = strTitulo();
        const QString datos = strParametro(QStringLiteral("F_DATOS"));
        QString adicion;
        const QString recortado = common::trimBlanks(datos);
        // A blank name or a lone "-" counts as no data file. Nothing is added to the message then,
        // as there is no path to show; the other two cases append the path in brackets.
        if (recortado.isEmpty() || recortado == QLatin1String("-")) {
            fallo = true;
        } else if (!BFG_FIC::booExisteFichero(datos)) {
            fallo = true;
            adicion = QStringLiteral(" (") + datos + u')';
        } else if (QFileInfo(common::trimBlanks(datos)).isSymLink()) {
            // The file the main program made is never read through a link
            // put at its name.
            fallo = true;
            adicion = QStringLiteral(" (") + datos
                + platform::textIn(QStringLiteral("): es un enlace simbólico"), QStringLiteral("): esteka sinboliko bat da"));
        }
        if (fallo) {
            texto = strMensaje(QStringLiteral("534"), QStringLiteral("MEN")) + adicion;
            platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
        }
    });
    // An error inside the trap fails the check too. If it came before the message was composed,
    // the text is still empty and the record gets code 103 with the trap's text; if it came later,
    // for instance from the box, code 534 and the message stand.
    if (trap.failed()) fallo = true;
    // A missing data file has its own code; a check that could not run says
    // why under the generic one.
    if (fallo)
        DejarErrorArranque(texto.isEmpty() ? QStringLiteral("103") : QStringLiteral("534"),
                           texto.isEmpty() ? trap.lastText() : texto);
    return !fallo;
}

void clsMainBase::DejarErrorArranque(const QString& p_strCodigo, const QString& p_strTexto)
{
    // This runs when the start has already failed, so an error while leaving the record is
    // swallowed and the original failure stays the one reported.
    StepTrap trap = StepTrap::silent();
    trap.step([&] {
        QString fichero;
        // With parameters loaded the name comes from the manager. Otherwise it is read straight
        // from the file given on the command line, and with no command line either it stays empty.
        if (m_booParametrosCargados)
            fichero = strParametro(QStringLiteral("F_ERRORES"));
        else if (!m_strLineaComandos.isEmpty())
            fichero = platform::profile::readString(m_strLineaComandos, QStringLiteral("Parametros"),
                                                    QStringLiteral("FICHEROERRORES"), QString());
        Principal::DejarErrorArranque(fichero, objGestorErrores, m_dtb, m_booErroresIniciados, p_strCodigo, p_strTexto,
                                      strReferenciaProcesoModulo());
    });
}

// --- Pieces of the read runs ------------------------------------------------------------

bool clsMainBase::booIniciarProcesadorImpresion(const QString& strIdioma, const QString& strDocumento,
                                                const QString& strCarpetaModulo, const QString& strAplicacion,
                                                int intMayor, int intMenor, int intRevision)
{
    if (objProcesadorImpresion) return true;
    objProcesadorImpresion = std::make_unique<printengine::ClsProcesadorImpresion>();
    // The database pointer is dereferenced unchecked, so this may be called only after a
    // successful start, which refuses a null one.
    return objProcesadorImpresion->booIniciar(
        *m_dtb, strIdioma, strDocumento, BFG_FIC::strComponerRuta(strCarpetaModulo, QStringLiteral("_WMF")),
        strAplicacion, intMayor, intMenor, intRevision, QStringLiteral("MI_DEFIMP_DOCUMENTOS"),
        QStringLiteral("MI_DEFIMP_PAGINAS"), QStringLiteral("MI_DEFIMP_CAMPOS"), QStringLiteral("MI_DEFIMP_LISTAS"),
        QStringLiteral("MI_MENSAJES_PROIMP"), QStringLiteral("PARTIDAS MAESTRO"));
}

bool clsMainBase::booIniciarDocumentoPDF(printengine::clsDocPDF& objDocPDF, const QString& strAplicacion)
{
    // No PDF wanted is a normal case and returns true, leaving the document object untouched.
    if (common::trimBlanks(strParametro(QStringLiteral("F_PDF"))).isEmpty() || !objProcesadorImpresion) return true;
    return objProcesadorImpresion->booIniciarDocumentoPDF(objDocPDF, strAplicacion);
}

bool clsMainBase::booAbrirFicheroErrores(const QString& strFicheroDatos, const QString& strReferencia)
{
    // The file must be open before the message manager is given the error manager, because from
    // then on missing messages are written to it.
    if (!objGestorErrores.booAbrirFicErrores()) return false;
    objGestorMensajes.objGestorErrores(&objGestorErrores);
    const QString ahora = platform::now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const bool abierto = objGestorErrores.booActualizarFicheroErrores(
        0, QStringLiteral("094"), QStringLiteral("MEN"),
        strMensaje(QStringLiteral("094"), QStringLiteral("MEN")) + u' ' + ahora + u' ' + strFicheroDatos, strReferencia);
    // After the opening record, which stays the file's first.
    if (UiDesatendida* ui = UiDesatendida::instalada())
        ui->establecerSumidero([this](const QString& t, const QString& x) { EscribirCaja(t, x); });
    return abierto;
}

void clsMainBase::EscribirCaja(const QString& p_strTitulo, const QString& p_strTexto)
{
    objGestorErrores.booActualizarFicheroErrores(0, QStringLiteral("995"), QStringLiteral("AVI"),
                                                 Principal::strTextoCaja(p_strTitulo, p_strTexto), QString());
}

// Only plain pointers are handed over, so the processing object must not outlive this one. The
// print processor's pointer is taken as it is now: start the processor first, or the object
// receives null.
void clsMainBase::PrepararProceso(clsMIBase& objMI, bool booColectiva)
{
    objMI.objGestorObjetos = &objGestorObjetos;
    objMI.objProcesadorFicheros = &objProcesadorFicheros;
    objMI.objGestorParametros = &objGestorParametros;
    objMI.objGestorErrores = &objGestorErrores;
    objMI.objGestorMensajes = &objGestorMensajes;
    objMI.objProcesadorImpresion = objProcesadorImpresion.get();
    objMI.booColectiva = booColectiva;
}

QString clsMainBase::strReferenciaProvisional(int32_t lngNumero)
{
    // Padded with zeros to at least seven digits: 42 gives "REF0000042". A longer number is not
    // cut, so 12345678 gives "REF12345678".
    return QStringLiteral("REF") + QStringLiteral("%1").arg(lngNumero, 7, 10, QLatin1Char('0'));
}

void clsMainBase::CerrarLectura(bool booFallo, printservices::clsGestorProgreso& objProgreso)
{
    // Fetched while the error manager is still attached and the file open, so that a missing text
    // can be noted ahead of the closing record.
    const QString fin = strMensaje(QStringLiteral("114"), QStringLiteral("MEN"));
    if (!m_booCancelado) objProgreso.strProcesoEnCurso(fin);
    const QString codigo = booFallo ? QStringLiteral("103") : QStringLiteral("102");
    // The closing record stays the file's last.
    if (UiDesatendida* ui = UiDesatendida::instalada()) ui->establecerSumidero({});
    const bool escrito = objGestorErrores.booActualizarFicheroErrores(0, codigo, QStringLiteral("MEN"),
                                                                     strMensaje(codigo, QStringLiteral("MEN")), QString());
    // Detached before the file is closed, so that a message looked up afterwards does not try to
    // write to a closed file.
    objGestorMensajes.objGestorErrores(nullptr);
    // True only if the closing record was written and the file then closed; the run's final
    // outcome depends on this flag.
    m_booCierreEscrito = escrito && objGestorErrores.booCerrarFicErrores();
    if (!m_booCancelado) objProgreso.curProgreso(objProgreso.curProgreso() + common::Currency::fromUnits(50));
}

} // namespace pmshared
