#pragma once
// The reference stamp that marks the outputs of one run: a four-character
// prefix, six characters coding the second, hour, day, month, minute and
// year of the moment it is read, and random characters up to its length.
//
// The clock is the platform's (tests fix it with platform::ScopedClock);
// the random source can be given, so a test can replay a stamp exactly.

#include <QString>
#include <cstdint>
#include <functional>
#include <random>

namespace pmshared {

class clsReferencia {
public:
    // Seeded from the clock.
    clsReferencia();
    // A generator seeded with a fixed seed (two objects with the same seed
    // and the same clock give the same stamps).
    explicit clsReferencia(uint32_t semilla);
    // Any source of numbers in [0, 1).
    explicit clsReferencia(std::function<double()> aleatorio);

    // A non-empty prefix is padded with blanks or cut to four characters;
    // an empty one leaves the prefix as it is.
    void strPrefijo(const QString& p_strPrefijo);
    // A length above 10 replaces the length; 10 or less is ignored.
    void intLongitud(int16_t p_intLongitud);

    // A new stamp at every read: 4 + 6 + (length - 10) characters.
    QString strValor();

private:
    double dblAleatorio();
    QChar strCodificarValor(int n);
    QChar strCaracterAleatorio();

    QString m_strPrefijo = QStringLiteral("ZKQ ");
    int16_t m_intLongitud = 13;
    std::mt19937 m_generador;
    std::function<double()> m_aleatorio;
};

} // namespace pmshared
