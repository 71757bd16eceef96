/*
 * Normalises a fixed number, splits off its optional kind character, computes the check letter
 * from the seven digits and compares it with the last character. An assignment runs the analysis
 * and then, if the format holds, the validation; both work on the text held in m_estado.
 */
#include "components/validation/clsValNumFijo.h"

namespace validation {

namespace {
// Indexed by a remainder of 23, so the table must keep exactly 23 characters in this order.
const QString kLetras = QStringLiteral("ABCDEFGHYJKLMNXPQRSTUVW");
}

clsValNumFijo::clsValNumFijo()
{
    InicializarNumFijo();
}

void clsValNumFijo::InicializarNumFijo()
{
    m_strLetraControl.clear();
    m_strTipo.clear();
}

void clsValNumFijo::AsignarNumFijo(const QString& texto)
{
    QString t = quitarBlancos(texto).toUpper();
    // Missing zeros go before the digits but after a kind character: "12T" becomes "0000012T" and
    // "K12T" becomes "K0000012T".
    if (m_booAutoFormato && t.size() >= 1 && t.size() <= 7) {
        if (esDigito(t.front()) && esDigito(t.back()))
            t = t.rightJustified(7, u'0');
        else if (esDigito(t.front()))
            t = t.rightJustified(8, u'0');
        else
            t = t.left(1) + QString(9 - t.size(), u'0') + t.mid(1);
    }
    m_estado.strValor(t);
    if (m_estado.pendiente()) {
        InicializarNumFijo();
        if (AnalizarNumFijo()) ValidarNumFijo();
        m_estado.booValor_Cambiado(false);
    }
}

bool clsValNumFijo::AnalizarNumFijo()
{
    const QString t = m_estado.strValor();
    // front() needs a non-empty text, which pendiente() has ensured.
    const int inicio = esDigito(t.front()) ? 0 : 1;
    const int resto = t.size() - inicio;
    if (resto > 8) {
        m_estado.intError(1);
        return false;
    }
    if (resto < 8) {
        m_estado.intError(2);
        return false;
    }
    const QString digitos = t.mid(inicio, 7);
    for (QChar c : digitos) {
        if (!esDigito(c)) {
            m_estado.intError(5);
            return false;
        }
    }
    // The eleven digits "10", "48" and the seven; odd places sum into a,
    // even places into b, and the letter follows from 100a + b.
    const QString c = QStringLiteral("1048") + digitos;
    // For 1234567, a is 21 and b is 20, so 2120 mod 23 = 4 gives E.
    int a = 0, b = 0;
    for (int i = 0; i < c.size(); ++i) (i % 2 == 0 ? a : b) += c[i].unicode() - '0';
    m_strLetraControl = kLetras[(100 * a + b) % 23];
    m_strTipo = inicio == 1 ? t.left(1) : QString();
    m_estado.booFormato_Correcto(true);
    return true;
}

bool clsValNumFijo::ValidarNumFijo()
{
    if (m_estado.booValor_Iniciado() && m_estado.booFormato_Correcto()
        && m_strLetraControl == m_estado.strValor().right(1))
        m_estado.booValor_Correcto(true);
    return m_estado.booValor_Correcto();
}

} // namespace validation
