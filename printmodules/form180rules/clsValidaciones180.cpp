/*
 * Checks the records of a form 180 declaration, held as a collection of named objects, and
 * rewrites amounts read in hundredths as units. Rules read values through leer and write changes
 * back through guardar; findings go to the presentation's error writer, while the returned bool
 * says whether the rule passed. Steps run under a trap, so one error does not stop the rest of a
 * rule. The amount conversions work in place: booValidarImportes has to run once, before the rules
 * that compare base, rate and withholding. The current reference, declaration number and recipient
 * number are read here but not assigned, so they must be set beforehand.
 */
#include "clsValidaciones180.h"

#include "iPresentacion180.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "validation/General.h"
#include "validation/clsValFecha.h"
#include "validation/clsValNIF.h"
#include "validation/clsValNumFijo.h"

#include <array>
#include <utility>

namespace form180rules {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;
using common::StepTrap;
using common::trimBlanks;

namespace {

// The print module's revision number, given to the tax-number validator.
constexpr int16_t kRevisionPrograma = 0;

// The same class goes to the message lookup and to the error writer, so the text of a finding and
// its entry agree.
const QString kGRV = QStringLiteral("GRV");
// Each object name serves twice: as the key of the object inside the declaration and as the name
// the object manager knows its definition by. One spelling has to fit both.
const QString kPERCEPTOR = QStringLiteral("PERCEPTOR");
const QString kDECLARANTE = QStringLiteral("DECLARANTE");
const QString kPRESENTADOR = QStringLiteral("PRESENTADOR");
const QString kDEC180 = QStringLiteral("DEC_180");

// A rate in percent given in hundredths of a percent (1950 is 19.5 %).
constexpr Currency porcentaje(int64_t centesimas)
{
    // The raw value counts ten-thousandths: 1950 * 100 = 195000 raw, which is 19.5. Whole numbers
    // keep the rates exact, so booPorcentajeAdmitido can compare them with ==.
    return Currency::fromRaw(centesimas * 100);
}

// The accrual-year rows of the rate rule: every row admits 0 as well.
struct FilaPorcentajes {
    // Both ends belong to the range. The ranges do not overlap, so the order of the rows does not
    // change which one is found.
    int32_t desde, hasta;
    // The first numAdmitidos entries count. A row with a single rate fills the second slot with a
    // zero amount that the comparing loop does not reach.
    std::array<Currency, 2> admitidos;
    int numAdmitidos;
    // Code recorded when a rate is not admitted for the years of this row.
    const char* codigo;
};

// The finding and the rates of an accrual year; 0 stands for the exercise.
const FilaPorcentajes& filaPorcentajes(int32_t lngEjercicio)
{
    // Static rows, so the reference handed back stays valid after the call. A new accrual year
    // with rates of its own needs a row here, or it falls to the last set below.
    static const FilaPorcentajes filas[] = {
        {2015, 2015, {porcentaje(1950), porcentaje(2000)}, 2, "858"},
        {2007, 2009, {porcentaje(1800), Currency()}, 1, "820"},
        {2010, 2011, {porcentaje(1900), Currency()}, 1, "829"},
        {2012, 2012, {porcentaje(1900), porcentaje(2100)}, 2, "831"},
        {2013, 2014, {porcentaje(2100), Currency()}, 1, "856"},
    };
    // Years that no row covers, such as 2006 or 2016, admit 15 and 7.5 and report 828; the zero
    // range is not searched.
    static const FilaPorcentajes otros{0, 0, {porcentaje(1500), porcentaje(750)}, 2, "828"};
    // booValidarEjDevengo stores the exercise as 0, so mapping 0 back to it gives the same row
    // whether that rule has already run or not.
    const int32_t ano = lngEjercicio == 0 ? clsValidaciones180::kEjercicio : lngEjercicio;
    for (const FilaPorcentajes& f : filas)
        if (ano >= f.desde && ano <= f.hasta) return f;
    return otros;
}

// Zero passes for every year. A zero rate on a positive base is a separate finding, 821, which
// booValidarPorcRetencion tests for itself.
bool booPorcentajeAdmitido(const FilaPorcentajes& fila, Currency curPorcentaje)
{
    if (curPorcentaje.isZero()) return true;
    for (int i = 0; i < fila.numAdmitidos; ++i)
        if (fila.admitidos[size_t(i)] == curPorcentaje) return true;
    return false;
}

// Any of the three foreign kinds relaxes the name rule: two words are enough where other persons
// need three.
bool booExtranjero(const validation::clsValNIF& v)
{
    return v.booPFExtranjeroConNie() || v.booPFExtranjeroConNieNoResidente() || v.booPFExtranjeroSinNie();
}

// Only the characters 0 to 9 count, unlike QChar::isDigit, which also accepts the digits of other
// scripts. An empty text passes, so a caller that needs at least one digit tests for emptiness
// first.
bool booTodoDigitos(const QString& t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A number written with at least `digitos` digits (leading zeros), a minus
// sign in front of a negative one, as a "00000" pattern writes it.
QString strConCeros(int64_t valor, int digitos)
{
    // The sign is added after padding and does not count towards the width: 7 with two digits
    // gives 07, and -5 with five gives -00005. rightJustified does not cut here, so a longer
    // number keeps all its digits.
    const QString cifras = QString::number(valor < 0 ? -valor : valor).rightJustified(digitos, u'0');
    return valor < 0 ? QStringLiteral("-") + cifras : cifras;
}

// A text of digits written with at least `digitos` digits; any other text
// stays as it is (trimmed), so a validator refuses it.
QString strTextoConCeros(const QString& texto, int digitos)
{
    const QString t = trimBlanks(texto);
    // An empty text must not be padded, or a missing day would turn into 00 and look like
    // something that was written. A day of 5 becomes 05.
    if (t.isEmpty() || !booTodoDigitos(t)) return t;
    return t.rightJustified(digitos, u'0');
}

// Month names as the main program's month list holds them, in both languages.
const QStringList& nombresMeses(bool booEuskera)
{
    // The position gives the month: lngMesFirma adds one to the index, so the order of both lists
    // is fixed. The names are in capitals because the text searched for has been put in capitals
    // and the match is exact.
    static const QStringList cas{"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                 "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    static const QStringList eus{"URTARRILA", "OTSAILA", "MARTXOA", "APIRILA", "MAIATZA", "EKAINA",
                                 "UZTAILA",   "ABUZTUA", "IRAILA",  "URRIA",   "AZAROA",  "ABENDUA"};
    return booEuskera ? eus : cas;
}

} // namespace

// --- Access --------------------------------------------------------------------------

iPresentacion180& clsValidaciones180::presentacion() const
{
    // A missing presentation raises error 91 instead of going through a null pointer. Inside a
    // trapped step it makes that step fail and the rule goes on.
    if (!objPresentacion) throw RunTimeError(91);
    return *objPresentacion;
}

objects::clsgestorObjetos& clsValidaciones180::gestor() const
{
    return presentacion().objGestorObjetos();
}

// Gives the property names of an object, asking the manager for them again only when the
// definition or its number of properties has changed. The result is a reference into the cache,
// not a copy, because the rules walk this list for each record they check.
const Coleccion& clsValidaciones180::propiedades(objects::clsgestorObjetos& g, const QString& strObjeto)
{
    const std::shared_ptr<objects::clsDefinicionObjeto>* d = g.Objetos().find(strObjeto);
    const std::shared_ptr<objects::clsDefinicionObjeto> definicion = d ? *d : nullptr;
    // Read through the constant side: taking the properties to change would
    // make the definition forget what it has read.
    const int numero = definicion ? std::as_const(*definicion).Propiedades().count() : 0;
    // The first request for an object creates an empty entry here. Its null definition fails the
    // test below, so the names are fetched.
    ListaPropiedades& lista = m_colPropiedades[strObjeto];
    // Both conditions are needed: the same definition may have gained properties since the list
    // was kept, and another definition may have the same number of them. An object without a
    // definition is fetched every time.
    if (definicion && lista.definicion == definicion && lista.numero == numero) return lista.nombres;
    // Cleared before fetching, so if the fetch throws, the entry has no definition and the next
    // call does not take a half-filled list for a good one.
    lista = ListaPropiedades();
    g.ObtenerListaPropiedades(strObjeto, lista.nombres);
    // Kept only for a definition the manager holds.
    if (definicion) {
        // Holding the shared pointer keeps the definition alive, so a later definition cannot
        // appear at the same address and be mistaken for this one.
        lista.definicion = definicion;
        lista.numero = numero;
    }
    return lista.nombres;
}

QString clsValidaciones180::strIdioma() const
{
    return presentacion().strParametro(QStringLiteral("IDIOMA"));
}

// Files the finding under the reference current at the time of the call. The longer form is for a
// caller that was given its own reference, as booValidarDatosObligatorios is.
void clsValidaciones180::Anotar(const QString& strCodigo, const QString& strSufijo)
{
    Anotar(strCodigo, strSufijo, strReferencia);
}

// Looks up the text of the code in the run's language and joins the suffix to it as it stands. No
// separator is added, so a caller that wants one puts it in the suffix, as booValidarNIF does with
// its colon. Errors pass to the caller, which is why the rules call this inside a step.
void clsValidaciones180::Anotar(const QString& strCodigo, const QString& strSufijo, const QString& strRef)
{
    iPresentacion180& p = presentacion();
    const QString texto = p.strMensaje(strCodigo, kGRV, strIdioma()) + strSufijo;
    // The writer may leave it out (past its limit): the rule fails all the same.
    p.booActualizarFicheroErrores(lngNumeroDeclaracionProceso, strCodigo, kGRV, texto, strRef);
}

// Finds a record's object inside the declaration. A missing key and an entry that holds something
// else both give a null pointer and end in the same error, so callers need no null test. The
// reference is good only while the declaration keeps the entry.
Coleccion& clsValidaciones180::objeto(Coleccion& colDatos, const QString& strObjeto)
{
    QVariant* item = colDatos.find(strObjeto);
    ColeccionPtr p = item ? item->value<ColeccionPtr>() : ColeccionPtr();
    if (!p) throw RunTimeError(common::rterr::InvalidArgument);
    return *p;
}

// Read-only twin of the one above, used by leer and so by rules that receive a constant
// declaration.
const Coleccion& clsValidaciones180::objeto(const Coleccion& colDatos, const QString& strObjeto)
{
    const QVariant* item = colDatos.find(strObjeto);
    ColeccionPtr p = item ? item->value<ColeccionPtr>() : ColeccionPtr();
    if (!p) throw RunTimeError(common::rterr::InvalidArgument);
    return *p;
}

// Reads one property as the type the caller names, with the object manager doing the conversion.
// Called inside a step, an error leaves the caller's variable with the value it had, usually zero
// or empty, and the trap remembers the failure.
template <typename T>
T clsValidaciones180::leer(const Coleccion& colDatos, const QString& strObjeto, const QString& strPropiedad) const
{
    // Starts from the zero or empty value of the type, so nothing undefined is returned if the
    // manager leaves it untouched.
    T valor{};
    gestor().RecuperarValor(strObjeto, strPropiedad, valor, objeto(colDatos, strObjeto));
    return valor;
}

// Constant for the validator but not for the data: the value goes into the caller's declaration,
// and rules that run later read the new one.
void clsValidaciones180::guardar(Coleccion& colDatos, const QString& strObjeto, const QString& strPropiedad,
                                 const QVariant& valor) const
{
    gestor().AsignarValor(strObjeto, strPropiedad, valor, objeto(colDatos, strObjeto));
}

// --- Common checks -------------------------------------------------------------------

bool clsValidaciones180::booValidarDatosObligatorios(objects::clsgestorObjetos& p_GestorObjetos,
                                                     const Coleccion& p_colObjeto, const QString& p_strObjeto,
                                                     const QString& p_strReferenciaDeclaracion,
                                                     const QString& p_strTipoReg)
{
    // The trap holds the error of a failed step and lets the following steps run; failed() then
    // turns the rule's result to false. The title, in one of two languages, names the rule to
    // which the errors belong. The other rules follow the same pattern.
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos Obligatorios"),
                                   QStringLiteral("Derrigorrezko datuak egiaztatu")));
    bool booHallazgo = false;
    const Coleccion ninguna;
    // Points to an empty list first: if the names cannot be read, the loop has nothing to walk and
    // the failed step alone makes the rule fail.
    const Coleccion* lista = &ninguna;
    trap.step([&] { lista = &propiedades(p_GestorObjetos, p_strObjeto); });
    for (const auto& e : *lista) {
        const QString strPropiedad = e.value.toString();
        // One step for each property, so an error in one does not hide missing data in those after
        // it. A return inside the step moves on to the next property.
        trap.step([&] {
            // Exact comparison: a property tagged with another record type,
            // or untagged, is not this record's to report.
            if (p_GestorObjetos.strTag(p_strObjeto, strPropiedad) != p_strTipoReg) return;
            if (!p_GestorObjetos.booErrorDatoObligatorio(p_strObjeto, strPropiedad, p_colObjeto)) return;
            // Set before the finding is written, so the rule fails even if looking up the text or
            // writing it raises an error.
            booHallazgo = true;
            Anotar(QStringLiteral("095"), p_GestorObjetos.strDescripcion(p_strObjeto, strPropiedad, strIdioma()),
                   p_strReferenciaDeclaracion);
        });
    }
    // An error fails the rule too, although no 095 was written for it.
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarEjercicio(int32_t p_lngEjercicio, const Coleccion& p_colDatos,
                                             const QString& p_strObjeto, const QString& p_strTipoReg)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Ejercicio"), QStringLiteral("Ekitaldia egiaztatu")));
    bool booHallazgo = false;
    trap.step([&] {
        // The record type completes the property name: type 1 reads EJERCICIO_1. The caller must
        // pass a type for which the object has such a property.
        const int32_t lngEjercicio = leer<qint32>(p_colDatos, p_strObjeto, QStringLiteral("EJERCICIO_") + p_strTipoReg);
        // Compared inside the step that reads: when reading fails there is no year to judge, so
        // 834 is not recorded and only the trap makes the rule fail.
        if (lngEjercicio != p_lngEjercicio) {
            booHallazgo = true;
            Anotar(QStringLiteral("834"));
        }
    });
    return !booHallazgo && !trap.failed();
}

// Counts the stretches of text between separators. In "UNO, DOS-TRES" the comma and the blank
// together end the first word and the hyphen does not end the second, so the result is 2. An empty
// text, or one of separators only, gives 0.
int32_t clsValidaciones180::lngNumeroPalabras(const QString& p_strTexto)
{
    // Only the blank and the comma separate words; a tab, a full stop or a
    // hyphen belongs to the word.
    int32_t lngPalabras = 0;
    // Tells the start of a word from its inside, so repeated, leading or trailing separators do
    // not add to the count.
    bool booEnPalabra = false;
    for (QChar c : p_strTexto) {
        if (c == u' ' || c == u',') {
            booEnPalabra = false;
        } else if (!booEnPalabra) {
            booEnPalabra = true;
            ++lngPalabras;
        }
    }
    return lngPalabras;
}

// Accepts a number that the validator finds correct and that belongs to a person or an entity. The
// type does not change the test, only the code of the finding. The number must already be set in
// p_objNIF.
bool clsValidaciones180::booValidarNIF(const validation::clsValNIF& p_objNIF, TipoNif p_intTipo)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar NIF"), QStringLiteral("IFZa egiaztatu")));
    bool booCorrecto = false;
    trap.step([&] { booCorrecto = p_objNIF.booVal_Correcto() && (p_objNIF.booPF() || p_objNIF.booPJ()); });
    // When the validator itself fails there is no verdict on the number: the rule returns false
    // without writing a finding against it.
    if (trap.failed()) return false;
    if (booCorrecto) return true;
    QString strCodigo;
    switch (p_intTipo) {
    case TipoNif::Presentador: strCodigo = QStringLiteral("811"); break;
    case TipoNif::Declarante1: strCodigo = QStringLiteral("802"); break;
    case TipoNif::Perceptor: strCodigo = QStringLiteral("810"); break;
    case TipoNif::Declarante8: strCodigo = QStringLiteral("833"); break;
    // The representative's number, among others, has no case of its own and is reported as 812.
    default: strCodigo = QStringLiteral("812"); break;
    }
    trap.step([&] { Anotar(strCodigo, QStringLiteral(" : ") + p_objNIF.strValor()); });
    return false;
}

// Blank and N, in either case and with blanks around, are the valid signs. The amount rules turn a
// base negative for N and leave it as it is otherwise.
bool clsValidaciones180::booValidarSigno(const QString& p_strSigno)
{
    const QString s = trimBlanks(p_strSigno).toUpper();
    return s.isEmpty() || s == QLatin1String("N");
}

// Reports a wrong sign as 113 for the declarant and 112 for a recipient, naming the tax number it
// came with. The number is only text for the finding and is not checked here.
bool clsValidaciones180::booValidarSignoBaseRIC(const QString& p_strSigno, const QString& p_strNif,
                                                bool p_booEsDeclarante)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Signo de base de vezuzudoduz u dazazavi r evavov"),
                                   QStringLiteral("Atxikipenen eta konturako sarreren oinarriaren zeinua egiaztatu")));
    if (booValidarSigno(p_strSigno)) return true;
    trap.step([&] {
        presentacion().AnotarFicheroErrores(kGRV, p_booEsDeclarante ? QStringLiteral("113") : QStringLiteral("112"),
                                            strReferencia, QStringLiteral("NIF = ") + p_strNif);
    });
    return false;
}

// --- Recipient rules -----------------------------------------------------------------

bool clsValidaciones180::booValidarDatosPerceptor(Coleccion& p_colDeclaracion, const QString& /*p_strTipoReg*/)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos del Perceptor"),
                                   QStringLiteral("Hartzailearen datuak egiaztatu")));
    bool booHallazgo = false;
    // One validator serves both numbers in turn, so the name rule further down sees whichever was
    // set last: the recipient's if it was reached and is not blank, else the representative's.
    validation::clsValNIF objNIF;  // no revision: the validator's default
    QString strNifRep, strNifPerc;
    trap.step([&] { strNifRep = leer<QString>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("NIF_REP")); });
    trap.step([&] { strNifPerc = leer<QString>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("NIF_PERC_PERC")); });

    // Two blank numbers are equal too.
    if (trimBlanks(strNifRep) == trimBlanks(strNifPerc)) {
        // This finding also keeps both numbers from being validated below, since each of those
        // checks requires that nothing was found before.
        booHallazgo = true;
        trap.step([&] { Anotar(QStringLiteral("857"), strNifPerceptor); });
    }
    if (!booHallazgo && !trimBlanks(strNifRep).isEmpty()) {
        objNIF.strValor(strNifRep);
        // A wrong representative's number stops the check of the recipient's, so one call records
        // at most one of 857, 812 and 810.
        if (!booValidarNIF(objNIF, TipoNif::Representante)) booHallazgo = true;
    }
    if (!booHallazgo && !trimBlanks(strNifPerc).isEmpty()) {
        objNIF.strValor(strNifPerc);
        if (!booValidarNIF(objNIF, TipoNif::Perceptor)) booHallazgo = true;
    }
    // The name is counted when the last number given is a person's.
    trap.step([&] {
        if (!objNIF.booPF()) return;
        const int32_t lngPalabras = lngNumeroPalabras(leer<QString>(p_colDeclaracion, kPERCEPTOR,
                                                                    QStringLiteral("NOMBRE_PERC")));
        // With "UNO, DOS" the count is 2: enough for a foreign person, but a finding 012 for any
        // other.
        if (booExtranjero(objNIF)) {
            if (lngPalabras < 2) {
                booHallazgo = true;
                Anotar(QStringLiteral("013"), strNifPerceptor);
            }
        } else if (lngPalabras < 3) {
            booHallazgo = true;
            Anotar(QStringLiteral("012"), strNifPerceptor);
        }
    });
    // Called on a line of its own, because inside the && below an earlier finding would skip it
    // and the property's problems would not be reported in the same pass.
    const bool booArrendamiento = booValidarDatosArrendamiento(p_colDeclaracion);
    return !booHallazgo && booArrendamiento && !trap.failed();
}

// Checks the sign of a recipient's base and converts base, rate and withholding from hundredths to
// units in the declaration itself. A second run on the same recipient would divide again, and with
// sign N would also turn the base back to positive.
bool clsValidaciones180::booValidarImportes(Coleccion& p_colDeclaracion, Currency& p_curBaseRIC)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Importes del Perceptor"),
                                   QStringLiteral("Hartzailearen zenbatekoak egiaztatu")));
    Currency curBase, curPorcentaje, curRetenciones;
    QString strSigno, strNif;
    trap.step([&] { curBase = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("BASERETNUM_PERC")); });
    trap.step([&] { strSigno = leer<QString>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("SIGNO_BASERET_PERC")); });
    trap.step([&] { curPorcentaje = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("PORCRET_PERC")); });
    trap.step([&] { curRetenciones = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("RETINGR_PERC")); });
    trap.step([&] { strNif = leer<QString>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("NIF_PERC_PERC")); });

    // A wrong sign fails the rule but does not stop the conversion: the rules that follow expect
    // units whatever was found here.
    const bool booSigno = booValidarSignoBaseRIC(strSigno, strNif, false);
    // Hundredths become units, exactly, with the sign applied.
    trap.step([&] {
        // With sign N and a stored base of 1234567, the base becomes -1234567 and then -12345.67.
        // The later rules recognise a negative base by its value and do not read the sign property
        // again.
        if (strSigno.toUpper() == QLatin1String("N")) curBase = -curBase;
        curBase = curBase / 100;
        // Also handed back to the caller, which gets the signed base in units without reading it
        // again.
        p_curBaseRIC = curBase;
        guardar(p_colDeclaracion, kPERCEPTOR, QStringLiteral("BASERETNUM_PERC"), QVariant::fromValue(curBase));
    });
    trap.step([&] {
        // 1950 becomes 19.5, the unit in which the table of admitted rates is written. Before this
        // step booValidarPorcRetencion would compare 1950 with 19.5 and refuse a good rate.
        guardar(p_colDeclaracion, kPERCEPTOR, QStringLiteral("PORCRET_PERC"),
                QVariant::fromValue(curPorcentaje / 100));
    });
    trap.step([&] {
        guardar(p_colDeclaracion, kPERCEPTOR, QStringLiteral("RETINGR_PERC"),
                QVariant::fromValue(curRetenciones / 100));
    });
    return booSigno && !trap.failed();
}

bool clsValidaciones180::booValidarModalidad(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Modalidad"), QStringLiteral("Modalitatea egiaztatu")));
    bool booHallazgo = false;
    trap.step([&] {
        const int32_t lngModalidad = leer<qint32>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("MODALIDAD_PERC"));
        // Only 1 and 2 are accepted, so 0, the value of a field left empty or written as zero, is
        // a finding too.
        if (lngModalidad != 1 && lngModalidad != 2) {
            booHallazgo = true;
            Anotar(QStringLiteral("825"), strNifPerceptor);
        }
    });
    return !booHallazgo && !trap.failed();
}

// Tests the base against the rate, the withholding and the accrual year. It depends on the sign
// that booValidarImportes has put into the base; without it no base would look negative.
bool clsValidaciones180::booValidarBaseRetenciones(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Base de Retenciones"),
                                   QStringLiteral("Atxikipenen oinarria egiaztatu")));
    bool booHallazgo = false;
    Currency curBase, curPorcentaje, curRetenciones;
    int32_t lngEjercicio = 0;
    trap.step([&] { curBase = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("BASERETNUM_PERC")); });
    trap.step([&] { curPorcentaje = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("PORCRET_PERC")); });
    trap.step([&] { curRetenciones = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("RETINGR_PERC")); });
    trap.step([&] { lngEjercicio = leer<qint32>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("EJERCICIODEV_PERC")); });
    // Several findings can come from one call, each with the recipient's number after the message.
    auto hallazgo = [&](const char* codigo) {
        booHallazgo = true;
        trap.step([&] { Anotar(QString::fromLatin1(codigo), strNifPerceptor); });
    };
    // A zero base cannot also give 823 or 822, which both need a negative one.
    if (curBase.isZero()) hallazgo("824");
    // A negative base must come with neither rate nor withholding: -100 with 0 and 0 passes, while
    // -100 with a rate of 19 is a finding even if nothing was withheld.
    if (curBase < Currency() && !(curPorcentaje.isZero() && curRetenciones.isZero())) hallazgo("823");
    // A negative base has to name its accrual year. As 0 is also what booValidarEjDevengo stores
    // for the exercise itself, the order of the two rules matters: after that one, a negative base
    // of the exercise is caught here as well.
    if (curBase < Currency() && lngEjercicio == 0) hallazgo("822");
    return !booHallazgo && !trap.failed();
}

// Needs the rate already in units. A zero rate is judged by the base, any other by the accrual
// year; just one code is written.
bool clsValidaciones180::booValidarPorcRetencion(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Porcentaje de Retención"),
                                   QStringLiteral("Atxikipen-ehunekoa egiaztatu")));
    Currency curPorcentaje, curBase;
    int32_t lngEjercicio = 0;
    trap.step([&] { curPorcentaje = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("PORCRET_PERC")); });
    trap.step([&] { curBase = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("BASERETNUM_PERC")); });
    trap.step([&] { lngEjercicio = leer<qint32>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("EJERCICIODEV_PERC")); });

    // One finding at most, with the last code set; a test that fails with an
    // error counts as failed.
    QString strCodigo;
    // step returns false when its body raised an error, and then the same code is set as if the
    // test had found something.
    if (!trap.step([&] {
            if (curPorcentaje.isZero() && curBase > Currency()) strCodigo = QStringLiteral("821");
        }))
        strCodigo = QStringLiteral("821");
    // An accrual year that could not be read stays 0 and takes the row of the exercise; the failed
    // step makes the result false in any case.
    const FilaPorcentajes& fila = filaPorcentajes(lngEjercicio);
    // A 2012 accrual with a rate of 21 passes, and with 20 gives 831. A zero rate is admitted in
    // every row, so an 821 set above for a zero rate is not replaced.
    if (!booPorcentajeAdmitido(fila, curPorcentaje)) strCodigo = QString::fromLatin1(fila.codigo);
    if (strCodigo.isEmpty()) return !trap.failed();
    trap.step([&] { Anotar(strCodigo, strNifPerceptor); });
    return false;
}

// Compares the withholding with the rate and the base, all three in units and the base with its
// sign, so it belongs after booValidarImportes. The three tests are independent and more than one
// can report.
bool clsValidaciones180::booValidarRetencEIngr(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Vezuzudoduz u Dazazavi r Evavov"),
                                   QStringLiteral("Atxikipenak eta konturako sarrerak egiaztatu")));
    bool booHallazgo = false;
    Currency curBase, curPorcentaje, curRetenciones;
    trap.step([&] { curBase = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("BASERETNUM_PERC")); });
    trap.step([&] { curPorcentaje = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("PORCRET_PERC")); });
    trap.step([&] { curRetenciones = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("RETINGR_PERC")); });
    auto hallazgo = [&](const char* codigo) {
        booHallazgo = true;
        trap.step([&] { Anotar(QString::fromLatin1(codigo), strNifPerceptor); });
    };
    // A rate was stated but nothing was withheld.
    if (!curPorcentaje.isZero() && curRetenciones.isZero()) hallazgo("819");
    if (curRetenciones < Currency()) hallazgo("818");
    // Equal amounts count as a finding: 100 withheld on a base of 100 gives 817, and so does 0 on
    // a base of 0. Negative bases are left out, since even a withholding of zero is greater than
    // they are.
    if (curBase >= Currency() && curRetenciones >= curBase) hallazgo("817");
    return !booHallazgo && !trap.failed();
}

// Checks the accrual year and brings it to its stored form, where 0 stands for the exercise. The
// order of the tests inside is part of the rule.
bool clsValidaciones180::booValidarEjDevengo(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Ejercicio de Devengo"),
                                   QStringLiteral("Sortzapen-ekitaldia egiaztatu")));
    bool booHallazgo = false;
    Currency curBase;
    int32_t lngEjercicio = 0;
    trap.step([&] { lngEjercicio = leer<qint32>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("EJERCICIODEV_PERC")); });
    trap.step([&] { curBase = leer<Currency>(p_colDeclaracion, kPERCEPTOR, QStringLiteral("BASERETNUM_PERC")); });
    auto hallazgo = [&](const char* codigo) {
        booHallazgo = true;
        trap.step([&] { Anotar(QString::fromLatin1(codigo), strNifPerceptor); });
    };
    // Tested on the year as it was read, before the change below: a negative base with the
    // exercise written out does not give 826, while one with 0 does.
    if (curBase < Currency() && lngEjercicio == 0) hallazgo("826");
    // The exercise itself is stored as 0; the later tests see 0.
    if (lngEjercicio == kEjercicio) {
        // The local copy changes first and outside the step, so the tests below see 0 even if
        // storing it fails.
        lngEjercicio = 0;
        trap.step([&] {
            guardar(p_colDeclaracion, kPERCEPTOR, QStringLiteral("EJERCICIODEV_PERC"), QVariant(qint32(0)));
        });
    }
    // Only later years are left to catch, as the exercise has just become 0.
    if (lngEjercicio > kEjercicio) hallazgo("827");
    // Zero is excluded because it is below the first admitted year but stands for the exercise.
    if (lngEjercicio != 0 && lngEjercicio < kPrimerEjercicioDevengo) hallazgo("830");
    return !booHallazgo && !trap.failed();
}

// --- Declarant and declaration rules -------------------------------------------------------

bool clsValidaciones180::booValidarDatosDeclarante(Coleccion& p_colDeclaracion, int16_t p_intAppRevision)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos del Declarante"),
                                   QStringLiteral("Aitortzailearen datuak egiaztatu")));
    // The booleans of the checks called below are gathered here, so a finding in one does not keep
    // the next from running. The contact check is the exception and returns at once.
    bool booHallazgo = false;
    validation::clsValNIF objNIF;
    QString strNif1, strNif8, strNombre1, strNombre8;
    trap.step([&] { strNif1 = leer<QString>(p_colDeclaracion, kDECLARANTE, QStringLiteral("NIF_DECL_1")); });
    trap.step([&] { strNif8 = leer<QString>(p_colDeclaracion, kDECLARANTE, QStringLiteral("NIF_DECL_8")); });
    trap.step([&] { strNombre1 = leer<QString>(p_colDeclaracion, kDECLARANTE, QStringLiteral("NOMBRE_DECL_1")); });
    trap.step([&] { strNombre8 = leer<QString>(p_colDeclaracion, kDECLARANTE, QStringLiteral("NOMBRE_DECL_8")); });
    auto hallazgo = [&](const char* codigo) {
        booHallazgo = true;
        trap.step([&] { Anotar(QString::fromLatin1(codigo)); });
    };

    if (!trimBlanks(strNif1).isEmpty()) {
        // Both of the declarant's numbers are validated under the revision passed by the caller;
        // the contact check uses the module's constant.
        objNIF.intAppRevision(p_intAppRevision);
        objNIF.strValor(strNif1);
        if (!booValidarNIF(objNIF, TipoNif::Declarante1)) booHallazgo = true;
    }
    // Counted only for a person's number from the record "1".
    if (objNIF.booPF()) {
        // The validator still holds the number of record 1 here. This count has to stay above the
        // check of the second number, which replaces it.
        const int32_t lngPalabras = lngNumeroPalabras(strNombre1);
        if (booExtranjero(objNIF) ? lngPalabras < 2 : lngPalabras < 3)
            hallazgo(booExtranjero(objNIF) ? "013" : "012");
    }
    if (!trimBlanks(strNif8).isEmpty()) {
        objNIF.intAppRevision(p_intAppRevision);
        objNIF.strValor(strNif8);
        // A second number that is both invalid and different from the first gives 833 twice: here
        // with the number after it, and again from the comparison below without it.
        if (!booValidarNIF(objNIF, TipoNif::Declarante8)) booHallazgo = true;
    }
    // Exact: another spacing of the same number is another number.
    if (strNif1 != strNif8) hallazgo("833");
    // The names are compared without outer blanks but with their case. A record 1 without a name
    // is not compared, while a blank second name against a filled first one is a finding.
    if (!trimBlanks(strNombre1).isEmpty() && trimBlanks(strNombre1) != trimBlanks(strNombre8)) hallazgo("859");

    QString strContacto;
    trap.step([&] { strContacto = leer<QString>(p_colDeclaracion, kDECLARANTE, QStringLiteral("NOMB_PERS_DECL")); });
    // A failed contact check skips the rest: the contact's words and the
    // signature.
    if (!booValidarTipoContacto(strContacto, strNombre1, kDECLARANTE, strNif1)) return false;
    // A blank contact counts as 0 words and is reported here as well.
    if (lngNumeroPalabras(strContacto) < 2) hallazgo("862");
    // Besides checking, this call stores the printed date. When the contact check has returned
    // early the call does not happen, and FECHA_IMP keeps what it held.
    if (!booValidarFechaFirma(p_colDeclaracion, QStringLiteral("8"))) booHallazgo = true;
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarTipoContacto(const QString& p_strContacto, const QString& p_strTitular,
                                                const QString& /*p_strObjeto*/, const QString& p_strNifTitular)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Validar Tipo de Contacto"), QStringLiteral("Harremanetarako mota egiaztatu")));
    // Blanks at the ends and differences of case do not make two names different. Blanks inside
    // them still do.
    const QString strContacto = trimBlanks(p_strContacto).toUpper();
    const QString strTitular = trimBlanks(p_strTitular).toUpper();
    // A failure while asking counts the holder as a person: no finding.
    bool booPersona = true;
    trap.step([&] {
        // A validator of its own, so the number set here does not disturb the one the caller is
        // working with.
        validation::clsValNIF objNIF;
        objNIF.intAppRevision(kRevisionPrograma);
        objNIF.strValor(p_strNifTitular);
        booPersona = objNIF.booPF();
    });
    // No finding is written, but the false returned makes booValidarDatosDeclarante leave out its
    // remaining checks.
    if (trap.failed()) return false;
    // An entity's contact person must not bear the entity's own name.
    if (strContacto == strTitular && !booPersona) {
        trap.step([&] { Anotar(QStringLiteral("861")); });
        return false;
    }
    return true;
}

// Checks the two marks of the declaration, each of which may hold only its own letter or be blank,
// and which may not both be filled.
bool clsValidaciones180::booValidarDatosDeclaracion(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos del Declarante"),
                                   QStringLiteral("Aitortzailearen datuak egiaztatu")));
    bool booHallazgo = false;
    QString strC, strS;
    trap.step([&] {
        strC = trimBlanks(leer<QString>(p_colDeclaracion, kDECLARANTE, QStringLiteral("DECLARACION_DECL_C"))).toUpper();
    });
    trap.step([&] {
        strS = trimBlanks(leer<QString>(p_colDeclaracion, kDECLARANTE, QStringLiteral("DECLARACION_DECL_S"))).toUpper();
    });
    auto hallazgo = [&](const char* codigo) {
        booHallazgo = true;
        trap.step([&] { Anotar(QString::fromLatin1(codigo)); });
    };
    if (!strC.isEmpty() && strC != QLatin1String("C")) hallazgo("835");
    if (!strS.isEmpty() && strS != QLatin1String("S")) hallazgo("836");
    // Counted apart from the letters: C and S together give only 837, while X and S give 835 and
    // 837.
    if (!strC.isEmpty() && !strS.isEmpty()) hallazgo("837");
    return !booHallazgo && !trap.failed();
}

// Converts the thirteen summary amounts from hundredths to units. It finds nothing by itself and
// returns false only when an amount could not be read or stored.
bool clsValidaciones180::booValidarDatosAuxiliares(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos del Declarante"),
                                   QStringLiteral("Aitortzailearen datuak egiaztatu")));
    // The summary amounts are the DEC_180 properties of the record "1".
    QStringList propiedades;
    // Two digits with a leading zero, so the names run from IMP_RESUMEN_01 to IMP_RESUMEN_12.
    for (int n = 1; n <= 12; ++n) propiedades << QStringLiteral("IMP_RESUMEN_%1").arg(n, 2, 10, QLatin1Char('0'));
    propiedades << QStringLiteral("IMP_RESUMEN_TOTAL");
    for (const QString& p : propiedades) {
        trap.step([&] {
            const Currency c = leer<Currency>(p_colDeclaracion, kDEC180, p);
            // Stored over the value just read, so this must run once per declaration: 12345
            // becomes 123.45, and a second run would make it 1.2345.
            guardar(p_colDeclaracion, kDEC180, p, QVariant::fromValue(c / 100));
        });
    }
    return !trap.failed();
}

bool clsValidaciones180::booValidarImportesDeclarante(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos del Declarante"),
                                   QStringLiteral("Aitortzailearen datuak egiaztatu")));
    QString strSigno, strNif;
    Currency curBase, curRetenciones;
    trap.step([&] { strSigno = leer<QString>(p_colDeclaracion, kDECLARANTE, QStringLiteral("SIGNO_IMPORTEBASE_DECL")); });
    trap.step([&] { curBase = leer<Currency>(p_colDeclaracion, kDECLARANTE, QStringLiteral("IMPORTENUMBASE_DECL")); });
    trap.step([&] { curRetenciones = leer<Currency>(p_colDeclaracion, kDECLARANTE, QStringLiteral("RETENCIONES_DECL")); });
    trap.step([&] { strNif = leer<QString>(p_colDeclaracion, kDECLARANTE, QStringLiteral("NIF_DECL_1")); });

    // As with a recipient's amounts, a wrong sign is reported but the conversion still takes
    // place.
    const bool booSigno = booValidarSignoBaseRIC(strSigno, strNif, true);
    // The stated base keeps its hundredths; the signed units go beside it.
    trap.step([&] {
        if (strSigno.toUpper() == QLatin1String("N")) curBase = -curBase;
        // A stated 1234567 with sign N gives -12345.67 in IMPORTEBASE_DECL, while
        // IMPORTENUMBASE_DECL stays as it was.
        guardar(p_colDeclaracion, kDECLARANTE, QStringLiteral("IMPORTEBASE_DECL"), QVariant::fromValue(curBase / 100));
    });
    trap.step([&] {
        // Unlike the base, the withholding is converted in its own property, and a second run
        // would divide it again.
        guardar(p_colDeclaracion, kDECLARANTE, QStringLiteral("RETENCIONES_DECL"),
                QVariant::fromValue(curRetenciones / 100));
    });
    return booSigno && !trap.failed();
}

// --- Presenter rules and the signature date ----------------------------------------------

bool clsValidaciones180::booValidarDatosPresentador(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos del Presentador"),
                                   QStringLiteral("Aurkezlearen datuak egiaztatu")));
    bool booFallo = false;
    QString strNif;
    trap.step([&] { strNif = leer<QString>(p_colDeclaracion, kPRESENTADOR, QStringLiteral("NIF_PRES")); });
    {
        validation::clsValNIF objNIF;
        if (!trimBlanks(strNif).isEmpty()) {
            objNIF.strValor(strNif);
            // Remembered for the end of the rule, where any failure so far leaves out the
            // comparison of the repeated number.
            if (!booValidarNIF(objNIF, TipoNif::Presentador)) booFallo = true;
        }
        trap.step([&] {
            if (!objNIF.booPF()) return;
            const int32_t lngPalabras =
                lngNumeroPalabras(leer<QString>(p_colDeclaracion, kPRESENTADOR, QStringLiteral("NOMBRE_PRES")));
            // The name rule is the same as for the declarant and the recipients: two words for a
            // foreign person, three for another.
            const bool booExtr = booExtranjero(objNIF);
            if (booExtr ? lngPalabras < 2 : lngPalabras < 3) {
                booFallo = true;
                Anotar(booExtr ? QStringLiteral("013") : QStringLiteral("012"));
            }
        });
    }
    // A wrong date does not make this call return false; only a failed step does. The date reaches
    // the presentation as a notice.
    if (!booValidarFechaFirma(p_colDeclaracion, QStringLiteral("6"))) booFallo = true;
    trap.step([&] {
        // The contact person needs two words, so a blank one is reported too.
        if (lngNumeroPalabras(leer<QString>(p_colDeclaracion, kPRESENTADOR, QStringLiteral("NOM_PERSONA_PRES"))) < 2) {
            booFallo = true;
            Anotar(QStringLiteral("848"));
        }
    });
    // The repeated number is compared only when nothing failed before, and
    // exactly as it stands.
    trap.step([&] {
        const QString strAdicional = leer<QString>(p_colDeclaracion, kPRESENTADOR, QStringLiteral("NIF_PRES_ADIC"));
        // Any earlier finding or failed step leaves the comparison out. That includes a failure to
        // read the first number, which would otherwise be compared as an empty text.
        if (!booFallo && !trap.failed() && strAdicional != strNif) {
            booFallo = true;
            // Same code as for an invalid presenter's number, but without the number after it.
            Anotar(QStringLiteral("811"));
        }
    });
    return !booFallo && !trap.failed();
}

// Turns a month written as a number or as a name in either language into 1 to 12, with 0 for
// anything else. "3", "03", "marzo" and "MARTXOA" all give 3; "13" and a blank text give 0.
int32_t clsValidaciones180::lngMesFirma(const QString& p_strMes)
{
    const QString t = trimBlanks(p_strMes).toUpper();
    if (t.isEmpty()) return 0;
    if (booTodoDigitos(t)) {
        // A run of digits too long for an int makes toInt return 0, which the range test turns
        // into no month.
        const int n = t.toInt();
        return n >= 1 && n <= 12 ? n : 0;
    }
    for (bool eus : {false, true}) {
        // indexOf gives -1 for a name that is not in the list, and the next language is tried.
        const int i = int(nombresMeses(eus).indexOf(t));
        if (i >= 0) return i + 1;
    }
    // The September of the older spelling.
    return t == QLatin1String("SETIEMBRE") ? 9 : 0;
}

// Checks the signature date of the presenter (record type "6") or the declarant (any other type)
// and composes the printed line of place and date. The result tells only whether the steps ran: an
// incomplete or impossible date is reported as a notice and leaves the line blank, but does not
// fail the rule.
bool clsValidaciones180::booValidarFechaFirma(Coleccion& p_colDeclaracion, const QString& p_strTipoReg)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Fecha Firma Impreso"),
                                   QStringLiteral("Inprimakiaren sinadura-data egiaztatu")));
    const bool booPresentador = p_strTipoReg == QLatin1String("6");
    const QString strObjeto = booPresentador ? kPRESENTADOR : kDECLARANTE;
    const QString strSufijo = booPresentador ? QStringLiteral("PRES") : QStringLiteral("DECL");
    // The declarant's number comes from record 8 here, unlike the amount rules, which name the one
    // from record 1. It is used only in the notice.
    const QString strPropNif = booPresentador ? QStringLiteral("NIF_PRES") : QStringLiteral("NIF_DECL_8");

    QString strIdiomaRun, strLugar, strDia, strMes, strAno, strNif;
    trap.step([&] { strIdiomaRun = strIdioma(); });
    trap.step([&] { strLugar = leer<QString>(p_colDeclaracion, strObjeto, QStringLiteral("FIRMA_LOCALIDAD_") + strSufijo); });
    trap.step([&] { strDia = leer<QString>(p_colDeclaracion, strObjeto, QStringLiteral("FIRMA_FECHA_DIA_") + strSufijo); });
    trap.step([&] { strMes = leer<QString>(p_colDeclaracion, strObjeto, QStringLiteral("FIRMA_FECHA_MES_") + strSufijo); });
    trap.step([&] { strAno = leer<QString>(p_colDeclaracion, strObjeto, QStringLiteral("FIRMA_FECHA_ANYO_") + strSufijo); });
    trap.step([&] { strNif = leer<QString>(p_colDeclaracion, strObjeto, strPropNif); });

    // The place is required along with the three parts of the date. A day or year of a single 0
    // counts as not given; other zeros, such as 00, are left to the date validator.
    bool booCorrecta = !(validation::General::booStrVacio(strLugar) || validation::General::booStrVacio(strMes)
                         || validation::General::booStrVacio(strDia) || validation::General::booStrVacio(strAno)
                         || trimBlanks(strDia) == QLatin1String("0") || trimBlanks(strAno) == QLatin1String("0"));
    // A text that is not made of digits comes back unpadded and is refused later, when the whole
    // date is validated.
    const QString strDia2 = strTextoConCeros(strDia, 2);
    const QString strAno4 = strTextoConCeros(strAno, 4);
    if (booCorrecta) {
        // The whole date is checked: the month is read from its number or
        // its name, so 31 February is no date and an unknown month is as
        // wrong as a wrong day.
        trap.step([&] {
            const int32_t lngMes = lngMesFirma(strMes);
            if (lngMes == 0) {
                booCorrecta = false;
                return;
            }
            validation::clsValFecha objFecha;
            objFecha.Formato(validation::tipffDDMMAAAA);
            // Day 5, month MARZO and year 2015 give 05032015, eight digits in the order day,
            // month, year that the format set above asks for.
            objFecha.strValor(strDia2 + strConCeros(lngMes, 2) + strAno4);
            booCorrecta = objFecha.booVal_Correcto();
        });
    }
    QString strLinea;
    if (booCorrecta && !trap.failed()) {
        // The month appears as the declaration wrote it, number or name, while day and year are
        // padded: "5", "MARZO" and "2015" after the place give ", 05 MARZO 2015".
        strLinea = strLugar + QStringLiteral(", ") + strDia2 + QLatin1Char(' ') + strMes + QLatin1Char(' ') + strAno4;
    } else if (!booCorrecta) {
        // Written under the class AVI instead of GRV, with the message in the run's language and
        // the signer's number after it. A date that seemed right but whose check raised an error
        // does not come here: it gives neither a line nor a notice.
        trap.step([&] {
            iPresentacion180& p = presentacion();
            const QString strAVI = QStringLiteral("AVI");
            const QString texto =
                trimBlanks(p.strMensaje(QStringLiteral("200"), strAVI, strIdiomaRun)) + QStringLiteral("NIF: ") + strNif;
            p.booActualizarFicheroErrores(lngNumeroDeclaracionProceso, QStringLiteral("200"), strAVI, texto,
                                          strReferencia);
        });
    }
    trap.step([&] {
        Coleccion* dec180 = presentacion().colDEC180();
        if (!dec180) throw RunTimeError(91);
        // Stored whatever the outcome, so a wrong date overwrites an earlier line with a blank
        // one. Presenter and declarant share this property of the presentation's own object, and
        // the one checked last stays.
        gestor().AsignarValor(kDEC180, QStringLiteral("FECHA_IMP"), QVariant(strLinea), *dec180);
    });
    return !trap.failed();
}

// --- Amount ceilings ---------------------------------------------------------------------------

Currency clsValidaciones180::curTope(int32_t p_lngLongitud)
{
    // n - 2 nines and ".99": (10^(n-2) - 1) units plus 0.99, within the
    // amount type only for n from 3 to 16.
    if (p_lngLongitud < 3 || p_lngLongitud > 16) throw RunTimeError(common::rterr::Overflow);
    // Length 3 gives 10 here and so 9.99; length 13 gives eleven nines and .99, that is
    // 99999999999.99.
    int64_t unidades = 1;
    for (int32_t i = 0; i < p_lngLongitud - 2; ++i) unidades *= 10;
    // 9900 raw is 0.99. At length 16 the raw value is just under 10^18 and fits in 64 bits; one
    // more digit would not.
    return Currency::fromRaw((unidades - 1) * Currency::kScale + 9900);
}

// Compares each amount of a record, taken from its text and not from the converted values, with
// the greatest that its field length can hold. It can therefore run before or after the rules that
// change amounts.
bool clsValidaciones180::booValidarTopesImportes(const Coleccion& p_colMAO, const QString& p_strObjeto,
                                                 const QString& p_strTipoRegistro, const QString& p_strNif)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Validar Topes Importes"), QStringLiteral("Zenbatekoen mugak egiaztatu")));
    bool booHallazgo = false;
    const Coleccion ninguna;
    const Coleccion* lista = &ninguna;
    trap.step([&] { lista = &propiedades(gestor(), p_strObjeto); });
    const QVariant* textosObjeto = p_colMAO.find(p_strObjeto);
    // An object without texts gives a null pointer, and then every property is passed over without
    // a finding.
    const ColeccionPtr textos = textosObjeto ? textosObjeto->value<ColeccionPtr>() : ColeccionPtr();
    for (const auto& e : *lista) {
        const QString strPropiedad = e.value.toString();
        trap.step([&] {
            objects::clsgestorObjetos& g = gestor();
            // Only the amounts that this record carries.
            const QVariant* texto = textos ? textos->find(strPropiedad) : nullptr;
            if (!texto || g.strTipoDato(p_strObjeto, strPropiedad) != QLatin1String("IMPORTE")
                || g.strTag(p_strObjeto, strPropiedad) != p_strTipoRegistro)
                return;
            const QString strIdiomaRun = strIdioma();
            const QString strDescripcion = trimBlanks(g.strDescripcion(p_strObjeto, strPropiedad, strIdiomaRun));
            // The length comes from the property's definition. One outside 3 to 16 raises the
            // overflow error, which fails the step of this property and lets the others go on.
            const Currency curMaximo = curTope(g.lngNumero(p_strObjeto, strPropiedad));
            // The field's last two digits are its decimals.
            QString strValor = texto->toString();
            // "0012345" becomes "00123.45". A text of fewer than two characters gets no point.
            if (strValor.size() >= 2) strValor.insert(strValor.size() - 2, QLatin1Char('.'));
            Currency curImporte = FCC::curConvFIC_MEM(strValor, 2);
            // The ceiling applies to the size of the amount, so a negative one is measured without
            // its sign.
            if (curImporte < Currency()) curImporte = -curImporte;
            if (curImporte <= curMaximo) return;
            booHallazgo = true;
            iPresentacion180& p = presentacion();
            QString strNifTexto;
            if (!trimBlanks(p_strNif).isEmpty())
                strNifTexto = trimBlanks(p.strMensaje(QStringLiteral("991"), QStringLiteral("MEN"), strIdiomaRun))
                              + QStringLiteral(" = ") + p_strNif;
            // The brackets after the description hold the tax number with its label, or nothing
            // when no number was passed.
            p.AnotarFicheroErrores(kGRV, QStringLiteral("808"), strReferencia,
                                   strDescripcion + QStringLiteral("( ") + strNifTexto + QStringLiteral(")"));
        });
    }
    return !booHallazgo && !trap.failed();
}

// --- Leased property ---------------------------------------------------------------------------

int32_t clsValidaciones180::lngSituacion(const Coleccion& colDatos) const
{
    // This number decides which of the property rules apply to a recipient. Zero means none was
    // given, and apart from the situation rule itself the rules pass over it.
    return leer<qint32>(colDatos, kPERCEPTOR, QStringLiteral("SITUACION"));
}

bool clsValidaciones180::booValidarDatosArrendamiento(Coleccion& p_Declaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Datos del Arrendamiento"),
                                   QStringLiteral("Errentamenduaren datuak egiaztatu")));
    // Falls to false with the first rule that fails and is not set back by those that pass after
    // it.
    bool booCorrecto = true;
    // Every rule runs, whatever the others found.
    for (auto regla : {&clsValidaciones180::booValidarSituacionInmueble, &clsValidaciones180::booValidarRefCatastral,
                       &clsValidaciones180::booValidarTipoViaInmueble, &clsValidaciones180::booValidarCodigoProvincia,
                       &clsValidaciones180::booValidarMunicipioInmueble, &clsValidaciones180::booValidarCodigoMunicipio,
                       &clsValidaciones180::booValidarCodigoPostalInmueble, &clsValidaciones180::booValidarViaInmueble}) {
        // Starts as false for each rule, so a rule that raises an error counts as failed.
        bool booRegla = false;
        trap.step([&] { booRegla = (this->*regla)(p_Declaracion); });
        if (!booRegla) booCorrecto = false;
    }
    return booCorrecto && !trap.failed();
}

// Looks for a key or a field value in one of the presentation's lists. An entry that exists but
// has a blank description counts as not found. strCampo names the field to search when booPorClave
// is false; callers that search by key pass it empty.
bool clsValidaciones180::booLeerListaConDescripcion(int lista, const QString& strClave, bool booPorClave,
                                                    const QString& strCampo)
{
    QString strDescripcion;
    const bool booEncontrado = presentacion().booObtenerDescripcion(ListaDescripciones(lista), strClave,
                                                                    strDescripcion, booPorClave, strCampo);
    return booEncontrado && !trimBlanks(strDescripcion).isEmpty();
}

bool clsValidaciones180::booValidarSituacionInmueble(Coleccion& p_Declaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Situacion Inmueble"),
                                   QStringLiteral("Higiezinaren egoera egiaztatu")));
    bool booHallazgo = false;
    trap.step([&] {
        const int32_t s = lngSituacion(p_Declaracion);
        // A missing situation is reported as missing data; any other value, negative ones
        // included, has to be in the list or gives 521.
        if (s == 0) {
            booHallazgo = true;
            Anotar(QStringLiteral("095"), QStringLiteral(" SITUACION INMUEBLE"));
        } else if (!booLeerListaConDescripcion(int(ListaDescripciones::SitInmueble), QString::number(s), true,
                                               QString())) {
            booHallazgo = true;
            Anotar(QStringLiteral("521"));
        }
    });
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarRefCatastral(Coleccion& p_Declaracion)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Validar Ref.Catastral"), QStringLiteral("Katastro-erreferentzia egiaztatu")));
    bool booHallazgo = false;
    int32_t s = 0, lngProvincia = 0;
    QString strRef;
    trap.step([&] { s = lngSituacion(p_Declaracion); });
    trap.step([&] { strRef = leer<QString>(p_Declaracion, kPERCEPTOR, QStringLiteral("REF_CAT")); });
    trap.step([&] { lngProvincia = leer<qint32>(p_Declaracion, kPERCEPTOR, QStringLiteral("COD_PRO")); });
    // Situation 3 must come without a reference and the other given ones with it. Situation 0 is
    // not tested here, as the situation rule already reports it, and one finding is enough.
    if (s != 0 && s != 3) {
        // booError only goes from false to true below, so the tests add up and still lead to a
        // single 516.
        bool booError = trimBlanks(strRef).isEmpty();
        // In the home province a situation-2 property needs its fixed number.
        if (s == 2 && lngProvincia == 48) {
            // Nine characters that start with a digit are refused whatever the number validator
            // answers afterwards.
            if (strRef.size() == 9 && strRef[0].isDigit()) booError = true;
            trap.step([&] {
                validation::clsValNumFijo objNumFijo;
                objNumFijo.strValor(strRef);
                if (!objNumFijo.booValCorrecto()) booError = true;
            });
        }
        if (booError) {
            booHallazgo = true;
            trap.step([&] { Anotar(QStringLiteral("516")); });
        }
    } else if (s == 3 && !trimBlanks(strRef).isEmpty()) {
        booHallazgo = true;
        trap.step([&] { Anotar(QStringLiteral("517")); });
    }
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarTipoViaInmueble(Coleccion& p_Declaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Tipo Via"), QStringLiteral("Bide mota egiaztatu")));
    bool booHallazgo = false;
    trap.step([&] {
        const int32_t s = lngSituacion(p_Declaracion);
        // Situation 4 asks for no address, and 0 has its own finding; the rules for town, postal
        // code and street leave out the same two.
        if (s == 0 || s == 4) return;
        const QString strTipo = trimBlanks(leer<QString>(p_Declaracion, kPERCEPTOR, QStringLiteral("TIPO_VIA")).toUpper());
        // The street type is optional: blank passes, and only a type that is filled in has to be
        // in the list.
        if (strTipo.isEmpty()) return;
        if (!booLeerListaConDescripcion(int(ListaDescripciones::TVIA), strTipo, false, QStringLiteral("TVIAN"))) {
            booHallazgo = true;
            Anotar(QStringLiteral("522"));
        }
    });
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarCodigoProvincia(Coleccion& p_Declaracion)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Validar Código Provincia"), QStringLiteral("Probintzia-kodea egiaztatu")));
    bool booHallazgo = false;
    trap.step([&] {
        const int32_t s = lngSituacion(p_Declaracion);
        // The province is required in situations 1, 2 and 3.
        if (s < 1 || s > 3) return;
        const int32_t lngProvincia = leer<qint32>(p_Declaracion, kPERCEPTOR, QStringLiteral("COD_PRO"));
        QString strCodigo;
        // The order matters: a missing province is told apart from an unknown one, and only a
        // known one is tested against the situation. One province in the second list is wrong for
        // situation 1 (519), one outside it is wrong for situation 2 (518), and situation 3
        // accepts either.
        if (lngProvincia == 0) strCodigo = QStringLiteral("095");
        else if (!booValidarProvincia(lngProvincia)) strCodigo = QStringLiteral("523");
        else if (s == 1 && booValidarProvincia_Situacion2(lngProvincia)) strCodigo = QStringLiteral("519");
        else if (s == 2 && !booValidarProvincia_Situacion2(lngProvincia)) strCodigo = QStringLiteral("518");
        if (strCodigo.isEmpty()) return;
        booHallazgo = true;
        Anotar(strCodigo, QStringLiteral(" ") + gestor().strDescripcion(kPERCEPTOR, QStringLiteral("COD_PRO"), strIdioma()));
    });
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarMunicipioInmueble(Coleccion& p_Declaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Municipio"), QStringLiteral("Udalerria egiaztatu")));
    bool booHallazgo = false;
    trap.step([&] {
        const int32_t s = lngSituacion(p_Declaracion);
        if (s == 0 || s == 4) return;
        // Only the presence of the town's name is tested; it is not compared with the code of the
        // town.
        if (trimBlanks(leer<QString>(p_Declaracion, kPERCEPTOR, QStringLiteral("MUNICIPIO"))).isEmpty()) {
            booHallazgo = true;
            Anotar(QStringLiteral("095"), QStringLiteral(" MUNICIPIO"));
        }
    });
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarCodigoMunicipio(Coleccion& p_Declaracion)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Validar Código Municipio"), QStringLiteral("Udalerri-kodea egiaztatu")));
    bool booHallazgo = false;
    trap.step([&] {
        const int32_t s = lngSituacion(p_Declaracion);
        if (s == 0 || s == 4) return;
        const int32_t lngCodigo = leer<qint32>(p_Declaracion, kPERCEPTOR, QStringLiteral("COD_MUN"));
        // The code is optional, so 0 passes as not given.
        if (lngCodigo == 0) return;
        // Written with five digits, only a negative code has a non-digit.
        if (!booTodoDigitos(strConCeros(lngCodigo, 5))) {
            booHallazgo = true;
            Anotar(QStringLiteral("524"), QStringLiteral(" COD_MUN"));
        }
    });
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarCodigoPostalInmueble(Coleccion& p_Declaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Código Postal"), QStringLiteral("Posta-kodea egiaztatu")));
    bool booHallazgo = false;
    trap.step([&] {
        const int32_t s = lngSituacion(p_Declaracion);
        if (s == 0 || s == 4) return;
        const QString strCodigo =
            trimBlanks(strConCeros(leer<qint32>(p_Declaracion, kPERCEPTOR, QStringLiteral("COD_POS")), 5));
        // Zero padded to five digits means that no code was given, which is allowed.
        if (strCodigo == QLatin1String("00000")) return;
        QString strHallazgo;
        // A negative number keeps its minus sign when padded and gives 525. Digits only go on to
        // the test of the province, which gives 526.
        if (!booTodoDigitos(strCodigo)) strHallazgo = QStringLiteral("525");
        else if (!booValidarCodigoPostal(strCodigo)) strHallazgo = QStringLiteral("526");
        if (strHallazgo.isEmpty()) return;
        booHallazgo = true;
        Anotar(strHallazgo, QStringLiteral(" COD_POS"));
    });
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarViaInmueble(Coleccion& p_Declaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Via"), QStringLiteral("Bidea egiaztatu")));
    bool booHallazgo = false;
    trap.step([&] {
        const int32_t s = lngSituacion(p_Declaracion);
        if (s == 0 || s == 4) return;
        // A street name is required, unlike the street type, which may be blank.
        if (trimBlanks(leer<QString>(p_Declaracion, kPERCEPTOR, QStringLiteral("VIA"))).isEmpty()) {
            booHallazgo = true;
            Anotar(QStringLiteral("095"), QStringLiteral(" VIA"));
        }
    });
    return !booHallazgo && !trap.failed();
}

bool clsValidaciones180::booValidarProvincia(int32_t p_lngCodProvincia)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Provincia"), QStringLiteral("Probintzia egiaztatu")));
    bool booCorrecta = false;
    trap.step([&] {
        // The list is searched by a two-digit key, so province 1 has to be looked for as 01.
        booCorrecta = booLeerListaConDescripcion(int(ListaDescripciones::ProvinciasArren),
                                                 strConCeros(p_lngCodProvincia, 2), true, QString());
    });
    return booCorrecta && !trap.failed();
}

bool clsValidaciones180::booValidarCodigoPostal(const QString& p_strCodPostal)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Código Postal"), QStringLiteral("Posta-kodea egiaztatu")));
    bool booCorrecto = false;
    trap.step([&] {
        // Only the first two digits are tested, as a province: 48001 is looked up as 48, and 1234,
        // which arrives padded as 01234, as 01. The search goes by the VALOR field instead of the
        // key, and the other digits are not checked.
        booCorrecto = booLeerListaConDescripcion(int(ListaDescripciones::ProvinciasArren),
                                                 strTextoConCeros(p_strCodPostal.left(2), 2), false,
                                                 QStringLiteral("VALOR"));
    });
    return booCorrecto && !trap.failed();
}

bool clsValidaciones180::booValidarProvincia_Situacion2(int32_t p_lngCodProvincia)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Provincia"), QStringLiteral("Probintzia egiaztatu")));
    bool booEnLista = false;
    trap.step([&] {
        // Tells only whether the province is in this second list. booValidarCodigoProvincia gives
        // the answer opposite meanings for situations 1 and 2, so no finding is recorded here.
        booEnLista = booLeerListaConDescripcion(int(ListaDescripciones::ProvinciasSituacion2),
                                                strConCeros(p_lngCodProvincia, 2), true, QString());
    });
    return booEnLista && !trap.failed();
}

} // namespace form180rules
