/*
 * Builds a stamp by joining a prefix, six coded date and time parts and a random tail. The random
 * choices all draw on one source, the given function or the seeded generator, so the order of the
 * draws matters: replaying them at the same clock time repeats the stamp.
 */
#include "shared/clsReferencia.h"

#include "validation/General.h"
#include "platform/Clock.h"

#include <QDateTime>

namespace pmshared {

clsReferencia::clsReferencia()
    : m_generador(static_cast<uint32_t>(platform::now().toMSecsSinceEpoch()))
{
}

clsReferencia::clsReferencia(uint32_t semilla)
    : m_generador(semilla)
{
}

// An empty function leaves the draws to the generator, here with its default seed.
clsReferencia::clsReferencia(std::function<double()> aleatorio)
    : m_aleatorio(std::move(aleatorio))
{
}

void clsReferencia::strPrefijo(const QString& p_strPrefijo)
{
    if (p_strPrefijo.isEmpty()) return;
    m_strPrefijo = validation::General::strAlinCadenaIzq(p_strPrefijo, 4);
}

void clsReferencia::intLongitud(int16_t p_intLongitud)
{
    if (p_intLongitud > 10) m_intLongitud = p_intLongitud;
}

double clsReferencia::dblAleatorio()
{
    double r = 0.0;
    if (m_aleatorio) {
        r = m_aleatorio();
    } else {
        r = std::uniform_real_distribution<double>(0.0, 1.0)(m_generador);
    }
    // A source that strays out of [0, 1) must not give a character outside
    // the stamp's alphabet.
    if (!(r >= 0.0)) r = 0.0;
    if (r >= 1.0) r = 0.0;
    return r;
}

QChar clsReferencia::strCodificarValor(int n)
{
    // The draw's parity picks the form: for n = 14, a draw of 0.35 gives 3, odd, so "O"; 0.25
    // gives 2, even, so "5".
    const int d = static_cast<int>(10.0 * dblAleatorio());
    if (d % 2 == 1) return QChar(u'A' + n % 22);
    return QChar(u'9' - n % 10);
}

QChar clsReferencia::strCaracterAleatorio()
{
    const int n = static_cast<int>(1000.0 * dblAleatorio());
    const int k = static_cast<int>(100.0 * dblAleatorio()) % 10;
    if (k <= 6) return strCodificarValor(n);
    return QChar(u'0' + n % 10);
}

QString clsReferencia::strValor()
{
    // Read once, so that all six parts belong to the same moment.
    const QDateTime ahora = platform::now();
    const QDate fecha = ahora.date();
    const QTime hora = ahora.time();
    QString sello = m_strPrefijo;
    sello += strCodificarValor(hora.second());
    sello += strCodificarValor(hora.hour());
    sello += strCodificarValor(fecha.day());
    sello += strCodificarValor(fecha.month());
    sello += strCodificarValor(hora.minute());
    sello += strCodificarValor(fecha.year());
    // Ten characters are already there, so a length of 13 adds three.
    for (int i = 11; i <= m_intLongitud; ++i) sello += strCaracterAleatorio();
    return sello;
}

} // namespace pmshared
