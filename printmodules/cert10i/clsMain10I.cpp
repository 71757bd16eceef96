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

clsMain::~clsMain() = default;

QString clsMain::strCarpetaEstadoModulo() const
{
    return strCarpetaEstado();
}

QString clsMain::strReferenciaProcesoModulo() const
{
    return kReferenciaProceso;
}

bool clsMain::booCancelado() const
{
    const auto* progreso = objGestorProgreso();
    return progreso && progreso->booCancelado();
}

// --- The run -------------------------------------------------------------------------

bool clsMain::booComprobarFicheroDatos()
{
    return clsMainBase::booComprobarFicheroDatos(QStringLiteral("Comprobar Fichero Datos"), [] { return kAplicacion; });
}

// --- The read run ----------------------------------------------------------------------

bool clsMain::booLeerFicheroDatos()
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
            if (!lector.booLeerRegistro(linea, booAscii)) booFallo = true;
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
                objMI10I.strReferenciaDeclaracion(colRegistros, kRegistroReferencia, QStringLiteral("REFERENCIA"));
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
