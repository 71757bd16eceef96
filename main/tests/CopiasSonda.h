#pragma once
// Other running copies that store rows into one user database, driven row
// by row (the probes of probe/SondaGrabacion.h): each round lets every copy
// still storing go at once and waits for each one's answer, so the copies
// store at the same time, and the numbers their rows took show it.

#include "platform/testsupport/Esperas.h"

#include <gtest/gtest.h>

#include <QList>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class CopiaSonda {
public:
    // Starts the probe and waits until it says it is ready.
    bool arrancar(const char* p_programa, const QStringList& p_args)
    {
        proceso.start(QString::fromUtf8(p_programa), p_args);
        if (!proceso.waitForStarted(testsupport::kPlazoMs)) return false;
        return strLinea() == QLatin1String("LISTO");
    }
    // Lets it store its next row. The line reaches its input now: what
    // QProcess::write only queues would wait for the next event loop.
    bool soltar()
    {
        proceso.write("ya\n");
        while (proceso.bytesToWrite() > 0)
            if (!proceso.waitForBytesWritten(testsupport::kPlazoMs)) return false;
        return true;
    }
    // The number the row it was let go with took, 0 when it was not stored;
    // -1 when it gave no answer.
    int intFila()
    {
        const QStringList campos = strLinea().split(QLatin1Char(' '));
        if (campos.size() != 3 || campos.at(0) != QLatin1String("FILA")) return -1;
        const int numero = campos.at(2).toInt();
        if (numero > 0) numeros << numero;
        return numero;
    }
    // Ends its input and waits for its end; keeps what it printed after.
    bool terminar()
    {
        proceso.closeWriteChannel();
        const bool ok = proceso.waitForFinished(testsupport::kPlazoMs);
        salida = QString::fromUtf8(proceso.readAllStandardOutput());
        return ok;
    }
    // The rows it said it stored, from its last line of output.
    int intGuardadas() const
    {
        const qsizetype i = salida.indexOf(QLatin1String("HECHO "));
        return i < 0 ? -1 : salida.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    }

    QProcess proceso;
    QList<int> numeros;  // of its stored rows, in order
    QString salida;

private:
    QString strLinea()
    {
        while (!proceso.canReadLine())
            if (!proceso.waitForReadyRead(testsupport::kPlazoMs)) return QString();
        return QString::fromUtf8(proceso.readLine()).trimmed();
    }
};

// Whether the stores overlapped: for every two copies, each has a number
// of the other between its own first and last one.
inline bool booIntercaladas(const std::vector<QList<int>>& p_listas)
{
    auto entre = [](const QList<int>& a, const QList<int>& b) {
        if (a.isEmpty()) return false;
        const int menor = *std::min_element(a.begin(), a.end());
        const int mayor = *std::max_element(a.begin(), a.end());
        return std::any_of(b.begin(), b.end(), [&](int n) { return menor < n && n < mayor; });
    };
    for (size_t i = 0; i < p_listas.size(); ++i)
        for (size_t j = 0; j < p_listas.size(); ++j)
            if (i != j && !entre(p_listas[i], p_listas[j])) return false;
    return true;
}

// Starts copies of one probe with the same arguments, each ready; a copy
// that does not get ready fails the test.
inline std::vector<std::unique_ptr<CopiaSonda>> arrancarCopias(const char* p_programa, int p_intCopias,
                                                               const QStringList& p_args)
{
    std::vector<std::unique_ptr<CopiaSonda>> copias;
    for (int i = 0; i < p_intCopias; ++i) {
        auto c = std::make_unique<CopiaSonda>();
        if (!c->arrancar(p_programa, p_args))
            ADD_FAILURE() << "copy not ready: " << c->proceso.readAllStandardError().toStdString();
        copias.push_back(std::move(c));
    }
    return copias;
}

// Row by row, every copy and this test's own store (fnPropia: the number
// it took, 0 when it was not stored) go at once; then each copy ends. The
// own numbers, in order; a copy's row not stored fails the test.
inline QList<int> grabarALaVez(std::vector<std::unique_ptr<CopiaSonda>>& p_copias, int p_intFilas,
                               const std::function<int()>& fnPropia)
{
    QList<int> propias;
    for (int i = 0; i < p_intFilas; ++i) {
        for (auto& c : p_copias)
            if (!c->soltar()) ADD_FAILURE() << "a copy took no more rows";
        if (const int n = fnPropia(); n > 0) propias << n;
        for (auto& c : p_copias) {
            if (c->intFila() <= 0) {
                ADD_FAILURE() << "row " << i << " of a copy not stored: "
                              << c->proceso.readAllStandardOutput().toStdString();
                return propias;
            }
        }
    }
    for (auto& c : p_copias) {
        EXPECT_TRUE(c->terminar());
        EXPECT_EQ(c->proceso.exitCode(), 0) << c->salida.toStdString();
    }
    return propias;
}
