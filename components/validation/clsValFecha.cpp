/*
 * Reads a date from text, cuts it into day, month and year, and checks it against the calendar and
 * a range of years. Setting the value clears the old parts, reads the text left to right through
 * one shared position, completes the year with its century and validates the result. A new format,
 * separator list or year limit sends the held text through the same chain again. The getters for
 * parts and layouts look only at the format verdict, so a well-formed but impossible date can
 * still be read back.
 */
#include "components/validation/clsValFecha.h"

#include "platform/Clock.h"

namespace validation {

clsValFecha::clsValFecha(tipPivoteAno pivote) : m_pivote(pivote)
{
    Iniciar_Propiedades();
}

void clsValFecha::Iniciar_Propiedades()
{
    m_strDia.clear();
    m_strMes.clear();
    m_strAno.clear();
    m_intDia = m_intMes = m_intAno = 0;
    m_booHay_Separador = false;
    m_strSeparador = QStringLiteral("0");
    m_intAno_con_siglo = 0;
    m_strAno_con_Siglo.clear();
}

void clsValFecha::strValor(const QString& texto)
{
    m_estado.strValor(texto);
    if (m_estado.pendiente()) {
        // The readers append to the part strings character by character, so digits of the previous
        // date would run into the new one without this.
        Iniciar_Propiedades();
        if (Analizar()) Validar_Valor();
        m_estado.booValor_Cambiado(false);
    }
}

void clsValFecha::Revalidar()
{
    if (!m_estado.booValor_Iniciado()) return;
    // The text is the one already held, so the change is flagged by hand before strValor() asks
    // whether work is pending.
    m_estado.booValor_Cambiado(true);
    strValor(m_estado.strValor());
}

void clsValFecha::strSeparadores_Validos(const QString& separadores)
{
    if (separadores == m_strSeparadores_Validos) return;
    m_strSeparadores_Validos = separadores;
    Revalidar();
}

void clsValFecha::Formato(tipFormatoFecha formato)
{
    if (formato == m_Formato) return;
    m_Formato = formato;
    Revalidar();
}

void clsValFecha::intAno_Mayor_Valido(qint16 ano)
{
    // A refused limit is dropped without notice, and the order of two calls counts: to move
    // 1900-1950 to 2000-2050 the upper limit goes first, because a lower limit of 2000 is refused
    // while the upper one is 1950.
    if (ano < 1500 || ano > 2500 || ano == m_intAno_Mayor_Valido || ano <= m_intAno_Menor_Valido) return;
    m_intAno_Mayor_Valido = ano;
    Revalidar();
}

void clsValFecha::intAno_Menor_Valido(qint16 ano)
{
    if (ano < 1500 || ano > 2500 || ano == m_intAno_Menor_Valido || ano >= m_intAno_Mayor_Valido) return;
    m_intAno_Menor_Valido = ano;
    Revalidar();
}

bool clsValFecha::Analizar()
{
    int pos = 0;
    bool ok = false;
    // Each reader starts where the one before stopped, and the chain ends at the first failure, so
    // the error number names the leftmost bad part. With any other format no reader runs and no
    // error number is set here.
    if (m_Formato == tipffDDMMAAAA)
        ok = Analizar_Dia(pos, true) && Analizar_Mes(pos) && Analizar_Ano(pos, false);
    else if (m_Formato == tipffaaaammdd)
        ok = Analizar_Ano(pos, true) && Analizar_Mes(pos) && Analizar_Dia(pos, false);
    if (!ok) return false;
    // Surplus digits end up here: in 01/02/20245 the year takes 2024 and the last 5 is left over.
    if (pos < m_estado.strValor().size()) {
        m_estado.intError(4);
        return false;
    }
    m_estado.booFormato_Correcto(true);
    Asignar_Siglo_Ano();
    return true;
}

// Reads the digits of a day or year from pos. In the first part a valid
// separator is taken (and remembered); for the day it ends the part, for
// the year reading goes on past it.
bool clsValFecha::LeerParte(int& pos, bool primera, int maxDigitos, bool sigueTrasSeparador, QString& parte)
{
    const QString texto = m_estado.strValor();
    while (pos < texto.size()) {
        const QChar c = texto[pos];
        if (esDigito(c)) {
            // A full part leaves the next digit to the following reader, which is how 01022024
            // splits into 01, 02 and 2024 without separators.
            if (parte.size() >= maxDigitos) break;
            parte.append(c);
            ++pos;
        } else if (primera && (m_strSeparadores_Validos.isEmpty() || m_strSeparadores_Validos.contains(c))) {
            // With an empty list any character that is not a digit serves as separator. Only the
            // first part chooses it; the month reader then insists on the same one.
            m_booHay_Separador = true;
            m_strSeparador = c;
            ++pos;
            if (!sigueTrasSeparador) break;
        } else {
            return false;
        }
    }
    return !parte.isEmpty();
}

bool clsValFecha::Analizar_Dia(int& pos, bool primera)
{
    if (!LeerParte(pos, primera, 2, false, m_strDia)) {
        m_estado.intError(1);
        return false;
    }
    m_intDia = qint16(m_strDia.toInt());
    return true;
}

bool clsValFecha::Analizar_Ano(int& pos, bool primera)
{
    if (!LeerParte(pos, primera, 4, true, m_strAno)) {
        m_estado.intError(3);
        return false;
    }
    m_intAno = qint16(m_strAno.toInt());
    return true;
}

// The month is the middle part in both formats, so it also consumes the second separator, which
// must equal the one remembered from the first part: 1/2/24 passes, while 1/2-24 and 0102/2024
// give error 2.
bool clsValFecha::Analizar_Mes(int& pos)
{
    const QString texto = m_estado.strValor();
    bool ok = true;
    while (pos < texto.size()) {
        const QChar c = texto[pos];
        if (esDigito(c)) {
            if (m_strMes.size() >= 2) break;
            m_strMes.append(c);
            ++pos;
        } else {
            if (m_booHay_Separador && QString(c) == m_strSeparador) ++pos;
            else ok = false;
            break;
        }
    }
    if (!ok || m_strMes.isEmpty()) {
        m_estado.intError(2);
        return false;
    }
    m_intMes = qint16(m_strMes.toInt());
    return true;
}

void clsValFecha::Asignar_Siglo_Ano()
{
    const int actual = platform::today().year();
    // A clock at 2000 or earlier is replaced by 2020. A clock at 1970 would otherwise give a pivot
    // of about 1970 and put every two-digit year in the 2000s.
    const int referencia = actual > 2000 ? actual : 2020;
    // In 2024 with AnoSiguiente the pivot is 2025 % 2000 = 25, so 25 reads as 2025 and 26 as 1926;
    // with AnoActual the limit is 24.
    const int pivote = (referencia + static_cast<int>(m_pivote)) % 2000;
    const int y = m_intAno;
    switch (m_strAno.size()) {
    case 1:
        m_intAno_con_siglo = qint16(2000 + y);
        m_strAno_con_Siglo = QStringLiteral("200") + m_strAno;
        break;
    case 2:
        if (y > pivote) {
            m_intAno_con_siglo = qint16(1900 + y);
            m_strAno_con_Siglo = QStringLiteral("19") + m_strAno;
        } else {
            m_intAno_con_siglo = qint16(2000 + y);
            m_strAno_con_Siglo = QStringLiteral("20") + m_strAno;
        }
        break;
    case 3:
        // Only the first digit is missing, and the split at 500 keeps the result between 1500 and
        // 2499: 985 becomes 1985 and 024 becomes 2024.
        if (y >= 500) {
            m_intAno_con_siglo = qint16(1000 + y);
            m_strAno_con_Siglo = QStringLiteral("1") + m_strAno;
        } else {
            m_intAno_con_siglo = qint16(2000 + y);
            m_strAno_con_Siglo = QStringLiteral("2") + m_strAno;
        }
        break;
    default:
        m_intAno_con_siglo = qint16(y);
        m_strAno_con_Siglo = m_strAno;
        break;
    }
}

bool clsValFecha::Validar_Valor()
{
    if (!m_estado.booValor_Iniciado() || !m_estado.booFormato_Correcto()) return false;
    // One letter per month from January on, S where the month has 31 days.
    static const QString kMeses31 = QStringLiteral("SNSNSNSSNSNS");
    qint16 error = 0;
    // The first failing test sets the error, and the month must be known to lie in 1 to 12 before
    // it indexes kMeses31. So 31 February gives 14, 30 February 15 and 29 February 2023 gives 16.
    if (m_intDia < 1 || m_intDia > 31) error = 10;
    else if (m_intMes < 1 || m_intMes > 12) error = 11;
    else if (m_intAno_con_siglo > m_intAno_Mayor_Valido) error = 12;
    else if (m_intAno_con_siglo < m_intAno_Menor_Valido) error = 13;
    else if (m_intDia == 31 && kMeses31[m_intMes - 1] != u'S') error = 14;
    else if (m_intMes == 2 && m_intDia > 28 && m_intDia != 29) error = 15;
    else if (m_intMes == 2 && m_intDia == 29 && !booAno_Bisiesto(m_intAno_con_siglo)) error = 16;
    if (error) {
        m_estado.intError(error);
        return false;
    }
    m_estado.booValor_Correcto(true);
    return true;
}

// A century year is leap only when its century number divides by four: 2000 gives 20 % 4 = 0 and
// is leap, 1900 gives 19 % 4 = 3 and is not.
bool clsValFecha::booAno_Bisiesto(int ano)
{
    if (ano == 0) return false;
    if (ano % 100 != 0) return ano % 4 == 0;
    return (ano / 100) % 4 == 0;
}

QString clsValFecha::separadorDeSalida(const QString& p_strSeparador) const
{
    if (p_strSeparador.isEmpty() || p_strSeparador.front() == u' ')
        return m_booHay_Separador ? m_strSeparador : QStringLiteral("/");
    return p_strSeparador.left(1);
}

// Every result answers only while the format is correct.

qint16 clsValFecha::intDia() const { return booFmt_Correcto() ? m_intDia : qint16(0); }
qint16 clsValFecha::intMes() const { return booFmt_Correcto() ? m_intMes : qint16(0); }
qint16 clsValFecha::intAno() const { return booFmt_Correcto() ? m_intAno : qint16(0); }
qint16 clsValFecha::intAno_con_siglo() const { return booFmt_Correcto() ? m_intAno_con_siglo : qint16(0); }
qint16 clsValFecha::intNum_Digitos_Dia() const { return booFmt_Correcto() ? qint16(m_strDia.size()) : qint16(0); }
qint16 clsValFecha::intNum_Digitos_Mes() const { return booFmt_Correcto() ? qint16(m_strMes.size()) : qint16(0); }
qint16 clsValFecha::intNum_Digitos_Ano() const { return booFmt_Correcto() ? qint16(m_strAno.size()) : qint16(0); }
QString clsValFecha::strDia() const { return booFmt_Correcto() ? m_strDia : QString(); }
QString clsValFecha::strMes() const { return booFmt_Correcto() ? m_strMes : QString(); }
QString clsValFecha::strAno() const { return booFmt_Correcto() ? m_strAno : QString(); }
bool clsValFecha::booHay_Separador() const { return booFmt_Correcto() && m_booHay_Separador; }
// A correct date without separators gives the placeholder 0 here, so booHay_Separador() tells
// whether the answer is a real separator.
QString clsValFecha::strSeparador() const { return booFmt_Correcto() ? m_strSeparador : QString(); }
QString clsValFecha::strAno_con_Siglo() const { return booFmt_Correcto() ? m_strAno_con_Siglo : QString(); }
QString clsValFecha::strAno_aaaa() const { return strAno_con_Siglo(); }
// Cutting the completed year gives two digits even when the text had one: 5 becomes 2005 and then
// 05.
QString clsValFecha::strAno_aa() const { return strAno_con_Siglo().right(2); }
QString clsValFecha::strDia_dd() const { return booFmt_Correcto() ? m_strDia.rightJustified(2, u'0') : QString(); }
QString clsValFecha::strMes_mm() const { return booFmt_Correcto() ? m_strMes.rightJustified(2, u'0') : QString(); }

QString clsValFecha::strFecha_ddmmaa() const
{
    return booFmt_Correcto() ? strDia_dd() + strMes_mm() + strAno_aa() : QString();
}

QString clsValFecha::strFecha_ddmmaaaa() const
{
    return booFmt_Correcto() ? strDia_dd() + strMes_mm() + strAno_aaaa() : QString();
}

QVariant clsValFecha::strFecha_aammdd() const
{
    return booFmt_Correcto() ? QVariant(strAno_aa() + strMes_mm() + strDia_dd()) : QVariant();
}

QString clsValFecha::strFecha_aaaammdd() const
{
    return booFmt_Correcto() ? strAno_aaaa() + strMes_mm() + strDia_dd() : QString();
}

QString clsValFecha::strFechaS_ddmmaa(const QString& p_strSeparador) const
{
    if (!booFmt_Correcto()) return QString();
    const QString s = separadorDeSalida(p_strSeparador);
    return strDia_dd() + s + strMes_mm() + s + strAno_aa();
}

QString clsValFecha::strFechaS_ddmmaaaa(const QString& p_strSeparador) const
{
    if (!booFmt_Correcto()) return QString();
    const QString s = separadorDeSalida(p_strSeparador);
    return strDia_dd() + s + strMes_mm() + s + strAno_aaaa();
}

QString clsValFecha::strFechaS_aammdd(const QString& p_strSeparador) const
{
    if (!booFmt_Correcto()) return QString();
    const QString s = separadorDeSalida(p_strSeparador);
    return strAno_aa() + s + strMes_mm() + s + strDia_dd();
}

QString clsValFecha::strFechaS_aaaammdd(const QString& p_strSeparador) const
{
    if (!booFmt_Correcto()) return QString();
    const QString s = separadorDeSalida(p_strSeparador);
    return strAno_aaaa() + s + strMes_mm() + s + strDia_dd();
}

QString clsValFecha::strFecha() const
{
    if (!booFmt_Correcto()) return QString();
    // The layout follows the order in which the text was read, with day and month padded: 1/2/2024
    // comes back as 01022024.
    if (m_Formato == tipffDDMMAAAA) return strFecha_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFecha_aaaammdd();
    return QString();
}

QString clsValFecha::strFechaS() const
{
    if (!booFmt_Correcto()) return QString();
    if (m_Formato == tipffDDMMAAAA) return strFechaS_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFechaS_aaaammdd();
    return QString();
}

} // namespace validation
