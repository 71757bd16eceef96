/*
 * Takes one return from raw records to printed pages: it checks the records, loads them into
 * objects, validates them, works out the missing values, prepares the PDF, Internet data and
 * barcodes, prints, and records the closing findings. booProcesarDeclaracion drives all of it. The
 * early steps read the record strings and the later ones work on the objects in p_colValores, so
 * the order of the steps matters. They share one error flag and the cancel state: once either is
 * set, the remaining steps are passed over and control falls through to the clean-up and the
 * closing. The record conditions further down serve the second check and rely on the base class to
 * evaluate them.
 */
#include "form115/clsMI115.h"

#include "form115/Modulo115.h"
#include "form115/clsDeclaracion115.h"

#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/TextLanguage.h"
#include "shared/FuncionesBasicas.h"
#include "objects/clsgestorObjetos.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "toolkit/clsZkqCode1D.h"

#include <QCoreApplication>

namespace form115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::StepTrap;

// An object that was given no progress manager counts as not cancelled. booProcesarDeclaracion
// does not use this method: it asks the manager it receives as a parameter.
bool clsMI115::booCancelado() const
{
    return objGestorProgreso && objGestorProgreso->booCancelado();
}

bool clsMI115::booProcesarDeclaracion(QStringList& p_colRegistros, Coleccion& p_colValores,
                                      const QString& p_strReferencia, printservices::clsGestorProgreso& p_objGestorProgreso,
                                      printengine::clsDocPDF& p_objDocPDF)
{
    StepTrap trap(platform::textIn(QStringLiteral("Procesar Declaración"), QStringLiteral("Aitorpena prozesatu")));
    bool booError = false;
    QString strReferencia = p_strReferencia;
    bool booZKQ = false;
    bool booInternet = false;
    QString strFicheroCoordenadas;
    QStringList bitmaps;
    // The serious findings counted so far, kept so that the closing can tell whether this return
    // added one of its own.
    const int32_t gravesAlEmpezar = objGestorErrores->lngErroresGraves();

    auto cancelado = [&] { return p_objGestorProgreso.booCancelado(); };
    // The gate before each step. It is evaluated afresh every time, so a cancel made during one
    // step stops the next one, while the running step still ends normally.
    auto guardado = [&] { return !booError && !cancelado(); };
    auto sumar = [&](int64_t n) {
        // Progress and text updates run inside the trap but leave booError alone. If one fails,
        // the following steps still run, and the failure is only taken into account at the
        // closing, through trap.failed().
        trap.step([&] { p_objGestorProgreso.curProgreso(p_objGestorProgreso.curProgreso() + Currency::fromUnits(n)); });
    };
    auto texto = [&](const char* codigo) {
        trap.step([&] { p_objGestorProgreso.strProcesoEnCurso(strMensaje(QString::fromLatin1(codigo), QStringLiteral("MEN"))); });
    };
    // A step: its text, its action, its progress when it did not fail.
    auto paso = [&](const char* codigo, int64_t progreso, auto&& accion) {
        // Steps without a progress text of their own pass nullptr and leave the previous text on
        // show.
        if (codigo) texto(codigo);
        bool correcto = false;
        // A step fails in two ways: the trap reports an error, or the action returns false. Either
        // one sets booError and skips the progress, so an action with nothing to report has to end
        // with true.
        if (!trap.step([&] { correcto = accion(); }) || !correcto) {
            booError = true;
            return;
        }
        if (progreso > 0) sumar(progreso);
    };

    // Progress starts from zero for each return, because sumar adds to whatever value the manager
    // holds.
    trap.step([&] { p_objGestorProgreso.curProgreso(Currency()); });
    QCoreApplication::processEvents();

    if (guardado())
        paso("115", 15, [&] {
            // Both checks go through every record: all faults are written.
            const bool formato = booComprobarFormatoRegistros(p_colRegistros, strReferencia);
            const bool longitud = booComprobarLongitudRegistros(p_colRegistros, kTiposCabecera, strReferencia);
            return formato && longitud;
        });
    if (guardado()) {
        paso(nullptr, 0, [&] {
            // The reference has to be read here, while the records are still complete: the load in
            // step "117" consumes the ones it handles. If "R04" gives none, the caller's reference
            // stays. From here on the findings carry the new value, whereas those of step "115"
            // carry the caller's.
            const QString leida =
                strReferenciaDeclaracion(p_colRegistros, QStringLiteral("R04"), QStringLiteral("REFERENCIA"));
            if (!leida.isEmpty()) strReferencia = leida;
            return true;
        });
    }
    if (guardado()) paso("116", 15, [&] { return booComprobarCondicionesRegistros(p_colRegistros, strReferencia); });
    if (guardado()) {
        paso(nullptr, 0, [&] {
            // This call has to come before the load, which looks up the return's objects in
            // p_colValores and raises an error if one it needs is not there.
            clsDeclaracion115 declaracion;
            return declaracion.booNuevo(*objGestorObjetos, p_colValores);
        });
    }
    if (guardado()) paso("117", 15, [&] { return booCargarRegistrosDeclaracion(p_colRegistros, p_colValores, strReferencia); });
    if (guardado()) {
        paso("118", 15, [&] {
            // A new object that shares nothing with the one used for booNuevo. It needs its own
            // number and managers before booValidar; the data passes from one to the other through
            // p_colValores.
            clsDeclaracion115 declaracion;
            declaracion.lngNumeroDeclaracionProceso(m_lngNumeroDeclaracionProceso);
            declaracion.objGestorErrores = objGestorErrores;
            declaracion.objGestorMensajes = objGestorMensajes;
            declaracion.objGestorParametros = objGestorParametros;
            return declaracion.booValidar(*objGestorObjetos, p_colValores);
        });
    }
    if (guardado()) {
        paso(nullptr, 0, [&] {
            const QString zkq = pmshared::FuncionesBasicas::strObtenerValorINI(
                objGestorParametros->strFicheroParametros(), QStringLiteral("Parametros"), QStringLiteral("ZKQ"),
                QStringLiteral("N"));
            // Only an exact "S" switches this on. A lower-case "s" or a missing entry, which reads
            // as "N", leaves it off.
            booZKQ = zkq == QLatin1String("S");
            // Here the presence of a value decides, not its content: any text at all in F_INTERNET
            // selects the Internet run.
            booInternet = !objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).isEmpty();
            return true;
        });
    }
    if (guardado()) paso(nullptr, 0, [&] { return booObtenerValoresCalculados(p_colValores, booInternet, booZKQ); });
    // Declared outside the steps because step "119" fills it and the Internet step uses it
    // afterwards.
    Coleccion colPDF;
    if (guardado()) paso("119", 15, [&] { return booObtenerFicheroPDF(p_colValores, booInternet, booZKQ, colPDF); });

    if (!booError) {
        if (!cancelado()) {
            if (booInternet) {
                paso("143", 30, [&] {
                    // Also sets strFicheroCoordenadas, which the printing step receives below. In
                    // a run without Internet that path stays empty.
                    return booAcumularDeclaracionInternet(p_colValores, colPDF, strFicheroCoordenadas);
                });
            } else {
                texto("144");
            }
        }
        if (guardado()) paso("126", 15, [&] { return booObtenerCodigosBarras(p_colValores, bitmaps); });
        // A return whose Internet data or barcodes failed is reported "099"
        // and is never printed nor added to the PDF document.
        if (guardado()) {
            paso("144", 0, [&] {
                return booImprimirDeclaracion(p_colValores, strReferencia, p_objGestorProgreso, booInternet,
                                              strFicheroCoordenadas, p_objDocPDF);
            });
        }
        // Outside the guardado() checks on purpose of order: the bitmaps must last until printing
        // has ended, and they are deleted even when the barcodes or the printing failed or the
        // user cancelled.
        for (const QString& bitmap : bitmaps) toolkit::clsZkqCode1D::BorrarBMP(bitmap);
        // Asks only about errors, so a cancelled return without a failure also receives these last
        // 30 units.
        if (!booError) sumar(30);
    }
    // The return's PDF417 symbol goes with it however the return ended: a
    // run that prints no copy, or stops before the copies, never reaches
    // the copies that remove it.
    BorrarSimboloPDF417(p_colValores);
    colPDF.clear();
    QCoreApplication::processEvents();

    if (trap.failed()) booError = true;
    // Read once, after the pending events have been processed, so that all the decisions below
    // agree even if a cancel arrives while the findings are being written.
    const bool booCancelado = cancelado();
    auto cierre = [&](const QString& codigo, const QString& tipo) {
        trap.step([&] { EscribirHallazgo(codigo, tipo, strMensaje(codigo, QStringLiteral("MEN")), strReferencia); });
    };
    // The main program marks as presented every return without a serious
    // finding: a return that did not end well always carries one.
    if ((booCancelado || booError) && objGestorErrores->lngErroresGraves() == gravesAlEmpezar)
        cierre(QStringLiteral("099"), QStringLiteral("GRV"));
    if (booCancelado) cierre(QStringLiteral("111"), QStringLiteral("MEN"));
    // The closing message is written in every case: "098" after a good end, "099" otherwise. A
    // cancelled return therefore gets "111" first and then "099".
    cierre(booCancelado || booError ? QStringLiteral("099") : QStringLiteral("098"), QStringLiteral("MEN"));
    // A cancel alone still returns true. trap.failed() is asked again because writing the closing
    // findings may itself have failed.
    return !booError && !trap.failed();
}

// --- Record checks --------------------------------------------------------------------------

bool clsMI115::booComprobarCondicionesRegistros(const QStringList& p_colRegistros, const QString& p_strReferencia)
{
    StepTrap trap(platform::textIn(QStringLiteral("Comprobar condiciones registros"),
                                   QStringLiteral("Erregistroen baldintzak egiaztatu")));
    bool correcto = true;
    Coleccion condiciones;
    bool anadida = false;
    trap.step([&] {
        anadida = booAnadirCondicion(QStringLiteral("R01"), 1, 1, strMensaje(QStringLiteral("051"), QStringLiteral("GRV")),
                                     condiciones);
    });
    // The "R05" condition is added only if the "R01" one was accepted. Position 1 ties "R01" to
    // the first record, while 0 leaves "R05" free to stand anywhere.
    if (anadida) {
        trap.step([&] {
            booAnadirCondicion(QStringLiteral("R05"), 0, 1, strMensaje(QStringLiteral("147"), QStringLiteral("GRV")),
                               condiciones);
        });
    }
    trap.step([&] {
        if (!booComprobarCondiciones(p_colRegistros, condiciones, p_strReferencia)) correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsMI115::booAnadirCondicion(const QString& p_strTipo, int16_t p_intPosicion, int16_t p_intCantidad,
                                  const QString& p_strMensaje, Coleccion& p_colCondiciones)
{
    // The base class takes two messages and this form uses the same one for both. The clsMIBase
    // prefix is required, since the method of the same name here hides the base one.
    return clsMIBase::booAnadirCondicion(p_strTipo, p_intPosicion, p_intCantidad, p_strMensaje, p_strMensaje,
                                         p_colCondiciones);
}

bool clsMI115::booComprobarCondiciones(const QStringList& p_colRegistros, const Coleccion& p_colCondiciones,
                                       const QString& p_strReferencia)
{
    return clsMIBase::booComprobarCondiciones(
        p_colRegistros, p_colCondiciones,
        platform::textIn(QStringLiteral("Añadir Condición"), QStringLiteral("Baldintza gehitu")), QString(),
        p_strReferencia);
}

} // namespace form115
