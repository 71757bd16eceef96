#include "cert10i/clsMain10I.h"

#include "cert10i/Modulo10I.h"
#include "cert10i/clsMI10I.h"

#include "common/BFG_FIC.h"
#include "common/Currency.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "shared/FuncionesBasicas.h"
#include "shared/LectorLineas.h"
#include "shared/Principal.h"

#include <QCoreApplication>

namespace cert10i {

using common::Currency;
using common::StepTrap;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

int intLongitudCabecera(const QString& strTipo)
{
    if (strTipo == QLatin1String("R01")) return 67;
    if (strTipo == QLatin1String("R04")) return 153;
    if (strTipo == QLatin1String("R05")) return 176;
    return 0;
}

bool clsMain::booEsPartida(const QString& p_strTipo)
{
    static const QStringList cabeceras{QStringLiteral("R01"), QStringLiteral("R04"), QStringLiteral("R05"),
                                       QStringLiteral("R02"), QStringLiteral("R03"), QStringLiteral("R06")};
    return !cabeceras.contains(p_strTipo);
}

clsMain::clsMain() = default;

clsMain::~clsMain()
{
    if (objProcesadorImpresion) objProcesadorImpresion->DestruirCarpetasTemporales();
}

QString clsMain::strParametro(const QString& strNombre) const
{
    return objGestorParametros.strParametro(strNombre);
}

QString clsMain::strMensaje(const QString& strCodigo, const QString& strTipo)
{
    return objGestorMensajes.strMensaje(strCodigo, strTipo, strParametro(QStringLiteral("IDIOMA")));
}

bool clsMain::booCancelado() const
{
    const auto* progreso = objGestorProgreso();
    return progreso && progreso->booCancelado();
}

// --- The run -------------------------------------------------------------------------

bool clsMain::booRealizarDeclaraciones()
{
    m_resultado = Resultado::ArranqueFallido;
    if (!booInicializarAplicacion()) {
        const QString texto = QStringLiteral("Error en la inicialización de objetos");
        platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                         QStringLiteral("Inicializar Objetos"));
        DejarErrorArranque(texto);
        return false;
    }
    if (!m_booAceptado) {
        m_resultado = Resultado::Cancelado;
        return false;
    }
    if (!booComprobarFicheroDatos()) return false;

    // Copies of the exchange files, kept for whoever must look at a run later.
    const QString estado = strCarpetaEstado();
    StepTrap silencioso = StepTrap::silent();
    silencioso.step([&] {
        pmshared::Principal::booRealizarCopia(objGestorParametros.strFicheroParametros(),
                                              BFG_FIC::strComponerRuta(estado, QStringLiteral("ZKQPAR.TXT")));
    });
    silencioso.step([&] {
        pmshared::Principal::booRealizarCopia(strParametro(QStringLiteral("F_DATOS")),
                                              BFG_FIC::strComponerRuta(estado, QStringLiteral("ZKQDAT.TXT")));
    });

    bool lectura = false;
    silencioso.step([&] { lectura = booLeerFicheroPrincipal(); });

    silencioso.step([&] {
        pmshared::Principal::booRealizarCopia(strParametro(QStringLiteral("F_ERRORES")),
                                              BFG_FIC::strComponerRuta(estado, QStringLiteral("ZKQERR.TXT")));
    });

    if (m_booCancelado)
        m_resultado = Resultado::Cancelado;
    else if (lectura && m_booCierreEscrito)
        m_resultado = Resultado::Correcto;
    else
        m_resultado = Resultado::LecturaFallida;
    return m_resultado == Resultado::Correcto;
}

bool clsMain::booInicializarAplicacion()
{
    bool fallo = false;
    QString paso;
    QString strFicheroParametros;
    auto ejecutar = [&](const QString& etiqueta, bool corre, auto&& accion) {
        if (!corre) return;
        paso = etiqueta;
        try {
            if (!accion()) fallo = true;
        } catch (...) {
            platform::msgBox(paso + kCrLf + common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, QStringLiteral("Inicializando Aplicación"));
            fallo = true;
        }
    };
    auto sigue = [&] { return !fallo && m_booAceptado; };
    if (!m_dtb) return false;
    platform::sql::Database& dtb = *m_dtb;

    ejecutar(QStringLiteral("Inicializando variables ..."), true, [&] {
        strFicheroParametros = m_strLineaComandos;
        return true;
    });
    ejecutar(QStringLiteral("Cargando fichero de configuración ..."), true,
             [&] { return objGestorParametros.booCargarConfiguracion(dtb, QStringLiteral("MI_PARAMETROS")); });
    ejecutar(QStringLiteral("Cargando fichero de parámetros ..."), !fallo, [&] {
        // Without a display the parameter window cannot be shown: an empty
        // command line is then a failed start, never a wait on a window.
        if (strFicheroParametros.isEmpty() && !pmshared::Principal::booHayPantalla()) return false;
        bool aceptado = true;
        if (!objGestorParametros.booCargar_FicParametros(strFicheroParametros, aceptado, false)) return false;
        m_booAceptado = aceptado;
        m_booParametrosCargados = aceptado;
        return true;
    });
    ejecutar(QStringLiteral("Validando Fichero de parámetros ..."), sigue(), [&] {
        QString error;
        if (objGestorParametros.booValidarParametros(error)) return true;
        platform::msgBox(error, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Fichero INI"));
        return false;
    });
    ejecutar(QStringLiteral("Obteniendo nombre del fichero de datos ..."), sigue(), [&] {
        strParametro(QStringLiteral("F_DATOS"));
        return true;
    });
    ejecutar(QStringLiteral("Cargando el gestor de Objetos ..."), sigue(),
             [&] { return objGestorObjetos.booCargarGestorObjetos(dtb, QStringLiteral("MI_OBJETOS")); });
    ejecutar(QStringLiteral("Cargando el gestor de Ficheros ..."), sigue(),
             [&] { return objProcesadorFicheros.booFormatos_Cargar(dtb, QStringLiteral("MI_FORMATO_ENTRADA")); });
    ejecutar(QStringLiteral("Cargando el gestor de Errores ..."), sigue(), [&] {
        const QString fichero = strParametro(QStringLiteral("F_ERRORES"));
        objGestorErrores.strFicheroErrores(fichero);
        if (BFG_FIC::booExisteFichero(fichero)) BFG_FIC::booBorrarFichero(fichero);
        m_booErroresIniciados = objGestorErrores.booInicializar(dtb, QStringLiteral("MI_FORMATO_LOG"));
        return m_booErroresIniciados;
    });
    ejecutar(QStringLiteral("Cargando gestor de mensajes ..."), sigue(),
             [&] { return objGestorMensajes.booCargarMensajes(dtb, QStringLiteral("MI_MENSAJES")); });
    return !fallo;
}

bool clsMain::booComprobarFicheroDatos()
{
    bool fallo = false;
    QString texto;
    StepTrap trap(QStringLiteral("Comprobar Fichero Datos"));
    trap.step([&] {
        const QString datos = strParametro(QStringLiteral("F_DATOS"));
        QString adicion;
        const QString recortado = common::trimBlanks(datos);
        if (recortado.isEmpty() || recortado == QLatin1String("-")) {
            fallo = true;
        } else if (!BFG_FIC::booExisteFichero(datos)) {
            fallo = true;
            adicion = QStringLiteral(" (") + datos + u')';
        }
        if (fallo) {
            texto = strMensaje(QStringLiteral("534"), QStringLiteral("MEN")) + adicion;
            platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, kAplicacion);
        }
    });
    if (trap.failed()) fallo = true;
    if (fallo) DejarErrorArranque(texto.isEmpty() ? trap.lastText() : texto);
    return !fallo;
}

void clsMain::DejarErrorArranque(const QString& p_strTexto)
{
    StepTrap trap = StepTrap::silent();
    trap.step([&] {
        QString fichero;
        if (m_booParametrosCargados)
            fichero = strParametro(QStringLiteral("F_ERRORES"));
        else if (!m_strLineaComandos.isEmpty())
            fichero = platform::profile::readString(m_strLineaComandos, QStringLiteral("Parametros"),
                                                    QStringLiteral("FICHEROERRORES"), QString());
        pmshared::Principal::DejarErrorArranque(fichero, objGestorErrores, m_dtb, m_booErroresIniciados, p_strTexto,
                                                kReferenciaProceso);
    });
}

// --- The read run ----------------------------------------------------------------------

bool clsMain::booLeerFicheroPrincipal()
{
    bool booFallo = false;
    StepTrap trap(QStringLiteral("Leer Fichero Principal"));
    auto paso = [&](auto&& accion) {
        if (!trap.step(accion)) booFallo = true;
    };
    auto escribir = [&](const QString& codigo, const QString& tipo, const QString& texto, const QString& referencia) {
        return objGestorErrores.booActualizarFicheroErrores(0, codigo, tipo, texto, referencia);
    };
    printservices::clsGestorProgreso* progreso = objGestorProgreso();
    if (!progreso) return false;

    QStringList colRegistros;
    QString strFicheroDatos;
    QString strIdioma;
    paso([&] {
        strFicheroDatos = strParametro(QStringLiteral("F_DATOS"));
        strIdioma = strParametro(QStringLiteral("IDIOMA"));
        progreso->strIdioma(common::trimBlanks(strIdioma));
        progreso->strTituloProceso(kAutoridad);
        progreso->strMensajeCancelacion(strMensaje(QStringLiteral("112"), QStringLiteral("MEN")));
        progreso->curProgreso(Currency());
        progreso->Mostrar();
    });

    // The data file and the error file open after any failure, so the error
    // file always opens with "094" and closes with "102" or "103".
    pmshared::LectorLineas lector;
    paso([&] {
        if (!lector.booAbrir(strFicheroDatos))
            throw common::RunTimeError(common::rterr::FileNotFound, strFicheroDatos);
    });
    paso([&] {
        if (!objGestorErrores.booAbrirFicErrores()) {
            booFallo = true;
            return;
        }
        // A message missing from the table becomes a note in the error file
        // rather than a box nobody may be there to close.
        objGestorMensajes.objGestorErrores(&objGestorErrores);
        const QString ahora = platform::now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!escribir(QStringLiteral("094"), QStringLiteral("MEN"),
                      strMensaje(QStringLiteral("094"), QStringLiteral("MEN")) + u' ' + ahora + u' ' + strFicheroDatos,
                      kReferenciaProceso))
            booFallo = true;
    });

    paso([&] {
        if (objProcesadorImpresion) return;
        objProcesadorImpresion = std::make_unique<printengine::ClsProcesadorImpresion>();
        const Version v = versionPrograma();
        if (!objProcesadorImpresion->booIniciar(
                *m_dtb, strIdioma, QStringLiteral("10I"),
                BFG_FIC::strComponerRuta(strCarpetaModulo(), QStringLiteral("_WMF")), kAplicacion, v.intMayor,
                v.intMenor, v.intRevision, QStringLiteral("MI_DEFIMP_DOCUMENTOS"), QStringLiteral("MI_DEFIMP_PAGINAS"),
                QStringLiteral("MI_DEFIMP_CAMPOS"), QStringLiteral("MI_DEFIMP_LISTAS"),
                QStringLiteral("MI_MENSAJES_PROIMP"), QStringLiteral("PARTIDAS MAESTRO")))
            booFallo = true;
    });

    printengine::clsDocPDF objDocPDF;
    paso([&] {
        if (common::trimBlanks(strParametro(QStringLiteral("F_PDF"))).isEmpty() || !objProcesadorImpresion) return;
        if (!objProcesadorImpresion->booIniciarDocumentoPDF(objDocPDF, kAplicacion)) booFallo = true;
    });

    bool booColectiva = false;
    const bool booAscii =
        strParametro(QStringLiteral("TIPO_CARACTERES")).toUpper() == QLatin1String("ASCII");
    while (!booCancelado() && !lector.booFinal() && !booFallo) {
        paso([&] {
            QString linea;
            if (!lector.booLeer(linea)) throw common::RunTimeError(common::rterr::DeviceIoError);
            if (booAscii) linea = pmshared::FuncionesBasicas::strOEMaANSI(linea);
            if (!pmshared::FuncionesBasicas::booConvertirCadenaHOSTCompleta(linea)) booFallo = true;
            if (booFallo || common::trimBlanks(linea).isEmpty()) return;
            const QString tipo =
                objProcesadorFicheros.strFTO_ExtraerCampo(linea, QStringLiteral("TIPO_REG"), QString(), 0, QString());
            if (tipo == QLatin1String("R01")) {
                booColectiva = !colRegistros.isEmpty();
                booTratarDeclaracion(colRegistros, booColectiva, false, objDocPDF);
                colRegistros.clear();
            }
            // Only the three header records the main program writes have a
            // length; any other header type goes through unmeasured.
            const int longitud = intLongitudCabecera(tipo);
            if (!booEsPartida(tipo) && longitud > 0 && linea.size() != longitud) {
                booFallo = true;
                escribir(QStringLiteral("820"), QStringLiteral("GRV"),
                         strMensaje(QStringLiteral("820"), QStringLiteral("GRV")) + QStringLiteral(" (")
                             + strMensaje(QStringLiteral("830"), QStringLiteral("MEN")) + u' ' + tipo + u')',
                         QString());
            }
            if (!booFallo) colRegistros << linea;
        });
    }
    lector.Cerrar();

    // The last certificate: its failure counts as any other certificate's
    // (its own "099"), so the good ones before it still reach the PDF.
    if (!booFallo && !booCancelado()) paso([&] { booTratarDeclaracion(colRegistros, booColectiva, true, objDocPDF); });
    colRegistros.clear();

    paso([&] {
        if (booFallo || common::trimBlanks(objDocPDF.strNombreFicheroPDF()).isEmpty()) return;
        const int32_t copias = FCC::lngConvFIC_MEM(strParametro(QStringLiteral("COP_INT")));
        const bool abrir = objGestorParametros.BooZkq() ? objGestorParametros.BooAbrirPDF() : false;
        if (copias > 0) objDocPDF.booGenerarDocumentoPDF(abrir);
    });

    m_booCancelado = booCancelado();
    paso([&] {
        const QString fin = strMensaje(QStringLiteral("114"), QStringLiteral("MEN"));
        if (!m_booCancelado) progreso->strProcesoEnCurso(fin);
        const QString codigo = booFallo ? QStringLiteral("103") : QStringLiteral("102");
        const bool escrito = escribir(codigo, QStringLiteral("MEN"), strMensaje(codigo, QStringLiteral("MEN")), QString());
        objGestorMensajes.objGestorErrores(nullptr);
        m_booCierreEscrito = escrito && objGestorErrores.booCerrarFicErrores();
        if (!m_booCancelado) progreso->curProgreso(progreso->curProgreso() + Currency::fromUnits(50));
    });
    if (trap.failed()) booFallo = true;
    return !booFallo;
}

bool clsMain::booTratarDeclaracion(QStringList& colRegistros, bool booColectiva, bool booUltimaDec,
                                   printengine::clsDocPDF& objDocPDF)
{
    StepTrap trap(QStringLiteral("Tratar Declaración"));
    bool fallo = false;
    clsMI10I objMI10I;
    trap.step([&] {
        objMI10I.objGestorObjetos = &objGestorObjetos;
        objMI10I.objProcesadorFicheros = &objProcesadorFicheros;
        objMI10I.objGestorParametros = &objGestorParametros;
        objMI10I.objGestorErrores = &objGestorErrores;
        objMI10I.objGestorMensajes = &objGestorMensajes;
        objMI10I.objProcesadorImpresion = objProcesadorImpresion.get();
        objMI10I.booColectiva = booColectiva;
    });
    if (!colRegistros.isEmpty() && !booCancelado()) {
        ++m_lngContadorDeclaraciones;
        const int32_t n = m_lngContadorDeclaraciones;
        QString referencia = QStringLiteral("REF") + QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
        trap.step([&] {
            objGestorProgreso()->strProcesoGeneral(strMensaje(QStringLiteral("155"), QStringLiteral("MEN")) + u' '
                                                   + QString::number(n));
        });
        trap.step([&] {
            objMI10I.lngNumeroDeclaracionProceso(n);
            const QString leida =
                objMI10I.strReferenciaDeclaracion(colRegistros, QStringLiteral("R04"), QStringLiteral("REFERENCIA"));
            if (!common::trimBlanks(leida).isEmpty()) referencia = leida;
            objMI10I.strReferencia(referencia);
        });
        if (!trap.step([&] {
                if (!objMI10I.booProcesarDeclaracion(colRegistros, booUltimaDec, objDocPDF)) fallo = true;
            }))
            fallo = true;
    }
    QCoreApplication::processEvents();
    return !fallo;
}

} // namespace cert10i
