// The Internet road of a form-115 run: each return becomes an entry of the
// XML manager; after the last one the returns are checked together (one
// form, one year, one period, no declarant twice), the file is written and
// its summary sheet printed.
//
// A failed check or a refused generation leaves serious findings, so the
// run closes failed, and never a file under the target name: an
// inconsistent file is still written by the manager, and an earlier run's
// file must not pass for this one.

#include "form115/clsDeclaracion115.h"
#include "form115/clsMI115.h"
#include "form115/Modulo115.h"
#include "platform/TextLanguage.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/TextCodec.h"
#include "objects/clsgestorObjetos.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printengine/clsPaginaImpresion.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "printservices/clsGestor_XML.h"
#include "shared/ArchivoInternet.h"

#include <QFileInfo>

namespace form115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::StepTrap;

namespace {

const QString kXMLIMP = QStringLiteral("XMLIMP");
const QString kOTROS = QStringLiteral("OTROS");
// Reference of the findings of the checks across returns.
const QString kReferenciaComprobacion = QStringLiteral("-----------");
// The sheet's name in the run's language (its print and a failed output say it).
QString strTituloHoja()
{
    return platform::textIn(QStringLiteral("Modelo 115 - Hoja Internet"),
                            QStringLiteral("115 eredua - Interneteko orria"));
}

// The object's record of a return; a run-time error when it lacks it.
Coleccion& registro(const Coleccion& p_colValores, const QString& p_strObjeto)
{
    const ColeccionPtr col = colObjeto(p_colValores, p_strObjeto);
    if (!col)
        throw common::RunTimeError(common::rterr::ElementNotFound,
                                   platform::textIn(QStringLiteral("No se encuentra el objeto '%1'."),
                                                    QStringLiteral("Ez da '%1' objektua aurkitu."))
                                       .arg(p_strObjeto));
    return *col;
}

// The first return of the list; a run-time error for an empty list.
const Coleccion& primera(const QList<ColeccionPtr>& p_colDatos)
{
    // isEmpty is tested first because front may not be called on an empty QList. A null first
    // entry raises the same error.
    if (p_colDatos.isEmpty() || !p_colDatos.front())
        throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
    return *p_colDatos.front();
}

} // namespace

// Fills both results from the DECLARANTE record and lets the error of registro pass when there is
// none, so it has to be called within a step. The pair tells which return a refused value belongs
// to.
void clsMI115::DeclaranteDe(const Coleccion& p_colValores, QString& p_strNIF, QString& p_strNombre) const
{
    const Coleccion& declarante = registro(p_colValores, QStringLiteral("DECLARANTE"));
    objGestorObjetos->RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), p_strNIF, declarante);
    objGestorObjetos->RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE"), p_strNombre, declarante);
}

// --- One return into the XML manager ---------------------------------------------------------

bool clsMI115::booAcumularDeclaracionInternet(Coleccion& p_colValores, Coleccion& p_colPDF,
                                              QString& p_strFicheroCoordenadas)
{
    // Hands one return to the XML manager as a print form, a copy of the PDF data and the name of
    // a temporary file. This method creates that file but writes nothing into it; the name goes
    // back to the caller through p_strFicheroCoordenadas, and nothing here deletes the file.
    StepTrap trap(platform::textIn(QStringLiteral("Acumular Declaración Internet"),
                                   QStringLiteral("Interneteko aitorpena metatu")));
    bool fallo = false;
    // 1.
    trap.step([&] {
        if (!objGestorXML || !objGestorObjetos) throw common::RunTimeError(91);
        p_strFicheroCoordenadas = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZKQ"));
        if (p_strFicheroCoordenadas.isEmpty())
            throw common::RunTimeError(common::rterr::PathFileAccessError,
                                       platform::textIn(QStringLiteral("No se puede crear el fichero temporal de impresos."),
                                                        QStringLiteral("Ezin da inprimakien aldi baterako fitxategia sortu.")));
    });
    // 2.
    auto impresion = std::make_shared<Coleccion>();
    // impresion is made anew in each call and is later given to the manager without a copy, since
    // nothing else here holds it. A false answer raises no error, so it has to be noted in fallo.
    trap.step([&] {
        clsDeclaracion115 declaracion;
        if (!declaracion.booObtenerMAC_IMP(*objGestorObjetos, p_colValores, *impresion, true)) fallo = true;
    });
    // 3. The manager keeps the collections it is given: it gets its own copy
    // of the PDF data, which the processing of the return releases.
    trap.step([&] {
        auto pdf = std::make_shared<Coleccion>(p_colPDF);
        // A refused value names the return's declarant.
        QString nif, nombre;
        DeclaranteDe(p_colValores, nif, nombre);
        // The callback captures nif and nombre by value, so it owns its texts and stays usable
        // even if it is called after this step's locals are gone.
        objGestorXML->AddDeclaracion(impresion, std::make_shared<Coleccion>(), pdf, false, p_strFicheroCoordenadas, 1,
                                     [nif, nombre](const QString& rechazo, const QString&) {
                                         return platform::withRefusedLine(rechazo, nif, nombre);
                                     });
    });
    return !fallo && !trap.failed();
}

// --- The returns checked together ---------------------------------------------------------------

bool clsMI115::booAgregarNIF(const QString& p_strNIF, Coleccion& p_colNIF)
{
    // Trimming and upper case make the comparison independent of how the value was typed: " ab1"
    // and "AB1 " both give the key AB1, so the second is a repeat and the result is false. False
    // also comes back when the collection refuses the key.
    const QString clave = common::trimBlanks(p_strNIF).toUpper();
    if (p_colNIF.contains(clave)) return false;
    return p_colNIF.add(clave, clave);
}

// Goes through the whole list and writes a finding for each mismatch instead of stopping at the
// first, so one run reports them together. p_colXML gets the file header only when the pass ended
// without a finding or a trapped error; otherwise it keeps what it held.
bool clsMI115::booValidarModeloEjercicioPeriodoXML(const QList<ColeccionPtr>& p_colDatosInternet, Coleccion& p_colXML)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Modelo, Ejercicio y Período"),
                                   QStringLiteral("Eredua, ekitaldia eta aldia egiaztatu")));
    bool fallo = false;
    bool primeraDeclaracion = true;
    QString periodoReferencia;
    qint32 ejercicioReferencia = 0;
    Coleccion colNIF;
    auto hallazgo = [&](const char* codigo, const QString& anadido) {
        const QString c = QString::fromLatin1(codigo);
        EscribirHallazgo(c, QStringLiteral("GRV"), strMensaje(c, QStringLiteral("GRV")) + anadido,
                         kReferenciaComprobacion);
    };

    // With no returns the loop would do nothing and raise no complaint. The error thrown here
    // makes trap.failed true, which keeps the header from being built and turns the result to
    // false.
    if (p_colDatosInternet.isEmpty()) trap.step([] { throw common::RunTimeError(common::rterr::SubscriptOutOfRange); });
    for (const ColeccionPtr& valores : p_colDatosInternet) {
        trap.step([&] {
            if (!valores) throw common::RunTimeError(common::rterr::TypeMismatch);
            // 1.
            const Coleccion& xml = registro(*valores, kXMLIMP);
            QString modelo, periodo, nif;
            qint32 ejercicio = 0;
            objGestorObjetos->RecuperarValor(kXMLIMP, QStringLiteral("XML_MODELO"), modelo, xml);
            objGestorObjetos->RecuperarValor(kXMLIMP, QStringLiteral("XML_EJERCICIO"), ejercicio, xml);
            objGestorObjetos->RecuperarValor(kXMLIMP, QStringLiteral("XML_PERIODO"), periodo, xml);
            objGestorObjetos->RecuperarValor(kXMLIMP, QStringLiteral("XML_NIF"), nif, xml);
            // 2-6.
            if (!booAgregarNIF(nif, colNIF)) {
                hallazgo("110", QStringLiteral(" -> ") + nif);
                fallo = true;
            }
            if (modelo != QLatin1String("115")) {
                hallazgo("005", modelo);
                fallo = true;
            }
            // The first return sets the reference and so agrees with itself. With periods 1, 2, 1
            // the second return gives one finding 109 and the other two give none.
            if (primeraDeclaracion) {
                periodoReferencia = periodo;
                ejercicioReferencia = ejercicio;
                primeraDeclaracion = false;
            }
            if (periodo != periodoReferencia) {
                fallo = true;
                hallazgo("109", QString());
            }
            if (ejercicio != ejercicioReferencia) {
                fallo = true;
                hallazgo("108", QString());
            }
        });
    }
    colNIF.clear();

    if (!fallo && !trap.failed()) {
        trap.step([&] {
            // The first return can speak for the file because the pass above found model, year and
            // period alike. XML_COD_PERIODO, XML_ORIGEN and VERSION are not compared there and are
            // taken from it as they stand.
            const Coleccion& valores = primera(p_colDatosInternet);
            const Coleccion& xml = registro(valores, kXMLIMP);
            const Coleccion& otros = registro(valores, kOTROS);
            Coleccion cabecera;
            auto anadir = [&](const QString& objeto, const char* propiedad, const Coleccion& r, bool entero) {
                const QString p = QString::fromLatin1(propiedad);
                QVariant v;
                if (entero) {
                    qint32 n = 0;
                    objGestorObjetos->RecuperarValor(objeto, p, n, r);
                    v = QVariant::fromValue(n);
                } else {
                    QString t;
                    objGestorObjetos->RecuperarValor(objeto, p, t, r);
                    v = t;
                }
                // The key comes from the property's number in the object manager: number 7 gives
                // K_7. Numbers are asked for two objects, XMLIMP and OTROS; if they met on one
                // number the second value would be refused, and the error would abandon the header
                // before p_colXML is touched.
                if (!cabecera.add(v, QStringLiteral("K_%1").arg(objGestorObjetos->lngContador(objeto, p))))
                    throw common::RunTimeError(common::rterr::DuplicateKey);
            };
            anadir(kXMLIMP, "XML_MODELO", xml, false);
            anadir(kXMLIMP, "XML_EJERCICIO", xml, true);
            anadir(kXMLIMP, "XML_COD_PERIODO", xml, false);
            anadir(kXMLIMP, "XML_ORIGEN", xml, false);
            anadir(kOTROS, "VERSION", otros, false);
            // Only a complete header replaces the one held.
            while (p_colXML.count() > 0) p_colXML.remove(1);
            for (const auto& e : cabecera) p_colXML.add(e.value, e.key);
        });
    }
    return !fallo && !trap.failed();
}

// --- The file ------------------------------------------------------------------------------------------

bool clsMI115::booGenerarFicheroInternet(const QString& p_strFicheroInternet,
                                         const QList<ColeccionPtr>& /*p_colDatosInternet*/, Coleccion& p_colXML)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Generar Fichero Internet"), QStringLiteral("Interneterako fitxategia sortu")));
    bool correcto = false;
    // One trimmed name is used for writing and for discarding, so a failure discards the same file
    // that was being made.
    const QString fichero = common::trimBlanks(p_strFicheroInternet);
    // 1.
    trap.step([&] {
        const Version v = versionPrograma();
        // correcto stays false when the call throws, so a refusal and an exception take the same
        // way below. The manager receives its own copy of the header, which leaves p_colXML to the
        // caller.
        correcto = objGestorXML->booGenerarFichero(fichero, std::make_shared<Coleccion>(p_colXML), false,
                                                   m_lngNumeroDeclaracionProceso, QString::number(v.intMayor),
                                                   QString::number(v.intMenor), QString::number(v.intRevision), true,
                                                   QString());
    });
    if (correcto && !trap.failed()) return true;
    // 2.
    trap.step([&] {
        const QString codigo = pmshared::ArchivoInternet::strCodigoRechazo(
            objGestorXML ? objGestorXML->strCodigoError() : QString(),
            {QStringLiteral("105"), QStringLiteral("106"), QString(), QStringLiteral("107")});
        // Written within a step of its own, so that an error while reporting does not keep
        // DescartarFichero from being reached.
        EscribirHallazgo(codigo, QStringLiteral("GRV"), strMensaje(codigo, QStringLiteral("GRV")), kReferenciaProceso);
    });
    pmshared::ArchivoInternet::DescartarFichero(fichero);
    return false;
}

// --- The summary sheet ------------------------------------------------------------------------------

bool clsMI115::booCargarColeccionListado(const QList<ColeccionPtr>& p_colValores, Coleccion& p_colListas)
{
    // Builds the nested collection for the list page: LISTADO_INTERNET holds DATOS, one row per
    // return in list order, and TOTALES, which is left empty. The whole is added to p_colListas
    // last, so a return that fails halfway leaves that collection as it was.
    StepTrap trap(
        platform::textIn(QStringLiteral("Cargar Colección Listado"), QStringLiteral("Zerrendaren bilduma kargatu")));
    trap.step([&] {
        const objects::clsgestorObjetos& g = *objGestorObjetos;
        auto clave = [&](const char* propiedad) {
            return QStringLiteral("K_%1").arg(g.lngContador(kXMLIMP, QString::fromLatin1(propiedad)));
        };
        auto datos = std::make_shared<Coleccion>();
        qint32 numero = 1;
        for (const ColeccionPtr& valores : p_colValores) {
            if (!valores) throw common::RunTimeError(common::rterr::TypeMismatch);
            const Coleccion& xml = registro(*valores, kXMLIMP);
            auto fila = std::make_shared<Coleccion>();
            // The numbering is not read from the record but counted here, from 1 upwards: the
            // third return of the list gets 3.
            fila->add(QVariant::fromValue(numero), clave("XML_NUMERACION"));
            for (const char* p : {"XML_NIF", "XML_NOMBRE", "XML_FORMA_PAGO", "XML_RESULTADO", "XML_TIPO_RESULTADO"}) {
                QString t;
                g.RecuperarValor(kXMLIMP, QString::fromLatin1(p), t, xml);
                fila->add(t, clave(p));
            }
            datos->add(QVariant::fromValue(fila));
            ++numero;
        }
        auto lista = std::make_shared<Coleccion>();
        lista->add(QVariant::fromValue(datos), QStringLiteral("DATOS"));
        lista->add(QVariant::fromValue(std::make_shared<Coleccion>()), QStringLiteral("TOTALES"));
        if (!p_colListas.add(QVariant::fromValue(lista), QStringLiteral("LISTADO_INTERNET")))
            throw common::RunTimeError(common::rterr::DuplicateKey);
    });
    return !trap.failed();
}

// Puts the file's details into the first return, turns the returns into print forms, writes the
// pages, shows the preview where there is a screen, and sends the sheet to printer and PDF. It has
// to run once the Internet file stands under the name in F_INTERNET, because date and size are
// taken from the file itself. A cancelled run or a refused preview does not make the result false.
bool clsMI115::booImprimirHojaInternet(const QList<ColeccionPtr>& p_colDatosInternet,
                                       printengine::ClsProcesadorImpresion& p_objProcImp,
                                       const QString& p_strReferencia, printengine::clsDocPDF& p_objDocPDF)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Imprimir Hoja Internet"), QStringLiteral("Interneteko orria inprimatu")));
    bool fallo = false;
    const objects::clsgestorObjetos& g = *objGestorObjetos;
    QString nombre, ajustado, idioma, impresora, pdf;
    bool previsualizar = false, normal = false, conPDF = false;
    QList<ColeccionPtr> impresos;

    // 1-2.
    trap.step([&] {
        nombre = objGestorParametros->strParametro(QStringLiteral("F_INTERNET"));
        ajustado = BFG_FIC::strAbreviarRuta(nombre, g.lngNumero(kXMLIMP, QStringLiteral("XML_NOM_FIC_AJUSTADO")));
        idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        impresora = objGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
        // An X in either case turns the preview on; other text, also an X with a blank beside it,
        // leaves it off.
        previsualizar = objGestorParametros->strParametro(QStringLiteral("PREVISUALIZAR")).toUpper() == QLatin1String("X");
        pdf = objGestorParametros->strParametro(QStringLiteral("F_PDF"));
    });
    // 3.
    trap.step([&] {
        // normal and conPDF start as false and get their values here. The PDF document is given
        // its file name only when PDF output is chosen.
        p_objProcImp.CalcularParametrosImpresion(impresora, pdf, normal, conPDF, previsualizar);
        if (conPDF) p_objDocPDF.AsignarNombreFichero(pdf);
    });
    // 4. The file values go into the first return, whose print form the
    // sheet shows.
    if (p_colDatosInternet.isEmpty()) trap.step([] { throw common::RunTimeError(common::rterr::SubscriptOutOfRange); });
    qint32 numero = 1;
    for (const ColeccionPtr& valores : p_colDatosInternet) {
        const bool hecho = trap.step([&] {
            if (!valores) throw common::RunTimeError(common::rterr::TypeMismatch);
            // These values must be in the record before booObtenerMAC_IMP runs for it, or the
            // sheet printed from impresos.front() would lack them. With 4 returns XML_NUM_DEC
            // becomes 4 in the first record; the other records do not receive it.
            if (numero == 1) {
                Coleccion& xml = registro(*valores, kXMLIMP);
                // The file is looked up under the trimmed name, as booGenerarFicheroInternet does,
                // while XML_FIC_NOM keeps the parameter's text as given. QFileInfo gives size 0
                // for a file that is not there.
                const QString ruta = common::trimBlanks(nombre);
                g.AsignarValor(kXMLIMP, QStringLiteral("XML_FIC_NOM"), nombre, xml);
                g.AsignarValor(kXMLIMP, QStringLiteral("XML_NOM_FIC_AJUSTADO"), ajustado, xml);
                g.AsignarValor(kXMLIMP, QStringLiteral("XML_FIC_FECHA"),
                               pmshared::ArchivoInternet::strFechaFichero(ruta), xml);
                g.AsignarValor(kXMLIMP, QStringLiteral("XML_FIC_TAM"),
                               pmshared::ArchivoInternet::strTamanoFichero(QFileInfo(ruta).size()), xml);
                g.AsignarValor(kXMLIMP, QStringLiteral("XML_NUM_DEC"),
                               QVariant::fromValue(qint32(p_colDatosInternet.size())), xml);
            }
            auto impresion = std::make_shared<Coleccion>();
            clsDeclaracion115 declaracion;
            // The false answer is made an error so that the step reports it and hecho ends the
            // loop: one return that cannot be converted means no sheet.
            if (!declaracion.booObtenerMAC_IMP(g, *valores, *impresion, true))
                throw common::RunTimeError(common::rterr::InvalidPropertyValue);
            impresos << impresion;
            ++numero;
        });
        if (!hecho) {
            fallo = true;
            break;
        }
    }
    // 5.
    if (fallo || trap.failed()) {
        // Nothing has been printed yet at this point. Trapped errors of the parameter and output
        // steps end here too, through trap.failed.
        impresos.clear();
        return false;
    }
    // 6. The last page of each mark counts.
    QString paginaC, paginaL;
    // Marks are compared trimmed and in upper case, so " c" counts as C. If pages 10 and 20 both
    // carry C, paginaC ends as 20; without such a page the code stays empty.
    trap.step([&] {
        const printengine::ColPaginasPtr paginas = p_objProcImp.colPaginas();
        if (!paginas) return;
        for (const auto& e : *paginas) {
            const auto& pagina = e.value;
            if (!pagina) continue;
            const QString marca = pagina->strEspecial.trimmed().toUpper();
            if (marca == QLatin1String("C")) paginaC = pagina->strCodigo;
            if (marca == QLatin1String("L")) paginaL = pagina->strCodigo;
        }
    });
    // 7.
    if (booCancelado()) {
        impresos.clear();
        return !trap.failed();
    }
    // 8.
    trap.step([&] {
        // impresos has one form per return, but the pages are printed from the first; its size
        // chooses the layout. Two or more returns give the C page and then the L page with the
        // list. A single return gives page 11502, and the marks play no part.
        if (impresos.size() > 1) {
            p_objProcImp.ImprimirPagina(impresos.front(), paginaC, strTituloHoja(), false, nullptr);
            auto listas = std::make_shared<Coleccion>();
            if (booCargarColeccionListado(p_colDatosInternet, *listas))
                p_objProcImp.booImprimirPagina_y_Anexos(paginaL, impresos.front(), listas, false);
            else
                fallo = true;
        } else {
            p_objProcImp.ImprimirPagina(impresos.front(), QStringLiteral("11502"), strTituloHoja(), false, nullptr);
        }
    });
    // 9. Without anyone at the screen there is no preview to answer: the
    // sheet goes where the parameters send it.
    bool imprimir = true;
    trap.step([&] {
        p_objProcImp.FinalizarDocumento();
        if (previsualizar && booHayPantalla()) {
            // Cleared before the preview opens, so that an error inside it sends nothing out; from
            // then on the preview's answer decides.
            imprimir = false;
            p_objProcImp.Preview_ModoDeclaracion(p_strReferencia, idioma, impresora, imprimir);
        }
    });
    // 10. A sheet that reaches neither printer nor PDF is said in the error
    // file, so the main program can tell the user which output failed.
    auto salidaFallida = [&](const QString& p_strSalida) {
        fallo = true;
        const QString c = QStringLiteral("992");
        trap.step([&] {
            EscribirHallazgo(c, QStringLiteral("GRV"), strMensaje(c, QStringLiteral("GRV")) + QStringLiteral(": ") + p_strSalida,
                             p_strReferencia);
        });
    };
    if (imprimir) {
        if (normal) {
            bool hecho = false;
            // hecho is false unless the call itself answers true, so an exception and a refusal
            // are both reported. With a blank printer name the finding names the sheet instead.
            trap.step([&] { hecho = p_objProcImp.booImprimir_DocFichero(p_objProcImp.strFicheroDOC(), impresora, true); });
            if (!hecho) salidaFallida(impresora.trimmed().isEmpty() ? strTituloHoja() : impresora.trimmed());
        }
        // Does not depend on the printer's outcome: if both outputs fail, a finding 992 is written
        // for each.
        if (conPDF) {
            bool hecho = false;
            trap.step([&] {
                hecho = p_objProcImp.booImprimirPDF_DocFichero(p_objProcImp.strFicheroDOC(), &p_objDocPDF, QString(),
                                                               QString(), false);
            });
            if (!hecho) salidaFallida(pdf.trimmed());
        }
    }
    // 11.
    impresos.clear();
    return !fallo && !trap.failed();
}

} // namespace form115
