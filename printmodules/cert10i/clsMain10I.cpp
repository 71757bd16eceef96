/*
 * Reads the data file line by line, gathers the lines of a certificate until the next "R01" and
 * hands them over for processing, then saves one PDF document for the run. The steps of
 * booLeerFicheroDatos run under a trap and share booFallo: a failure set there ends the reading
 * and blocks the saving, while a certificate that fails in booTratarDeclaracion does not. The
 * print processor, the error file and the document must be opened in that order before the loop. A
 * cancel is tested apart from a failure, before each line and again before saving.
 */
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
#include "platform/StopPoint.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "shared/Copias.h"
#include "shared/FuncionesBasicas.h"
#include "shared/LectorLineas.h"
#include "shared/Principal.h"

#include <QCoreApplication>

namespace cert10i {

using common::Currency;
using common::StepTrap;

// A result of 0 means "do not measure": the read loop compares lengths only when this is above 0.
// The lengths count characters of the decoded line, not bytes of the file.
int intLongitudCabecera(const QString& strTipo)
{
    if (strTipo == QLatin1String("R01")) return 67;
    if (strTipo == QLatin1String("R04")) return 153;
    if (strTipo == QLatin1String("R05")) return 176;
    return 0;
}

// "R02", "R03" and "R06" count as headers here although intLongitudCabecera gives them no length.
// The comparison is exact, so an empty or lower-case type counts as a box record.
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

// Without a progress manager nothing counts as cancelled.
bool clsMain::booCancelado() const
{
    const auto* progreso = objGestorProgreso();
    return progreso && progreso->booCancelado();
}

// --- The run -------------------------------------------------------------------------

bool clsMain::booComprobarFicheroDatos()
{
    return clsMainBase::booComprobarFicheroDatos(
        platform::textIn(QStringLiteral("Comprobar Fichero Datos"), QStringLiteral("Datu-fitxategia egiaztatu")),
        [] { return kAplicacion; });
}

// --- The read run ----------------------------------------------------------------------

bool clsMain::booLeerFicheroDatos()
{
    bool booFallo = false;
    StepTrap trap(
        platform::textIn(QStringLiteral("Leer Fichero Principal"), QStringLiteral("Fitxategi nagusia irakurri")));
    // A failed step sets booFallo but does not leave the method: the steps after it still run. A
    // step that must not run after a failure has to test booFallo itself.
    auto paso = [&](auto&& accion) {
        if (!trap.step(accion)) booFallo = true;
    };
    printservices::clsGestorProgreso* progreso = objGestorProgreso();
    // The later steps use progreso without testing it, so the method cannot go past this point
    // without one.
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
        // On the screen before the print engine loads.
        progreso->Atender();
    });

    // The data file and the error file open after any failure, so the error
    // file always opens with "094" and closes with "102" or "103".
    pmshared::LectorLineas lector;
    // The exception is caught by the trap around the step, which turns an unopened file into
    // booFallo with the file name and the reader's reason in its text.
    paso([&] {
        if (!lector.booAbrir(strFicheroDatos))
            throw common::RunTimeError(common::rterr::FileNotFound,
                                       strFicheroDatos + QStringLiteral(" (") + lector.strError() + u')');
    });
    paso([&] {
        if (!booAbrirFicheroErrores(strFicheroDatos, kReferenciaProceso)) booFallo = true;
    });

    paso([&] {
        const Version v = versionPrograma();
        if (!booIniciarProcesadorImpresion(strIdioma, QStringLiteral("10I"), strCarpetaModulo(), kAplicacion,
                                           v.intMayor, v.intMenor, v.intRevision))
            booFallo = true;
    });

    // Declared outside the loop because the certificates of the run share this document; it is
    // saved once, after the last one.
    printengine::clsDocPDF objDocPDF;
    paso([&] {
        if (!booIniciarDocumentoPDF(objDocPDF, kAplicacion)) booFallo = true;
    });

    // Stays false for a file with one certificate: its only "R01" finds no gathered lines. With
    // two, the second "R01" finds the first one's lines, so both are processed with true.
    bool booColectiva = false;
    const bool booAscii =
        strParametro(QStringLiteral("TIPO_CARACTERES")).toUpper() == QLatin1String("ASCII");
    while (!booCancelado() && !lector.booFinal() && !booFallo) {
        paso([&] {
            QString linea;
            if (!lector.booLeerRegistro(linea, booAscii)) booFallo = true;
            if (!booFallo && !booRegistroLegible(linea, lector, kReferenciaProceso))
                booFallo = true;
            // A blank line is skipped and never reaches a certificate. After a failed read the
            // line is not looked at further.
            if (booFallo || common::trimBlanks(linea).isEmpty()) return;
            const QString tipo =
                objProcesadorFicheros.strFTO_ExtraerCampo(linea, QStringLiteral("TIPO_REG"), QString(), 0, QString());
            if (tipo == QLatin1String("R01")) {
                booColectiva = !colRegistros.isEmpty();
                // The new "R01" closes the certificate before it, so that one is processed before
                // the new line is measured or stored. At the first "R01" the list is empty and
                // nothing is processed. The result is dropped on purpose of the flow: a failed
                // certificate does not end the reading.
                booTratarDeclaracion(colRegistros, booColectiva, false, objDocPDF);
                colRegistros.clear();
            }
            // Only the three header records the main program writes have a
            // length; any other header type goes through unmeasured.
            const int longitud = intLongitudCabecera(tipo);
            // An "R04" of 150 characters instead of 153 ends the whole read with "820". The
            // certificate it belongs to is not processed, since booFallo also blocks the call
            // after the loop.
            if (!booEsPartida(tipo) && longitud > 0 && linea.size() != longitud) {
                booFallo = true;
                objGestorErrores.booActualizarFicheroErrores(
                    0, QStringLiteral("820"), QStringLiteral("GRV"),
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
        // A cancelled batch leaves no document of the certificates done
        // before the cancel.
        if (booFallo || booCancelado() || common::trimBlanks(objDocPDF.strNombreFicheroPDF()).isEmpty()) return;
        // With 0 copies nothing is saved and that is no failure.
        const int32_t copias = FCC::lngConvFIC_MEM(strParametro(QStringLiteral("COP_INT")));
        const bool abrir = objGestorParametros.BooZkq() ? objGestorParametros.BooAbrirPDF() : false;
        // A document that did not reach the disk is a failed output, unless
        // the user cancelled while it was written.
        if (copias > 0 && !pmshared::Copias::booGuardarDocumentoPDF(objDocPDF, abrir, progreso) && !booCancelado()) {
            booFallo = true;
            objGestorErrores.booActualizarFicheroErrores(
                0, QStringLiteral("992"), QStringLiteral("GRV"),
                strMensaje(QStringLiteral("992"), QStringLiteral("GRV")) + QStringLiteral(": ") +
                    objDocPDF.strNombreFicheroPDF().trimmed(),
                QString());
        }
    });

    // Taken after the saving, so a cancel made while the document was being written is included.
    m_booCancelado = booCancelado();
    paso([&] { CerrarLectura(booFallo, *progreso); });
    if (trap.failed()) booFallo = true;
    return !booFallo;
}

// Processes one certificate with an object of its own, so no state passes from one certificate to
// the next except the counter and the document. An empty list is a success and uses up no number.
// The caller must have a progress manager.
bool clsMain::booTratarDeclaracion(QStringList& colRegistros, bool booColectiva, bool booUltimaDec,
                                   printengine::clsDocPDF& objDocPDF)
{
    StepTrap trap(platform::textIn(QStringLiteral("Tratar Declaración"), QStringLiteral("Aitorpena landu")));
    bool fallo = false;
    clsMI10I objMI10I;
    trap.step([&] { PrepararProceso(objMI10I, booColectiva); });
    if (!colRegistros.isEmpty() && !booCancelado()) {
        ++m_lngContadorDeclaraciones;
        const int32_t n = m_lngContadorDeclaraciones;
        // This reference stands unless the certificate's records give one that is not blank, so a
        // certificate without a reference can still be named in its findings.
        QString referencia = strReferenciaProvisional(n);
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
        // A failure reaches the result by two ways: the processing returns false, or the step
        // itself fails under the trap.
        if (!trap.step([&] {
                if (!objMI10I.booProcesarDeclaracion(colRegistros, booUltimaDec, objDocPDF)) fallo = true;
            }))
            fallo = true;
        platform::stopPoint("declaracion_tratada");
    }
    // Lets the window handle its waiting events between certificates, so the read loop can see a
    // cancel at its next test.
    QCoreApplication::processEvents();
    return !fallo;
}

} // namespace cert10i
