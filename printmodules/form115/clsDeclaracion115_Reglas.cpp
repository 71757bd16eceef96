// The content rules of one form-115 return: mandatory data, the declarant's
// tax number and name, model and period, direct debit, signature, deferral
// and debt, and the amounts with their cross-checks. Every broken rule is a
// finding of the error file; serious findings fail the validation.

#include "form115/Modulo115.h"
#include "form115/clsDeclaracion115.h"

#include "shared/Reglas.h"

#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "submission/FormaPago.h"
#include "validation/clsIBAN.h"
#include "validation/clsValNIF.h"

namespace form115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;
using common::StepTrap;

namespace {

const QString kDECLARANTE = QStringLiteral("DECLARANTE");
const QString kDEC115 = QStringLiteral("DEC115");
const QString kOTROS = QStringLiteral("OTROS");

// Hands out a modifiable record from a constant return: the return holds shared pointers, so its
// constness does not reach the records. The signature rule relies on this to blank fields in the
// caller's own data. A missing record throws, for the calling rule's trap to catch.
Coleccion& registro(const Coleccion& colDeclaracion, const QString& strObjeto)
{
    const ColeccionPtr col = colObjeto(colDeclaracion, strObjeto);
    if (!col) throw RunTimeError(common::rterr::TypeMismatch);
    return *col;
}

// Reads one property into a variable of type T, which starts as zero, false or empty. The type
// asked for should suit the property, as with Currency for amounts and qint32 for the whole-number
// boxes.
template <typename T>
T leer(const objects::clsgestorObjetos& gestor, const Coleccion& colDeclaracion, const QString& objeto,
       const QString& propiedad)
{
    T valor{};
    gestor.RecuperarValor(objeto, propiedad, valor, registro(colDeclaracion, objeto));
    return valor;
}

QString texto(const objects::clsgestorObjetos& gestor, const Coleccion& colDeclaracion, const QString& objeto,
              const QString& propiedad)
{
    return leer<QString>(gestor, colDeclaracion, objeto, propiedad);
}


// 99,999,999.99: the largest total paid without direct debit in an
// Internet file.
constexpr Currency kTopeSinDomiciliacion = Currency::fromRaw(999'999'999'900LL);

} // namespace

// Joins the parts in order with no separator and no padding: "12" and "3456" give "123456". An
// empty part leaves no gap, so the length shows whether something is missing. Callers put "ES" in
// front before any check.
QString clsDeclaracion115::strCuentaIBAN(const objects::clsgestorObjetos& objGestorObjetos,
                                         const Coleccion& colDeclaracion)
{
    QString cuenta;
    for (int parte = 1; parte <= 6; ++parte)
        cuenta += texto(objGestorObjetos, colDeclaracion, kDECLARANTE, QStringLiteral("CODIBAN_%1").arg(parte));
    return cuenta;
}

bool clsDeclaracion115::booHayDomiciliacion(const QString& strCuentaIBAN)
{
    // The parts carry the check digits first and no country code.
    return submission::booEsDomiciliacion(QString(), QString(), QString(), QString(),
                                          QStringLiteral("ES") + strCuentaIBAN);
}

// The trap is silent because a malformed account is an ordinary answer here, not an error to show.
// Trimming serves only the test for emptiness; the check itself receives the text as it came.
bool clsDeclaracion115::booValidarIBAN(const QString& strIBAN)
{
    if (common::trimBlanks(strIBAN).isEmpty()) return true;
    bool valido = false;
    StepTrap::silent().step([&] {
        validation::clsIBAN iban;
        valido = iban.booValidarCCC_IBAN(strIBAN);
    });
    return valido;
}

QString clsDeclaracion115::strIdioma() const
{
    // Without a parameter manager the language is an empty text rather than an error, so callers
    // need no test of their own.
    return objGestorParametros ? objGestorParametros->strParametro(QStringLiteral("IDIOMA")) : QString();
}

QString clsDeclaracion115::strReferencia(const objects::clsgestorObjetos& objGestorObjetos,
                                         const Coleccion& colDeclaracion) const
{
    return texto(objGestorObjetos, colDeclaracion, kOTROS, QStringLiteral("IMP_REFERENCIA"));
}

// The single way by which the rules in this class write a finding. It takes the declaration number
// and m_strReferencia from the object, so both must be set before a rule calls it. strExtra is
// joined to the message text as it is, with no separator. A missing manager throws, and a rule
// that calls this inside its trap then fails.
void clsDeclaracion115::Anotar(const QString& strCodigo, const QString& strTipo, const QString& strExtra)
{
    if (!objGestorErrores || !objGestorMensajes) throw RunTimeError(91);
    const QString descripcion = objGestorMensajes->strMensaje(strCodigo, strTipo, strIdioma()) + strExtra;
    objGestorErrores->booActualizarFicheroErrores(m_lngNumeroDeclaracionProceso, strCodigo, strTipo, descripcion,
                                                  m_strReferencia);
}

bool clsDeclaracion115::booValidar(const objects::clsgestorObjetos& p_objGestorObjetos,
                                   const Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar"), QStringLiteral("Egiaztatu")));
    bool declarante = false;
    bool declaracion = false;
    // Both halves run in steps of their own, so findings about the return are still written when
    // the declarant has failed. A half that throws keeps its initial false.
    trap.step([&] { declarante = booValidarDeclarante(p_objGestorObjetos, p_colDeclaracion); });
    trap.step([&] { declaracion = booValidarDeclaracion(p_objGestorObjetos, p_colDeclaracion); });
    return declarante && declaracion && !trap.failed();
}

bool clsDeclaracion115::booValidarDeclarante(const objects::clsgestorObjetos& p_objGestorObjetos,
                                             const Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Declarante"), QStringLiteral("Aitortzailea egiaztatu")));
    bool correcto = false;
    trap.step([&] {
        // The reference is read first because each finding written from here on carries it.
        m_strReferencia = strReferencia(p_objGestorObjetos, p_colDeclaracion);
        // An empty mandatory property ends the check here, so a missing tax number or name is
        // reported as missing and not a second time as wrong.
        if (!booValidarDatosObligatorios(p_objGestorObjetos, registro(p_colDeclaracion, kDECLARANTE), kDECLARANTE,
                                         m_strReferencia))
            return;
        correcto = booValidarNifNombreDeclarante(p_objGestorObjetos, p_colDeclaracion);
    });
    return correcto && !trap.failed();
}

// Checks the mandatory data of DEC115 first and goes no further if any is missing. After that the
// five rules run whatever the others found, so one pass reports as many problems as it can.
bool clsDeclaracion115::booValidarDeclaracion(const objects::clsgestorObjetos& p_objGestorObjetos,
                                              const Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Declaración"), QStringLiteral("Aitorpena egiaztatu")));
    bool obligatorios = false;
    trap.step([&] {
        m_strReferencia = strReferencia(p_objGestorObjetos, p_colDeclaracion);
        obligatorios = booValidarDatosObligatorios(p_objGestorObjetos, registro(p_colDeclaracion, kDEC115), kDEC115,
                                                   m_strReferencia);
    });
    if (!obligatorios) return false;
    bool correcto = true;
    // Runs one rule through a member pointer. The result starts as false on each call, so a rule
    // that throws counts as broken, and one failure is never overwritten by a later success.
    auto regla = [&](bool (clsDeclaracion115::*r)(const objects::clsgestorObjetos&, const Coleccion&)) {
        bool resultado = false;
        trap.step([&] { resultado = (this->*r)(p_objGestorObjetos, p_colDeclaracion); });
        if (!resultado) correcto = false;
    };
    regla(&clsDeclaracion115::booValidarModeloPeriodo);
    regla(&clsDeclaracion115::booValidarDomiciliacionBancaria);
    // This rule and the next one write only warnings, so they fail the return only when a step
    // itself fails.
    regla(&clsDeclaracion115::booValidarLocalidadFechaFirma);
    regla(&clsDeclaracion115::booValidarAplazamientoDeuda);
    regla(&clsDeclaracion115::booValidarImportes);
    return correcto && !trap.failed();
}

bool clsDeclaracion115::booValidarDatosObligatorios(const objects::clsgestorObjetos& p_objGestorObjetos,
                                                    const Coleccion& p_colObjeto, const QString& p_strObjeto,
                                                    const QString& p_strReferenciaDeclaracion)
{
    // Anotar reads the reference from the member, so the caller's value is lent to it for the walk
    // and the former one is put back afterwards. This lets the method be called for an object
    // under a reference other than the current one.
    const QString referencia = m_strReferencia;
    m_strReferencia = p_strReferenciaDeclaracion;
    const bool correcto = pmshared::Reglas::booRecorrerObligatorios(
        p_objGestorObjetos, p_colObjeto, p_strObjeto, strIdioma(),
        platform::textIn(QStringLiteral("Validar Datos Obligatorios"),
                         QStringLiteral("Derrigorrezko datuak egiaztatu")),
        [&](const QString& descripcion) { Anotar(QStringLiteral("095"), QStringLiteral("GRV"), descripcion); });
    m_strReferencia = referencia;
    return correcto;
}

// Checks the tax number and then, for a natural person, the number of words in the name. A wrong
// number does not end the rule, so 010 can appear together with 012 or 013.
bool clsDeclaracion115::booValidarNifNombreDeclarante(const objects::clsgestorObjetos& objGestorObjetos,
                                                      const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Declarante"), QStringLiteral("Aitortzailea egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        validation::clsValNIF nif;
        nif.intAppRevision(qint16(versionPrograma().intRevision));
        const QString strNif = texto(objGestorObjetos, colDeclaracion, kDECLARANTE, QStringLiteral("NIF"));
        nif.strValor(strNif);
        if (!nif.booVal_Correcto()) {
            correcto = false;
            Anotar(QStringLiteral("010"), QStringLiteral("GRV"), strNif);
        }
        // The word count applies only where the number is classed as a natural person's; other
        // declarants may have a name of one word.
        if (!nif.booPF()) return;
        const int32_t palabras =
            lngNumeroPalabras(texto(objGestorObjetos, colDeclaracion, kDECLARANTE, QStringLiteral("NOMBRE")));
        // Foreign persons need two words, other natural persons three. A name "XX YY" therefore
        // passes for a foreign number and gives 013 for the rest, while "XX" alone gives 012 for a
        // foreign one.
        if (nif.booPFExtranjeroConNie() || nif.booPFExtranjeroConNieNoResidente() || nif.booPFExtranjeroSinNie()) {
            if (palabras < 2) {
                correcto = false;
                Anotar(QStringLiteral("012"), QStringLiteral("GRV"));
            }
        } else if (palabras < 3) {
            correcto = false;
            Anotar(QStringLiteral("013"), QStringLiteral("GRV"));
        }
    });
    return correcto && !trap.failed();
}

// Accepts model 115 with a quarter, "1T" to "4T", or a month, "1M" to "12M". The last letter, in
// either case, selects the kind and Val reads the number before it. A wrong model does not stop
// the period from being checked.
bool clsDeclaracion115::booValidarModeloPeriodo(const objects::clsgestorObjetos& objGestorObjetos,
                                                const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Ejercicio Modelo Periodo"),
                                   QStringLiteral("Ekitaldia, eredua eta aldia egiaztatu")));
    bool hallazgo = false;
    trap.step([&] {
        m_strReferencia = strReferencia(objGestorObjetos, colDeclaracion);
        if (texto(objGestorObjetos, colDeclaracion, kDEC115, QStringLiteral("MODELO")) != QLatin1String("115")) {
            hallazgo = true;
            Anotar(QStringLiteral("005"), QStringLiteral("GRV"));
        }
        const QString periodo = texto(objGestorObjetos, colDeclaracion, kDEC115, QStringLiteral("PERIODO"));
        const QString ultimo = periodo.right(1).toUpper();
        const double numero = common::Val(periodo);
        if (ultimo == QLatin1String("T")) {
            // Compared as exact numbers, so "0T", "5T" and "1.5T" all give 006.
            if (!(numero == 1 || numero == 2 || numero == 3 || numero == 4)) {
                hallazgo = true;
                Anotar(QStringLiteral("006"), QStringLiteral("GRV"));
            }
            // Leaves only this step: a quarterly return has no need of the Internet test below,
            // and the method's result is still worked out from hallazgo.
            return;
        }
        bool mensual = false;
        if (ultimo == QLatin1String("M")) {
            // Stays false for "13M", for an empty period and for any last letter other than M,
            // which all give 006.
            for (int mes = 1; mes <= 12; ++mes) mensual = mensual || numero == mes;
        }
        if (!mensual) {
            hallazgo = true;
            Anotar(QStringLiteral("006"), QStringLiteral("GRV"));
        }
        // A monthly return goes only in an Internet file.
        if (!hallazgo && objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).isEmpty()) {
            hallazgo = true;
            Anotar(QStringLiteral("014"), QStringLiteral("GRV"));
        }
    });
    return !hallazgo && !trap.failed();
}

// Checks the account only when the return is a direct debit; otherwise the rule passes. It does
// not read the reference itself: Anotar uses the one set earlier by booValidarDeclaracion and
// booValidarModeloPeriodo.
bool clsDeclaracion115::booValidarDomiciliacionBancaria(const objects::clsgestorObjetos& objGestorObjetos,
                                                        const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos Domiciliación Bancaria"),
                                   QStringLiteral("Banku-helbideratzearen datuak egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        const QString cuenta = strCuentaIBAN(objGestorObjetos, colDeclaracion);
        // The same test that decides direct debit everywhere else: an IBAN
        // that carries no account is no direct debit, so it is not checked.
        if (!booHayDomiciliacion(cuenta)) return;
        // The stored parts have no country code, so it is put back to form a complete IBAN. With
        // it in front the text is never empty, and the shortcut for empty accounts in
        // booValidarIBAN does not apply.
        if (!booValidarIBAN(QStringLiteral("ES") + cuenta)) {
            correcto = false;
            Anotar(QStringLiteral("025"), QStringLiteral("GRV"));
        }
    });
    return correcto && !trap.failed();
}

// Blanks the signature when it is incomplete or its date is not valid, and warns without failing
// the return. The four values are copied first, so the date check still sees what was entered
// after the fields have been emptied.
bool clsDeclaracion115::booValidarLocalidadFechaFirma(const objects::clsgestorObjetos& objGestorObjetos,
                                                      const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos Domiciliación Bancaria"),
                                   QStringLiteral("Banku-helbideratzearen datuak egiaztatu")));
    QString dia, mes, anyo, localidad;
    trap.step([&] {
        // The place is read last: if any of these reads fails, it stays empty and the signature
        // counts as incomplete.
        dia = texto(objGestorObjetos, colDeclaracion, kDEC115, QStringLiteral("DIA"));
        mes = texto(objGestorObjetos, colDeclaracion, kDEC115, QStringLiteral("MES"));
        anyo = texto(objGestorObjetos, colDeclaracion, kDEC115, QStringLiteral("ANYO"));
        localidad = texto(objGestorObjetos, colDeclaracion, kDEC115, QStringLiteral("LOCALIDAD"));
    });
    // Clears place, day, month and year together in the caller's return, so the outputs get a
    // whole signature or none. Running it twice does no harm.
    auto vaciarFirma = [&] {
        trap.step([&] {
            Coleccion& dec = registro(colDeclaracion, kDEC115);
            for (const char* p : {"LOCALIDAD", "DIA", "MES", "ANYO"})
                objGestorObjetos.AsignarValor(kDEC115, QString::fromLatin1(p), QVariant(QString()), dec);
        });
    };
    bool incompleta = false;
    trap.step([&] {
        for (const QString& v : {localidad, dia, mes, anyo})
            if (common::trimBlanks(v).isEmpty()) incompleta = true;
    });
    // A missing place with a valid date gives only 026, yet the date is cleared too. If the date
    // is rejected as well, 028 is written first and 026 after it.
    if (incompleta) vaciarFirma();
    trap.step([&] {
        // The whole date is checked: the month from its number or its name.
        const bool valida = pmshared::Reglas::booFechaFirmaValida(dia, mes, anyo);
        if (!valida) {
            Anotar(QStringLiteral("028"), QStringLiteral("AVI"));
            vaciarFirma();
        }
    });
    if (incompleta) trap.step([&] { Anotar(QStringLiteral("026"), QStringLiteral("AVI")); });
    return !trap.failed();
}

bool clsDeclaracion115::booValidarAplazamientoDeuda(const objects::clsgestorObjetos& objGestorObjetos,
                                                    const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos Domiciliación Bancaria"),
                                   QStringLiteral("Banku-helbideratzearen datuak egiaztatu")));
    trap.step([&] {
        const bool aplazamiento = leer<bool>(objGestorObjetos, colDeclaracion, kOTROS, QStringLiteral("APLAZAM"));
        const bool deuda = leer<bool>(objGestorObjetos, colDeclaracion, kOTROS, QStringLiteral("DEUDA"));
        m_strReferencia = strReferencia(objGestorObjetos, colDeclaracion);
        // One warning covers either mark or both. The return goes on with its marks unchanged.
        if (aplazamiento || deuda) Anotar(QStringLiteral("029"), QStringLiteral("AVI"));
    });
    return !trap.failed();
}

// Checks the amounts in stages: the ceiling for totals without direct debit, whether the boxes can
// be read, the sign and size of each group, and last the total. The first two stages end the
// method when they fail; the tests between boxes collect all their findings.
bool clsDeclaracion115::booValidarImportes(const objects::clsgestorObjetos& objGestorObjetos,
                                           const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Importes"), QStringLiteral("Zenbatekoak egiaztatu")));
    bool fallo = false;
    auto dec = [&](const char* p) { return leer<Currency>(objGestorObjetos, colDeclaracion, kDEC115, QString::fromLatin1(p)); };
    auto num = [&](const char* p) { return leer<qint32>(objGestorObjetos, colDeclaracion, kDEC115, QString::fromLatin1(p)); };

    bool domiciliacion = false;
    bool internet = false;
    trap.step([&] {
        m_strReferencia = strReferencia(objGestorObjetos, colDeclaracion);
        domiciliacion = booHayDomiciliacion(strCuentaIBAN(objGestorObjetos, colDeclaracion));
        // Any text in this parameter marks the output as an Internet file.
        internet = !objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).isEmpty();
    });
    if (!domiciliacion && internet) {
        trap.step([&] {
            // The ceiling itself is allowed: 99,999,999.99 passes and 100,000,000.00 gives 160.
            if (dec("GP7_TOTAL") > kTopeSinDomiciliacion) {
                fallo = true;
                Anotar(QStringLiteral("160"), QStringLiteral("GRV"));
            }
        });
    }
    trap.step([&] {
        // The values collected here are not used afterwards. The call proves that boxes 1 to 7 can
        // be read, so that the comparisons below do not work on zeros left by a failed read.
        Coleccion valores;
        if (!booObtenerValoresPartidas(valores, colDeclaracion, objGestorObjetos)) fallo = true;
    });
    qint32 n1 = 0, n4 = 0;
    trap.step([&] {
        n1 = num("GP1_NUM_ARR");
        n4 = num("GP4_NUM_ARR");
    });
    // A total above the ceiling also ends the method here, so 160 is never joined by the codes
    // below.
    if (fallo || trap.failed()) return false;

    bool hallazgo = false;
    // Marks the finding before writing it, so the rule fails even if the error file cannot be
    // updated. It does not return, and several codes can follow one another.
    auto anotar = [&](const char* codigo) {
        hallazgo = true;
        trap.step([&] { Anotar(QString::fromLatin1(codigo), QStringLiteral("GRV")); });
    };
    if (n1 < 0 || n4 < 0) anotar("136");
    Currency a, b, c, d;
    trap.step([&] {
        a = dec("GP2_IMP_ARR");
        b = dec("GP3_IMP_RETENCION");
        c = dec("GP5_VALOR_RET");
        d = dec("GP6_IMP_ING");
    });
    const Currency cero;
    if (a < cero || c < cero) anotar("131");
    // Box 6 must be below box 5 unless it is zero. With 1000.00 in box 5, 190.00 passes and
    // 1000.00 gives 138. Zero in both is accepted, which the exception for zero is there to allow.
    if (d < cero || (d != cero && d >= c)) anotar("138");
    // The same test for boxes 3 and 2, with its own code.
    if (b < cero || (a != cero && b >= a)) anotar("132");
    // True when the three boxes of a group are all zero or all filled. A count of 2 with an amount
    // of 1000.00 and a zero in the third box is mixed, and gives 140 for the first group or 141
    // for the second.
    auto todosIguales = [](bool x, bool y, bool z) { return (x && y && z) || (!x && !y && !z); };
    if (!todosIguales(n1 == 0, a.isZero(), b.isZero())) anotar("140");
    if (!todosIguales(n4 == 0, c.isZero(), d.isZero())) anotar("141");
    // An entirely empty return satisfies both group tests above, so it needs this one to be
    // caught.
    if (n1 == 0 && a.isZero() && b.isZero() && n4 == 0 && c.isZero() && d.isZero()) anotar("142");
    // The total is compared only when its parts are sound; otherwise one wrong box would bring a
    // second finding for the sum.
    if (!hallazgo) {
        trap.step([&] {
            // The match is exact: 190.00 in box 3 and 95.00 in box 6 require 285.00, and 285.01
            // gives 139.
            if (dec("GP7_TOTAL") != b + d) anotar("139");
        });
    }
    return !hallazgo && !trap.failed();
}

} // namespace form115
