/*
 * Takes one 10-I certificate from its raw records to its printed copies. booProcesarDeclaracion
 * drives a fixed chain: format check, reference, record conditions, new values, loading,
 * validation, calculated values and printing. The data travels in one local collection of values,
 * keyed by object name, which the stages fill and change in place, so their order matters. A stage
 * that fails, or a cancellation seen between stages, skips the remaining ones, but the closing
 * findings are still written. The record checks and the loading run in clsMIBase with the texts
 * and limits given here, and m_strReferencia ties the findings to the certificate.
 */
#include "cert10i/clsMI10I.h"
#include "platform/TextLanguage.h"

#include "cert10i/Modulo10I.h"
#include "cert10i/clsDeclaracion10I.h"

#include "common/Currency.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "shared/Condiciones.h"
#include "shared/Copias.h"
#include "shared/FuncionesBasicas.h"
#include "shared/Partidas.h"
#include "validation/clsValFecha.h"

#include <QCoreApplication>

namespace cert10i {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::StepTrap;

namespace {

// These names serve both as keys in the collection of values and as the object names passed to
// objGestorObjetos, so a change must match on both sides.
const QString kDEC10I = QStringLiteral("DEC10I");
const QString kOTROS = QStringLiteral("OTROS");
const QString kPAGADOR = QStringLiteral("PAGADOR");

// Gives the collection stored for one object; callers write through it, so changes land in the
// certificate's own values. An entry that is not a collection comes out as a null pointer and is
// raised as a type mismatch, which makes the caller's step fail instead of dereferencing null.
ColeccionPtr registroObjeto(const Coleccion& colValores, const QString& objeto)
{
    const ColeccionPtr r = colValores.item(objeto).value<ColeccionPtr>();
    if (!r) throw common::RunTimeError(common::rterr::TypeMismatch);
    return r;
}

} // namespace

clsMI10I::~clsMI10I()
{
    // An exception that left a destructor would end the program, so an error while removing the
    // temporary folders is swallowed by the silent trap. The processor may be unset if nothing was
    // ever to be printed.
    StepTrap silencioso = StepTrap::silent();
    silencioso.step([&] {
        if (objProcesadorImpresion) objProcesadorImpresion->DestruirCarpetasTemporales();
    });
}

// Without a progress manager there is nothing to cancel from, and the answer is false.
bool clsMI10I::booCancelado() const
{
    const auto* progreso = objGestorProgreso();
    return progreso && progreso->booCancelado();
}

// Adds the current reference to each finding. Until the reference has been read from the records,
// findings carry the value m_strReferencia already had.
void clsMI10I::EscribirHallazgo(const QString& strCodigo, const QString& strTipo, const QString& strDescripcion)
{
    clsMIBase::EscribirHallazgo(strCodigo, strTipo, strDescripcion, m_strReferencia);
}

bool clsMI10I::booProcesarDeclaracion(QStringList& p_colRegistros, bool p_booUltimaDec,
                                      printengine::clsDocPDF& p_objDocPDF)
{
    StepTrap trap(platform::textIn(QStringLiteral("Procesar Declaracion"), QStringLiteral("Aitorpena prozesatu")));
    bool booError = false;
    bool booZKQ = false;
    Coleccion colValores;
    printservices::clsGestorProgreso* progreso = objGestorProgreso();
    // Baseline for the closing test. If it is 3 here and still 3 after a failure, no stage has
    // reported a serious finding and one is added at the end; with 4, the failure is already on
    // record.
    const int32_t gravesAlEmpezar = objGestorErrores->lngErroresGraves();

    // Asked again before each stage, so a cancellation made during one stage takes effect before
    // the next begins.
    auto guardado = [&] { return !booError && !booCancelado(); };
    // A text that cannot be fetched or shown marks the trap but not booError: the stage it
    // announces still runs, and the failure counts only in the final result.
    auto texto = [&](const char* codigo) {
        trap.step([&] {
            if (progreso)
                progreso->strProcesoEnCurso(
                    common::trimBlanks(strMensaje(QString::fromLatin1(codigo), QStringLiteral("MEN"))));
        });
    };
    // Runs one stage. It fails in two ways, by an error caught in the trap or by returning false,
    // and both set booError, which closes guardado for the stages after it. A null codigo leaves
    // the progress text as it was, and an avance of 0 leaves the bar alone.
    auto paso = [&](const char* codigo, int64_t avance, auto&& accion) {
        if (codigo) texto(codigo);
        bool correcto = false;
        if (!trap.step([&] { correcto = accion(); }) || !correcto) {
            booError = true;
            return;
        }
        // The bar moves only after a stage has succeeded. Six stages advance it by 15 each, so a
        // complete run takes it from 0 to 90.
        if (avance > 0 && progreso)
            trap.step([&] { progreso->curProgreso(progreso->curProgreso() + Currency::fromUnits(avance)); });
    };

    trap.step([&] {
        if (progreso) progreso->curProgreso(Currency());
    });
    QCoreApplication::processEvents();

    if (guardado()) paso("115", 15, [&] { return booComprobarFormatoRegistros(p_colRegistros); });
    if (guardado()) {
        // Placed after the format check, since it picks a field out of the records, and before the
        // later stages, whose findings should carry this reference. The blank test works on a
        // trimmed copy; the value is stored as read.
        paso(nullptr, 0, [&] {
            const QString leida =
                strReferenciaDeclaracion(p_colRegistros, kRegistroReferencia, QStringLiteral("REFERENCIA"));
            // A reference of blanks keeps the one the read run gave.
            if (!common::trimBlanks(leida).isEmpty()) m_strReferencia = leida;
            return true;
        });
    }
    if (guardado()) paso("116", 15, [&] { return booComprobarCondicionesRegistros(p_colRegistros); });
    if (guardado()) {
        // colValores has to be prepared here before the loading stage can fill it. The declaration
        // object is temporary: what later stages need stays in colValores, which is why validation
        // can create another one.
        paso(nullptr, 0, [&] {
            clsDeclaracion10I declaracion;
            declaracion.objGestorErrores = objGestorErrores;
            declaracion.objGestorMensajes = objGestorMensajes;
            declaracion.objGestorObjetos = objGestorObjetos;
            declaracion.objGestorParametros = objGestorParametros;
            return declaracion.booNuevo(colValores);
        });
    }
    if (guardado()) paso("117", 15, [&] { return booCargarRegistrosDeclaracion(p_colRegistros, colValores); });
    if (guardado()) {
        paso("118", 15, [&] {
            clsDeclaracion10I declaracion;
            declaracion.lngNumeroDeclaracionProceso(m_lngNumeroDeclaracionProceso);
            declaracion.strReferencia(m_strReferencia);
            declaracion.objGestorErrores = objGestorErrores;
            declaracion.objGestorObjetos = objGestorObjetos;
            declaracion.objGestorMensajes = objGestorMensajes;
            declaracion.objGestorParametros = objGestorParametros;
            return declaracion.booValidar(colValores);
        });
    }
    if (guardado()) {
        paso(nullptr, 0, [&] {
            // Only the exact value "S" turns the flag on. The stage returns true either way, so
            // nothing but an error while reading the setting stops the run.
            booZKQ = pmshared::FuncionesBasicas::strObtenerValorINI(objGestorParametros->strFicheroParametros(),
                                                                     QStringLiteral("Parametros"), QStringLiteral("ZKQ"),
                                                                     QStringLiteral("N"))
                     == QLatin1String("S");
            return true;
        });
    }
    if (guardado()) paso(nullptr, 15, [&] { return booObtenerValoresCalculados(colValores, booZKQ); });
    if (guardado()) {
        paso("144", 15, [&] {
            return booImprimirDeclaracion(colValores, m_strReferencia, QString(), p_booUltimaDec, p_objDocPDF);
        });
    }

    colValores.clear();
    QCoreApplication::processEvents();

    // Brings in failures that did not stop the chain, such as a progress text or bar update that
    // went wrong, so that the closing findings agree with the returned value.
    if (trap.failed()) booError = true;
    // Read once, so that the closing decisions below agree with each other even if the user
    // cancels meanwhile.
    const bool cancelado = booCancelado();
    auto cierre = [&](const QString& codigo, const QString& tipo) {
        trap.step([&] {
            EscribirHallazgo(codigo, tipo, common::trimBlanks(strMensaje(codigo, QStringLiteral("MEN"))));
        });
    };
    // The main program takes a certificate without a serious finding as
    // printed: one that did not end well always carries one.
    if ((cancelado || booError) && objGestorErrores->lngErroresGraves() == gravesAlEmpezar)
        cierre(QStringLiteral("099"), QStringLiteral("GRV"));
    if (cancelado) cierre(QStringLiteral("111"), QStringLiteral("MEN"));
    // The last finding gives the outcome. A clean run writes just 098; a cancelled run with no new
    // serious finding writes 099 as GRV, then 111, then 099 as MEN.
    cierre(cancelado || booError ? QStringLiteral("099") : QStringLiteral("098"), QStringLiteral("MEN"));
    // The trap is asked again because writing the closing findings can itself fail after booError
    // was settled. A cancellation between stages does not by itself make the result false; it
    // shows in the findings.
    return !booError && !trap.failed();
}

// --- Record checks --------------------------------------------------------------------------

bool clsMI10I::booComprobarFormatoRegistros(const QStringList& p_colRegistros)
{
    return clsMIBase::booComprobarFormatoRegistros(p_colRegistros, m_strReferencia);
}

bool clsMI10I::booComprobarCondicionesRegistros(const QStringList& p_colRegistros)
{
    StepTrap trap(platform::textIn(QStringLiteral("Comprobar Condiciones Registros"),
                                   QStringLiteral("Erregistroen baldintzak egiaztatu")));
    bool correcto = true;
    Coleccion condiciones;
    bool anadida = false;
    // R01 is added with the limits 1 and 1, so it must appear exactly once, and has a separate
    // text for each side. R05 has 0 and 1: it may be missing but not repeated, and one text serves
    // for both.
    trap.step([&] {
        anadida = booAnadirCondicion(QStringLiteral("R01"), 1, 1, strMensaje(QStringLiteral("051"), QStringLiteral("GRV")),
                                     strMensaje(QStringLiteral("850"), QStringLiteral("GRV")), condiciones);
    });
    if (anadida) {
        trap.step([&] {
            const QString m147 = strMensaje(QStringLiteral("147"), QStringLiteral("GRV"));
            booAnadirCondicion(QStringLiteral("R05"), 0, 1, m147, m147, condiciones);
        });
    }
    // The check runs with whatever conditions were added. An error while adding them still makes
    // the result false through the trap.
    trap.step([&] {
        if (!booComprobarCondiciones(p_colRegistros, condiciones)) correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsMI10I::booComprobarCondiciones(const QStringList& p_colRegistros, const Coleccion& p_colCondiciones)
{
    return clsMIBase::booComprobarCondiciones(
        p_colRegistros, p_colCondiciones,
        platform::textIn(QStringLiteral("Comprobar Condiciones"), QStringLiteral("Baldintzak egiaztatu")),
        QStringLiteral(". "), m_strReferencia);
}

// --- Box records ------------------------------------------------------------------------------

bool clsMI10I::booCargarRegistrosDeclaracion(QStringList& p_colRegistros, Coleccion& p_colValores)
{
    // The loading itself is shared in the base class; only what differs for this certificate is
    // set here: titles, the codes for length findings and the separators used in the message
    // texts.
    ReglasCarga reglas;
    reglas.strTitulo = platform::textIn(QStringLiteral("Cargar Declaracion"), QStringLiteral("Aitorpena kargatu"));
    reglas.strReferencia = m_strReferencia;
    reglas.strTituloFIC_DEC = QString();
    reglas.strTituloConvertir =
        platform::textIn(QStringLiteral("Convertir Valor FIC"), QStringLiteral("FIC balioa bihurtu"));
    reglas.strCodigoLongitud = QStringLiteral("186");
    reglas.strCodigoLongitudAviso = QStringLiteral("187");
    reglas.booLongitudPrimero = true;
    reglas.strTras148 = QStringLiteral(". ");
    reglas.strAntesNumero = QStringLiteral(" ");
    reglas.strTras148Pendiente = QStringLiteral(". ");
    return booCargarRegistros(p_colRegistros, p_colValores, reglas);
}

QString clsMI10I::strConvertirValorFIC(const QString& p_strTipo, const QString& p_strValor) const
{
    return pmshared::Partidas::strConvertirValorFIC(
        p_strTipo, p_strValor,
        platform::textIn(QStringLiteral("Convertir Valor FIC"), QStringLiteral("FIC balioa bihurtu")));
}

// --- Calculated values ----------------------------------------------------------------------

bool clsMI10I::booObtenerValoresCalculados(Coleccion& p_colValores, bool /*p_booZKQ*/)
{
    // Each calculation below has its own step, so one that fails does not keep the others from
    // being tried; the trap remembers it and the method returns false. Results are written back
    // into p_colValores, where the printing stage finds them.
    StepTrap trap(
        platform::textIn(QStringLiteral("Obtener Valores Calculados"), QStringLiteral("Kalkulatutako balioak lortu")));
    auto leer = [&](const QString& objeto, const QString& propiedad) {
        QString valor;
        objGestorObjetos->RecuperarValor(objeto, propiedad, valor, *registroObjeto(p_colValores, objeto));
        return valor;
    };
    auto escribir = [&](const QString& objeto, const QString& propiedad, const QString& valor) {
        objGestorObjetos->AsignarValor(objeto, propiedad, valor, *registroObjeto(p_colValores, objeto));
    };

    trap.step([&] {
        const Version v = versionPrograma();
        escribir(kOTROS, QStringLiteral("IMP_VERSION"),
                 pmshared::FuncionesBasicas::strEtiquetaVersion(*objGestorParametros, QStringLiteral("2008"),
                                                                {v.intMayor, v.intMenor, v.intRevision}));
    });
    // Declared outside the steps because the next one uses them. If a read fails, the values after
    // it stay empty.
    QString dia, mes, anyo, localidad;
    trap.step([&] {
        dia = leer(kDEC10I, QStringLiteral("DIA"));
        mes = leer(kDEC10I, QStringLiteral("MES"));
        anyo = leer(kDEC10I, QStringLiteral("ANYO"));
        localidad = leer(kDEC10I, QStringLiteral("LOCALIDAD"));
    });
    trap.step([&] {
        // The line is left out only when all four parts are blank. With Bilbao, 5, mayo and 2008
        // it reads "Bilbao, 5 mayo 2008"; if only the town is empty, it becomes ", 5 mayo 2008".
        const bool vacio = common::trimBlanks(dia).isEmpty() && common::trimBlanks(mes).isEmpty()
                           && common::trimBlanks(anyo).isEmpty() && common::trimBlanks(localidad).isEmpty();
        escribir(kOTROS, QStringLiteral("IMP_FECHA"),
                 vacio ? QString() : localidad + QStringLiteral(", ") + dia + u' ' + mes + u' ' + anyo);
    });
    // The data file writes the payer's street number with leading zeros; the
    // printed box shows the number as written, and nothing without one.
    trap.step([&] {
        // Trimming comes first, because a leading blank would stop the loop before it reached the
        // zeros. "00120" becomes "120", and "0000" becomes empty.
        QString numero = common::trimBlanks(leer(kPAGADOR, QStringLiteral("NUMERO")));
        while (numero.startsWith(u'0')) numero.remove(0, 1);
        escribir(kPAGADOR, QStringLiteral("NUMERO"), numero);
    });
    trap.step([&] {
        const QString idioma = leer(kDEC10I, QStringLiteral("IDIOMA"));
        // The comparison is exact, so a blank, a lower-case letter or any other code is replaced
        // by "C" in the values themselves, and later stages see one of the two codes.
        if (idioma != QLatin1String("C") && idioma != QLatin1String("E"))
            escribir(kDEC10I, QStringLiteral("IDIOMA"), QStringLiteral("C"));
    });
    trap.step([&] {
        validation::clsValFecha fecha;
        QString inicio = leer(kDEC10I, QStringLiteral("FEC_INI"));
        QString fin = leer(kDEC10I, QStringLiteral("FEC_FIN"));
        // Turns a valid date into day/month/year with slashes, for example 01032008 into
        // 01/03/2008. A blank or invalid value is left as read and written back unchanged, without
        // making the step fail.
        auto normalizar = [&](QString& valor) {
            if (common::trimBlanks(valor).isEmpty()) return;
            fecha.Formato(validation::tipffDDMMAAAA);
            fecha.strValor(valor);
            if (fecha.booVal_Correcto())
                valor = fecha.strDia_dd() + u'/' + fecha.strMes_mm() + u'/' + fecha.strAno_aaaa();
        };
        normalizar(inicio);
        normalizar(fin);
        escribir(kDEC10I, QStringLiteral("FEC_INI"), inicio);
        escribir(kDEC10I, QStringLiteral("FEC_FIN"), fin);
    });
    return !trap.failed();
}

// --- Printed copies ---------------------------------------------------------------------------

bool clsMI10I::booImprimirDeclaracion(Coleccion& p_colValores, const QString& p_strReferencia,
                                      const QString& /*p_strFicheroCoordenadas*/, bool p_booUltimaDec,
                                      printengine::clsDocPDF& p_objDocPDF)
{
    // The pages are written once into a file-mode document, which is then sent out as many times
    // as copies are asked for. With zero copies that whole part is skipped, and this is not an
    // error.
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir Declaracion"), QStringLiteral("Aitorpena inprimatu")));
    bool booError = false;
    int32_t intCopiasInteresado = 0;
    QString strIdioma;
    bool booImpresionSolicitada = false;
    pmshared::Copias::Salida salida;
    // Sets booError when the action ends in an error. Actions that merely get false or null back
    // from a call have to set booError themselves, as several below do.
    auto fallo = [&](auto&& accion) {
        if (!trap.step(accion)) booError = true;
    };

    fallo([&] {
        intCopiasInteresado = FCC::lngConvFIC_MEM(objGestorParametros->strParametro(QStringLiteral("COP_INT")));
        salida.strImpresora = objGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
        // Upper-case "X" only.
        salida.booPrevisualizar = objGestorParametros->strParametro(QStringLiteral("PREVISUALIZAR")) == QLatin1String("X");
        // A collective run shows no preview, which also means that printing is requested directly
        // further down, without waiting for the user.
        if (booColectiva) salida.booPrevisualizar = false;
        salida.booSoloUnDoc = objGestorParametros->strParametro(QStringLiteral("SOLO_UN_DOC")) == QLatin1String("X");
        strIdioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        salida.strFicheroPDF = objGestorParametros->strParametro(QStringLiteral("F_PDF"));
    });
    fallo([&] {
        // Raised inside the step so that a missing processor counts as a failed certificate before
        // it is dereferenced for DecidirSalida.
        if (!objProcesadorImpresion) throw common::RunTimeError(91);
        // Needs the printer, preview and PDF settings read above. The flags booImpresionNormal and
        // booImpresionPDF, which choose the outputs in the copy loop, are not set in this method,
        // so this call must come before that loop.
        pmshared::Copias::DecidirSalida(*objProcesadorImpresion, p_objDocPDF, salida);
    });

    if (!booError && !booCancelado() && intCopiasInteresado > 0) {
        std::unique_ptr<printengine::ClsProcesadorImpresion> objDoc;
        fallo([&] {
            objDoc = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), p_strReferencia, true,
                                                                               QString(), nullptr);
            if (!objDoc) booError = true;
        });
        if (!booError) {
            fallo([&] {
                if (!booImprInteresadoAdministracion(p_colValores, *objDoc)) booError = true;
            });
            // Done even when writing the pages failed, so the document is closed before it is
            // released.
            fallo([&] { objDoc->FinalizarDocumento(); });
            // A certificate whose pages could not be written is neither
            // previewed nor printed: it is reported as failed instead.
            if (!booError) {
                fallo([&] {
                    // With a preview, booImpresionSolicitada is left to Previsualizar. If it stays
                    // false, no copy is sent and the certificate still counts as correct.
                    if (salida.booPrevisualizar)
                        pmshared::Copias::Previsualizar(*objDoc, p_strReferencia, strIdioma, salida.strImpresora,
                                                        booImpresionSolicitada);
                    else
                        booImpresionSolicitada = true;
                });
            }
            if (!booError && booImpresionSolicitada) {
                // Both outputs may be on at once: 3 copies then give three to the printer and
                // three to the PDF. A copy that fails sets booError but does not end the loop, so
                // the remaining copies are still tried. Cancellation is not checked between
                // copies.
                for (int32_t copia = 1; copia <= intCopiasInteresado; ++copia) {
                    if (salida.booImpresionNormal) {
                        fallo([&] {
                            if (!pmshared::Copias::booImprimirCopia(*objDoc, salida)) booError = true;
                        });
                    }
                    if (salida.booImpresionPDF) {
                        fallo([&] {
                            const bool booAbrir = pmshared::Copias::booAbrirPDF(*objGestorParametros);
                            if (!pmshared::Copias::booImprimirCopiaPDF(*objDoc, p_objDocPDF, booAbrir)) booError = true;
                        });
                    }
                }
            }
            // With every copy in one job, the job ends after the run's last
            // certificate.
            if (!booError && p_booUltimaDec && salida.booSoloUnDoc) fallo([&] { objDoc->FinImpresionDocFichero(); });
        }
        objDoc.reset();
    }
    // Reached also with zero copies, after a failure or after a cancellation; an error here still
    // turns the result false.
    fallo([&] { objProcesadorImpresion->FinalizarDocumento(); });
    return !booError && !trap.failed();
}

bool clsMI10I::booImprInteresadoAdministracion(Coleccion& p_colValores,
                                               printengine::ClsProcesadorImpresion& p_objProcImp)
{
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir Interesado/Administración"),
                                   QStringLiteral("Interesdunarena/Administrazioarena inprimatu")));
    bool fallo = false;
    // Held by a shared pointer because ImprimirPagina takes the collection in that form.
    auto colMAC_IMP = std::make_shared<Coleccion>();
    // The copy's label has to be in the values before the next step, which builds the page data
    // from them.
    trap.step([&] {
        objGestorObjetos->AsignarValor(kOTROS, QStringLiteral("IMP_EJEMPLAR"),
                                       QVariant(common::trimBlanks(strMensaje(QStringLiteral("146"), QStringLiteral("MEN")))),
                                       *registroObjeto(p_colValores, kOTROS));
    });
    trap.step([&] {
        clsDeclaracion10I declaracion;
        declaracion.objGestorErrores = objGestorErrores;
        declaracion.objGestorObjetos = objGestorObjetos;
        declaracion.objGestorMensajes = objGestorMensajes;
        declaracion.objGestorParametros = objGestorParametros;
        if (!declaracion.booObtenerMAC_IMP(p_colValores, *colMAC_IMP)) fallo = true;
    });
    // The page needs both steps above: fallo covers a false result, and the trap covers an error,
    // including one while setting the label. A cancellation skips the page without making the
    // method return false.
    if (!booCancelado() && !fallo && !trap.failed()) {
        trap.step([&] {
            bool impresa = false;
            p_objProcImp.ImprimirPagina(colMAC_IMP, QStringLiteral("10I01"),
                                        platform::textIn(QStringLiteral("Certificado de Retenciones (10-I)"),
                                                         QStringLiteral("Atxikipenen ziurtagiria (10-I)")),
                                        false, nullptr, &impresa);
        });
    }
    return !fallo && !trap.failed();
}

} // namespace cert10i
