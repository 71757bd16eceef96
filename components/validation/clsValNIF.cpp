/*
 * Checks Spanish tax numbers of persons and of legal entities by working out the control character
 * from the digits and comparing it with the last character. The text is first stripped of blanks,
 * put in capitals and, if so configured, padded with zeros. The analysis then applies the person
 * rules, the entity rules or one after the other, and records the kind of number in a mark string.
 * Validation follows only when the format was accepted, and the kind queries read the mark of the
 * value last analysed.
 */
#include "components/validation/clsValNIF.h"

namespace validation {

namespace {

const QString kLetrasPF = QStringLiteral("0KLXYZTM");
const QString kLetrasPJ = QStringLiteral("ABCDEFGHNPQSJRUVW");
// The national-identity letter of a number n sits at position n mod 23,
// remainder 0 last.
const QString kLetrasDNI = QStringLiteral("RWAGMYFPDXBNJZSQVHLCKET");
const QString kLetrasCIF = QStringLiteral("JABCDEFGHI");
// As long as kLetrasPJ, the longer of the two lists. intMarcarTipo() writes at the letter's
// position in its list, so a longer list needs a larger mark.
constexpr int kLargoMarca = 17;

// Both kinds of number are nine characters long: error 1 when longer, 2
// when shorter.
bool largoCorrecto(clsValidacion& estado, const QString& v)
{
    if (v.size() > 9) {
        estado.intError(1);
        return false;
    }
    if (v.size() < 9) {
        estado.intError(2);
        return false;
    }
    return true;
}

} // namespace

clsValNIF::clsValNIF()
{
    InicializarPartes();
}

void clsValNIF::InicializarPartes()
{
    m_booPF = false;
    m_booPJ = false;
    m_strLetra_Control.clear();
    m_strDigito_Control.clear();
    m_strMarcaTipo = QString(kLargoMarca, u' ');
}

// The prefix of test numbers is honoured only in test builds; the programs
// users run always give revision 0, and there the prefix has no meaning.
bool clsValNIF::esNumeroDePrueba(const QString& texto) const
{
#ifdef ZKQ_TEST_TAX_NUMBERS
    return m_intAppRevision > 0 && texto.startsWith(QStringLiteral("TRPG"));
#else
    Q_UNUSED(texto);
    return false;
#endif
}

void clsValNIF::booDesconocido(bool valor)
{
    if (valor == m_booDesconocido) return;
    // The flag has to be set before the repeat, because padding, analysis and validation all read
    // it. The held value is checked again with tipoComprobacion 0.
    m_booDesconocido = valor;
    if (m_estado.booValor_Iniciado()) {
        m_estado.booValor_Cambiado(true);
        Asignar_Valor(m_estado.strValor(), 0);
    }
}

void clsValNIF::Asignar_Valor(const QString& texto, int tipoComprobacion)
{
    QString t = quitarBlancos(texto).toUpper();
    if (!m_booDesconocido && m_booAutoFormato && t.size() >= 1 && t.size() <= 8) {
        // Zeros go in where the number is short: 1234Z becomes 00001234Z and X123L becomes
        // X0000123L. Digits alone are filled to eight, which leaves no control letter, so the
        // length test gives error 2.
        if (esDigito(t.front()) && esDigito(t.back()))
            t = t.rightJustified(8, u'0');
        else if (esDigito(t.front()))
            t = t.rightJustified(9, u'0');
        else
            t = t.left(1) + QString(9 - t.size(), u'0') + t.mid(1);
    }
    m_estado.strValor(t);
    if (m_estado.pendiente()) {
        InicializarPartes();
        if (Analizar(tipoComprobacion)) Validar(tipoComprobacion);
        m_estado.booValor_Cambiado(false);
    }
}

bool clsValNIF::Analizar(int tipoComprobacion)
{
    const QString v = m_estado.strValor();
    if (tipoComprobacion == 0) {
        // The entity rules are tried only if the person rules fail. The two letter lists share no
        // letter, so an ordinary number fits at most one of them.
        if (AnalizarComoNif()) {
            m_estado.booFormato_Correcto(true);
            m_booPF = true;
            if (esNumeroDePrueba(v)) m_booPJ = true;
        } else if (AnalizarComoCif()) {
            m_estado.booFormato_Correcto(true);
            m_booPJ = true;
        }
    } else if (tipoComprobacion == 1) {
        if (AnalizarComoNif()) {
            m_estado.booFormato_Correcto(true);
            m_booPF = true;
        }
    } else if (tipoComprobacion == 2) {
        if (AnalizarComoCif()) {
            m_estado.booFormato_Correcto(true);
            m_booPJ = true;
        }
    }
    // Placed after the attempts, so the format is accepted whatever they found, while any kind and
    // control character they worked out are kept.
    if (m_booDesconocido) m_estado.booFormato_Correcto(true);
    return m_estado.booFormato_Correcto();
}

int clsValNIF::intMarcarTipo(QChar letra, const QString& letras)
{
    // The old mark is wiped first, since both attempts may run on the same value. The result
    // counts from 1, so 0 means that the letter is not in the list.
    m_strMarcaTipo = QString(kLargoMarca, u' ');
    int pos = letras.indexOf(letra) + 1;
    if (pos > 0) m_strMarcaTipo[pos - 1] = u'X';
    return pos;
}

bool clsValNIF::AnalizarComoNif()
{
    const QString v = m_estado.strValor();
    // The length test must come first: front() and the reads of n[0] to n[7] below rely on nine
    // characters.
    if (!largoCorrecto(m_estado, v)) return false;
    QString n;
    QChar tipo;
    if (v.front() == u'Y') {
        n = u'1' + v.mid(1);
        tipo = u'Y';
    } else if (v.front() == u'Z') {
        n = u'2' + v.mid(1);
        tipo = u'Z';
    } else {
        if (esNumeroDePrueba(v)) return true;
        n = v;
        tipo = v.front();
    }
    if (esDigito(tipo)) tipo = u'0';
    if (intMarcarTipo(tipo, kLetrasPF) == 0) {
        m_estado.intError(4);
        return false;
    }
    // Y and Z have had a digit put in their place, so once marked they are read as eight digits:
    // Y1234567 becomes 11234567, remainder 10, letter X. For the other letters the loop skips the
    // first character and reads seven digits.
    if (tipo == u'Y' || tipo == u'Z') tipo = u'0';

    const int desde = tipo == u'0' ? 0 : 1;
    int numero = 0;
    for (int i = desde; i < 8; ++i) {
        if (!esDigito(n[i])) {
            m_estado.intError(5);
            return false;
        }
        numero = numero * 10 + (n[i].unicode() - '0');
    }
    const int resto = numero % 23;
    // For 12345678 the remainder is 14, so index 13 gives Z; remainder 0 goes to index 22, the T.
    const QChar letra = kLetrasDNI[resto == 0 ? 22 : resto - 1];
    // An empty control letter never equals the last character, so the comparison in Validar()
    // fails: for numbers up to 100 in this branch, and only for 1 in the other.
    if (tipo == u'0' && m_intAppRevision == 0 && m_booControlNIFMenores101)
        m_strLetra_Control = numero > 100 ? QString(letra) : QString();
    else
        m_strLetra_Control = numero == 1 ? QString() : QString(letra);
    return true;
}

bool clsValNIF::AnalizarComoCif()
{
    const QString v = m_estado.strValor();
    if (!largoCorrecto(m_estado, v)) return false;
    if (esDigito(v.front())) {
        m_estado.intError(3);
        return false;
    }
    if (intMarcarTipo(v.front(), kLetrasPJ) == 0) {
        m_estado.intError(4);
        return false;
    }
    if (esNumeroDePrueba(v)) return true;
    int suma = 0;
    for (int i = 1; i <= 7; ++i) {
        if (!esDigito(v[i])) {
            m_estado.intError(5);
            return false;
        }
        const int d = v[i].unicode() - '0';
        // Digits in odd places are doubled and the digits of the product added: 1234567 gives
        // 2+2+6+4+1+6+5 = 26, so the control is 4 and its letter D.
        if (i % 2 == 0) {
            suma += d;
        } else {
            const int doble = 2 * d;
            suma += doble / 10 + doble % 10;
        }
    }
    const int control = suma % 10 == 0 ? 0 : 10 - suma % 10;
    if (v.front() != u'W' && v.front() != u'N') m_strDigito_Control = QString::number(control);
    m_strLetra_Control = kLetrasCIF[control];
    return true;
}

bool clsValNIF::Validar(int tipoComprobacion)
{
    const QString v = m_estado.strValor();
    const QString ultimo = v.right(1);
    const bool prueba = esNumeroDePrueba(v);
    if ((tipoComprobacion == 0 || tipoComprobacion == 1) && booPF()) {
        if (m_strLetra_Control == ultimo || prueba) m_estado.booValor_Correcto(true);
    }
    if ((tipoComprobacion == 0 || tipoComprobacion == 2) && booPJ()) {
        // P, Q, S, R, N and W are compared by letter and the other kinds by digit, so an ordinary
        // entity number has just one accepted ending.
        const bool conLetra = booPJEntidadNoResidente() || booPJInstitucionReligiosa() || booPJOrganismoEstatalLocal();
        if (m_strDigito_Control == ultimo && !booPJOrganismoEstatalLocal() && !booPJInstitucionReligiosa())
            m_estado.booValor_Correcto(true);
        else if (m_strLetra_Control == ultimo && conLetra)
            m_estado.booValor_Correcto(true);
        else if (prueba)
            m_estado.booValor_Correcto(true);
    }
    if (m_booDesconocido) m_estado.booValor_Correcto(true);
    return m_estado.booValor_Correcto();
}

bool clsValNIF::booEsTipo(QChar letra, bool persona) const
{
    // Both lists share one mark, so a position alone is ambiguous: an X in second place means K
    // for a person and B for an entity. This test settles which list applies.
    if (persona ? !booPF() : !booPJ()) return false;
    const int pos = (persona ? kLetrasPF : kLetrasPJ).indexOf(letra);
    return pos >= 0 && m_strMarcaTipo[pos] == u'X';
}

// The mark 0 covers numbers that began with a digit; Y and Z keep their own marks although they
// are calculated the same way.
bool clsValNIF::booPFNormal() const { return booEsTipo(u'0', true); }
bool clsValNIF::booPFMenorDeEdad() const { return booEsTipo(u'K', true); }
bool clsValNIF::booPFResidenteEnExtranjero() const { return booEsTipo(u'L', true); }
bool clsValNIF::booPFExtranjeroConNie() const
{
    return booPFExtranjeroConNie_X() || booPFExtranjeroConNie_Y() || booPFExtranjeroConNie_Z();
}
bool clsValNIF::booPFExtranjeroConNie_X() const { return booEsTipo(u'X', true); }
bool clsValNIF::booPFExtranjeroConNie_Y() const { return booEsTipo(u'Y', true); }
bool clsValNIF::booPFExtranjeroConNie_Z() const { return booEsTipo(u'Z', true); }
bool clsValNIF::booPFExtranjeroConNieNoResidente() const { return booEsTipo(u'M', true); }
bool clsValNIF::booPFExtranjeroSinNie() const { return booEsTipo(u'T', true); }

bool clsValNIF::booPJSociedadAnonima() const { return booEsTipo(u'A', false); }
bool clsValNIF::booPJSociedadLimitada() const { return booEsTipo(u'B', false); }
bool clsValNIF::booPJSociedadColectiva() const { return booEsTipo(u'C', false); }
bool clsValNIF::booPJSociedadComanditaria() const { return booEsTipo(u'D', false); }
bool clsValNIF::booPJComunidadDeBienes() const { return booEsTipo(u'E', false); }
bool clsValNIF::booPJSociedadCooperativa() const { return booEsTipo(u'F', false); }
bool clsValNIF::booPJAsociacion() const { return booEsTipo(u'G', false); }
bool clsValNIF::booPJSociedadCivil() const { return booEsTipo(u'J', false); }
bool clsValNIF::booPJComunidadDePropietarios() const { return booEsTipo(u'H', false); }
bool clsValNIF::booPJEntidadRegimenAtribucionRentas() const
{
    return booPJComunidadDeBienes() || booPJSociedadCivil();
}
bool clsValNIF::booPJEntidadNoResidente() const
{
    return booEsTipo(u'N', false) || booPJEstablecimientoNOResidente();
}
bool clsValNIF::booPJCorporacionLocal() const { return booEsTipo(u'P', false); }
bool clsValNIF::booPJOrganismoAutonomo() const { return booEsTipo(u'Q', false); }
bool clsValNIF::booPJOrganoDeLaAdministracion() const { return booEsTipo(u'S', false); }
// Validar() uses this group both to refuse the control digit and to accept the letter, so a kind
// added here changes which ending is valid for it.
bool clsValNIF::booPJOrganismoEstatalLocal() const
{
    return booPJCorporacionLocal() || booPJOrganismoAutonomo() || booPJOrganoDeLaAdministracion();
}
bool clsValNIF::booPJUnionTemporalEmpresas() const { return booEsTipo(u'U', false); }
bool clsValNIF::booPJOtrasAsociaciones() const { return booEsTipo(u'V', false); }
bool clsValNIF::booPJEstablecimientoNOResidente() const { return booEsTipo(u'W', false); }
bool clsValNIF::booPJInstitucionReligiosa() const { return booEsTipo(u'R', false); }

} // namespace validation
