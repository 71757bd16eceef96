// What a form-115 return needs for its outputs: the calculated values, the
// PDF417 data record with its symbol, and the three payment-slip barcodes.

#include "form115/Modulo115.h"
#include "form115/clsDeclaracion115.h"
#include "form115/clsMI115.h"

#include "common/BFG_FOR.h"
#include "common/BFG_FIC.h"
#include "common/Currency.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "platform/TextCodec.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorParametros.h"
#include "shared/Reglas.h"
#include "shared/FuncionesBasicas.h"
#include "shared/SimbolosPDF417.h"
#include "shared/clsReferencia.h"
#include "toolkit/clsZkqCode1D.h"
#include "validation/clsFicheroTemporal.h"
#include "validation/clsValNIF.h"

namespace form115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;
using common::StepTrap;

namespace {

// Each of these names serves twice: it tells the object manager which object is meant, and it
// finds that object's own collection inside the values of the return.
const QString kDECLARANTE = QStringLiteral("DECLARANTE");
const QString kDEC115 = QStringLiteral("DEC115");
const QString kOTROS = QStringLiteral("OTROS");
const QString kXMLIMP = QStringLiteral("XMLIMP");

// Hands back a reference into the collection held by p_colValores, so writes through it change the
// return itself even though the outer collection is const. An object that is absent throws, which
// is why callers use it inside a trap step.
Coleccion& registro(const Coleccion& colValores, const QString& strObjeto)
{
    const ColeccionPtr col = colObjeto(colValores, strObjeto);
    if (!col) throw RunTimeError(common::rterr::TypeMismatch);
    return *col;
}

// One row of the period tables: code, PDF417 code, message.
struct FilaPeriodo {
    // The normalised code: it replaces what the return brought, so a month given as "3" is stored
    // as "03".
    const char* codigo;
    const char* pdf;
    // Number of the message, looked up under "MEN", that gives the printed text of the period.
    const char* mensaje;
};

// Row order is part of the data: fila() picks by position and does not look at codigo, so a row
// moved or inserted would give other periods the wrong codes.
constexpr FilaPeriodo kTrimestres[] = {{"1T", "1", "150"}, {"2T", "2", "151"}, {"3T", "3", "152"}, {"4T", "4", "153"}};
constexpr FilaPeriodo kMeses[] = {{"01", "E", "201"}, {"02", "F", "202"}, {"03", "M", "203"}, {"04", "B", "204"},
                                  {"05", "Y", "205"}, {"06", "J", "206"}, {"07", "U", "207"}, {"08", "G", "208"},
                                  {"09", "S", "209"}, {"10", "O", "210"}, {"11", "N", "211"}, {"12", "D", "212"}};

// The row whose position (1-based) is exactly the numeric value.
template <size_t N>
const FilaPeriodo* fila(const FilaPeriodo (&tabla)[N], double valor)
{
    // The match is exact and on doubles: 3 gives the third row, while 0, 1.5 or a number past the
    // end of the table gives null, which callers must handle.
    for (size_t i = 0; i < N; ++i)
        if (valor == double(i + 1)) return &tabla[i];
    return nullptr;
}

using pmshared::Reglas::strConCeros;

// The account form of a return without direct debit.
const QString kCuentaVacia = QStringLiteral("00000000") + QStringLiteral("  ") + QStringLiteral("0000000000");

} // namespace

// --- Calculated values ------------------------------------------------------------------

bool clsMI115::booObtenerValoresCalculados(Coleccion& p_colValores, bool p_booInternet, bool p_booZKQ)
{
    // The numbered steps run one after another under this trap. A step that throws marks the trap
    // as failed and the next ones still run, so a later step may find values that an earlier one
    // did not write. The caller learns of it from the result at the end.
    StepTrap trap(
        platform::textIn(QStringLiteral("Obtener Valores Calculados"), QStringLiteral("Kalkulatutako balioak lortu")));
    // The lambdas below work through a reference to the object manager, so the method has to stop
    // here when it is missing. The error is thrown inside a step so that the trap records it and
    // it does not escape to the caller.
    if (!objGestorObjetos || !objGestorParametros) {
        trap.step([] { throw RunTimeError(91); });
        return false;
    }
    const objects::clsgestorObjetos& gestor = *objGestorObjetos;
    // These helpers throw when the object is absent from the values, so they belong inside a trap
    // step. The readers start from an empty text, 0, a zero amount or false, and that is what they
    // return if the manager leaves the variable untouched.
    auto asignar = [&](const QString& objeto, const char* propiedad, const QVariant& valor) {
        gestor.AsignarValor(objeto, QString::fromLatin1(propiedad), valor, registro(p_colValores, objeto));
    };
    auto leerTexto = [&](const QString& objeto, const char* propiedad) {
        QString v;
        gestor.RecuperarValor(objeto, QString::fromLatin1(propiedad), v, registro(p_colValores, objeto));
        return v;
    };
    auto leerEntero = [&](const QString& objeto, const char* propiedad) {
        qint32 v = 0;
        gestor.RecuperarValor(objeto, QString::fromLatin1(propiedad), v, registro(p_colValores, objeto));
        return v;
    };
    auto leerImporte = [&](const QString& objeto, const char* propiedad) {
        Currency v;
        gestor.RecuperarValor(objeto, QString::fromLatin1(propiedad), v, registro(p_colValores, objeto));
        return v;
    };
    auto leerLogico = [&](const QString& objeto, const char* propiedad) {
        bool v = false;
        gestor.RecuperarValor(objeto, QString::fromLatin1(propiedad), v, registro(p_colValores, objeto));
        return v;
    };

    // These variables carry results from one step to a later one: the stamp goes from step 3 to
    // the Internet values, the PDF417 period code from step 8 to step 15. The steps therefore
    // cannot be reordered freely.
    QString strVersion;
    QString strSello;
    Currency curTotal;
    bool booAPagar = false;
    QString strCodigoPDF;
    bool booDomiciliacion = false;
    QString strTipoResultado;
    QString strImporte;
    const Version version = versionPrograma();

    // 1-2. Version label and numbers.
    trap.step([&] {
        strVersion = pmshared::FuncionesBasicas::strEtiquetaVersion(
            *objGestorParametros, QStringLiteral("2009"),
            pmshared::FuncionesBasicas::VersionPrograma{version.intMayor, version.intMenor, version.intRevision});
        asignar(kOTROS, "VERSION", strVersion);
    });
    trap.step([&] {
        asignar(kOTROS, "PDF_VERSION", QVariant(qint32(version.intMayor)));
        asignar(kOTROS, "PDF_SUBVERSION", QVariant(qint32(version.intMenor)));
    });
    // 3. Stamp: from the run's one generator, so no two returns share it.
    trap.step([&] {
        pmshared::clsReferencia referencia{std::function<double()>(&dblAleatorioEjecucion)};
        strSello = referencia.strValor();
        asignar(kDEC115, "SELLO", strSello);
    });
    // 4. Total.
    trap.step([&] {
        curTotal = leerImporte(kDEC115, "GP7_TOTAL");
        // Strictly greater than zero: a return of zero or with a negative total counts as having
        // nothing to pay.
        booAPagar = curTotal > Currency();
    });
    // 5. PDF417 control values.
    trap.step([&] {
        // The date is read once, so the eight-digit and six-digit forms agree even if the step
        // runs across midnight.
        const QDate hoy = platform::now().date();
        // The total is tested first: with nothing to pay the value is "D" whatever the channel.
        // With something to pay, an Internet run gives "R" and the other kind "F".
        asignar(kOTROS, "PDF_TIPO_ENTRADA",
                !booAPagar ? QStringLiteral("D") : (p_booInternet ? QStringLiteral("R") : QStringLiteral("F")));
        asignar(kOTROS, "PDF_FEC_INGRESO_8", hoy.toString(QStringLiteral("yyyyMMdd")));
        asignar(kOTROS, "PDF_FEC_INGRESO_6", hoy.toString(QStringLiteral("yyMMdd")));
        asignar(kOTROS, "PDF_RESULTADO", QVariant::fromValue(curTotal));
        asignar(kOTROS, "PDF_TIPO_OPERACION", booAPagar ? QStringLiteral("3") : QStringLiteral("1"));
        asignar(kOTROS, "PDF_ORIGEN_PDF", p_booZKQ ? QStringLiteral("1") : QStringLiteral("2"));
        asignar(kOTROS, "PDF_ORIGEN_GRAB", p_booInternet ? QStringLiteral("2") : QStringLiteral("1"));
        const qint32 ejercicio = leerEntero(kDEC115, "EJERCICIO");
        // Padding to four digits first makes the cut at position 2 valid for short numbers too:
        // 2009 gives "09", and 9 becomes "0009" and also gives "09".
        asignar(kOTROS, "PDF_EJERCICIO_GB", QStringLiteral("%1").arg(ejercicio, 4, 10, QLatin1Char('0')).mid(2, 2));
        // These three exclude each other by channel: an Internet run fills PDF_CAJA and blanks the
        // other two, and a run outside the Internet does the reverse.
        asignar(kOTROS, "PDF_CAJA", p_booInternet ? QStringLiteral("INTERNET") : QString());
        asignar(kOTROS, "PDF_DAT", p_booInternet ? QString() : QStringLiteral("P"));
        asignar(kOTROS, "PDF_LEIDO", p_booInternet ? QString() : QStringLiteral("S"));
    });
    // 6. Activity heading.
    trap.step([&] {
        const qint32 epigrafe = leerEntero(kDECLARANTE, "EPIGRAFE");
        QString clave, resto, restoXML = QStringLiteral("0"), todo;
        // The first digit is split from the rest: 8612 gives "8", "612" and "8612". A single digit
        // such as 5 leaves the rest empty, but its XML form stays "0". Zero or a negative heading
        // leaves the three texts empty and the XML rest at "0".
        if (epigrafe > 0) {
            todo = QString::number(epigrafe);
            clave = todo.left(1);
            resto = todo.mid(1);
            if (!resto.isEmpty()) restoXML = resto;
        }
        asignar(kOTROS, "AP_EPI_CLAVE", clave);
        asignar(kOTROS, "AP_EPI_RESTO", resto);
        asignar(kOTROS, "AP_EPI_RESTO_XML", restoXML);
        asignar(kOTROS, "AP_EPI_TODO", todo);
    });
    // 7. Printed place and date: the place of the print options, a comma
    // and the date; without a place (an Internet run has none), the date.
    trap.step([&] {
        const QString fecha =
            leerTexto(kDEC115, "DIA") + u' ' + leerTexto(kDEC115, "MES") + u' ' + leerTexto(kDEC115, "ANYO");
        const QString localidad = common::trimBlanks(leerTexto(kDEC115, "LOCALIDAD"));
        asignar(kDEC115, "IMP_FECHA", localidad.isEmpty() ? fecha : localidad + QStringLiteral(", ") + fecha);
    });
    // 8. Period.
    trap.step([&] {
        const QString periodo = leerTexto(kDEC115, "PERIODO");
        // The last letter chooses the table, in either case: "2T" or "2t" is a quarter, and what
        // does not end in T is taken as a month.
        const bool trimestral = periodo.right(1).toUpper() == QLatin1String("T");
        // Val reads the leading number, so "2T" gives 2 and finds the row "2T", and "03" gives 3
        // and finds the row "03".
        const double valor = common::Val(periodo);
        const FilaPeriodo* f = trimestral ? fila(kTrimestres, valor) : fila(kMeses, valor);
        // A period without a row keeps the code it came with and is printed as sixteen dashes.
        // "13", for example, stays "13" and gets an empty PDF417 code.
        QString codigo = periodo;
        QString textoPeriodo;
        if (f)
            codigo = QString::fromLatin1(f->codigo);
        else
            textoPeriodo = QString(16, u'-');
        // A quarter's PDF417 code is the number in its code, "2T" giving "2", so it exists even
        // when no row was found. A month's code is a letter that comes from the table, "03" giving
        // "M".
        if (trimestral)
            strCodigoPDF = QString::number(common::Val(codigo));
        else
            strCodigoPDF = f ? QString::fromLatin1(f->pdf) : QString();
        if (common::trimBlanks(textoPeriodo).isEmpty() && f)
            textoPeriodo = strMensaje(QString::fromLatin1(f->mensaje), QStringLiteral("MEN"));
        asignar(kOTROS, "IMP_LIT_PERIODO", textoPeriodo);
        asignar(kDEC115, "COD_PERIODO", codigo);
        // The code goes to the general property and to the one of its own kind; the property of
        // the other kind is not touched here.
        asignar(kDEC115, trimestral ? "COD_PERIODO_TRIM" : "COD_PERIODO_MEN", codigo);
        asignar(kOTROS, "PDF_PERIODO", strCodigoPDF);
    });
    // 9. Deferral, debt and complementary texts.
    trap.step([&] {
        // The second test overwrites the first, so a return marked both APLAZAM and DEUDA prints
        // message 215. With neither mark the text is stored empty.
        QString texto;
        if (leerLogico(kOTROS, "APLAZAM")) texto = strMensaje(QStringLiteral("214"), QStringLiteral("MEN"));
        if (leerLogico(kOTROS, "DEUDA")) texto = strMensaje(QStringLiteral("215"), QStringLiteral("MEN"));
        asignar(kOTROS, "IMP_LIT_APLA_DEUDA", texto);
        asignar(kOTROS, "IMP_LIT_COMPLEMENTARIA", leerLogico(kOTROS, "COMPLEM")
                                                      ? strMensaje(QStringLiteral("216"), QStringLiteral("MEN"))
                                                      : QString());
    });
    // 10. Language of the return.
    trap.step([&] {
        // Whatever is not exactly "C" or "E", an empty value included, becomes "C"; a valid
        // language is left as it came.
        const QString idioma = leerTexto(kDEC115, "IDIOMA");
        if (idioma != QLatin1String("C") && idioma != QLatin1String("E")) asignar(kDEC115, "IDIOMA", QStringLiteral("C"));
    });
    // Set for an Internet return that has something to pay and no direct debit; step 14 turns it
    // into message 156.
    bool booCarta = false;
    // Shared by the Internet return without direct debit and by the whole non-Internet branch. It
    // also blanks CODIBAN, so whatever needs the IBAN of the return must read it before this runs.
    auto sinCuenta = [&] {
        for (const char* p : {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"}) asignar(kDEC115, p, QString());
        asignar(kOTROS, "CUENTA_COMPLETA", kCuentaVacia);
        // The zeros are the barcode's and the Internet file's form of no
        // account; the printed box stays blank.
        asignar(kOTROS, "IMP_CUENTA", QString());
        asignar(kOTROS, "DOMIC_PDF", QStringLiteral("0"));
        asignar(kDECLARANTE, "CODIBAN", QString());
    };
    // 12-13. Internet values and the account in its printed forms.
    if (p_booInternet) {
        trap.step([&] {
            asignar(kXMLIMP, "XML_IDIOMA", QStringLiteral("B"));
            asignar(kXMLIMP, "XML_SELLOHOJA", strSello);
            gestor.booAsignarVariablesXML(kXMLIMP, m_lngNumeroDeclaracionProceso, registro(p_colValores, kXMLIMP));

            QStringList banco;
            for (const char* p : {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"}) banco << leerTexto(kDEC115, p);
            // The account alone decides at this point; the total is looked at further down and can
            // still withdraw the direct debit.
            booDomiciliacion = clsDeclaracion115::booHayDomiciliacion(
                clsDeclaracion115::strCuentaIBAN(gestor, p_colValores));

            // The total is read again, so the choice of payment form does not depend on step 4
            // having succeeded.
            curTotal = leerImporte(kDEC115, "GP7_TOTAL");
            // Three outcomes follow. Nothing to pay keeps result 2 and form 3, with the result
            // type empty. An amount due gives result 3 and type "I", with form 2 by direct debit
            // and form 1 without it.
            qint32 resultado = 2;
            qint32 formaPago = 3;
            if (curTotal > Currency()) {
                strTipoResultado = QStringLiteral("I");
                resultado = 3;
                formaPago = booDomiciliacion ? 2 : 1;
                booCarta = !booDomiciliacion;
            } else {
                // An account may be present on a return with nothing to pay. Dropping the direct
                // debit here sends that return through sinCuenta, so its account is neither
                // printed nor exported.
                booDomiciliacion = false;
            }
            strImporte = FCC::strConvCurMEM_PAN(curTotal, true, 2, true);
            asignar(kOTROS, "XML_RDO_XML", QVariant(resultado));
            asignar(kOTROS, "XML_FP_XML", QVariant(formaPago));
            asignar(kOTROS, "XML_IMP_TOT", strImporte);

            if (booDomiciliacion) {
                QString completa;
                const char* props[] = {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"};
                // The four parts are written back in their filled form and joined in this same
                // order, so the separate properties and the complete account agree digit for
                // digit.
                for (int i = 0; i < 4; ++i) {
                    const QString propiedad = QString::fromLatin1(props[i]);
                    const QString relleno = strConCeros(banco.at(i), gestor.lngNumero(kDEC115, propiedad));
                    asignar(kDEC115, props[i], relleno);
                    completa += relleno;
                }
                const QString iban = leerTexto(kDECLARANTE, "CODIBAN");
                QStringList grupos;
                // The six parts of the IBAN are joined with hyphens into PIE_PAG. Step 14 reads
                // that property back for XML_FORMA_PAGO, so it has to be stored before then.
                for (int parte = 1; parte <= 6; ++parte) grupos << strParteIBAN(iban, parte, false);
                asignar(kOTROS, "PIE_PAG", grupos.join(u'-'));
                asignar(kOTROS, "CUENTA_COMPLETA", completa);
                asignar(kOTROS, "IMP_CUENTA", completa);
                asignar(kOTROS, "DOMIC_PDF", QStringLiteral("1"));
            } else {
                sinCuenta();
            }
        });
    } else {
        // Outside the Internet the account is cleared even if the return brought one, and
        // booDomiciliacion and booCarta both stay false.
        trap.step(sinCuenta);
    }
    // 14. Payment form.
    trap.step([&] {
        // The two flags cannot both be true. When neither is, because nothing is due or the run is
        // not an Internet one, this step leaves XML_FORMA_PAGO as it was.
        if (booDomiciliacion)
            asignar(kXMLIMP, "XML_FORMA_PAGO", leerTexto(kOTROS, "PIE_PAG"));
        else if (booCarta)
            asignar(kXMLIMP, "XML_FORMA_PAGO", strMensaje(QStringLiteral("156"), QStringLiteral("MEN")));
    });
    // 15. Identity values of the Internet declaration.
    trap.step([&] {
        asignar(kXMLIMP, "XML_MODELO", leerTexto(kDEC115, "MODELO"));
        asignar(kXMLIMP, "XML_EJERCICIO", QVariant(leerEntero(kDEC115, "EJERCICIO")));
        asignar(kXMLIMP, "XML_PERIODO", leerTexto(kOTROS, "IMP_LIT_PERIODO"));
        asignar(kXMLIMP, "XML_NIF", leerTexto(kDECLARANTE, "NIF"));
        asignar(kXMLIMP, "XML_NOMBRE", leerTexto(kDECLARANTE, "NOMBRE"));
        asignar(kXMLIMP, "XML_COD_PERIODO", strCodigoPDF);
        // Built from two values stored a few lines above, so it must come after them: model "115"
        // and year 2009 give "KWP11509".
        asignar(kXMLIMP, "XML_ORIGEN", QStringLiteral("KWP") + leerTexto(kXMLIMP, "XML_MODELO")
                                           + QString::number(leerEntero(kXMLIMP, "XML_EJERCICIO")).right(2));
        // Both texts are filled in the Internet step alone; in any other run they are written
        // empty here.
        asignar(kXMLIMP, "XML_RESULTADO", strImporte);
        asignar(kXMLIMP, "XML_TIPO_RESULTADO", strTipoResultado);
        asignar(kXMLIMP, "XML_VERSION", strVersion);
    });
    return !trap.failed();
}

// --- PDF417 data ------------------------------------------------------------------------

bool clsMI115::booObtenerFicheroPDF(Coleccion& p_colValores, bool /*p_booInternet*/, bool /*p_booZKQ*/,
                                    Coleccion& p_colPDF)
{
    // The work is a chain: the return's values become fields, the fields one text record, the
    // record a temporary file, and the file the symbol whose blocks are stored in OTROS. A stage
    // runs only if the ones before it succeeded.
    StepTrap trap(platform::textIn(QStringLiteral("Obtener Fichero PDF"), QStringLiteral("PDF fitxategia lortu")));
    bool fallo = false;
    Coleccion colFIC;
    QString strRegistro;
    QString strOrigen;
    // Failure has two sources: fallo is set when a called routine reports a refusal, and the trap
    // records exceptions. Both must be clear to go on.
    auto guardado = [&] { return !fallo && !trap.failed(); };

    trap.step([&] {
        if (!objGestorObjetos) throw RunTimeError(91);
        clsDeclaracion115 declaracion;
        if (!declaracion.booObtenerMAC_FIC(*objGestorObjetos, p_colValores, colFIC)) fallo = true;
    });
    if (guardado()) {
        trap.step([&] {
            if (!objProcesadorPDF) throw RunTimeError(91);
            strRegistro = objProcesadorPDF->strMAC_FTO(QStringLiteral("PDF115"), colFIC);
            // A record that could not be built must not stand for the return.
            if (strRegistro.isEmpty()) {
                fallo = true;
                return;
            }
            // A character the symbol's file lacks is refused naming the
            // return's declarant, never written as "?".
            const QString rechazo = objProcesadorPDF->strRechazoPagina(strRegistro);
            if (!rechazo.isEmpty()) {
                QString nif, nombre;
                DeclaranteDe(p_colValores, nif, nombre);
                platform::msgBox(platform::withRefusedLine(rechazo, nif, nombre), platform::MsgButtons::Ok,
                                 platform::MsgIcon::Information,
                                 platform::textIn(QStringLiteral("Datos PDF417"), QStringLiteral("PDF417 datuak")));
                fallo = true;
                return;
            }
            // The record reaches the caller before the symbol is made, so p_colPDF may hold it
            // even when the method returns false. The result, not the collection, tells whether
            // the return is good.
            p_colPDF.add(strRegistro, QStringLiteral("1"));
        });
    }
    if (guardado()) {
        trap.step([&] {
            // The symbol generator takes its data from a file, so the record is written as a file
            // of one line. The path lives outside the step because the copy, the generator and the
            // final deletion need it too.
            validation::clsFicheroTemporal temporal;
            strOrigen = temporal.strCrear();
            formats::clsProcesadorFicheros procesador;
            Coleccion lineas;
            lineas.add(strRegistro);
            if (!procesador.booCOL_FTX(strOrigen, lineas, false)) fallo = true;
        });
    }
    // The plain copy holds tax numbers: only when the installation asks.
    if (guardado() && booCopiaPlanaPedida(QStringLiteral("COPIA_ZKQPDF"))) {
        // The silent trap keeps a failed copy from failing the return. The file is copied and not
        // moved, since the symbol is still to be generated from it.
        StepTrap::silent().step([&] {
            BFG_FIC::booCopiarFichero(strOrigen, BFG_FIC::strComponerRuta(strCarpetaEstado(), QStringLiteral("ZKQPDF.TXT")));
        });
    }
    if (guardado()) {
        trap.step([&] {
            // A return printed without its symbol cannot be read back: a
            // symbol that does not fit one block fails the return.
            QStringList bloques;
            if (!pmshared::SimbolosPDF417::booGenerarSimbolos(strOrigen, 1, 24, bloques)) {
                fallo = true;
                return;
            }
            Coleccion& otros = registro(p_colValores, kOTROS);
            // Blocks are numbered from 1 in the property names while the list counts from 0, hence
            // the i + 1.
            for (int i = 0; i < bloques.size(); ++i)
                objGestorObjetos->AsignarValor(kOTROS, pmshared::SimbolosPDF417::strPropiedadBloque(QStringLiteral("PDF_BMP_"), i + 1),
                                               QVariant(bloques[i]), otros);
        });
    }
    // Runs after success and after failure alike, because the temporary file holds the return's
    // data. An empty path means that no file was created. A failed deletion does not change the
    // result.
    StepTrap::silent().step([&] {
        if (!strOrigen.isEmpty()) BFG_FIC::booBorrarFichero(strOrigen);
    });
    // The result is fixed before the finding is written, so trouble while writing it cannot alter
    // what is returned.
    const bool correcto = !fallo && !trap.failed();
    if (!correcto) {
        trap.step([&] {
            EscribirHallazgo(QStringLiteral("120"), QStringLiteral("GRV"), strMensaje(QStringLiteral("120"), QStringLiteral("GRV")),
                             strReferenciaActual(p_colValores));
        });
    }
    return correcto;
}

// --- Payment-slip barcodes --------------------------------------------------------------

namespace {
// The largest amount, in cents, the payment slip's barcodes hold.
constexpr qint64 kMaximoCentimosCarta = 999999999999LL;
} // namespace

// Gathers the data of the slip, has the three barcodes generated, and stores their pictures and
// texts in OTROS. The pictures also go to p_colBitmaps in a fixed order: identification, receipt,
// accounting data. That list is filled even when generation fails, so the caller must go by the
// result. If the object manager is missing, the list comes back empty.
bool clsMI115::booObtenerCodigosBarras(Coleccion& p_colValores, QStringList& p_colBitmaps)
{
    StepTrap trap{QString()};
    p_colBitmaps.clear();
    if (!objGestorObjetos) {
        trap.step([] { throw RunTimeError(91); });
        return false;
    }
    const objects::clsgestorObjetos& gestor = *objGestorObjetos;
    QString nif, nombre, modelo, periodo;
    qint32 ejercicio = 0;
    Currency total;
    bool booPF = false;
    bool generado = false;
    QString idReg, idBmp, justReg, justBmp, contReg, contBmp;

    trap.step([&] {
        gestor.RecuperarValor(kDECLARANTE, QStringLiteral("NIF"), nif, registro(p_colValores, kDECLARANTE));
        gestor.RecuperarValor(kDECLARANTE, QStringLiteral("NOMBRE"), nombre, registro(p_colValores, kDECLARANTE));
        const Coleccion& dec = registro(p_colValores, kDEC115);
        gestor.RecuperarValor(kDEC115, QStringLiteral("MODELO"), modelo, dec);
        gestor.RecuperarValor(kDEC115, QStringLiteral("EJERCICIO"), ejercicio, dec);
        gestor.RecuperarValor(kDEC115, QStringLiteral("PERIODO"), periodo, dec);
        gestor.RecuperarValor(kDEC115, QStringLiteral("GP7_TOTAL"), total, dec);
    });
    trap.step([&] {
        validation::clsValNIF valNif;
        // The validator is given the number first and asked about its kind afterwards. If this
        // step fails, booPF stays false.
        valNif.strValorNIF(nif);
        booPF = valNif.booPF();
    });
    trap.step([&] {
        // It draws on the same random source of the run as the stamp of the return.
        toolkit::clsZkqCode1D codigos(&dblAleatorioEjecucion);
        generado = codigos.booGenerarEtiquetas(modelo, nif, booPF, nombre, ejercicio, periodo, total, idReg, idBmp,
                                               justReg, justBmp, contReg, contBmp);
    });
    trap.step([&] {
        // This runs whatever the generator answered: on a failure, whatever the six texts then
        // hold, possibly nothing, is stored in place of earlier values.
        Coleccion& otros = registro(p_colValores, kOTROS);
        const QList<QPair<const char*, QString>> valores = {
            {"CB_BMP_IDENTIFICACION", idBmp},  {"CB_DESC_IDENTIFICACION", idReg},
            {"CB_BMP_JUSTIFICANTE", justBmp},  {"CB_DESC_JUSTIFICANTE", justReg},
            {"CB_BMP_DATOS_CONTABLES", contBmp}, {"CB_DESC_DATOS_CONTABLES", contReg}};
        for (const auto& v : valores) gestor.AsignarValor(kOTROS, QString::fromLatin1(v.first), QVariant(v.second), otros);
    });
    p_colBitmaps = {idBmp, justBmp, contBmp};
    // The plain copy holds tax numbers: only when the installation asks.
    if (generado && booCopiaPlanaPedida(QStringLiteral("COPIA_ZKQEAN"))) {
        const QString fichero = BFG_FIC::strComponerRuta(strCarpetaEstado(), QStringLiteral("ZKQEAN.TXT"));
        for (const QString& linea : {idReg, justReg, contReg}) GuardarEnFicheroLOG(fichero, linea, true);
    }
    // A slip without its barcodes cannot be paid: the return fails. Its
    // barcodes carry the amount in twelve digits: a larger amount is the
    // cause, and the record says so with the amount.
    if (!generado || trap.failed()) {
        trap.step([&] {
            // The raw amount counts ten-thousandths, so dividing by 100 gives cents: 1234.56 is
            // 12345600 raw and 123456 cents.
            const qint64 centimos = total.raw() / 100;
            if (centimos > kMaximoCentimosCarta) {
                const QString importe =
                    BFG_FOR::strIncorporarSeparadoresDeMiles(QString::number(centimos / 100), QStringLiteral(".")) +
                    QStringLiteral(",%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
                EscribirHallazgo(QStringLiteral("128"), QStringLiteral("GRV"),
                                 strMensaje(QStringLiteral("128"), QStringLiteral("GRV")) + QStringLiteral(": ") + importe,
                                 strReferenciaActual(p_colValores));
                // Leaves the step, not the method: it keeps the general finding 127 from being
                // added to the specific one. The method goes on to return false.
                return;
            }
            EscribirHallazgo(QStringLiteral("127"), QStringLiteral("GRV"), strMensaje(QStringLiteral("127"), QStringLiteral("GRV")),
                             strReferenciaActual(p_colValores));
        });
        return false;
    }
    return true;
}

// Gives findings a reference even when the return has none yet. The read is silent, so values
// without OTROS lead to the fallback below and not to a second error on top of the one being
// reported.
QString clsMI115::strReferenciaActual(const Coleccion& p_colValores) const
{
    QString referencia;
    StepTrap::silent().step([&] {
        objGestorObjetos->RecuperarValor(kOTROS, QStringLiteral("IMP_REFERENCIA"), referencia,
                                         registro(p_colValores, kOTROS));
    });
    // A reference of blanks counts as none. The substitute is the declaration's number in the run
    // padded to seven digits: number 12 gives "REF0000012".
    if (common::trimBlanks(referencia).isEmpty())
        referencia = QStringLiteral("REF%1").arg(m_lngNumeroDeclaracionProceso, 7, 10, QLatin1Char('0'));
    return referencia;
}

} // namespace form115
