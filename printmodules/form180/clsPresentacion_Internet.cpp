// The Internet road of a presentation: the presenter (collective
// presentations only) and every declaration become entries of the XML
// manager, with the values of the shared Internet records INTERNET and
// DEC_180 computed before each entry; the printed pages of the Internet copy
// go into one print-data file; the XML manager writes the sealed, compressed
// Internet file; and the summary sheet is printed from INTERNET.
//
// A failed generation leaves exactly one serious finding ("105" entry limit,
// "106" size limit, "108" entries and print data disagree, "107" anything
// else) and no file under the target name, so nothing half-made or left
// from an earlier run can be presented.

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/Principal.h"
#include "form180/clsLstDescrip.h"
#include "form180/clsPresentacion.h"
#include "platform/TextLanguage.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printengine/clsPaginaImpresion.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "printservices/clsGestor_XML.h"
#include "shared/ArchivoInternet.h"
#include "shared/FuncionesBasicas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace kwp180 {

namespace feo = FuncionesEspecialesObjetos;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

// DEC_180 exists twice in a presentation: one record in colOtros, which the paper pages fill, and
// one in colInternet, which the entries fill. The name is the same, so the collection passed along
// decides which one is meant.
const QString kInternet = QStringLiteral("INTERNET");
const QString kDec180 = QStringLiteral("DEC_180");
const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");

// The object's record of an owner's collection; a run-time failure when it
// is not there.
Coleccion& registro(const Coleccion& p_colObjetos, const QString& p_strObjeto)
{
    // The reference points into the record that the collection holds; the local pointer ends with
    // this function. Use it only while the object stays in p_colObjetos.
    const ColeccionPtr c = feo::colObjeto(p_colObjetos, p_strObjeto);
    if (!c)
        throw common::RunTimeError(common::rterr::ElementNotFound,
                                   platform::textIn(QStringLiteral("No se encuentra el objeto '%1'."),
                                                    QStringLiteral("Ez da '%1' objektua aurkitu."))
                                       .arg(p_strObjeto));
    return *c;
}

QString texto(const objects::clsgestorObjetos& g, const QString& objeto, const QString& propiedad, const Coleccion& r)
{
    QString v;
    g.RecuperarValor(objeto, propiedad, v, r);
    return v;
}

qint32 numero(const objects::clsgestorObjetos& g, const QString& objeto, const QString& propiedad, const Coleccion& r)
{
    // Zero is also what the callers take for "no value": a house number, postal code or telephone
    // of 0 is left out of the text they build.
    qint32 v = 0;
    g.RecuperarValor(objeto, propiedad, v, r);
    return v;
}

void asignar(const objects::clsgestorObjetos& g, const QString& objeto, const QString& propiedad, const QVariant& v,
             Coleccion& r)
{
    g.AsignarValor(objeto, propiedad, v, r);
}

// The data-file lines of a file written by the module (CR LF, Windows-1252).
QStringList lineasFichero(const QString& p_strFichero)
{
    QFile f(p_strFichero);
    if (!f.open(QIODevice::ReadOnly))
        throw common::RunTimeError(common::rterr::FileNotFound,
                                   platform::textIn(QStringLiteral("No se puede leer el fichero '%1'."),
                                                    QStringLiteral("Ezin da '%1' fitxategia irakurri."))
                                       .arg(p_strFichero));
    // The file is opened in binary mode, so the CR LF pairs arrive as they are and are reduced
    // here before the split. A file that ends in CR LF yields one empty last element: "A", CR LF,
    // "B", CR LF gives "A", "B" and "". booDatosInternet skips such blank lines.
    QString todo = platform::decode(f.readAll());
    todo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return todo.split(u'\n');
}

} // namespace

// Percent of the bar that one declaration is worth, as a whole number with ties going to the even
// side: 3 declarations give 33, 8 give 12 from 12.5, and 200 or more give 0. The rounded steps
// need not add up to 100, as 6 declarations give 17 each and 102 together. The first test keeps
// the division away from zero.
int32_t clsPresentacion::lngPasoProgreso(int32_t p_lngDeclaraciones)
{
    if (p_lngDeclaraciones <= 0) return 0;
    return int32_t(common::roundHalfEven(100.0 / double(p_lngDeclaraciones)));
}

// Runs the stages in a fixed order, because each one uses what the one before left behind:
// records, entries, pages, print data, Internet file, summary sheet. Refusals by a called method
// are kept in fallo and exceptions in the trap. Up to the closing of the print document the stages
// run even after a failure; from the copy of the print file on, each needs a clean state so far.
bool clsPresentacion::booObtenerInternet(bool p_booExistePresentador, bool p_booImpresionNormal, bool p_booImpresionPDF)
{
    bool fallo = false;
    common::StepTrap trap(platform::textIn(QStringLiteral("Obtener Salidas"), QStringLiteral("Irteerak lortu")));
    std::unique_ptr<printengine::ClsProcesadorImpresion> documento;
    QString ficheroImpresion;

    // 1. The Internet copy's pages become records of a print file.
    trap.step([&] {
        // Without a print processor documento stays null, which counts as a failure just below.
        if (objProcesadorImpresion)
            documento = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(
                QStringLiteral("I"), strReferencia(), true, QString(), nullptr);
    });
    if (!documento) fallo = true;
    // 2. The shared Internet records.
    trap.step([&] {
        // Both records have to exist before booDatosInternet, since registro() raises an error for
        // a missing object instead of adding it.
        feo::booAgregarObjeto(*objGestorObjetos, kDec180, colInternet);
        feo::booAgregarObjeto(*objGestorObjetos, kInternet, colInternet);
    });
    // 3. The entries (their values are what the Internet pages print).
    if (!booDatosInternet(ficheroImpresion)) fallo = true;
    // 4-6. The presenter's and the declarants' Internet pages.
    if (p_booExistePresentador && !(documento && booImprimirPresentador(false, *documento, true))) fallo = true;
    // The test of documento comes first in the condition, so a null document is never dereferenced
    // and still counts as a failure. The pages come after booDatosInternet because they print the
    // values it computed.
    if (!(documento && booImprimirCaratulasDeclarantes(false, 0, *documento, true))) fallo = true;
    // The document is closed even after a failure. On the good path this must happen before its
    // file is copied below, so that the copy holds all the pages.
    if (documento) trap.step([&] { documento->FinalizarDocumento(); });
    // 7. The print file becomes the print-data file the XML manager reads.
    if (!fallo && !trap.failed() && !ficheroImpresion.isEmpty()) {
        // booDatosInternet has already given the name ficheroImpresion to the XML manager with the
        // first entry, but the file gets its contents only here. The copy must therefore come
        // before booGenerarFicheroInternet. The flag starts false, so an exception in the copy
        // counts like a refusal.
        bool copiado = false;
        trap.step([&] { copiado = BFG_FIC::booCopiarFichero(documento->strFicheroDOC(), ficheroImpresion); });
        if (!copiado) fallo = true;
    }
    // 8. The Internet file.
    if (!fallo && !trap.failed() && !booGenerarFicheroInternet()) fallo = true;
    // 9-10. The summary sheet, in a print document of its own.
    documento.reset();
    // The sheet shows the date and size of the Internet file, so it can be made only once that
    // file has been written.
    if (!fallo && !trap.failed()) {
        trap.step([&] {
            documento = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(
                QStringLiteral("I"), strReferencia(), true, QString(), nullptr);
        });
        if (!documento)
            fallo = true;
        else if (!booImprimirHojaInternet(*documento, objDocPDF.get(), p_booImpresionNormal, p_booImpresionPDF))
            fallo = true;
    }
    // 11.
    documento.reset();
    // A print-data file the XML manager did not take goes here.
    if (!ficheroImpresion.isEmpty() && QFileInfo::exists(ficheroImpresion)) QFile::remove(ficheroImpresion);
    // True only when no called method refused and no trapped step failed.
    return !fallo && !trap.failed();
}

// Hands the XML manager one entry for the presenter, when there is more than one declaration, and
// one for each declaration. INTERNET and DEC_180 are single shared records that booCalculosXML
// rewrites for every entry, so each round gathers their values into a new collection before the
// next round changes them. p_strFicheroImpresion returns the name of a temporary file, which the
// caller fills and finally removes.
bool clsPresentacion::booDatosInternet(QString& p_strFicheroImpresion)
{
    bool fallo = false;
    common::StepTrap trap(platform::textIn(QStringLiteral("Datos Internet"), QStringLiteral("Interneteko datuak")));
    const int32_t n = int32_t(colDeclaraciones.size());
    int32_t paso = 0;
    const QString C = QStringLiteral("C");

    // 1-3.
    trap.step([&] {
        // An empty name means that no file could be created. It is turned into an error here so
        // that the trap records it and the method returns false.
        p_strFicheroImpresion = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZKI"));
        if (p_strFicheroImpresion.isEmpty())
            throw common::RunTimeError(common::rterr::PathFileAccessError,
                                       platform::textIn(QStringLiteral("No se puede crear el fichero temporal de impresión."),
                                                        QStringLiteral("Ezin da inprimatzeko aldi baterako fitxategia sortu.")));
    });
    paso = lngPasoProgreso(n);
    trap.step([&] {
        // The bar is set back to zero first, because ActualizarVentanaProgreso only adds to the
        // present value.
        if (Principal::objGestorProgreso) Principal::objGestorProgreso->curProgreso(common::Currency());
        ActualizarVentanaProgreso(QStringLiteral("100"), paso, QString(), QString());
    });
    // 4.
    if (!booCalcularDatosComunes()) fallo = true;

    // Number of the entry being built, counted from 1. With three declarations the presenter is 1
    // and the declarations are 2, 3 and 4; a single declaration is entry 1 itself. The total has
    // to match the count that booGenerarFicheroInternet passes on.
    int32_t entrada = 0;
    // Sets the support mark of a record copy; false when the field could
    // not be written.
    auto marcarSoporte = [&](QString& registroCopia, const QString& campo) {
        QString error;
        // The value "I" goes into the string received by reference. Both callers pass a copy, so
        // the record kept by the presenter and the line in the declaration's file keep their own
        // support mark.
        return objProcesadorFicheros->booFTO_AsignarValor(registroCopia, QStringLiteral("I"), campo, QString(), 0,
                                                          QString(), true, error);
    };

    // 6. The presenter entry of a collective presentation.
    if (n > 1) {
        trap.step([&] {
            // Has to run before the values are gathered below, because it sets INTERNET and
            // DEC_180 to the presenter's case.
            if (!booCalculosXML(true, objPresentador->colValores)) fallo = true;
            entrada = 1;
            Coleccion& internet = registro(colInternet, kInternet);
            objGestorObjetos->booAsignarVariablesXML(kInternet, entrada, internet);
            auto valores = std::make_shared<Coleccion>();
            objGestorObjetos->booObtenerMAC_IMP(registro(objPresentador->colValores, kPresentador), kPresentador,
                                                *valores, true, C);
            objGestorObjetos->booObtenerMAC_IMP(registro(colInternet, kDec180), kDec180, *valores, false, C);
            objGestorObjetos->booObtenerMAC_IMP(internet, kInternet, *valores, false, C);
            objGestorObjetos->booObtenerMAC_IMP(internet, kInternet, *valores, true, C);
            auto registros = std::make_shared<Coleccion>();
            QString copia = objPresentador->colRegistros.value(0);
            if (!marcarSoporte(copia, QStringLiteral("SOPORTE_PRES"))) fallo = true;
            registros->add(copia);
            // The print-data file travels with the first entry only. In a collective presentation
            // that is this one, and the declarations then pass an empty name; a single declaration
            // carries the file itself.
            objGestorXML->AddDeclaracion(valores, std::make_shared<Coleccion>(), registros, true, p_strFicheroImpresion,
                                         1);
        });
    }

    // 7. One entry per declaration.
    for (const auto& d : colDeclaraciones) {
        // Each declaration is one step: an exception ends its entry, while the loop goes on with
        // the next declaration. The final result is false all the same.
        trap.step([&] {
            const Coleccion& valoresDeclarante = d->objDeclarante->colValores;
            if (!booCalculosXML(false, valoresDeclarante)) fallo = true;
            // Raised before its first use, so the number follows on from the presenter's 1, or
            // starts at 1 when there is no presenter entry.
            ++entrada;
            Coleccion& internet = registro(colInternet, kInternet);
            objGestorObjetos->booAsignarVariablesXML(kInternet, entrada, internet);
            // One new collection for each entry takes the values of four objects: presenter,
            // declarant, DEC_180 and INTERNET. Reusing a collection would mix the values of two
            // declarants.
            auto valores = std::make_shared<Coleccion>();
            objGestorObjetos->booObtenerMAC_IMP(registro(objPresentador->colValores, kPresentador), kPresentador,
                                                *valores, false, C);
            objGestorObjetos->booObtenerMAC_IMP(registro(valoresDeclarante, kDeclarante), kDeclarante, *valores,
                                                false, C);
            objGestorObjetos->booObtenerMAC_IMP(registro(colInternet, kDec180), kDec180, *valores, false, C);
            objGestorObjetos->booObtenerMAC_IMP(internet, kInternet, *valores, false, C);
            auto registros = std::make_shared<Coleccion>();
            const QStringList lineas = lineasFichero(d->strFicheroDisco);
            for (const QString& linea : lineas) {
                // Once something has failed no more records are copied, since the result is
                // already false and no Internet file will be generated from these entries.
                if (fallo) break;
                if (linea.trimmed().isEmpty()) continue;
                QString copia = linea;
                const QString tipo =
                    objProcesadorFicheros->strFTO_ExtraerCampo(copia, QStringLiteral("TIPO_REG"), QString(), 0, QString());
                // Only records of type "1" carry SOPORTE_DECL and get the new mark. All other
                // types go into the entry exactly as they were read.
                if (tipo == QLatin1String("1") && !marcarSoporte(copia, QStringLiteral("SOPORTE_DECL"))) fallo = true;
                registros->add(copia);
            }
            // A refused value names its declarant, and a "2" record its
            // recipient.
            const auto linea = [this, nif = d->strNIFDeclarante(), nombre = d->strNombreDeclarante()](
                                   const QString& rechazo, const QString& registro) {
                // The tax number and the name are captured by value, so the function does not
                // depend on the loop variable d. It does use this object through
                // objProcesadorFicheros, so it may be called only while the presentation exists.
                return Principal::strRechazoConLinea(*objProcesadorFicheros, rechazo, nif, nombre, registro);
            };
            objGestorXML->AddDeclaracion(valores, std::make_shared<Coleccion>(), registros, false,
                                         n > 1 ? QString() : p_strFicheroImpresion, 1, linea);
        });
        trap.step([&] {
            // The window shows at most 100 %.
            if (Principal::objGestorProgreso)
                Principal::objGestorProgreso->curProgreso(Principal::objGestorProgreso->curProgreso()
                                                          + common::Currency::fromUnits(paso));
            ActualizarVentanaProgreso(QStringLiteral("101"), paso, QString(), QString());
        });
        // Lets the window repaint and react during a long run. Handlers of waiting events run
        // inside this call, in the middle of the loop, so none of them may add or remove elements
        // of colDeclaraciones.
        QCoreApplication::processEvents();
    }
    return !fallo && !trap.failed();
}

// Writes the INTERNET values that describe the presentation as a whole: who files it, the year and
// the number of declarations. booDatosInternet calls it once, before the first entry, and needs
// the INTERNET record in place.
bool clsPresentacion::booCalcularDatosComunes()
{
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Calcular Datos Comunes"), QStringLiteral("Datu komunak kalkulatu")));
    const objects::clsgestorObjetos& g = *objGestorObjetos;
    const int32_t n = int32_t(colDeclaraciones.size());
    trap.step([&] {
        Coleccion& internet = registro(colInternet, kInternet);
        // This count does not last. booCalculosXML sets it again for the presenter entry and to 0
        // for each declaration, and booImprimirHojaInternet restores it for the summary sheet.
        asignar(g, kInternet, QStringLiteral("XML_TOTAL_DEC"), QVariant::fromValue<qint32>(n), internet);
        qint32 ejercicio = 0;
        QString nif, nombre;
        // More than one declaration makes the presenter the filer; a single one makes its
        // declarant the filer. With an empty list nothing is read, and the year goes out as 0 with
        // an empty tax number and name under the individual captions.
        if (n > 1) {
            const Coleccion& pres = registro(objPresentador->colValores, kPresentador);
            ejercicio = numero(g, kPresentador, QStringLiteral("EJERCICIO_0"), pres);
            nif = texto(g, kPresentador, QStringLiteral("NIF_PRES"), pres);
            nombre = texto(g, kPresentador, QStringLiteral("NOMBRE_PRES"), pres);
            asignar(g, kInternet, QStringLiteral("XML_IDENTIFICADOR"), QStringLiteral("AURKEZLEA / PRESENTADOR"), internet);
            asignar(g, kInternet, QStringLiteral("DESCTIPODECL_INTER"), QStringLiteral("Taldekakoa / Colectiva"), internet);
        } else {
            if (n == 1) {
                const Coleccion& decl = registro(colDeclaraciones.front()->objDeclarante->colValores, kDeclarante);
                ejercicio = numero(g, kDeclarante, QStringLiteral("EJERCICIO_1"), decl);
                nif = texto(g, kDeclarante, QStringLiteral("NIF_DECL_1"), decl);
                nombre = texto(g, kDeclarante, QStringLiteral("NOMBRE_DECL_1"), decl);
            }
            asignar(g, kInternet, QStringLiteral("XML_IDENTIFICADOR"), QStringLiteral("AITORTZAILEA / DECLARANTE"), internet);
            asignar(g, kInternet, QStringLiteral("DESCTIPODECL_INTER"), QStringLiteral("Banakoa / Individual"), internet);
        }
        asignar(g, kInternet, QStringLiteral("XML_EJERCICIO"), QVariant::fromValue<qint32>(ejercicio), internet);
        asignar(g, kInternet, QStringLiteral("XML_NIF"), nif, internet);
        asignar(g, kInternet, QStringLiteral("XML_NOMBRE"), nombre, internet);
        asignar(g, kInternet, QStringLiteral("VERSION"),
                pmshared::FuncionesBasicas::strEtiquetaVersion(*objGestorParametros, QStringLiteral("2014"),
                                                               Principal::kVersion),
                internet);
    });
    return !trap.failed();
}

// Sets the shared INTERNET and DEC_180 records for the entry about to be built. p_colValores must
// fit the flag: the presenter's values with true, the declarant's with false, because the object
// is looked up there by name. Every field that differs between the two cases is written in both,
// so nothing from the previous entry shows through.
bool clsPresentacion::booCalculosXML(bool p_booPresentador, const Coleccion& p_colValores)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Cálculos XML"), QStringLiteral("XML kalkuluak")));
    const objects::clsgestorObjetos& g = *objGestorObjetos;
    const int32_t n = int32_t(colDeclaraciones.size());
    const QString vacio;
    // Pointers, because the lookup happens inside a step and may fail there. If either is still
    // null afterwards, no value can be written and the method gives up at once.
    Coleccion* internet = nullptr;
    Coleccion* dec180 = nullptr;
    trap.step([&] {
        internet = &registro(colInternet, kInternet);
        dec180 = &registro(colInternet, kDec180);
    });
    if (!internet || !dec180) return false;

    trap.step([&] {
        asignar(g, kInternet, QStringLiteral("XML_IDIOMA"), QStringLiteral("B"), *internet);
        asignar(g, kInternet, QStringLiteral("XML_SELLOHOJA"), strSelloDigital, *internet);
        asignar(g, kInternet, QStringLiteral("VERSION"),
                pmshared::FuncionesBasicas::strEtiquetaVersion(*objGestorParametros, QStringLiteral("2014"),
                                                               Principal::kVersion),
                *internet);
    });
    if (p_booPresentador) {
        trap.step([&] {
            // In the presenter's own entry the fields that tell a declaration who presents it stay
            // blank.
            for (const char* p : {"XML_NIFPRES", "XML_NOMBREPRES", "XML_DOMI_PRES"})
                asignar(g, kInternet, QString::fromLatin1(p), vacio, *internet);
        });
        trap.step([&] {
            // Exactly one of the three support marks is ticked in each entry: this one for the
            // presenter, SOP_IND_SN for a single declaration, SOP_COL_DECL_SN for one of several.
            // All three are written each time because the record is shared.
            asignar(g, kDec180, QStringLiteral("SOP_COL_PRES_SN"), QStringLiteral("X"), *dec180);
            asignar(g, kDec180, QStringLiteral("SOP_IND_SN"), vacio, *dec180);
            asignar(g, kDec180, QStringLiteral("SOP_COL_DECL_SN"), vacio, *dec180);
        });
        // The result is not tested: the telephone is optional, and booCalcularTelefono traps its
        // own errors silently, so a problem there does not fail the entry.
        booCalcularTelefono(p_colValores, true);
        trap.step([&] {
            asignar(g, kInternet, QStringLiteral("XML_TOTAL_DEC"), QVariant::fromValue<qint32>(n), *internet);
            const qint32 perceptores =
                numero(g, kPresentador, QStringLiteral("TOT_PERC_PRES"), registro(p_colValores, kPresentador));
            asignar(g, kInternet, QStringLiteral("XML_TOTAL_PERC"), QVariant::fromValue<qint32>(perceptores), *internet);
        });
    } else {
        trap.step([&] {
            // Read for a single declaration as well, so the presenter's record has to exist in an
            // individual presentation too; without it this step fails and so does the entry.
            const Coleccion& pres = registro(objPresentador->colValores, kPresentador);
            asignar(g, kInternet, QStringLiteral("XML_NIFPRES"), texto(g, kPresentador, QStringLiteral("NIF_PRES"), pres),
                    *internet);
            asignar(g, kInternet, QStringLiteral("XML_NOMBREPRES"),
                    texto(g, kPresentador, QStringLiteral("NOMBRE_PRES"), pres), *internet);
            asignar(g, kInternet, QStringLiteral("XML_DOMI_PRES"), strDomicilioPresentador(), *internet);
        });
        booCalcularTelefono(p_colValores, false);
        trap.step([&] {
            asignar(g, kDec180, QStringLiteral("SOP_COL_PRES_SN"), vacio, *dec180);
            // With n = 1 the individual box gets "X" and the collective one is blank; with n = 3
            // it is the other way round.
            asignar(g, kDec180, QStringLiteral("SOP_IND_SN"), n > 1 ? vacio : QStringLiteral("X"), *dec180);
            asignar(g, kDec180, QStringLiteral("SOP_COL_DECL_SN"), n > 1 ? QStringLiteral("X") : vacio, *dec180);
        });
        trap.step([&] {
            const Coleccion& decl = registro(p_colValores, kDeclarante);
            const QString c = texto(g, kDeclarante, QStringLiteral("DECLARACION_DECL_C"), decl);
            const QString s = texto(g, kDeclarante, QStringLiteral("DECLARACION_DECL_S"), decl);
            QString complementaria = QStringLiteral(" ");
            QString sustitutiva = QStringLiteral(" ");
            // Each mark needs its own letter and a blank in the other field. "c" with " " ticks
            // complementary, " " with "S" ticks substitute, and "C" with "S" ticks neither. The
            // letter must stand alone, as " C" does not match. An unticked mark is one space here,
            // not the empty string used for the support marks.
            if (c.toUpper() == QLatin1String("C") && s.trimmed().isEmpty())
                complementaria = QStringLiteral("X");
            else if (c.trimmed().isEmpty() && s.toUpper() == QLatin1String("S"))
                sustitutiva = QStringLiteral("X");
            asignar(g, kInternet, QStringLiteral("XML_COMPLEMENTARIA"), complementaria, *internet);
            asignar(g, kInternet, QStringLiteral("XML_SUSTITUTIVA"), sustitutiva, *internet);
        });
        trap.step([&] {
            // The totals belong to the presenter's entry, so a declaration carries 0 in both. The
            // last declaration leaves these zeros in the record, which is why
            // booImprimirHojaInternet computes the totals again.
            asignar(g, kInternet, QStringLiteral("XML_TOTAL_DEC"), QVariant::fromValue<qint32>(0), *internet);
            asignar(g, kInternet, QStringLiteral("XML_TOTAL_PERC"), QVariant::fromValue<qint32>(0), *internet);
        });
    }
    return !trap.failed();
}

// Joins the address parts into one line with single spaces and leaves out whatever is blank or 0.
// For example "CL", "MAYOR", 12, an empty LETRA, "BILBAO" and 48001 give "CL MAYOR 12 BILBAO
// 48001", followed by the province if the list knows it. If a read fails, the parts joined so far
// are returned.
QString clsPresentacion::strDomicilioPresentador() const
{
    QString linea;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Domicilio presentador"), QStringLiteral("Aurkezlearen helbidea")));
    trap.step([&] {
        const objects::clsgestorObjetos& g = *objGestorObjetos;
        const Coleccion& pres = registro(objPresentador->colValores, kPresentador);
        auto t = [&](const char* p) { return texto(g, kPresentador, QString::fromLatin1(p), pres); };
        AnadirPalabra(linea, t("SIGLAS"));
        AnadirPalabra(linea, t("VIA"));
        const qint32 num = numero(g, kPresentador, QStringLiteral("NUMERO"), pres);
        if (num != 0) linea += QString::number(num) + u' ';
        for (const char* p : {"LETRA", "ESCALERA", "PISO", "MANO", "MUNICIPIO_PRES"}) AnadirPalabra(linea, t(p));
        const qint32 cp = numero(g, kPresentador, QStringLiteral("COD_POS"), pres);
        // Five digits with leading zeros, as in ComponerPresentador: 1001 becomes "01001", and 0
        // adds nothing.
        if (cp != 0) AnadirPalabra(linea, QStringLiteral("%1").arg(cp, 5, 10, QLatin1Char('0')));
        const qint32 prov = numero(g, kPresentador, QStringLiteral("COD_PROV"), pres);
        QString provincia;
        // The key is the number without leading zeros, as in ComponerPresentador, but the text
        // comes from the column TXT_CAS and not from VALOR. An unknown province or an absent list
        // just leaves the province out.
        if (objListaProvincias
            && objListaProvincias->booObtenerDescripcion(QString::number(prov), provincia, true, QStringLiteral("TXT_CAS")))
            AnadirPalabra(linea, provincia);
    });
    return linea.trimmed();
}

// Writes the telephone of the entry only when the contact person is the holder, and blank
// otherwise. True means that the fields were written, even if blank; false means that a record was
// missing or an assignment failed.
bool clsPresentacion::booCalcularTelefono(const Coleccion& p_colValores, bool p_booPresentador)
{
    bool correcto = false;
    common::StepTrap::silent().step([&] {
        const QString objeto = p_booPresentador ? kPresentador : kDeclarante;
        const Coleccion& titular = registro(p_colValores, objeto);
        QString telefono;
        if (!booEsPersonaContacto(titular, objeto, telefono)) telefono.clear();
        Coleccion& internet = registro(colInternet, kInternet);
        // Written even when empty, since the record still holds the telephone of the previous
        // entry.
        asignar(*objGestorObjetos, kInternet, QStringLiteral("XML_TELEFONO"), telefono, internet);
        asignar(*objGestorObjetos, kInternet, QStringLiteral("XML_TELPRES"), QString(), internet);
        correcto = true;
    });
    return correcto;
}

// Tells whether the contact person has the same name as the presenter or declarant, and if so
// returns the telephone. When the names differ, or a read fails, p_strTelefono is left as the
// caller passed it, which is why booCalcularTelefono clears it after a false.
bool clsPresentacion::booEsPersonaContacto(const Coleccion& p_colRegistro, const QString& p_strObjeto,
                                           QString& p_strTelefono) const
{
    bool contacto = false;
    common::StepTrap::silent().step([&] {
        const objects::clsgestorObjetos& g = *objGestorObjetos;
        const bool presentador = p_strObjeto == kPresentador;
        const QString titular = texto(g, p_strObjeto, presentador ? QStringLiteral("NOMBRE_PRES") : QStringLiteral("NOMBRE_DECL_1"),
                                      p_colRegistro);
        const QString persona = texto(g, p_strObjeto,
                                      presentador ? QStringLiteral("NOM_PERSONA_PRES") : QStringLiteral("NOMB_PERS_DECL"),
                                      p_colRegistro);
        // Outer spaces and upper or lower case do not count, but inner spaces and accents do. Two
        // blank names are equal and so count as a match.
        if (titular.trimmed().toUpper() != persona.trimmed().toUpper()) return;
        const qint32 telefono = numero(g, p_strObjeto, QStringLiteral("TELEFONO"), p_colRegistro);
        p_strTelefono = telefono != 0 ? QString::number(telefono) : QString();
        contacto = true;
    });
    return contacto;
}

// Asks the XML manager to write the file from the entries collected by booDatosInternet, with the
// print data already copied into place. On failure it records one finding, removes whatever lies
// under the target name and returns false. At least one declaration is required, because the model
// and year come from the first.
bool clsPresentacion::booGenerarFicheroInternet()
{
    bool correcto = false;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Generar Fichero Internet"), QStringLiteral("Interneterako fitxategia sortu")));
    const int32_t n = int32_t(colDeclaraciones.size());
    // Kept outside the step because the clean-up at the end needs the name. It stays empty if the
    // step fails before the parameter is read.
    QString fichero;
    trap.step([&] {
        const objects::clsgestorObjetos& g = *objGestorObjetos;
        // 1. File-level values.
        auto cabecera = std::make_shared<Coleccion>();
        const Coleccion& decl = registro(colDeclaraciones.front()->objDeclarante->colValores, kDeclarante);
        const Coleccion& dec180 = registro(colOtros, kDec180);
        // The values go in as text, under a key made of "K_" and the counter that the object
        // manager gives for the property; a counter of 7 makes "K_7". VERSION is taken from the
        // DEC_180 record of colOtros, not from the one in colInternet.
        cabecera->add(QString::number(numero(g, kDeclarante, QStringLiteral("MODELO_1"), decl)),
                      QStringLiteral("K_%1").arg(g.lngContador(kDeclarante, QStringLiteral("MODELO_1"))));
        cabecera->add(QString::number(numero(g, kDeclarante, QStringLiteral("EJERCICIO_1"), decl)),
                      QStringLiteral("K_%1").arg(g.lngContador(kDeclarante, QStringLiteral("EJERCICIO_1"))));
        cabecera->add(texto(g, kDec180, QStringLiteral("VERSION"), dec180),
                      QStringLiteral("K_%1").arg(g.lngContador(kDec180, QStringLiteral("VERSION"))));
        // 2-4.
        fichero = objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed();
        // The number of entries booDatosInternet should have added: 1 for a single declaration,
        // and for three declarations 4, with the presenter's. Both places must change together if
        // the rule for the presenter entry changes.
        const int32_t entradas = n == 1 ? 1 : n + 1;
        correcto = objGestorXML->booGenerarFichero(
            fichero, cabecera, true, entradas, QString::number(Principal::kVersion.intMayor),
            QString::number(Principal::kVersion.intMenor), QString::number(Principal::kVersion.intRevision), true, QString());
    });
    if (correcto && !trap.failed()) return true;

    // 6. One serious finding by the manager's error code.
    const QString error = objGestorXML ? objGestorXML->strCodigoError() : QString();
    // The codes are given by position: entry limit, size limit, disagreement, anything else. That
    // is why "108" stands before "107"; sorting them would attach the wrong finding to an error.
    const QString codigo = pmshared::ArchivoInternet::strCodigoRechazo(
        error, {QStringLiteral("105"), QStringLiteral("106"), QStringLiteral("108"), QStringLiteral("107")});
    trap.step([&] {
        const QString idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        QString descripcion = objGestorMensajes->strMensaje(codigo, QStringLiteral("GRV"), idioma);
        // A finding needs a text, so a code without a message in the chosen language gets the
        // general notice for an absent message.
        if (descripcion.trimmed().isEmpty()) descripcion = Principal::strMensajeAusente(QStringLiteral("GRV"), codigo);
        objGestorErrores->booActualizarFicheroErrores(n, codigo, QStringLiteral("GRV"), descripcion,
                                                      QStringLiteral("----------"));
    });
    // A file the manager left (an inconsistent one is still written) or an
    // earlier run's file must not pass for this presentation.
    pmshared::ArchivoInternet::DescartarFichero(fichero);
    return false;
}

// Completes INTERNET with the totals and the details of the written file, prints the pages tagged
// NET and sends the document to the printer, to PDF or to both. It must run after
// booGenerarFicheroInternet, because the date and size are read from the file on disk.
bool clsPresentacion::booImprimirHojaInternet(printengine::ClsProcesadorImpresion& p_objProcImp,
                                              printengine::clsDocPDF* p_objDocPDF, bool p_booImpresionNormal,
                                              bool p_booImpresionPDF)
{
    bool fallo = false;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Imprimir Hoja Internet"), QStringLiteral("Interneteko orria inprimatu")));
    // Filled in the first step and used by the later ones, so they are declared outside it.
    QString idioma, impresora;
    auto valores = std::make_shared<Coleccion>();
    trap.step([&] {
        const objects::clsgestorObjetos& g = *objGestorObjetos;
        // 1.
        idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        impresora = objGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
        // 2-3.
        const int32_t n = int32_t(colDeclaraciones.size());
        // Recipients come from the presenter when there are several declarations and from the only
        // declarant when there is one; with none the total stays 0.
        qint32 perceptores = 0;
        if (n > 1)
            perceptores = numero(g, kPresentador, QStringLiteral("TOT_PERC_PRES"),
                                 registro(objPresentador->colValores, kPresentador));
        else if (n == 1)
            perceptores = numero(g, kDeclarante, QStringLiteral("TOTAL_PERC_DECL"),
                                 registro(colDeclaraciones.front()->objDeclarante->colValores, kDeclarante));
        Coleccion& internet = registro(colInternet, kInternet);
        asignar(g, kInternet, QStringLiteral("XML_TOTAL_PERC"), QVariant::fromValue<qint32>(perceptores), internet);
        asignar(g, kInternet, QStringLiteral("XML_TOTAL_DEC"), QVariant::fromValue<qint32>(n), internet);
        // 4-5.
        const QString nombre = objGestorParametros->strParametro(QStringLiteral("F_INTERNET"));
        // The length for the shortened name is read from the definition of the property itself.
        // XML_FIC_NOM keeps the full name, and only XML_NOM_FIC_AJUSTADO gets the abbreviated
        // path.
        const int32_t ancho = g.lngNumero(kInternet, QStringLiteral("XML_NOM_FIC_AJUSTADO"));
        asignar(g, kInternet, QStringLiteral("XML_FIC_NOM"), nombre, internet);
        asignar(g, kInternet, QStringLiteral("XML_NOM_FIC_AJUSTADO"), BFG_FIC::strAbreviarRuta(nombre, ancho), internet);
        // Trimmed in the same way as in booGenerarFicheroInternet, so the date and size are looked
        // up under the very name the file was written with.
        const QString ruta = nombre.trimmed();
        asignar(g, kInternet, QStringLiteral("XML_FIC_FECHA"), pmshared::ArchivoInternet::strFechaFichero(ruta), internet);
        asignar(g, kInternet, QStringLiteral("XML_FIC_TAM"), pmshared::ArchivoInternet::strTamanoFichero(QFileInfo(ruta).size()), internet);
        // 6.
        g.booObtenerMAC_IMP(internet, kInternet, *valores, false, QStringLiteral("C"));
        // The sheet is printed before the filing service numbers the entry:
        // a reference that the service fills in the file prints blank here.
        for (int i = 1; i <= valores->count(); ++i)
            if (printengine::clsCampoImpresion::booReferenciaXML(valores->item(i).toString())) valores->item(i) = QString();
    });
    // Without the complete values nothing is printed: the flag closes the whole block below.
    if (trap.failed()) fallo = true;
    // 7-8.
    if (!fallo && !(Principal::objGestorProgreso && Principal::objGestorProgreso->booCancelado())) {
        // Reached only if the values are ready and the user has not cancelled. After a
        // cancellation nothing is printed and the method still returns true, as a cancellation is
        // not an error.
        trap.step([&] {
            const QString titulo = objGestorMensajes->strMensaje(QStringLiteral("504"), QStringLiteral("MEN"), idioma);
            const printengine::ColPaginasPtr paginas = p_objProcImp.colPaginas();
            if (paginas)
                for (const auto& e : *paginas) {
                    const std::shared_ptr<printengine::clsPaginaImpresion>& pagina = e.value;
                    // Picks the sheet by its tag, without regard to case or outer spaces, and not
                    // by a fixed page code. Null elements are skipped. Several pages with the tag
                    // are all printed, in the order of the list.
                    if (!pagina || pagina->strTag.trimmed().toUpper() != QLatin1String("NET")) continue;
                    bool impresa = false;
                    p_objProcImp.ImprimirPagina(valores, pagina->strCodigo, titulo, false, nullptr, &impresa);
                }
        });
        // Must come before the two outputs, as both read the finished file named by
        // strFicheroDOC().
        trap.step([&] { p_objProcImp.FinalizarDocumento(); });
        // Paper and PDF are independent: if the printer fails, the PDF is still attempted, and
        // either failure makes the result false. In both blocks hecho starts false, so an
        // exception counts as not done.
        if (p_booImpresionNormal) {
            bool hecho = false;
            trap.step([&] { hecho = p_objProcImp.booImprimir_DocFichero(p_objProcImp.strFicheroDOC(), impresora, true); });
            if (!hecho) fallo = true;
        }
        if (p_booImpresionPDF) {
            bool hecho = false;
            trap.step([&] {
                // The PDF is opened afterwards only when both parameters agree; the second is not
                // asked if the first is false.
                const bool abrir = objGestorParametros->BooZkq() && objGestorParametros->BooAbrirPDF();
                hecho = p_objProcImp.booImprimirPDF_DocFichero(p_objProcImp.strFicheroDOC(), p_objDocPDF, QString(),
                                                               QString(), abrir);
            });
            if (!hecho) fallo = true;
        }
    }
    return !fallo && !trap.failed();
}

} // namespace kwp180
