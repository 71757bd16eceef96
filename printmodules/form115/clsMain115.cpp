/*
 * Reads a data file line by line, gathers the lines of each return into a group and has a clsMI115
 * process it into a shared PDF document. The values of the returns are kept so that, when an
 * Internet file was asked for, it can be made from all of them once reading ends. The PDF and XML
 * processors are loaded at start-up and lent to each clsMI115 by PrepararProceso. A failure flag
 * and the user's cancel decide at each stage whether the next one runs.
 */
#include "form115/clsMain115.h"

#include "form115/Modulo115.h"
#include "form115/clsMI115.h"

#include "common/BFG_FIC.h"
#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/SqlEngine.h"
#include "platform/StopPoint.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "shared/Copias.h"
#include "shared/FuncionesBasicas.h"
#include "shared/LectorLineas.h"
#include "shared/Principal.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include <QCoreApplication>
#include <QFile>

namespace form115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::StepTrap;

clsMain115::clsMain115() = default;

clsMain115::~clsMain115() = default;

QString clsMain115::strCarpetaEstadoModulo() const
{
    return strCarpetaEstado();
}

QString clsMain115::strReferenciaProcesoModulo() const
{
    return kReferenciaProceso;
}

// --- The run -------------------------------------------------------------------------

void clsMain115::PasosArranquePropios(platform::sql::Database& dtb, const PasoArranque& ejecutar)
{
    // The processor loaded here is the one that PrepararProceso lends out to build the PDF417
    // records, so this step has to succeed before any return is read.
    ejecutar(pmshared::Principal::strPasoCarga("Cargando el procesador del PDF ..."),
             [&] { return objProcesadorPDF.booFormatos_Cargar(dtb, QStringLiteral("MI_FORMATO_PDF")); });
    ejecutar(pmshared::Principal::strPasoCarga("Cargando el gestor XML ..."), [&] {
        // The file name and the two limits are set before the format is loaded, and the answer of
        // the load alone decides whether the step succeeded.
        objGestorXML.strZKQNET(BFG_FIC::strComponerRuta(strCarpetaEstado(), QStringLiteral("ZKQNET.TXT")));
        objGestorXML.lngMaxTamano(2000000);
        objGestorXML.lngMaxDeclaraciones(100);
        return objGestorXML.booCargarFormato(dtb, QStringLiteral("MI_FORMATO_XML"));
    });
}

// Removes the plain barcode copy left by an earlier run, so that what is found there afterwards
// belongs to the run about to start.
void clsMain115::AntesDeLeer(const QString& strEstado)
{
    BFG_FIC::booBorrarFichero(BFG_FIC::strComponerRuta(strEstado, QStringLiteral("ZKQEAN.TXT")));
}

bool clsMain115::booComprobarFicheroDatos()
{
    return clsMainBase::booComprobarFicheroDatos(
        platform::textIn(QStringLiteral("Realizar Copia"), QStringLiteral("Kopia egin")), [] {
            // The revision is shown when it is above zero: version 1.2 with revision 0 ends in
            // "(Test V.1.2)", with revision 3 in "(Test V.1.2.3)".
            const Version v = versionPrograma();
            QString titulo = kAutoridad + QStringLiteral(" 115 - ") + kEjercicio
                             + QStringLiteral(" (Test V.%1.%2").arg(v.intMayor).arg(v.intMenor);
            if (v.intRevision > 0) titulo += QStringLiteral(".%1").arg(v.intRevision);
            titulo += u')';
            return titulo;
        });
}

// --- The read run ----------------------------------------------------------------------

bool clsMain115::booLeerFicheroDatos()
{
    // One flag gathers the failures of the whole run. Once set it is not cleared; it stops the
    // read loop, the Internet outputs and the saving of the document.
    bool booFallo = false;
    StepTrap trap(
        platform::textIn(QStringLiteral("Leer Fichero de Datos"), QStringLiteral("Datu-fitxategia irakurri")));
    // Turns an exception into the same flag that the steps set for an ordinary refusal. It does
    // not skip what follows: a step that must not run after a failure has to test booFallo itself.
    auto paso = [&](auto&& accion) {
        if (!trap.step(accion)) booFallo = true;
    };

    QList<ColeccionPtr> colDatosInternet;
    // Holds the lines of the return being read. It is emptied when the next R01 line closes the
    // group, and that line then opens the new one.
    QStringList colRegistros;
    QString strFicheroDatos;
    QString strFicheroInternet;
    QString strFicheroPDF;
    QString strPregunta;
    // Both names are trimmed once: a name of blanks asks for no file.
    paso([&] {
        strFicheroDatos = strParametro(QStringLiteral("F_DATOS"));
        strFicheroInternet = common::trimBlanks(strParametro(QStringLiteral("F_INTERNET")));
        strFicheroPDF = common::trimBlanks(strParametro(QStringLiteral("F_PDF")));
        strPregunta = strMensaje(QStringLiteral("112"), QStringLiteral("MEN"));
    });

    // Kept on the heap so that it can be released just before returning. Until then each clsMI115
    // works with a plain pointer to it.
    auto objGestorProgreso = std::make_unique<printservices::clsGestorProgreso>();
    auto cancelado = [&] { return objGestorProgreso->booCancelado(); };
    paso([&] {
        objGestorProgreso->strIdioma(common::trimBlanks(strParametro(QStringLiteral("IDIOMA"))));
        objGestorProgreso->strTituloProceso(kAutoridad + QStringLiteral(" (") + kEjercicio + QStringLiteral(") ")
                                            + strVersionCorta());
        objGestorProgreso->strMensajeCancelacion(strPregunta);
        objGestorProgreso->curProgreso(Currency());
        objGestorProgreso->Mostrar();
        // On the screen before the print engine loads.
        objGestorProgreso->Atender();
    });

    paso([&] {
        const Version v = versionPrograma();
        if (!booIniciarProcesadorImpresion(strParametro(QStringLiteral("IDIOMA")), QStringLiteral("115"),
                                           strCarpetaModulo(), kAplicacion, v.intMayor, v.intMenor, v.intRevision))
            booFallo = true;
    });

    // Declared outside the steps because all the returns of the run, and the Internet sheet, go
    // into this one document.
    printengine::clsDocPDF objDocPDF;
    paso([&] {
        if (!booIniciarDocumentoPDF(objDocPDF, kAplicacion)) booFallo = true;
    });

    // Opening the data file and the error file runs after any failure, so the
    // error file always opens with "094" and closes with "102" or "103".
    pmshared::LectorLineas lector;
    paso([&] {
        if (!lector.booAbrir(strFicheroDatos))
            throw common::RunTimeError(common::rterr::FileNotFound,
                                       strFicheroDatos + QStringLiteral(" (") + lector.strError() + u')');
    });
    paso([&] {
        if (!booAbrirFicheroErrores(strFicheroDatos, kReferenciaProceso)) booFallo = true;
    });
    paso([&] {
        // The name must end in the extension 115, as in "salida.115". The check comes after the
        // error file is opened because its finding is written there, and the failure keeps the
        // loop from reading any return.
        if (!strFicheroInternet.isEmpty() && BFG_FIC::strExtraerExtension(strFicheroInternet) != QLatin1String("115")) {
            booFallo = true;
            objGestorErrores.booActualizarFicheroErrores(
                0, QStringLiteral("213"), QStringLiteral("GRV"),
                common::trimBlanks(strMensaje(QStringLiteral("213"), QStringLiteral("GRV"))), kReferenciaProceso);
        }
    });

    // Tells whether the file holds several returns. The first R01 finds no lines gathered and
    // leaves it false; the second sets it just before the first group is processed, so even the
    // first return of a longer file sees true. With a single return it stays false.
    bool booColectiva = false;
    while (!cancelado() && !lector.booFinal() && !booFallo) {
        paso([&] {
            QString linea;
            const bool booAscii =
                common::trimBlanks(strParametro(QStringLiteral("TIPO_CARACTERES"))).toUpper() == QLatin1String("ASCII");
            if (!lector.booLeerRegistro(linea, booAscii)) booFallo = true;
            if (!booFallo && !booRegistroLegible(linea, lector, kReferenciaProceso))
                booFallo = true;
            // Blank lines are dropped here, before their type is looked at, so they do not become
            // part of a group.
            if (booFallo || linea.trimmed().isEmpty()) return;
            const QString tipo =
                objProcesadorFicheros.strFTO_ExtraerCampo(linea, QStringLiteral("TIPO_REG"), QString(), 0, QString());
            if (tipo == QLatin1String("R01")) {
                booColectiva = !colRegistros.isEmpty();
                auto colValores = std::make_shared<Coleccion>();
                if (booTratarDeclaracion(colRegistros, *colValores, *objGestorProgreso, booColectiva, objDocPDF)) {
                    // The first R01 closes an empty group, which is processed without error but
                    // yields no values. The count keeps that empty collection out of the Internet
                    // data.
                    if (colValores->count() > 0) colDatosInternet << colValores;
                } else if (!strFicheroInternet.isEmpty()) {
                    // One Internet file holds every return or none.
                    booFallo = true;
                }
                colRegistros.clear();
            }
            // Runs for the R01 line too, after the previous group was cleared, so a group begins
            // with its own R01.
            if (!booFallo) colRegistros << linea;
        });
    }
    lector.Cerrar();

    // The last group, whose failure counts like any other group's: without
    // an Internet file the earlier returns still reach the PDF document.
    paso([&] {
        // No R01 follows the last return to close it, so its lines are still waiting here. It uses
        // the value of booColectiva that the loop left.
        if (cancelado()) return;
        auto colValores = std::make_shared<Coleccion>();
        if (booTratarDeclaracion(colRegistros, *colValores, *objGestorProgreso, booColectiva, objDocPDF))
            colDatosInternet << colValores;
        else if (!strFicheroInternet.isEmpty())
            booFallo = true;
    });
    colRegistros.clear();

    if (!cancelado() && !booFallo && !strFicheroInternet.isEmpty()) {
        paso([&] {
            objGestorProgreso->curProgreso(Currency());
            SalidasInternet(colDatosInternet, *objGestorProgreso, objDocPDF, booFallo);
            objGestorProgreso->curProgreso(objGestorProgreso->curProgreso() + Currency::fromUnits(50));
        });
    }

    paso([&] {
        // A cancelled run leaves no document of the returns done before the
        // cancel.
        if (booFallo || cancelado() || common::trimBlanks(objDocPDF.strNombreFicheroPDF()).isEmpty()) return;
        // A document that did not reach the disk is a failed output, unless
        // the user cancelled while it was written.
        if (!pmshared::Copias::booGuardarDocumentoPDF(objDocPDF, pmshared::Copias::booAbrirPDF(objGestorParametros),
                                                      objGestorProgreso.get())
            && !cancelado()) {
            booFallo = true;
            objGestorErrores.booActualizarFicheroErrores(
                0, QStringLiteral("992"), QStringLiteral("GRV"),
                strMensaje(QStringLiteral("992"), QStringLiteral("GRV")) + QStringLiteral(": ") +
                    objDocPDF.strNombreFicheroPDF().trimmed(),
                QString());
        }
    });

    // Taken now because the progress manager, which knows about the cancel, is released before the
    // method returns.
    m_booCancelado = cancelado();
    paso([&] { CerrarLectura(booFallo, *objGestorProgreso); });
    if (trap.failed()) booFallo = true;
    colDatosInternet.clear();
    objGestorProgreso.reset();
    return !booFallo;
}

// Adds this form's processors and the progress window to what the base class sets up. The pointers
// are borrowed: the objects behind them must outlive objMI115, which holds here because both
// callers keep it as a local.
void clsMain115::PrepararProceso(clsMI115& objMI115, printservices::clsGestorProgreso& objGestorProgreso,
                                 bool booColectiva)
{
    clsMainBase::PrepararProceso(objMI115, booColectiva);
    objMI115.objProcesadorPDF = &objProcesadorPDF;
    objMI115.objGestorXML = &objGestorXML;
    objMI115.objGestorProgreso = &objGestorProgreso;
}

// Processes one group of lines. An empty group or a cancelled run does nothing and still returns
// true, so the caller has to test the cancel separately. The counter moves for real groups alone,
// which keeps the numbers in step with the returns of the file.
bool clsMain115::booTratarDeclaracion(QStringList& colRegistros, Coleccion& colValores,
                                      printservices::clsGestorProgreso& objGestorProgreso, bool booColectiva,
                                      printengine::clsDocPDF& objDocPDF)
{
    StepTrap trap(platform::textIn(QStringLiteral("Tratar Declaración"), QStringLiteral("Aitorpena landu")));
    bool fallo = false;
    clsMI115 objMI115;
    trap.step([&] { PrepararProceso(objMI115, objGestorProgreso, booColectiva); });
    if (!colRegistros.isEmpty() && !objGestorProgreso.booCancelado()) {
        ++m_lngContadorDeclaraciones;
        lngNumeroDeclaracionProceso(m_lngContadorDeclaraciones);
        const int32_t n = m_lngContadorDeclaraciones;
        // The provisional reference stands until the group's R04 record supplies one that is not
        // blank. Should reading it fail, the return is still processed under the provisional one.
        QString referencia = strReferenciaProvisional(n);
        trap.step([&] {
            objGestorProgreso.strProcesoGeneral(common::trimBlanks(strMensaje(QStringLiteral("155"), QStringLiteral("MEN")))
                                                + u' ' + QString::number(n));
        });
        trap.step([&] {
            objMI115.lngNumeroDeclaracionProceso(n);
            const QString leida =
                objMI115.strReferenciaDeclaracion(colRegistros, QStringLiteral("R04"), QStringLiteral("REFERENCIA"));
            if (!common::trimBlanks(leida).isEmpty()) referencia = leida;
        });
        // Both kinds of failure count: a false answer from the processing and an exception that
        // cuts it short.
        if (!trap.step([&] {
                if (!objMI115.booProcesarDeclaracion(colRegistros, colValores, referencia, objGestorProgreso, objDocPDF))
                    fallo = true;
            }))
            fallo = true;
        platform::stopPoint("declaracion_tratada");
    }
    // Lets pending window events through between returns, so a press on Cancel is noticed before
    // the next group starts.
    QCoreApplication::processEvents();
    return !fallo;
}

// Validates the returns together, writes the Internet file and prints its sheet, in that order.
// Each stage needs the previous one to have succeeded and the user not to have cancelled. A cancel
// skips the rest without setting booFallo.
void clsMain115::SalidasInternet(const QList<ColeccionPtr>& colDatosInternet,
                                 printservices::clsGestorProgreso& objGestorProgreso, printengine::clsDocPDF& objDocPDF,
                                 bool& booFallo)
{
    objGestorProgreso.strProcesoEnCurso(strMensaje(QStringLiteral("113"), QStringLiteral("MEN")));
    clsMI115 objMI115;
    PrepararProceso(objMI115, objGestorProgreso, false);
    Coleccion colXML;

    QCoreApplication::processEvents();
    // The validation fills colXML, which the file generation below takes as input, so the two
    // cannot change places.
    if (!objGestorProgreso.booCancelado() && !objMI115.booValidarModeloEjercicioPeriodoXML(colDatosInternet, colXML))
        booFallo = true;
    QCoreApplication::processEvents();
    if (!objGestorProgreso.booCancelado() && !booFallo) {
        objMI115.lngNumeroDeclaracionProceso(m_lngNumeroDeclaracionProceso);
        if (!objMI115.booGenerarFicheroInternet(strParametro(QStringLiteral("F_INTERNET")), colDatosInternet, colXML))
            booFallo = true;
    }
    colXML.clear();
    QCoreApplication::processEvents();
    if (!objGestorProgreso.booCancelado() && !booFallo) {
        // The sheet is printed through a separate processor in file mode, owned here and released
        // when the block ends. With no print engine, or if it returns none, the Internet output
        // counts as failed although the file was already written.
        std::unique_ptr<printengine::ClsProcesadorImpresion> copia;
        if (objProcesadorImpresion)
            copia = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), kReferenciaProceso,
                                                                               true, QString(), nullptr);
        if (!copia)
            booFallo = true;
        else if (!objMI115.booImprimirHojaInternet(colDatosInternet, *copia, kReferenciaProceso, objDocPDF))
            booFallo = true;
    }
}

} // namespace form115
