// The content rules of one 10-I certificate: mandatory data, the recipient's
// and the payer's tax numbers and names, fiscal year and period, model,
// language, amounts, period dates and the place and date of signature.
// Every broken rule is one finding of the error file, written at once; a
// serious one fails the validation and keeps the certificate unprinted.

#include "cert10i/Modulo10I.h"
#include "cert10i/Principal10I.h"
#include "cert10i/clsDeclaracion10I.h"

#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "shared/Reglas.h"
#include "validation/clsValFecha.h"
#include "validation/clsValNIF.h"

#include <QDate>

namespace cert10i {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;
using common::StepTrap;
using common::trimBlanks;

namespace {

const QString kDEC10I = QStringLiteral("DEC10I");
const QString kPERCEPTOR = QStringLiteral("PERCEPTOR");
const QString kPAGADOR = QStringLiteral("PAGADOR");
// Type of the findings that make a rule return false.
const QString kGRV = QStringLiteral("GRV");
// Type of the findings that are written but leave the rule's result true: the language and the
// signature.
const QString kAVI = QStringLiteral("AVI");

// Gives one of the certificate's object records. The pointer is shared with the certificate, so a
// change made through it changes the caller's certificate, even though the collection is passed as
// const. An entry that is not a record raises an error, so callers can dereference the result
// unchecked.
ColeccionPtr registro(const Coleccion& colDeclaracion, const QString& strObjeto)
{
    const ColeccionPtr r = colDeclaracion.item(strObjeto).value<ColeccionPtr>();
    if (!r) throw RunTimeError(common::rterr::TypeMismatch);
    return r;
}

// Reads one property of one object as type T, through the objects manager. Problems are raised as
// errors, not returned, so calls belong inside a step of a StepTrap.
template <typename T>
T leer(const objects::clsgestorObjetos* gestor, const Coleccion& colDeclaracion, const QString& objeto,
       const QString& propiedad)
{
    if (!gestor) throw RunTimeError(91);
    // Value-initialised, so that a number starts at zero and a string empty before the manager
    // fills it.
    T valor{};
    gestor->RecuperarValor(objeto, propiedad, valor, *registro(colDeclaracion, objeto));
    return valor;
}

QString texto(const objects::clsgestorObjetos* gestor, const Coleccion& colDeclaracion, const QString& objeto,
              const QString& propiedad)
{
    return leer<QString>(gestor, colDeclaracion, objeto, propiedad);
}

} // namespace

// --- Texts of the findings ------------------------------------------------------------------

QString clsDeclaracion10I::strIdioma() const
{
    // Without a parameters manager the language is an empty text; the other two managers used for
    // findings raise an error when they are null.
    return objGestorParametros ? objGestorParametros->strParametro(QStringLiteral("IDIOMA")) : QString();
}

QString clsDeclaracion10I::strTexto(const QString& strCodigo, const QString& strTipo)
{
    if (!objGestorMensajes) throw RunTimeError(91);
    return trimBlanks(objGestorMensajes->strMensaje(strCodigo, strTipo, strIdioma()));
}

// Puts the message text and an optional detail together. With the detail "X", a blank separator
// gives "text: X" and the separator "." gives "text. X"; a blank detail leaves the text alone,
// whatever the separator.
QString clsDeclaracion10I::strMensajeError(const QString& strCodigo, const QString& strTipo, const QString& strTexto_,
                                           const QString& strSeparador)
{
    StepTrap trap(platform::textIn(QStringLiteral("Mensaje Error"), QStringLiteral("Errore-mezua")));
    QString descripcion;
    trap.step([&] { descripcion = strTexto(strCodigo, strTipo); });
    // A step apart from the lookup of the text, so the detail does not depend on statements that
    // an error in the lookup would cut short.
    trap.step([&] {
        if (trimBlanks(strTexto_).isEmpty()) return;
        if (trimBlanks(strSeparador).isEmpty())
            descripcion += QStringLiteral(": ") + strTexto_;
        else
            descripcion += strSeparador + u' ' + strTexto_;
    });
    return descripcion;
}

// Writes one finding under the certificate's number and reference. Both are members set from
// outside, so they must be set before each certificate is validated; otherwise its findings carry
// those of the one before, or 0 and an empty reference at first.
void clsDeclaracion10I::Anotar(const QString& strCodigo, const QString& strTipo, const QString& strDescripcion)
{
    if (!objGestorErrores) throw RunTimeError(91);
    objGestorErrores->booActualizarFicheroErrores(m_lngNumeroDeclaracionProceso, strCodigo, strTipo, strDescripcion,
                                                  m_strReferencia);
}

// --- The whole validation and its four steps ------------------------------------------------

bool clsDeclaracion10I::booValidar(const Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar"), QStringLiteral("Egiaztatu")));
    bool correcto = true;
    // The steps are called through member pointers, each in a trap step of its own. The loop has
    // no early exit, so one pass reports what is wrong in every part of the certificate.
    for (auto paso : {&clsDeclaracion10I::booValidarCabecera, &clsDeclaracion10I::booValidarPerceptor,
                      &clsDeclaracion10I::booValidarPagador, &clsDeclaracion10I::booValidarDeclaracion}) {
        // False beforehand, so a step cut short by an error counts as not passed.
        bool resultado = false;
        trap.step([&] { resultado = (this->*paso)(p_colDeclaracion); });
        if (!resultado) correcto = false;
    }
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booValidarCabecera(const Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Cabecera"), QStringLiteral("Goiburua egiaztatu")));
    bool correcto = false;
    // Only missing values are looked for here; what the header's values contain is judged by
    // booValidarDeclaracion. The empty NIF is not used, as findings of DEC10I carry no label.
    trap.step([&] { correcto = booValidarDatosObligatorios(*registro(p_colDeclaracion, kDEC10I), kDEC10I, QString()); });
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booValidarPerceptor(const Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Perceptor"), QStringLiteral("Hartzailea egiaztatu")));
    bool correcto = false;
    trap.step([&] {
        // Read before the mandatory check because the finding of each missing value names the
        // recipient by this number.
        const QString nif = texto(objGestorObjetos, p_colDeclaracion, kPERCEPTOR, QStringLiteral("NIF"));
        // With a mandatory value missing, the number and the name are not examined. The return
        // leaves only the step; correcto is still false, so the method fails.
        if (!booValidarDatosObligatorios(*registro(p_colDeclaracion, kPERCEPTOR), kPERCEPTOR, nif)) return;
        correcto = booValidarDatosPerceptor(p_colDeclaracion);
    });
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booValidarPagador(const Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Pagador"), QStringLiteral("Ordaintzailea egiaztatu")));
    bool correcto = false;
    trap.step([&] {
        const QString nifPerceptor = texto(objGestorObjetos, p_colDeclaracion, kPERCEPTOR, QStringLiteral("NIF"));
        const QString nifPagador = texto(objGestorObjetos, p_colDeclaracion, kPAGADOR, QStringLiteral("NIF"));
        // Recipient and payer must be different. The numbers are compared without outer blanks, so
        // two blank ones are equal too: the payer then gets the single finding 810, and neither
        // its mandatory data nor its name is checked.
        if (trimBlanks(nifPerceptor) == trimBlanks(nifPagador)) {
            Anotar(QStringLiteral("810"), kGRV,
                   strMensajeError(QStringLiteral("810"), kGRV,
                                   strMensajeNif(nifPagador, *objGestorMensajes, *objGestorParametros), QString()));
            return;
        }
        if (!booValidarDatosObligatorios(*registro(p_colDeclaracion, kPAGADOR), kPAGADOR, nifPagador)) return;
        correcto = booValidarDatosPagador(p_colDeclaracion);
    });
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booValidarDeclaracion(const Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Declaracion"), QStringLiteral("Aitorpena egiaztatu")));
    bool obligatorios = false;
    // The header step has already reported the certificate's missing
    // values: here they only keep the other checks from running, so each
    // missing value is reported once.
    trap.step([&] {
        obligatorios = booObligatorios(*registro(p_colDeclaracion, kDEC10I), kDEC10I, QString(), false);
    });
    // Fails without a finding of its own when a value is missing. The rules below therefore run on
    // a certificate whose mandatory values are present.
    if (!obligatorios || trap.failed()) return false;
    bool correcto = true;
    // As in booValidar, each rule has its own step and the loop runs to the end, so a wrong year
    // does not hide a wrong amount.
    for (auto regla : {&clsDeclaracion10I::booValidarEjercicio, &clsDeclaracion10I::booValidarModelo,
                       &clsDeclaracion10I::booValidarIdioma, &clsDeclaracion10I::booValidarImportes,
                       &clsDeclaracion10I::booValidarFechas, &clsDeclaracion10I::booValidarLocalidadFechaFirma}) {
        bool resultado = false;
        trap.step([&] { resultado = (this->*regla)(p_colDeclaracion); });
        if (!resultado) correcto = false;
    }
    return correcto && !trap.failed();
}

// --- Mandatory data -------------------------------------------------------------------------

bool clsDeclaracion10I::booValidarDatosObligatorios(const Coleccion& p_colObjeto, const QString& p_strObjeto,
                                                    const QString& p_strNif)
{
    return booObligatorios(p_colObjeto, p_strObjeto, p_strNif, true);
}

// Shared by the header step, which writes the findings, and by booValidarDeclaracion, which asks
// the same question silently. Both get the same answer, as booEscribir is looked at only inside
// the callback.
bool clsDeclaracion10I::booObligatorios(const Coleccion& colObjeto, const QString& strObjeto, const QString& strNif,
                                        bool booEscribir)
{
    if (!objGestorObjetos) return false;
    // The shared routine walks the mandatory properties and calls back with the description of a
    // missing one; the callback does nothing but write the finding, and the result is the
    // routine's own.
    return pmshared::Reglas::booRecorrerObligatorios(
        *objGestorObjetos, colObjeto, strObjeto, strIdioma(),
        platform::textIn(QStringLiteral("Validar Datos Obligatorios"),
                         QStringLiteral("Derrigorrezko datuak egiaztatu")),
        [&](const QString& strDescripcion) {
            if (!booEscribir) return;
            QString descripcion = strMensajeError(QStringLiteral("740"), kGRV, strDescripcion, QStringLiteral("."));
            // The certificate's own data belong to nobody's number. For recipient and payer the
            // finding ends in the label, as in "text. property (label = number)"; a blank number
            // gives an empty label, and then no empty brackets are added.
            if (strObjeto != kDEC10I) {
                const QString etiqueta = strMensajeNif(strNif, *objGestorMensajes, *objGestorParametros);
                if (!trimBlanks(etiqueta).isEmpty()) descripcion += QStringLiteral(" (") + etiqueta + u')';
            }
            Anotar(QStringLiteral("740"), kGRV, descripcion);
        });
}

// --- Recipient and payer --------------------------------------------------------------------

bool clsDeclaracion10I::booValidarDatosPerceptor(const Coleccion& colDeclaracion)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Validar Datos Perceptor"), QStringLiteral("Hartzailearen datuak egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        const QString nif = texto(objGestorObjetos, colDeclaracion, kPERCEPTOR, QStringLiteral("NIF"));
        const QString nombre = texto(objGestorObjetos, colDeclaracion, kPERCEPTOR, QStringLiteral("NOMBRE"));
        // A blank number ends the step with correcto still true, and the name is not checked:
        // which name is enough depends on the kind of number.
        if (trimBlanks(nif).isEmpty()) return;
        // The recipient's number is checked with revision 0, the payer's with the module's
        // revision.
        if (!booValidarNif(nif, 0)) {
            Anotar(QStringLiteral("870"), kGRV, strMensajeError(QStringLiteral("870"), kGRV, QString(), QString()));
            correcto = false;
        }
        // Checked even when the number was wrong, so that both findings come out in one run.
        if (!booValidarNombre(nombre, nif)) correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booValidarDatosPagador(const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos del Pagador"),
                                   QStringLiteral("Ordaintzailearen datuak egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        const QString nif = texto(objGestorObjetos, colDeclaracion, kPAGADOR, QStringLiteral("NIF"));
        const QString nombre = texto(objGestorObjetos, colDeclaracion, kPAGADOR, QStringLiteral("NOMBRE"));
        if (trimBlanks(nif).isEmpty()) return;
        // The payer's number is checked as of this module's own revision.
        if (!booValidarNif(nif, int16_t(versionPrograma().intRevision))) {
            Anotar(QStringLiteral("640"), kGRV, strMensajeError(QStringLiteral("640"), kGRV, QString(), QString()));
            correcto = false;
        }
        // Independent of the number's result, as for the recipient.
        if (!booValidarNombre(nombre, nif)) correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booValidarNif(const QString& strNif, int16_t intAppRevision)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Nif"), QStringLiteral("IFZa egiaztatu")));
    bool valido = false;
    trap.step([&] {
        // A new validator for each call, so that no revision or value stays from another number.
        // It is given the revision and the value before it is asked.
        validation::clsValNIF validador;
        validador.intAppRevision(intAppRevision);
        validador.strValor(trimBlanks(strNif));
        valido = validador.booVal_Correcto();
    });
    return valido && !trap.failed();
}

// The answer comes back in booFisica, while the result only says whether the question could be
// asked. On an error booFisica keeps the value the caller gave it, so the caller must set it
// first.
bool clsDeclaracion10I::booPersonaFisica(const QString& strNif, bool& booFisica)
{
    StepTrap trap(platform::textIn(QStringLiteral("Persona Fisica"), QStringLiteral("Pertsona fisikoa")));
    trap.step([&] {
        validation::clsValNIF validador;
        validador.strValor(trimBlanks(strNif));
        booFisica = validador.booPF();
    });
    return !trap.failed();
}

bool clsDeclaracion10I::booNifExtranjero(const QString& strNif, bool& booExtranjero)
{
    StepTrap trap(platform::textIn(QStringLiteral("Nif extranjero"), QStringLiteral("Atzerriko IFZa")));
    trap.step([&] {
        validation::clsValNIF validador;
        validador.strValor(trimBlanks(strNif));
        // Any one of the three kinds of foreign person is enough. The result is returned as in
        // booPersonaFisica: the answer in the reference, the success of the check as the method's
        // value.
        booExtranjero = validador.booPFExtranjeroConNie() || validador.booPFExtranjeroConNieNoResidente()
                        || validador.booPFExtranjeroSinNie();
    });
    return !trap.failed();
}

int32_t clsDeclaracion10I::lngNumeroPalabras(const QString& p_strTexto)
{
    return pmshared::Reglas::lngNumeroPalabras(p_strTexto);
}

// Requires a number of words that depends on the holder of the tax number: one when it is not a
// natural person's (610), two for a foreign person (012), three for other natural persons (013).
// The name "UNO, DOS" counts two words, so it passes for a foreign person and gives 013 for
// another.
bool clsDeclaracion10I::booValidarNombre(const QString& strNombre, const QString& strNif)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Nombre"), QStringLiteral("Izena egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        const int32_t palabras = lngNumeroPalabras(strNombre);
        bool fisica = false;
        bool extranjero = false;
        booPersonaFisica(strNif, fisica);
        QString codigo;
        if (!fisica) {
            if (palabras < 1) codigo = QStringLiteral("610");
        } else {
            // Asked only for natural persons, as the answer makes no difference to the others.
            booNifExtranjero(strNif, extranjero);
            if (extranjero) {
                if (palabras < 2) codigo = QStringLiteral("012");
            } else if (palabras < 3) {
                codigo = QStringLiteral("013");
            }
        }
        // An empty code means that no rule was broken. Since the branches exclude each other, a
        // name gives at most one finding.
        if (codigo.isEmpty()) return;
        correcto = false;
        Anotar(codigo, kGRV,
               strMensajeError(codigo, kGRV, strMensajeNif(strNif, *objGestorMensajes, *objGestorParametros), QString()));
    });
    return correcto && !trap.failed();
}

// --- The certificate ------------------------------------------------------------------------

bool clsDeclaracion10I::booValidarEjercicio(const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Ejercicio"), QStringLiteral("Ekitaldia egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        // The year must be the module's own, 2015; kEjercicio is a text, hence the conversion.
        if (leer<qint32>(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("EJERCICIO")) != kEjercicio.toInt()) {
            Anotar(QStringLiteral("720"), kGRV, strMensajeError(QStringLiteral("720"), kGRV, QString(), QString()));
            correcto = false;
        }
    });
    // A step of its own, so a certificate with a wrong year and a wrong period gets both 720 and
    // 725.
    trap.step([&] {
        const QString periodo = texto(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("PERIODO"));
        // The period may be blank. Otherwise it is compared exactly as it stands, without
        // trimming: "0A" and "00A" pass, "1A" gives 725.
        if (!trimBlanks(periodo).isEmpty() && periodo != QLatin1String("00A") && periodo != QLatin1String("0A")) {
            Anotar(QStringLiteral("725"), kGRV, strMensajeError(QStringLiteral("725"), kGRV, QString(), QString()));
            correcto = false;
        }
    });
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booValidarModelo(const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Modelo"), QStringLiteral("Eredua egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        // The comparison is exact, capitals included: "10i" would give 730.
        if (texto(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("MODELO")) == QLatin1String("10I")) return;
        Anotar(QStringLiteral("730"), kGRV, strMensajeError(QStringLiteral("730"), kGRV, QString(), QString()));
        correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booValidarIdioma(const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Idioma"), QStringLiteral("Hizkuntza egiaztatu")));
    trap.step([&] {
        const QString idioma = texto(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("IDIOMA"));
        // This is the certificate's own language, not the one the findings are written in.
        // Anything but "C" or "E", a blank included, gives a warning, and the certificate still
        // passes.
        if (idioma == QLatin1String("C") || idioma == QLatin1String("E")) return;
        Anotar(QStringLiteral("770"), kAVI, strMensajeError(QStringLiteral("770"), kAVI, QString(), QString()));
    });
    return !trap.failed();
}

bool clsDeclaracion10I::booValidarImportes(const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Importes"), QStringLiteral("Zenbatekoak egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        auto importe = [&](const char* p) {
            return leer<Currency>(objGestorObjetos, colDeclaracion, kDEC10I, QString::fromLatin1(p));
        };
        // The four amounts form two pairs, RETENCION with IMPORTE and INGRESOS with VALORACION.
        // They are read before any rule, so an error while reading leaves no finding based on part
        // of them.
        const Currency retencion = importe("RETENCION");
        const Currency base = importe("IMPORTE");
        const Currency ingresos = importe("INGRESOS");
        const Currency valoracion = importe("VALORACION");
        auto anotar = [&](const char* codigo) {
            Anotar(QString::fromLatin1(codigo), kGRV,
                   strMensajeError(QString::fromLatin1(codigo), kGRV, QString(), QString()));
            correcto = false;
        };
        const Currency cero;
        // A certificate without any amount gets this one finding; a single amount other than zero
        // is enough to go on.
        if (retencion.isZero() && base.isZero() && ingresos.isZero() && valoracion.isZero()) {
            anotar("890");
            return;
        }
        // One negative amount ends the checks, so the comparisons below work with amounts of zero
        // or more and 900 is not followed by 910 or 920.
        if (retencion < cero || base < cero || ingresos < cero || valoracion < cero) {
            anotar("900");
            return;
        }
        // The first amount must be below the second, unless both are zero, which the comparison
        // alone would reject. So 200 of 1000 passes, 0 of 0 passes, and 1000 of 1000 or 50 of 0
        // gives 910.
        if (!(retencion.isZero() && base.isZero()) && retencion >= base) anotar("910");
        // The same rule for the second pair, with no return between them: one certificate can get
        // both 910 and 920.
        if (!(ingresos.isZero() && valoracion.isZero()) && ingresos >= valoracion) anotar("920");
    });
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booValidarFechas(const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Fechas"), QStringLiteral("Datak egiaztatu")));
    // Set by each finding and shared by the steps below: it fails the method and also keeps the
    // comparison of the two dates from running.
    bool hallazgo = false;
    QString inicio, fin;
    QDate fechaInicio, fechaFin;
    // The date as the validator reads it (day, month, year), or none.
    auto comprobar = [&](const QString& valor, QDate& fecha, const char* codigo) {
        // A blank date is no finding by itself; whether it may be blank depends on the other date,
        // which the third step looks at.
        if (trimBlanks(valor).isEmpty()) return;
        validation::clsValFecha validador;
        validador.Formato(validation::tipffDDMMAAAA);
        validador.strValor(valor);
        if (!validador.booVal_Correcto()) {
            hallazgo = true;
            Anotar(QString::fromLatin1(codigo), kGRV,
                   strMensajeError(QString::fromLatin1(codigo), kGRV, QString(), QString()));
            return;
        }
        // Reached only with a date the validator accepted. For a blank or rejected one fecha stays
        // a null QDate, which must not be compared.
        fecha = QDate(validador.strAno_aaaa().toInt(), validador.strMes_mm().toInt(), validador.strDia_dd().toInt());
    };
    trap.step([&] {
        inicio = texto(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("FEC_INI"));
        comprobar(inicio, fechaInicio, "930");
    });
    // Runs after a finding on the start date too, so two wrong dates give both 930 and 940.
    trap.step([&] {
        fin = texto(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("FEC_FIN"));
        comprobar(fin, fechaFin, "940");
    });
    // After an error while reading, an empty inicio or fin may just mean that it was not read, so
    // the pair must not be judged.
    if (trap.failed()) return false;
    trap.step([&] {
        // A date already reported is still null in its QDate: a null end date would compare as not
        // later, and add 960 to the 940.
        if (hallazgo) return;
        const bool sinInicio = trimBlanks(inicio).isEmpty();
        const bool sinFin = trimBlanks(fin).isEmpty();
        // The dates go together: exactly one of them filled gives 950, while two blank ones pass
        // at the next return.
        if (sinInicio != sinFin) {
            hallazgo = true;
            Anotar(QStringLiteral("950"), kGRV, strMensajeError(QStringLiteral("950"), kGRV, QString(), QString()));
            return;
        }
        if (sinInicio) return;
        // The end must be strictly later than the start. A period from 1 January to 2 January
        // passes; from 1 January to 1 January gives 960.
        if (!(fechaFin > fechaInicio)) {
            hallazgo = true;
            Anotar(QStringLiteral("960"), kGRV, strMensajeError(QStringLiteral("960"), kGRV, QString(), QString()));
        }
    });
    return !hallazgo && !trap.failed();
}

// Checks the signature data and clears them when they are incomplete or wrong. It writes warnings
// only, so it returns true after a finding and false only when a step failed. As it changes the
// certificate, it has to run before the print form is taken.
bool clsDeclaracion10I::booValidarLocalidadFechaFirma(const Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Localidad, Fecha y Firma"),
                                   QStringLiteral("Herria, data eta sinadura egiaztatu")));
    trap.step([&] {
        const QString dia = texto(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("DIA"));
        const QString mes = texto(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("MES"));
        const QString anyo = texto(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("ANYO"));
        const QString localidad = texto(objGestorObjetos, colDeclaracion, kDEC10I, QStringLiteral("LOCALIDAD"));
        QString codigo;
        // One blank value among the four is enough for 760. The loop goes on after the first, but
        // sets the same code again, so there is one finding however many are blank.
        for (const QString& v : {dia, mes, anyo, localidad})
            if (trimBlanks(v).isEmpty()) codigo = QStringLiteral("760");
        // The whole date is checked, the month from its number or its name.
        if (codigo.isEmpty() && !pmshared::Reglas::booFechaFirmaValida(dia, mes, anyo)) codigo = QStringLiteral("750");
        // With nothing to report the step ends here, and the four values stay as they were.
        if (codigo.isEmpty()) return;
        Anotar(codigo, kAVI, strMensajeError(codigo, kAVI, QString(), QString()));
        // A certificate with a faulty signature prints with neither place
        // nor date.
        const ColeccionPtr dec = registro(colDeclaracion, kDEC10I);
        for (const char* p : {"DIA", "MES", "ANYO", "LOCALIDAD"})
            objGestorObjetos->AsignarValor(kDEC10I, QString::fromLatin1(p), QVariant(QString()), *dec);
    });
    return !trap.failed();
}

} // namespace cert10i
