/*
 * Splits a vehicle plate into prefix, digits and suffix, then matches their lengths and letters
 * against a set of layouts to find a format code. Setting the value clears the parts and runs
 * three readers in turn, each starting where the one before stopped; a failing reader sets an
 * error number that ends the chain. Validation runs only on a text that was read to its end.
 * Province plates must also carry a code found in the collection that the constructor fills.
 */
#include "components/validation/clsValMatricula.h"

#include "components/validation/General.h"

namespace validation {

namespace {

// Only capitals A to Z count and the text is not converted here, so a lowercase suffix fails with
// error 3.
bool esLetra(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool tieneNoBlanco(const QString& texto)
{
    return !General::booStrVacio(texto);
}

} // namespace

clsValMatricula::clsValMatricula() : m_colProvincias(common::newColeccion())
{
    Iniciar_Propiedades();
    General::booDescomponerCadena(
        QStringLiteral("VI|AB|A |AL|O |AV|BA|B |BU|CC|CA|S |CS|CR|CO|CU|GI|GR|GU|SS|H |HU|IB|J |LE|L |LU|M |MA|MU|"
                       "NA|OU|P |GC|PO|LO|SA|TF|SG|SE|SO|T |TE|TO|V |VA|BI|ZA|Z |CE|ML|C "),
        m_colProvincias, QStringLiteral("|"), true, true);
}

void clsValMatricula::Iniciar_Propiedades()
{
    m_strPrefijo.clear();
    m_booHay_Espacio_Prefijo = false;
    m_strDigitos.clear();
    m_strSufijo.clear();
    m_booHay_Espacio_Sufijo = false;
    m_booHay_Separador = false;
    m_strSeparador = QStringLiteral("0");
    m_strFormato.clear();
    m_strProvincia.clear();
}

void clsValMatricula::strValor(const QString& texto)
{
    m_estado.strValor(texto);
    if (m_estado.pendiente()) {
        Iniciar_Propiedades();
        if (Analizar()) Validar();
        m_estado.booValor_Cambiado(false);
    }
}

void clsValMatricula::strSeparadores_Validos(const QString& separadores)
{
    if (separadores == m_strSeparadores_Validos) return;
    m_strSeparadores_Validos = separadores;
    if (m_estado.booValor_Iniciado()) {
        m_estado.booValor_Cambiado(true);
        strValor(m_estado.strValor());
    }
}

bool clsValMatricula::Analizar()
{
    int pos = Analizar_Prefijo(0);
    if (m_estado.intError() == 0 && pos >= 0) pos = Analizar_Digitos(pos);
    if (m_estado.intError() == 0 && pos >= 0) pos = Analizar_Sufijo(pos);
    if (m_estado.intError() != 0 || pos < 0) return false;
    if (pos < m_estado.strValor().size()) {
        m_estado.intError(4);
        return false;
    }
    m_estado.booFormato_Correcto(true);
    return true;
}

// Each reader returns where it stopped, or -1 after a failure.

int clsValMatricula::Analizar_Prefijo(int pos)
{
    const QString t = m_estado.strValor();
    bool fallo = false;
    while (pos < t.size()) {
        const QChar c = t[pos];
        if (esLetra(c) || c == u' ') {
            // A blank counts as one of the two characters, so the prefix of M 1234AB is M plus a
            // blank. A third letter stays unread and makes the digit reader fail with error 2.
            if (m_strPrefijo.size() >= 2) break;
            m_strPrefijo.append(c);
            if (c == u' ') m_booHay_Espacio_Prefijo = true;
            ++pos;
        } else if (esDigito(c)) {
            break;
        } else {
            if (m_strSeparadores_Validos.isEmpty() || m_strSeparadores_Validos.contains(c)) {
                m_booHay_Separador = true;
                m_strSeparador = c;
                ++pos;
            } else {
                fallo = true;
            }
            break;
        }
    }
    if (m_booHay_Separador && General::booStrVacio(m_strPrefijo)) fallo = true;
    if (fallo) {
        m_estado.intError(1);
        return -1;
    }
    return pos;
}

int clsValMatricula::Analizar_Digitos(int pos)
{
    const QString t = m_estado.strValor();
    while (pos < t.size()) {
        const QChar c = t[pos];
        if (esDigito(c)) {
            // A seventh digit stays unread, and the suffix reader turns it down with error 3.
            if (m_strDigitos.size() >= 6) break;
            m_strDigitos.append(c);
            ++pos;
        } else {
            // Only the separator already met after the prefix is accepted again: MA-1234-AB
            // passes, but in MA1234-AB the hyphen stays unread and the suffix reader gives error
            // 3.
            if (m_booHay_Separador && QString(c) == m_strSeparador) ++pos;
            break;
        }
    }
    if (m_strDigitos.isEmpty()) {
        m_estado.intError(2);
        return -1;
    }
    return pos;
}

int clsValMatricula::Analizar_Sufijo(int pos)
{
    const QString t = m_estado.strValor();
    while (pos < t.size()) {
        const QChar c = t[pos];
        if (!esLetra(c) && c != u' ') {
            m_estado.intError(3);
            return -1;
        }
        // A fourth letter is left over, and Analizar() then reports error 4.
        if (m_strSufijo.size() >= 3) break;
        m_strSufijo.append(c);
        if (c == u' ') m_booHay_Espacio_Sufijo = true;
        ++pos;
    }
    return pos;
}

void clsValMatricula::Validar()
{
    const qsizetype prefijo = m_strPrefijo.size();
    const qsizetype digitos = m_strDigitos.size();
    const qsizetype sufijo = m_strSufijo.size();
    QString codigo;
    bool conProvincia = false;
    if (digitos == 4 && sufijo == 3 && !m_booHay_Espacio_Sufijo) {
        if (m_strPrefijo == u"E") codigo = QStringLiteral("2E");
        else if (m_strPrefijo == u"R") codigo = QStringLiteral("2R");
        else if (m_strPrefijo == u"C") codigo = QStringLiteral("2C");
        else if (prefijo == 0) codigo = QStringLiteral("2N");
    } else if (prefijo == 2 && sufijo != 3) {
        conProvincia = true;
        // The suffix R has to be tested before the rule for any single character, otherwise
        // MA12345R would get 12 instead of 15.
        if (digitos == 4 && sufijo == 2) codigo = QStringLiteral("11");
        else if (digitos == 5 && m_strSufijo == u"VE") codigo = QStringLiteral("14");
        else if (digitos == 5 && m_strSufijo == u"R") codigo = QStringLiteral("15");
        else if (digitos == 5 && sufijo == 1) codigo = QStringLiteral("12");
        else if (digitos == 6 && sufijo == 0) codigo = QStringLiteral("13");
    }
    // A well-formed text can match no layout, such as M123456 with its prefix of one character.
    // The value then stays not correct while intError() remains 0. The same holds for an unknown
    // province, except that the format code is kept.
    if (codigo.isEmpty()) return;
    m_strFormato = codigo;
    if (conProvincia && !ValidarProvincia()) return;
    m_estado.booValor_Correcto(true);
}

bool clsValMatricula::ValidarProvincia()
{
    // The province is looked up and stored without its blank, so M plus a blank is searched as M.
    const QString provincia = quitarBlancos(m_strPrefijo);
    if (!General::booExisteClave(m_colProvincias, provincia)) return false;
    m_strProvincia = provincia;
    m_estado.booProvincia_Correcto(true);
    return true;
}

QString clsValMatricula::strMatricula() const
{
    return booFmt_Correcto() ? m_strPrefijo + m_strDigitos + m_strSufijo : QString();
}

QString clsValMatricula::strMatriculaS() const
{
    if (!booFmt_Correcto()) return QString();
    const QString sep = m_booHay_Separador ? m_strSeparador : QStringLiteral("-");
    QString t = m_strPrefijo;
    // A separator is added only beside a part that has something in it: 1234BCD gives 1234-BCD and
    // MA1234AB gives MA-1234-AB.
    if (tieneNoBlanco(m_strPrefijo)) t += sep;
    t += m_strDigitos;
    if (tieneNoBlanco(m_strSufijo)) t += sep;
    return t + m_strSufijo;
}

} // namespace validation
