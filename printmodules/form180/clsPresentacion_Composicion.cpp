// The printed values that the data file does not carry as such (copy
// marks, stamp, printable postal code and province, complementary and
// substitute marks, support marks, the reference of each sheet), the label
// of a unit presentation, the progress line of the outputs and the PDF417
// symbols of a declaration.

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/Principal.h"
#include "form180/clsLstDescrip.h"
#include "form180/clsPresentacion.h"

#include "common/BFG_FIC.h"
#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/FileWriting.h"
#include "platform/TextLanguage.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "shared/SimbolosPDF417.h"

#include <QFile>
#include <cmath>

namespace kwp180 {

namespace feo = FuncionesEspecialesObjetos;
using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

// Names of the objects the records are stored under. The same name serves as key in a collection
// and as first argument of the object manager, so the two uses must stay equal. kMarca is the
// value of a ticked box; an empty string clears it.
const QString kPRESENTADOR = QStringLiteral("PRESENTADOR");
const QString kDECLARANTE = QStringLiteral("DECLARANTE");
const QString kDEC_180 = QStringLiteral("DEC_180");
const QString kOTROS = QStringLiteral("OTROS");
const QString kETIQUETA = QStringLiteral("ETIQUETA");
const QString kPDF180 = QStringLiteral("PDF180");
const QString kMarca = QStringLiteral("X");


} // namespace

// Without a parameter manager the language is an empty string, not a failure, so strMensajeMEN can
// call this without a check of its own.
QString clsPresentacion::strIdioma() const
{
    return objGestorParametros ? objGestorParametros->strParametro(QStringLiteral("IDIOMA")) : QString();
}

QString clsPresentacion::strMensajeMEN(const QString& p_strCodigo) const
{
    return objGestorMensajes ? objGestorMensajes->strMensaje(p_strCodigo, QStringLiteral("MEN"), strIdioma()) : QString();
}

// Fills the print-only properties for the presenter's page, partly in the presenter's own record
// and partly in the shared records of colOtros. Each value has its own trap step, so one that
// cannot be written does not keep the others from being tried. The objects must already be in
// their collections, because the code only looks them up and never adds them.
void clsPresentacion::ComponerPresentador(bool p_booEjemplarAdministracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Componer Presentador"), QStringLiteral("Aurkezlea osatu")));
    const objects::clsgestorObjetos& g = *objGestorObjetos;
    auto paso = [&](auto&& f) { trap.step(f); };
    paso([&] {
        // The two copy marks exclude each other: true gives "X" here and an empty EJEMPLAR_INT_SN,
        // false the reverse. Both are written on every call because colOtros outlives the call and
        // would otherwise keep the mark of the copy composed before.
        g.AsignarValor(kOTROS, QStringLiteral("EJEMPLAR_ADM_SN"), QVariant(p_booEjemplarAdministracion ? kMarca : QString()),
                       feo::colObjetoExigido(colOtros, kOTROS));
    });
    paso([&] {
        g.AsignarValor(kOTROS, QStringLiteral("EJEMPLAR_INT_SN"), QVariant(p_booEjemplarAdministracion ? QString() : kMarca),
                       feo::colObjetoExigido(colOtros, kOTROS));
    });
    paso([&] {
        Coleccion& pres = feo::colObjetoExigido(objPresentador->colValores, kPRESENTADOR);
        QString piso;
        g.RecuperarValor(kPRESENTADOR, QStringLiteral("PISO"), piso, pres);
        g.AsignarValor(kPRESENTADOR, QStringLiteral("PISO_IMPR_PRES"), QVariant(piso), pres);
    });
    paso([&] {
        g.AsignarValor(kPRESENTADOR, QStringLiteral("SELLO_PRES"), QVariant(strSelloDigital),
                       feo::colObjetoExigido(objPresentador->colValores, kPRESENTADOR));
    });
    paso([&] {
        Coleccion& pres = feo::colObjetoExigido(objPresentador->colValores, kPRESENTADOR);
        qint32 codPos = 0;
        g.RecuperarValor(kPRESENTADOR, QStringLiteral("COD_POS"), codPos, pres);
        // Padded to five digits, since the number has lost its leading zero: 1001 prints as
        // "01001". A code of 0 counts as absent and prints blank, not "00000".
        const QString texto = codPos != 0 ? QStringLiteral("%1").arg(codPos, 5, 10, QLatin1Char('0')) : QString();
        g.AsignarValor(kPRESENTADOR, QStringLiteral("COD_POS_IMPR_PRES"), QVariant(texto), pres);
    });
    paso([&] {
        QString referencia;
        g.RecuperarValor(kPRESENTADOR, QStringLiteral("REFERENCIA_IMPRESION_PRES"), referencia,
                         feo::colObjetoExigido(objPresentador->colValores, kPRESENTADOR));
        // ComponerDeclaraciones writes this same REFERENCIA in colOtros with the declarant's
        // reference. The value is therefore that of the sheet composed last, and a page has to be
        // printed before the next one is composed.
        g.AsignarValor(kDEC_180, QStringLiteral("REFERENCIA"), QVariant(referencia), feo::colObjetoExigido(colOtros, kDEC_180));
    });
    paso([&] {
        Coleccion& pres = feo::colObjetoExigido(objPresentador->colValores, kPRESENTADOR);
        QString descripcion;
        // The lookup has a trap of its own inside the outer step. When it fails, control still
        // comes back here and DESCPROV is written below, so a description from an earlier call
        // does not stay in the record.
        StepTrap(platform::textIn(QStringLiteral("Componer Presentador"), QStringLiteral("Aurkezlea osatu"))).step([&] {
            qint32 codProv = 0;
            g.RecuperarValor(kPRESENTADOR, QStringLiteral("COD_PROV"), codProv, pres);
            // Keyed by the number without leading zeros: province 1 is "1".
            if (!objListaProvincias
                || !objListaProvincias->booObtenerDescripcion(QString::number(codProv), descripcion, true,
                                                               QStringLiteral("VALOR")))
                descripcion.clear();
        });
        g.AsignarValor(kPRESENTADOR, QStringLiteral("DESCPROV"), QVariant(descripcion), pres);
    });
}

// Does for one declaration what ComponerPresentador does for the presenter. p_lngDeclaracion
// counts from 1. The results go to the shared DEC_180 and OTROS records of colOtros, which the
// next declaration overwrites, so compose and print have to alternate.
void clsPresentacion::ComponerDeclaraciones(bool p_booEjemplarAdministracion, int32_t p_lngDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Componer Declaraciones"), QStringLiteral("Aitorpenak osatu")));
    const objects::clsgestorObjetos& g = *objGestorObjetos;
    auto paso = [&](auto&& f) { trap.step(f); };
    // Looks the record up anew in each step that needs it, so a bad number raises its error inside
    // a trapped step and not in the body of the method. With three declarations, 1 to 3 map to
    // indexes 0 to 2, while 0 and 4 raise SubscriptOutOfRange.
    auto declarante = [&]() -> Coleccion& {
        if (p_lngDeclaracion < 1 || p_lngDeclaracion > int32_t(colDeclaraciones.size()))
            throw RunTimeError(common::rterr::SubscriptOutOfRange);
        return feo::colObjetoExigido(colDeclaraciones[size_t(p_lngDeclaracion - 1)]->objDeclarante->colValores, kDECLARANTE);
    };
    // Declared outside the steps because the next two steps read them. If the reading fails before
    // a value arrives, that string is still empty and its box prints blank.
    QString complementaria, sustitutiva;
    paso([&] {
        g.RecuperarValor(kDECLARANTE, QStringLiteral("DECLARACION_DECL_C"), complementaria, declarante());
        g.RecuperarValor(kDECLARANTE, QStringLiteral("DECLARACION_DECL_S"), sustitutiva, declarante());
    });
    // Exact after upper-casing: " C" is no mark.
    paso([&] {
        // A lower-case "c" also gives the mark. This box and the substitute box below are judged
        // separately, so "C" together with "S" ticks both; booCalculosXML, in contrast, ticks
        // neither in that case. The empty string removes the mark of the previous declaration.
        g.AsignarValor(kDEC_180, QStringLiteral("DECL_COMP_DECLN"),
                       QVariant(complementaria.toUpper() == QLatin1String("C") ? kMarca : QString()),
                       feo::colObjetoExigido(colOtros, kDEC_180));
    });
    paso([&] {
        g.AsignarValor(kDEC_180, QStringLiteral("DECL_SUST_DECLN"),
                       QVariant(sustitutiva.toUpper() == QLatin1String("S") ? kMarca : QString()),
                       feo::colObjetoExigido(colOtros, kDEC_180));
    });
    paso([&] {
        g.AsignarValor(kPRESENTADOR, QStringLiteral("SELLO_PRES"), QVariant(strSelloDigital),
                       feo::colObjetoExigido(objPresentador->colValores, kPRESENTADOR));
    });
    paso([&] {
        g.AsignarValor(kOTROS, QStringLiteral("EJEMPLAR_ADM_SN"), QVariant(p_booEjemplarAdministracion ? kMarca : QString()),
                       feo::colObjetoExigido(colOtros, kOTROS));
    });
    paso([&] {
        g.AsignarValor(kOTROS, QStringLiteral("EJEMPLAR_INT_SN"), QVariant(p_booEjemplarAdministracion ? QString() : kMarca),
                       feo::colObjetoExigido(colOtros, kOTROS));
    });
    // The support marks follow the number of declarations only.
    paso([&] {
        // One declaration ticks SOP_IND_SN, two or more tick SOP_COL_DECL_SN, and an empty list
        // takes the individual branch too. Each branch also blanks the other box, so the pair
        // never shows two marks left from different calls.
        Coleccion& dec = feo::colObjetoExigido(colOtros, kDEC_180);
        if (colDeclaraciones.size() > 1) {
            g.AsignarValor(kDEC_180, QStringLiteral("SOP_COL_DECL_SN"), QVariant(kMarca), dec);
            g.AsignarValor(kDEC_180, QStringLiteral("SOP_IND_SN"), QVariant(QString()), dec);
        } else {
            g.AsignarValor(kDEC_180, QStringLiteral("SOP_IND_SN"), QVariant(kMarca), dec);
            g.AsignarValor(kDEC_180, QStringLiteral("SOP_COL_DECL_SN"), QVariant(QString()), dec);
        }
    });
    // The cover's base box shows units without sign (the sign has its own
    // box); the declarant keeps the base as it arrived, in hundredths.
    paso([&] {
        common::Currency base;
        g.RecuperarValor(kDECLARANTE, QStringLiteral("IMPORTEBASE_DECL"), base, declarante());
        // Only the local copy changes sign: a base of -1500.25 reaches the cover as 1500.25 and
        // the declarant's record still holds -1500.25.
        if (base < common::Currency()) base = -base;
        g.AsignarValor(kDEC_180, QStringLiteral("BASE_IMPR_DECL"), base, feo::colObjetoExigido(colOtros, kDEC_180));
    });
    paso([&] {
        QString referencia;
        g.RecuperarValor(kDECLARANTE, QStringLiteral("REFERENCIA_IMPRESION_DECL"), referencia, declarante());
        g.AsignarValor(kDEC_180, QStringLiteral("REFERENCIA"), QVariant(referencia), feo::colObjetoExigido(colOtros, kDEC_180));
    });
}

// Fills the ETIQUETA record from the presenter of a collective presentation, or from the first
// declarant of an individual one. Both branches end in the same local variables, so the writing
// step at the end does not need to know the source. p_colEtiqueta must already contain ETIQUETA;
// booImprimirEtiquetas adds it before this call.
void clsPresentacion::ComponerEtiquetas(bool p_booExistePresentador, Coleccion& p_colEtiqueta)
{
    StepTrap trap(platform::textIn(QStringLiteral("Componer Etiquetas"), QStringLiteral("Etiketak osatu")));
    const objects::clsgestorObjetos& g = *objGestorObjetos;
    auto paso = [&](auto&& f) { trap.step(f); };
    // The zeros and empty strings are what the label shows for values that were not reached when a
    // reading step fails half way, because the writing step below runs in either case.
    qint32 ejercicio = 0, telefono = 0, perceptores = 0, declaraciones = 0, registros = 0;
    QString nif, nombre, contacto, tipo;
    // Example for the collective branch: 40 recipients in 3 declarations give 40 + 3 + 1 = 44
    // records. The individual branch with the same 40 recipients gives 41, as there is no
    // presenter record to add.
    if (p_booExistePresentador) {
        paso([&] {
            const Coleccion& pres = feo::colObjetoExigido(objPresentador->colValores, kPRESENTADOR);
            g.RecuperarValor(kPRESENTADOR, QStringLiteral("EJERCICIO_0"), ejercicio, pres);
            g.RecuperarValor(kPRESENTADOR, QStringLiteral("NIF_PRES"), nif, pres);
            g.RecuperarValor(kPRESENTADOR, QStringLiteral("NOMBRE_PRES"), nombre, pres);
            g.RecuperarValor(kPRESENTADOR, QStringLiteral("NOM_PERSONA_PRES"), contacto, pres);
            g.RecuperarValor(kPRESENTADOR, QStringLiteral("TELEFONO"), telefono, pres);
            g.RecuperarValor(kPRESENTADOR, QStringLiteral("TOT_PERC_PRES"), perceptores, pres);
            g.RecuperarValor(kPRESENTADOR, QStringLiteral("TOT_DECL_PRES"), declaraciones, pres);
        });
        // One record per recipient and per declaration, and the presenter's.
        registros = perceptores + declaraciones + 1;
        tipo = QStringLiteral("Taldekakoa / Colectiva");
    } else {
        paso([&] {
            // Tested before front(), which must not be called on an empty list. The error ends
            // this step, and the label then carries the starting values.
            if (colDeclaraciones.empty()) throw RunTimeError(common::rterr::SubscriptOutOfRange);
            const Coleccion& decl = feo::colObjetoExigido(colDeclaraciones.front()->objDeclarante->colValores, kDECLARANTE);
            g.RecuperarValor(kDECLARANTE, QStringLiteral("EJERCICIO_1"), ejercicio, decl);
            g.RecuperarValor(kDECLARANTE, QStringLiteral("NIF_DECL_1"), nif, decl);
            g.RecuperarValor(kDECLARANTE, QStringLiteral("NOMBRE_DECL_1"), nombre, decl);
            g.RecuperarValor(kDECLARANTE, QStringLiteral("NOMB_PERS_DECL"), contacto, decl);
            g.RecuperarValor(kDECLARANTE, QStringLiteral("TELEFONO"), telefono, decl);
            g.RecuperarValor(kDECLARANTE, QStringLiteral("TOTAL_PERC_DECL"), perceptores, decl);
        });
        registros = perceptores + 1;
        // Set by hand, since the individual branch reads no declaration count from the declarant's
        // record.
        declaraciones = 1;
        tipo = QStringLiteral("Banakoa / Individual");
    }
    // All ten values share one step, so the first assignment that fails leaves the ones after it
    // unwritten.
    paso([&] {
        Coleccion& et = feo::colObjetoExigido(p_colEtiqueta, kETIQUETA);
        g.AsignarValor(kETIQUETA, QStringLiteral("TOTALREG_ETIQ"), QVariant(registros), et);
        g.AsignarValor(kETIQUETA, QStringLiteral("SELLO"), QVariant(strSelloDigital), et);
        g.AsignarValor(kETIQUETA, QStringLiteral("DESCTIPODECL_ETIQUETA"), QVariant(tipo), et);
        g.AsignarValor(kETIQUETA, QStringLiteral("EJERCICIO_ETIQUETA"), QVariant(ejercicio), et);
        g.AsignarValor(kETIQUETA, QStringLiteral("NIF_ETIQUETA"), QVariant(nif), et);
        g.AsignarValor(kETIQUETA, QStringLiteral("NOMBRE_CONTACTO"), QVariant(contacto), et);
        g.AsignarValor(kETIQUETA, QStringLiteral("NOMBRE_ETIQUETA"), QVariant(nombre), et);
        g.AsignarValor(kETIQUETA, QStringLiteral("TELEFONO_CONTACTO"), QVariant(telefono), et);
        g.AsignarValor(kETIQUETA, QStringLiteral("TOTAL_DEC_ETIQUETA"), QVariant(declaraciones), et);
        g.AsignarValor(kETIQUETA, QStringLiteral("TOTAL_PERC_ETIQUETA"), QVariant(perceptores), et);
    });
}

// Adds the trimmed word and one space, and nothing at all for a blank word, so missing parts leave
// no double spaces: "A", " ", "B" become "A B ". The last space stays in the text, and
// strDomicilioPresentador trims it at its end.
void clsPresentacion::AnadirPalabra(QString& p_strTexto, const QString& p_strPalabra)
{
    const QString palabra = p_strPalabra.trimmed();
    if (!palabra.isEmpty()) p_strTexto += palabra + u' ';
}

// Moves the bar by p_lngIncremento from where it stands, then sets the two text lines. The
// increment is relative, so whoever starts a new count has to reset the bar first, as
// booDatosInternet does. Without a progress manager the call does nothing.
void clsPresentacion::ActualizarVentanaProgreso(const QString& p_strCodigo, int32_t p_lngIncremento,
                                                const QString& p_strCodigoAdicional, const QString& p_strTextoAdicional)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Actualizar Ventana Progreso"), QStringLiteral("Aurrerapen-leihoa eguneratu")));
    printservices::clsGestorProgreso* progreso = Principal::objGestorProgreso;
    if (!progreso) return;
    trap.step([&] { progreso->curProgreso(progreso->curProgreso() + common::Currency::fromUnits(p_lngIncremento)); });
    trap.step([&] { progreso->strProcesoEnCurso(strMensajeMEN(p_strCodigo)); });
    trap.step([&] {
        // The additional text is used only together with an additional code. With an empty code
        // the general line is cleared, whatever p_strTextoAdicional holds.
        progreso->strProcesoGeneral(p_strCodigoAdicional.isEmpty()
                                        ? QString()
                                        : strMensajeMEN(p_strCodigoAdicional) + u' ' + p_strTextoAdicional);
    });
}

// Prints the label page from a local collection that lives only for this call. The order matters:
// the ETIQUETA record is added, then filled, then turned into print values, and only then printed.
// The result is false when any of the trapped steps failed.
bool clsPresentacion::booImprimirEtiquetas(bool p_booExistePresentador, printengine::ClsProcesadorImpresion& p_objDocumento)
{
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir Etiquetas"), QStringLiteral("Etiketak inprimatu")));
    Coleccion colEtiqueta;
    int32_t parte = 0;
    trap.step([&] { feo::booAgregarObjeto(*objGestorObjetos, kETIQUETA, colEtiqueta); });
    trap.step([&] {
        // A presentation that wrote no unit still gets its bar to 100.
        const double v = 100.0 / double(m_lngNumUnidades > 0 ? m_lngNumUnidades : 1);
        // Rounds to the nearest whole percent, and in the default rounding mode a tie goes to the
        // even number: 3 units give 33, 8 units give 12 from 12.5, and no units give 100.
        parte = int32_t(std::nearbyint(v));
    });
    trap.step([&] { ComponerEtiquetas(p_booExistePresentador, colEtiqueta); });
    trap.step([&] { ActualizarVentanaProgreso(QStringLiteral("404"), parte, QStringLiteral("846"), QString()); });
    auto datos = common::newColeccion();
    trap.step([&] {
        // Label values in their Spanish screen form whatever the run's language.
        objGestorObjetos->booObtenerMAC_IMP(feo::colObjetoExigido(colEtiqueta, kETIQUETA), kETIQUETA, *datos, false,
                                            QStringLiteral("C"));
    });
    QString titulo;
    trap.step([&] { titulo = strMensajeMEN(QStringLiteral("502")); });
    trap.step([&] {
        bool impresa = false;
        p_objDocumento.ImprimirPagina(datos, QStringLiteral("18004"), titulo, false, nullptr, &impresa);
    });
    return !trap.failed();
}

// Turns the PDF file of the declaration into symbol files and stores their names in the PDF180
// record. On success the files stay on disk under the names in p_colPDF180, and deleting them is
// left to the caller.
bool clsPresentacion::booCalcularBMP(clsDeclaracion& p_objDeclaracion, Coleccion& p_colPDF180, bool* p_booDemasiados)
{
    // The caller may pass null. Otherwise the flag is reset before any work, so an old true cannot
    // be read as the outcome of this call.
    if (p_booDemasiados) *p_booDemasiados = false;
    StepTrap trap(platform::textIn(QStringLiteral("Calcular BMP"), QStringLiteral("BMP kalkulatu")));
    bool fallo = false;
    // The plain copy holds taxpayer data: only when the installation asks,
    // and into the module's own state folder.
    if (pmshared::SimbolosPDF417::booCopiaPlanaPedida(QStringLiteral("COPIA_ZKQPDF"))) {
        // A separate silent trap, so a copy that cannot be made does not touch the trap whose
        // state decides the result.
        StepTrap::silent().step([&] {
            const QString destino = BFG_FIC::strComponerRuta(Principal::strCarpetaModulo(), QStringLiteral("ZKQPDF.txt"));
            platform::copyFileReplacing(p_objDeclaracion.strFicheroPDF, destino);
        });
    }
    QStringList bloques;
    trap.step([&] {
        // Failure can arrive in two ways: a false return sets fallo, an exception marks the trap.
        // Both are tested at the end.
        if (!pmshared::SimbolosPDF417::booGenerarSimbolos(p_objDeclaracion.strFicheroPDF, 8, 58, bloques,
                                                                 p_booDemasiados))
            fallo = true;
    });
    if (!fallo) {
        for (int n = 1; n <= bloques.size(); ++n)
            trap.step([&] {
                // Blocks count from 1 in the property names and from 0 in the list, hence n with
                // bloques[n - 1]. Each name has its own step.
                objGestorObjetos->AsignarValor(kPDF180,
                                               pmshared::SimbolosPDF417::strPropiedadBloque(QStringLiteral("PDF_BMP_"), n),
                                               QVariant(bloques[n - 1]), p_colPDF180);
            });
    }
    // Names the record could not take would be bitmaps nobody deletes.
    if (trap.failed())
        for (const QString& b : bloques) QFile::remove(b);
    // After a trapped failure the record may still hold names stored before it, whose files have
    // just been removed. The names in p_colPDF180 are therefore meaningful only when this returns
    // true.
    return !fallo && !trap.failed();
}

} // namespace kwp180
