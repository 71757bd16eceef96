// The print-engine start and the printed copies of a presentation: the
// administration copy (presenter pages, each declaration's cover pages and
// PDF417 pages, the label) and the interested-party copies, each composed
// into a print file of its own and then sent to the printer or appended to
// the run's PDF document.

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/Principal.h"
#include "form180/clsPresentacion.h"

#include "common/BFG_FIC.h"
#include "common/Currency.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Folders.h"
#include "platform/TextLanguage.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printengine/clsPaginaImpresion.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/clsGestor_XML.h"
#include "printservices/frmProgreso.h"
#include "shared/FuncionesBasicas.h"
#include "shared/SimbolosPDF417.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace kwp180 {

namespace feo = FuncionesEspecialesObjetos;
using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;
using printengine::ClsProcesadorImpresion;

namespace {

const QString kPRESENTADOR = QStringLiteral("PRESENTADOR");
const QString kDECLARANTE = QStringLiteral("DECLARANTE");
const QString kDEC_180 = QStringLiteral("DEC_180");
const QString kOTROS = QStringLiteral("OTROS");
const QString kPDF180 = QStringLiteral("PDF180");
// The template library of the run's PDF document.
const QString kBibliotecaPDF = QStringLiteral("KW15");


// The module's program folder (where its page images lie): MODIMP below
// the main program's folder when ZKQ_PROGRAM_DIR names it, else the
// executable's own folder.
QString strCarpetaPrograma()
{
    if (!qEnvironmentVariableIsEmpty("ZKQ_PROGRAM_DIR"))
        return platform::joinPath(platform::programFolder(), QStringLiteral("MODIMP"));
    return platform::programFolder();
}

// 100 / divisor rounded half to even; a divisor of 0 is a run-time error.
int32_t lngParte(int64_t p_lngDivisor)
{
    if (p_lngDivisor == 0) throw RunTimeError(common::rterr::DivisionByZero);
    return int32_t(std::nearbyint(100.0 / double(p_lngDivisor)));
}

// Pages of a copy: (Internet and NET "S") or (paper, NET "N" and the tag).
bool booPaginaDelGrupo(printengine::clsPaginaImpresion& p_objPagina, bool p_booInternet, const QString& p_strTag)
{
    const QString net = p_objPagina.strMarca(QStringLiteral("NET")).trimmed().toUpper();
    if (p_booInternet) return net == QLatin1String("S");
    return net == QLatin1String("N") && p_objPagina.strTag.trimmed().toUpper() == p_strTag;
}

// The list data of a declaration's cover pages: its recipients under the
// layout's list "PERCEPTORES".
ColeccionPtr colListasDeclaracion(const clsDeclaracion& p_objDeclaracion)
{
    auto lineas = common::newColeccion();
    for (const ColeccionPtr& l : p_objDeclaracion.objGrupoPerceptor->colLineasImpresion)
        lineas->add(QVariant::fromValue(l));
    auto lista = common::newColeccion();
    lista->add(QVariant::fromValue(lineas), QStringLiteral("DATOS"));
    lista->add(QVariant::fromValue(common::newColeccion()), QStringLiteral("TOTALES"));
    auto listas = common::newColeccion();
    listas->add(QVariant::fromValue(lista), clsPresentacion::kListaPerceptores);
    return listas;
}

bool booSalidasCanceladas()
{
    printservices::clsGestorProgreso* progreso = Principal::objGestorProgreso;
    return progreso && progreso->booCancelado();
}

// Between the pages and the declarations of a copy and while the PDF is
// written: lets the progress window repaint and hear its Cancelar; false
// once the run is cancelled.
bool booSeguirSalidas()
{
    if (printservices::clsGestorProgreso* progreso = Principal::objGestorProgreso) progreso->Atender();
    return !booSalidasCanceladas();
}

// Between the long steps of a copy (symbols, composition, the values of a
// large declaration's pages).
void Atender()
{
    if (printservices::clsGestorProgreso* progreso = Principal::objGestorProgreso) progreso->Atender();
}

} // namespace

bool clsPresentacion::booIniciarProcesadorImpresion(bool& p_booImpresionNormal, bool& p_booImpresionPDF)
{
    StepTrap trap{QString()};
    bool fallo = false;
    QString idioma, impresora, ficheroPDF;
    trap.step([&] {
        idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        impresora = objGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
        ficheroPDF = objGestorParametros->strParametro(QStringLiteral("F_PDF"));
    });
    trap.step([&] {
        if (objProcesadorImpresion) return;
        if (!Principal::dtbDefiniciones) throw RunTimeError(91);
        objProcesadorImpresion = std::make_unique<ClsProcesadorImpresion>();
        const auto& v = Principal::kVersion;
        if (!objProcesadorImpresion->booIniciar(*Principal::dtbDefiniciones, idioma, QStringLiteral("180"),
                BFG_FIC::strComponerRuta(strCarpetaPrograma(), QStringLiteral("_WMF")),
                QString::fromLatin1(Principal::kNombrePrograma), v.intMayor, v.intMenor, v.intRevision,
                QStringLiteral("MI_DEFIMP_DOCUMENTOS"), QStringLiteral("MI_DEFIMP_PAGINAS"),
                QStringLiteral("MI_DEFIMP_CAMPOS"), QStringLiteral("MI_DEFIMP_LISTAS"),
                QStringLiteral("MI_MENSAJES_PROIMP"), QStringLiteral("PARTIDAS MAESTRO"))) {
            fallo = true;
            // A later call starts it again rather than use a half-loaded one.
            objProcesadorImpresion.reset();
        }
    });
    // The flags are set even when the engine did not start.
    trap.step([&] {
        bool previsualizar = false;
        p_booImpresionNormal = false;
        p_booImpresionPDF = false;
        ClsProcesadorImpresion calculo;
        (objProcesadorImpresion ? *objProcesadorImpresion : calculo)
            .CalcularParametrosImpresion(impresora, ficheroPDF, p_booImpresionNormal, p_booImpresionPDF, previsualizar);
    });
    if (!fallo && !trap.failed() && p_booImpresionPDF) {
        trap.step([&] {
            auto doc = std::make_unique<printengine::clsDocPDF>();
            doc->AsignarNombreFichero(ficheroPDF.trimmed());
            if (!objProcesadorImpresion->booIniciarDocumentoPDF(*doc, kBibliotecaPDF)) {
                fallo = true;
                return;
            }
            objDocPDF = std::move(doc);
        });
    }
    return !fallo && !trap.failed();
}

bool clsPresentacion::booGenerarDocumentoPDF(bool p_booAbrir)
{
    bool correcto = false;
    StepTrap(platform::textIn(QStringLiteral("Finalizar Declaración"), QStringLiteral("Aitorpena amaitu"))).step([&] {
        if (!objDocPDF) return;
        const QString fichero = objDocPDF->strNombreFicheroPDF().trimmed();
        objDocPDF->fnSeguirGuardando = booSeguirSalidas;
        const bool guardado = objDocPDF->booGenerarDocumentoPDF(p_booAbrir);
        // Cancelled while written: no document, and the caller ends the
        // run as a cancel.
        if (objDocPDF->booGuardadoCancelado()) return;
        // The save's own answer, then the file on disk: a document of an
        // earlier run at the name (a full disk left it there whole) is not
        // this run's.
        const QFileInfo f(fichero);
        correcto = guardado && !fichero.isEmpty() && f.isFile() && f.size() > 0;
    });
    return correcto;
}

bool clsPresentacion::booObtenerSalidas(bool p_booExistePresentador, bool p_booImpresionNormal, bool p_booImpresionPDF)
{
    StepTrap trap(platform::textIn(QStringLiteral("Obtener Salidas"), QStringLiteral("Irteerak lortu")));
    bool fallo = false;
    auto paso = [&](auto&& f) {
        if (!trap.step(f)) fallo = true;
    };
    printservices::clsGestorProgreso* progreso = Principal::objGestorProgreso;
    auto ponerProgreso = [&](int32_t valor) {
        if (progreso) progreso->curProgreso(common::Currency::fromUnits(valor));
    };
    const bool pdfDado = p_booImpresionPDF && objDocPDF;
    if (p_booImpresionPDF && !objDocPDF) fallo = true;

    QString impresora;
    bool unSoloTrabajo = false;
    int32_t copiasInt = 0, copiasAdm = 0, parte = 0;
    bool abrirPDF = false;
    paso([&] {
        impresora = objGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
        unSoloTrabajo = objGestorParametros->strParametro(QStringLiteral("SOLO_UN_DOC")) == QLatin1String("X");
        abrirPDF = objGestorParametros->BooZkq() && objGestorParametros->BooAbrirPDF();
    });
    paso([&] {
        ponerProgreso(0);
        ActualizarVentanaProgreso(QStringLiteral("400"), 0, QString(), QString());
    });
    paso([&] {
        copiasInt = FCC::lngConvFIC_MEM(objGestorParametros->strParametro(QStringLiteral("COP_INT")));
        copiasAdm = FCC::lngConvFIC_MEM(objGestorParametros->strParametro(QStringLiteral("COP_ADM")));
        // The administration gets one copy at most.
        if (copiasAdm > 1) copiasAdm = 1;
        ActualizarVentanaProgreso(QStringLiteral("401"), 0, QString(), QString());
    });
    const int64_t grupos = int64_t(colDeclaraciones.size()) + (p_booExistePresentador ? 1 : 0);
    if (copiasAdm > 0) paso([&] { parte = lngParte(grupos * copiasAdm); });

    // Sends a finished print file to the printer or the PDF document.
    auto enviar = [&](ClsProcesadorImpresion& doc) {
        const QString fichero = doc.strFicheroDOC();
        if (p_booImpresionNormal
            && objProcesadorImpresion->booImprimir_DocFichero(fichero, impresora, !unSoloTrabajo) != true)
            fallo = true;
        if (p_booImpresionPDF
            && (!pdfDado
                || objProcesadorImpresion->booImprimirPDF_DocFichero(
                       fichero, objDocPDF.get(), QString(), QString(), abrirPDF)
                    != true))
            fallo = true;
    };

    if (copiasAdm == 1 && !fallo) {
        std::unique_ptr<ClsProcesadorImpresion> doc;
        paso([&] {
            doc = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(
                QStringLiteral("A"), strReferencia(), true, QString(), nullptr);
            if (!doc) fallo = true;
            // Its pages go into the PDF as they are finished, not read back.
            else if (pdfDado) doc->booDibujarPaginasEnPDF(objDocPDF.get());
            if (doc) doc->fnSeguirPaginando = booSeguirSalidas;
        });
        if (doc && p_booExistePresentador && !fallo)
            paso([&] {
                ActualizarVentanaProgreso(QStringLiteral("401"), parte, QStringLiteral("846"), strReferencia());
                if (!booImprimirPresentador(true, *doc, false)) fallo = true;
            });
        if (doc && !fallo)
            paso([&] {
                if (!booImprimirCaratulasDeclarantes(true, parte, *doc, false)) fallo = true;
            });
        // A cancel leaves the copy unfinished: nothing is sent, and the
        // window keeps showing where it stopped.
        if (booSalidasCanceladas()) {
            if (doc) paso([&] { doc->FinalizarDocumento(); });
            return false;
        }
        paso([&] {
            ponerProgreso(0);
            ActualizarVentanaProgreso(QStringLiteral("404"), 0, QString(), QString());
        });
        if (doc) {
            if (!fallo)
                paso([&] {
                    if (!booImprimirEtiquetas(p_booExistePresentador, *doc)) fallo = true;
                });
            paso([&] { doc->FinalizarDocumento(); });
            Atender();
            if (!fallo)
                paso([&] {
                    enviar(*doc);
                    if (copiasInt == 0 && unSoloTrabajo) objProcesadorImpresion->FinImpresionDocFichero();
                });
        }
        doc.reset();
    }

    paso([&] {
        ponerProgreso(0);
        ActualizarVentanaProgreso(QStringLiteral("402"), 0, QString(), QString());
    });
    if (copiasInt > 0) paso([&] { parte = lngParte(grupos * copiasInt); });

    // The interested party's document is composed even with no copy asked.
    if (!fallo) {
        std::unique_ptr<ClsProcesadorImpresion> doc;
        paso([&] {
            doc = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(
                QStringLiteral("I"), strReferencia(), true, QString(), nullptr);
            if (!doc) fallo = true;
            else if (pdfDado && copiasInt > 0) doc->booDibujarPaginasEnPDF(objDocPDF.get());
            if (doc) doc->fnSeguirPaginando = booSeguirSalidas;
        });
        if (doc && p_booExistePresentador && !fallo)
            paso([&] {
                ActualizarVentanaProgreso(QStringLiteral("402"), parte, QStringLiteral("846"), strReferencia());
                if (!booImprimirPresentador(false, *doc, false)) fallo = true;
            });
        if (doc && !fallo) {
            paso([&] {
                if (!booImprimirCaratulasDeclarantes(false, parte, *doc, false)) fallo = true;
            });
            paso([&] { doc->FinalizarDocumento(); });
        }
        if (booSalidasCanceladas()) {
            // The administration's copy may stand in an open printer job.
            if (p_booImpresionNormal && unSoloTrabajo && copiasAdm == 1)
                paso([&] { objProcesadorImpresion->FinImpresionDocFichero(); });
            return false;
        }
        if (doc && !fallo) {
            // Every copy is sent, even after one failed.
            for (int32_t i = 0; i < copiasInt; ++i) paso([&] { enviar(*doc); });
            if (unSoloTrabajo) paso([&] { objProcesadorImpresion->FinImpresionDocFichero(); });
        }
        doc.reset();
    }
    return !fallo && !trap.failed();
}

bool clsPresentacion::booImprimirPresentador(
    bool p_booEjemplarAdministracion, ClsProcesadorImpresion& p_objDocumento, bool p_booInternet)
{
    StepTrap trap(platform::textIn(QStringLiteral(" Imprimir Presentador"), QStringLiteral("Aurkezlea inprimatu")));
    QString titulo;
    trap.step([&] { titulo = strMensajeMEN(QStringLiteral("500")); });
    trap.step([&] {
        objGestorObjetos->AsignarValor(kDEC_180, QStringLiteral("VERSION"),
            QVariant(pmshared::FuncionesBasicas::strEtiquetaVersion(
                *objGestorParametros, QStringLiteral("2014"), Principal::kVersion)),
            feo::colObjetoExigido(colOtros, kDEC_180));
    });
    trap.step([&] { ComponerPresentador(p_booEjemplarAdministracion); });
    ColeccionPtr valores;
    trap.step([&] {
        if (p_booInternet) {
            valores = objGestorXML->colObtenerMAC_RP(true, 0);
            return;
        }
        valores = common::newColeccion();
        objGestorObjetos->booObtenerMAC_IMP(
            feo::colObjetoExigido(objPresentador->colValores, kPRESENTADOR), kPRESENTADOR, *valores, false, QStringLiteral("C"));
        objGestorObjetos->booObtenerMAC_IMP(
            feo::colObjetoExigido(colOtros, kDEC_180), kDEC_180, *valores, false, QStringLiteral("C"));
        objGestorObjetos->booObtenerMAC_IMP(feo::colObjetoExigido(colOtros, kOTROS), kOTROS, *valores, false, QStringLiteral("C"));
    });
    trap.step([&] {
        const auto paginas = p_objDocumento.colPaginas();
        if (!paginas) throw RunTimeError(91);
        for (const auto& e : *paginas)
            trap.step([&] {
                if (!booPaginaDelGrupo(*e.value, p_booInternet, QStringLiteral("PRES"))) return;
                bool impresa = true;
                p_objDocumento.ImprimirPagina(valores, e.value->strCodigo, titulo, false, nullptr, &impresa);
            });
    });
    return !trap.failed();
}

bool clsPresentacion::booImprimirCaratulasDeclarantes(
    bool p_booEjemplarAdministracion, int32_t p_lngParte, ClsProcesadorImpresion& p_objDocumento, bool p_booInternet)
{
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir caratula de Declarante con datos de operadores"),
                                   QStringLiteral("Aitortzailearen azala eragileen datuekin inprimatu")));
    bool fallo = false;
    QString titulo;
    trap.step([&] { titulo = strMensajeMEN(QStringLiteral("501")); });
    trap.step([&] {
        objGestorObjetos->AsignarValor(kDEC_180, QStringLiteral("VERSION"),
            QVariant(pmshared::FuncionesBasicas::strEtiquetaVersion(
                *objGestorParametros, QStringLiteral("2014"), Principal::kVersion)),
            feo::colObjetoExigido(colOtros, kDEC_180));
    });
    const auto paginas = p_objDocumento.colPaginas();
    for (size_t i = 0; i < colDeclaraciones.size(); ++i) {
        if (!p_booInternet && !booSeguirSalidas()) {
            fallo = true;
            break;
        }
        clsDeclaracion& declaracion = *colDeclaraciones[i];
        const int32_t n = int32_t(i + 1);
        Coleccion colPDF180;
        // Cleared for each declaration: one declaration's symbols never let
        // another's PDF417 pages print.
        bool simbolos = false;
        // The declaration's share of the bar fills as its sheets are
        // composed (a large declarant's copy is one declaration of
        // thousands of sheets), and is whole once it is done.
        printservices::clsGestorProgreso* progreso = Principal::objGestorProgreso;
        const common::Currency inicio = progreso ? progreso->curProgreso() : common::Currency();
        trap.step([&] {
            ActualizarVentanaProgreso(p_booEjemplarAdministracion ? QStringLiteral("401") : QStringLiteral("402"), 0,
                QStringLiteral("846"), declaracion.strReferencia());
        });
        if (progreso && !p_booInternet)
            p_objDocumento.fnAvanceHojas = [progreso, inicio, p_lngParte](int32_t hoja, int32_t hojas) {
                if (hojas > 0)
                    progreso->curProgreso(inicio + common::Currency::fromUnits(int64_t(p_lngParte) * (hoja - 1) / hojas));
            };
        trap.step([&] { objGestorObjetos->booCrearObjeto(kPDF180, colPDF180); });
        Atender();
        // The symbols first: a declaration too large for them is known
        // before any of its pages is composed.
        if (p_booEjemplarAdministracion && !p_booInternet) {
            trap.step([&] {
                bool demasiados = false;
                simbolos = booCalcularBMP(declaracion, colPDF180, &demasiados);
                if (simbolos) return;
                const QString tipo = demasiados ? QStringLiteral("AVI") : QStringLiteral("GRV");
                // Too large for eight symbols: its copy goes without PDF417
                // pages and the user is told how to present it. Any other
                // failure leaves a copy that cannot be read back: the output
                // fails.
                if (!demasiados) fallo = true;
                // The declarant by NIF and name: a presenter of many
                // declarants must know which one to present otherwise.
                const QString texto = strMensaje996(tipo) + QStringLiteral(": ") +
                                      (declaracion.strNIFDeclarante().trimmed() + QLatin1Char(' ') +
                                       declaracion.strNombreDeclarante().trimmed())
                                          .trimmed();
                objGestorErrores->booActualizarFicheroErrores(
                    declaracion.lngNumeroDeclaracion, QStringLiteral("996"), tipo, texto, declaracion.strReferencia());
            });
        }
        Atender();
        trap.step([&] { ComponerDeclaraciones(p_booEjemplarAdministracion, n); });
        Atender();
        ColeccionPtr valores;
        trap.step([&] {
            if (p_booInternet) {
                valores = objGestorXML->colObtenerMAC_RP(false, n);
                return;
            }
            valores = common::newColeccion();
            const auto mac = [&](const Coleccion& rec, const QString& objeto) {
                objGestorObjetos->booObtenerMAC_IMP(rec, objeto, *valores, false, QStringLiteral("C"));
            };
            mac(feo::colObjetoExigido(objPresentador->colValores, kPRESENTADOR), kPRESENTADOR);
            mac(feo::colObjetoExigido(declaracion.objDeclarante->colValores, kDECLARANTE), kDECLARANTE);
            mac(feo::colObjetoExigido(colOtros, kDEC_180), kDEC_180);
            mac(feo::colObjetoExigido(colOtros, kOTROS), kOTROS);
            if (p_booEjemplarAdministracion) mac(colPDF180, kPDF180);
        });
        Atender();
        const ColeccionPtr listas = colListasDeclaracion(declaracion);
        Atender();
        // Pages of a group in definition order; a page with a list carries
        // its annex pages after it.
        auto imprimir = [&](auto&& enGrupo) {
            if (!paginas) {
                trap.step([] { throw RunTimeError(91); });
                return;
            }
            for (const auto& e : *paginas)
                trap.step([&] {
                    if (!enGrupo(*e.value)) return;
                    bool impresa = true;
                    if (e.value->colListas() && e.value->colListas()->count() > 0)
                        p_objDocumento.booImprimirPagina_y_Anexos(e.value->strCodigo, valores, listas, false, &impresa);
                    else
                        p_objDocumento.ImprimirPagina(valores, e.value->strCodigo, titulo, false, nullptr, &impresa);
                });
        };
        imprimir([&](printengine::clsPaginaImpresion& p) {
            return booPaginaDelGrupo(p, p_booInternet, QStringLiteral("DEC"));
        });
        p_objDocumento.fnAvanceHojas = nullptr;
        // A cancelled copy keeps showing where it stopped.
        if (progreso && !booSalidasCanceladas()) {
            trap.step([&] { progreso->curProgreso(inicio + common::Currency::fromUnits(p_lngParte)); });
            Atender();
        }
        if (p_booEjemplarAdministracion && !p_booInternet) {
            QString primero;
            trap.step(
                [&] { objGestorObjetos->RecuperarValor(kPDF180, QStringLiteral("PDF_BMP_01"), primero, colPDF180); });
            if (!primero.isEmpty()) {
                // A cancelled copy composes no further page.
                if (simbolos && !booSalidasCanceladas())
                    imprimir([&](printengine::clsPaginaImpresion& p) {
                        return booPaginaDelGrupo(p, false, QStringLiteral("PDF"));
                    });
                for (int k = 1; k <= 8; ++k)
                    trap.step([&] {
                        QString bmp;
                        objGestorObjetos->RecuperarValor(kPDF180,
                            pmshared::SimbolosPDF417::strPropiedadBloque(QStringLiteral("PDF_BMP_"), k), bmp,
                            colPDF180);
                        if (!bmp.isEmpty()) QFile::remove(bmp);
                    });
            }
        }
    }
    return !fallo && !trap.failed();
}

QString clsPresentacion::strMensaje996(const QString& p_strTipo) const
{
    QString texto = objGestorMensajes->strMensaje(QStringLiteral("996"), p_strTipo, strIdioma()).trimmed();
    if (texto.isEmpty()) texto = Principal::strMensajeAusente(p_strTipo, QStringLiteral("996"));
    return texto;
}

} // namespace kwp180
