// The printed copies of a form-115 return: the administration's copy (with
// the PDF417 symbol) and the interested party's copies, each written first
// into a print-record file and then previewed, printed or added to the run's
// PDF document; in an Internet run only the interested party's file, which
// the Internet file takes its printed-forms section from.

#include "form115/Modulo115.h"
#include "form115/clsDeclaracion115.h"
#include "form115/clsMI115.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printengine/clsPaginaImpresion.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "shared/Copias.h"

#include <memory>

namespace form115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::StepTrap;

namespace {

// The same name serves as the key of the record in colValores and as the object name handed to the
// object manager, so both uses must keep to one constant.
const QString kOTROS = QStringLiteral("OTROS");
// Asked when a box may show it, in the run's language.
QString strTitulo()
{
    return platform::textIn(QStringLiteral("Imprimir Declaración"), QStringLiteral("Aitorpena inprimatu"));
}

Coleccion& registroOtros(const Coleccion& colValores)
{
    // An entry that is no collection gives a null pointer here, which becomes a run-time error
    // naming the record; calls therefore belong inside a trap step. The reference stays good after
    // r is gone because colValores still holds the record.
    const ColeccionPtr r = colValores.item(kOTROS).value<ColeccionPtr>();
    if (!r) throw common::RunTimeError(common::rterr::ElementNotFound, kOTROS);
    return *r;
}

} // namespace

// Takes the bitmap's file name from PDF_BMP_01, deletes the file and then blanks the property, so
// that print forms built afterwards find no symbol. A second call finds the name blank and deletes
// nothing, which matters because a return with both copies gets here twice: after the
// administration's pages and before the interested party's.
void clsMI115::BorrarSimboloPDF417(Coleccion& p_colValores)
{
    // Errors are ignored: a symbol that cannot be removed must not stop the
    // copies.
    StepTrap trap = StepTrap::silent();
    trap.step([&] {
        Coleccion& otros = registroOtros(p_colValores);
        QString bitmap;
        objGestorObjetos->RecuperarValor(kOTROS, QStringLiteral("PDF_BMP_01"), bitmap, otros);
        if (!bitmap.isEmpty()) BFG_FIC::booBorrarFichero(bitmap);
        objGestorObjetos->AsignarValor(kOTROS, QStringLiteral("PDF_BMP_01"), QVariant(QString()), otros);
    });
}

// Decides the outputs once, then builds the administration's document and after it the interested
// party's. The order is fixed: the administration's pages need the symbol that the other copy
// removes from p_colValores, and the answer to the administration's preview decides whether the
// interested party's copies go out. A cancelled run or a preview closed without printing is no
// failure by itself, so the result can be true with nothing printed.
bool clsMI115::booImprimirDeclaracion(Coleccion& p_colValores, const QString& p_strReferencia,
                                      printservices::clsGestorProgreso& p_objGestorProgreso, bool p_booInternet,
                                      const QString& p_strFicheroCoordenadas, printengine::clsDocPDF& p_objDocPDF)
{
    StepTrap trap(strTitulo());
    bool booError = false;
    int16_t intCopiasInteresado = 0;
    int16_t intCopiasAdministracion = 0;
    QString strIdioma;
    bool booImpresionSolicitada = false;
    bool booAbrir = false;
    pmshared::Copias::Salida salida;
    // Notes in booError the steps that did not complete. Callees that report failure by returning
    // false do not fail the step, so the step's code has to set booError for them.
    auto paso = [&](auto&& accion) {
        if (!trap.step(accion)) booError = true;
    };

    // Output decision. Both counts are converted in every run: one that is
    // not a number stops every copy of the return, also in an Internet run.
    paso([&] {
        const int16_t interesado = common::CInt(QVariant(objGestorParametros->strParametro(QStringLiteral("COP_INT"))));
        const int16_t administracion =
            common::CInt(QVariant(objGestorParametros->strParametro(QStringLiteral("COP_ADM"))));
        // An Internet run replaces both counts whatever the parameters say: COP_INT 3 and COP_ADM
        // 1 become 1 and 0, so the administration's block is passed over and one interested
        // party's file is built.
        intCopiasInteresado = p_booInternet ? int16_t(1) : interesado;
        intCopiasAdministracion = p_booInternet ? int16_t(0) : administracion;
    });
    // No copy asked for: nothing to decide, and no print engine needed.
    if (!booError && intCopiasInteresado <= 0 && intCopiasAdministracion <= 0) return !trap.failed();
    if (!booError) {
        paso([&] {
            salida.strImpresora = objGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
            salida.booPrevisualizar =
                objGestorParametros->strParametro(QStringLiteral("PREVISUALIZAR")).toUpper() == QLatin1String("X");
            // A data file of several returns is never previewed.
            if (booColectiva) salida.booPrevisualizar = false;
            salida.booSoloUnDoc =
                objGestorParametros->strParametro(QStringLiteral("SOLO_UN_DOC")).toUpper() == QLatin1String("X");
            strIdioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
            salida.strFicheroPDF = objGestorParametros->strParametro(QStringLiteral("F_PDF"));
        });
        paso([&] {
            if (!objProcesadorImpresion) throw common::RunTimeError(91);
            // Has to follow the reading of the parameters, since the decision works on the
            // printer, preview and PDF values placed in salida. For the Internet both outputs are
            // switched off afterwards, so the decision cannot send the copy anywhere.
            pmshared::Copias::DecidirSalida(*objProcesadorImpresion, p_objDocPDF, salida);
            if (p_booInternet) {
                salida.booImpresionNormal = false;
                salida.booImpresionPDF = false;
            }
        });
    }

    // One output of a copy's print-record file: printer first, then PDF.
    auto salidaCopia = [&](printengine::ClsProcesadorImpresion& objDoc) {
        // booError is not tested between the two outputs: a copy the printer refuses is still
        // offered to the PDF document, and either failure makes the whole call return false.
        if (salida.booImpresionNormal)
            paso([&] {
                if (!pmshared::Copias::booImprimirCopia(objDoc, salida)) booError = true;
            });
        if (salida.booImpresionPDF)
            paso([&] {
                booAbrir = pmshared::Copias::booAbrirPDF(*objGestorParametros);
                if (!pmshared::Copias::booImprimirCopiaPDF(objDoc, p_objDocPDF, booAbrir)) booError = true;
            });
    };

    // The administration's copy: one, whatever number above 0 is asked for.
    if (!booError && intCopiasAdministracion > 0) {
        std::unique_ptr<printengine::ClsProcesadorImpresion> objDoc;
        paso([&] {
            objDoc = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(QStringLiteral("A"), p_strReferencia,
                                                                               true, QString(), nullptr);
            if (!objDoc) booError = true;
        });
        if (!booError) {
            paso([&] {
                if (!booImprInteresadoAdministracion(true, p_colValores, p_strReferencia, p_objGestorProgreso, *objDoc,
                                                     p_booInternet))
                    booError = true;
            });
            // Also runs when the pages reported a failure, so the document is closed in both
            // cases; preview and output come after it.
            paso([&] { objDoc->FinalizarDocumento(); });
        }
        if (!booError) {
            paso([&] {
                if (!salida.booPrevisualizar) {
                    // Without a preview the copies count as asked for. With one, the flag is left
                    // to Previsualizar. It is read twice afterwards: for this copy's output and
                    // for the interested party's copies.
                    booImpresionSolicitada = true;
                } else if (!booHayPantalla()) {
                    // Nobody can close a preview: the copy goes out as if
                    // asked for, and the error file says why there was none.
                    EscribirHallazgo(QStringLiteral("178"), QStringLiteral("AVI"),
                                     strMensaje(QStringLiteral("178"), QStringLiteral("AVI")), p_strReferencia);
                    pmshared::Copias::Previsualizar(*objDoc, p_strReferencia, strIdioma, salida.strImpresora,
                                                    booImpresionSolicitada);
                } else {
                    pmshared::Copias::Previsualizar(*objDoc, p_strReferencia, strIdioma, salida.strImpresora,
                                                    booImpresionSolicitada);
                }
            });
            if (booImpresionSolicitada) salidaCopia(*objDoc);
            // The closing call belongs to the last document made. When interested party's copies
            // are due it is left to their block, which makes it on its own objDoc; with COP_ADM 1
            // and COP_INT 0 it is made here.
            if (!booError && intCopiasInteresado == 0 && salida.booSoloUnDoc)
                paso([&] { objDoc->FinImpresionDocFichero(); });
        }
        objDoc.reset();
    }

    // The interested party's copies follow the administration's preview.
    if (!booError && !p_objGestorProgreso.booCancelado() && intCopiasInteresado > 0) {
        std::unique_ptr<printengine::ClsProcesadorImpresion> objDoc;
        paso([&] {
            objDoc = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), p_strReferencia,
                                                                               true, QString(), nullptr);
            if (!objDoc) booError = true;
        });
        if (!booError) {
            paso([&] {
                if (!booImprInteresadoAdministracion(false, p_colValores, p_strReferencia, p_objGestorProgreso, *objDoc,
                                                     p_booInternet))
                    booError = true;
            });
            paso([&] { objDoc->FinalizarDocumento(); });
            // With COP_ADM 1 and COP_INT 2, a preview closed without printing leaves the flag
            // false and neither copy goes out. With COP_ADM 0 the flag is false too, but there was
            // no preview to refuse, so both go out. The record file is built in either case.
            if (!p_booInternet && (booImpresionSolicitada || intCopiasAdministracion == 0)) {
                // The pages were built once and the loop repeats their output, so 3 copies mean 3
                // print calls. A copy that is refused sets booError but does not end the loop.
                if (salida.booImpresionNormal)
                    for (int16_t i = 0; i < intCopiasInteresado; ++i)
                        paso([&] {
                            if (!pmshared::Copias::booImprimirCopia(*objDoc, salida)) booError = true;
                        });
                if (salida.booImpresionPDF) {
                    paso([&] { booAbrir = pmshared::Copias::booAbrirPDF(*objGestorParametros); });
                    // The PDF document receives one set of pages per copy.
                    for (int16_t i = 0; i < intCopiasInteresado; ++i)
                        paso([&] {
                            if (!pmshared::Copias::booImprimirCopiaPDF(*objDoc, p_objDocPDF, booAbrir)) booError = true;
                        });
                }
            }
            if (!booError && salida.booSoloUnDoc) paso([&] { objDoc->FinImpresionDocFichero(); });
            // Needs the finished document, and objDoc still alive to tell its file name. In an
            // Internet run this copy is what the method delivers, since both outputs are off.
            if (!booError && !p_strFicheroCoordenadas.isEmpty())
                paso([&] {
                    if (!BFG_FIC::booCopiarFichero(objDoc->strFicheroDOC(), p_strFicheroCoordenadas)) booError = true;
                });
        }
        objDoc.reset();
    }
    return !booError && !trap.failed();
}

// Builds one document's pages: it writes the copy mark into the OTROS record, lets
// clsDeclaracion115 turn p_colValores into the print form colMAC_IMP, then prints the pages whose
// marks suit the copy. The copy mark, and for the interested party the removal of the symbol, must
// come before that conversion, because the pages are printed from its result. p_colValores stays
// changed after the call, and closing the document is left to the caller.
bool clsMI115::booImprInteresadoAdministracion(bool p_booAdministracion, Coleccion& p_colValores,
                                               const QString& /*p_strReferencia*/,
                                               printservices::clsGestorProgreso& p_objGestorProgreso,
                                               printengine::ClsProcesadorImpresion& p_objProcImp, bool& p_booInternet)
{
    StepTrap trap(strTitulo());
    bool fallo = false;
    auto colMAC_IMP = std::make_shared<Coleccion>();
    auto paso = [&](auto&& accion) {
        if (!trap.step(accion)) fallo = true;
    };
    auto asignar = [&](const char* propiedad, const QString& valor) {
        objGestorObjetos->AsignarValor(kOTROS, QString::fromLatin1(propiedad), QVariant(valor), registroOtros(p_colValores));
    };

    // The copy mark: the administration's in both languages, the interested
    // party's in the run's language.
    paso([&] {
        if (p_booAdministracion) {
            asignar("EJEMPLAR",
                    common::trimBlanks(objGestorMensajes->strMensaje(QStringLiteral("145"), QStringLiteral("MEN"), QStringLiteral("C"))));
            asignar("EJEMPLAR_ADMIN_EUS",
                    common::trimBlanks(objGestorMensajes->strMensaje(QStringLiteral("145"), QStringLiteral("MEN"), QStringLiteral("E"))));
        } else {
            asignar("EJEMPLAR",
                    common::trimBlanks(objGestorMensajes->strMensaje(
                        QStringLiteral("146"), QStringLiteral("MEN"), objGestorParametros->strParametro(QStringLiteral("IDIOMA")))));
        }
    });
    // The interested party's copy never carries the PDF417 symbol.
    if (!p_booAdministracion) BorrarSimboloPDF417(p_colValores);
    paso([&] {
        clsDeclaracion115 declaracion;
        declaracion.objGestorErrores = objGestorErrores;
        declaracion.objGestorMensajes = objGestorMensajes;
        declaracion.objGestorParametros = objGestorParametros;
        if (!declaracion.booObtenerMAC_IMP(*objGestorObjetos, p_colValores, *colMAC_IMP, false)) fallo = true;
    });

    if (!fallo && !p_objGestorProgreso.booCancelado()) {
        const printengine::ColPaginasPtr paginas = p_objProcImp.colPaginas();
        if (p_booAdministracion) {
            paso([&] {
                if (!paginas) return;
                for (const auto& e : *paginas) {
                    // Pages are picked by their own mark, compared exactly: ADM must equal S.
                    // Without a page list nothing is printed and no error is raised.
                    if (!e.value || e.value->strMarca(QStringLiteral("ADM")) != QLatin1String("S")) continue;
                    bool impresa = false;
                    p_objProcImp.ImprimirPagina(colMAC_IMP, e.value->strCodigo,
                                                platform::textIn(QStringLiteral("Mod.115 - Administración"),
                                                                 QStringLiteral("115 eredua - Administrazioa")),
                                                false, nullptr, &impresa);
                }
            });
            // The symbol is gone once the administration's pages hold it.
            BorrarSimboloPDF417(p_colValores);
        } else if (!p_objGestorProgreso.booCancelado()) {
            // The NET mark splits the interested party's pages into two sets: S pages for an
            // Internet run, N pages for a printed one. A page whose mark is neither appears in
            // neither.
            const QString marca = p_booInternet ? QStringLiteral("S") : QStringLiteral("N");
            paso([&] {
                if (!paginas) return;
                for (const auto& e : *paginas) {
                    if (!e.value || e.value->strMarca(QStringLiteral("NET")) != marca) continue;
                    bool impresa = false;
                    p_objProcImp.ImprimirPagina(colMAC_IMP, e.value->strCodigo,
                                                platform::textIn(QStringLiteral("Mod.115 - Interesado 2"),
                                                                 QStringLiteral("115 eredua - Interesduna 2")),
                                                false, nullptr, &impresa);
                }
            });
        }
    }
    colMAC_IMP.reset();
    return !fallo && !trap.failed();
}

} // namespace form115
