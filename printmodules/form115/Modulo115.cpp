/*
 * Supplies the module's version text, folder lookups, random numbers, line logging and display
 * test as free functions. Folder and display questions are passed on to shared and platform code.
 * Two function-local statics hold the state: the installed random source, consulted on each draw,
 * and the fallback generator, built on the first draw that finds no source.
 */
#include "form115/Modulo115.h"

#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "shared/Principal.h"

#include <QFile>

#include <random>

namespace form115 {

Version versionPrograma()
{
    return Version{};
}

QString strVersionCorta()
{
    const Version v = versionPrograma();
    QString texto = QStringLiteral("V.%1.%2").arg(v.intMayor).arg(v.intMenor);
    // With major 1, minor 2 and revision 0 the text is V.1.2; revision 3 makes it V.1.2.3.
    if (v.intRevision > 0) texto += QStringLiteral(".%1").arg(v.intRevision);
    return texto;
}

QString strCarpetaModulo()
{
    return pmshared::Principal::strCarpetaModulo(QStringLiteral("MI115"));
}

QString strCarpetaEstado()
{
    return platform::stateFolder(kAplicacion);
}

namespace {

std::function<double()>& fuenteAleatoria()
{
    static std::function<double()> fuente;
    return fuente;
}

} // namespace

double dblAleatorioEjecucion()
{
    if (fuenteAleatoria()) return fuenteAleatoria()();
    // Seeded with the low 32 bits of the clock's milliseconds; installing and removing a source
    // leaves its sequence where it was.
    static std::mt19937 generador(static_cast<uint32_t>(platform::now().toMSecsSinceEpoch()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(generador);
}

void EstablecerFuenteAleatoria(std::function<double()> p_fnFuente)
{
    fuenteAleatoria() = std::move(p_fnFuente);
}

void GuardarEnFicheroLOG(const QString& p_strFichero, const QString& p_strLinea, bool p_booRecortar)
{
    common::StepTrap::silent().step([&] {
        const QString linea = p_booRecortar ? common::trimBlanks(p_strLinea) : p_strLinea;
        // A line the code page cannot hold is refused, never written with "?".
        if (!platform::representable(linea)) return;
        platform::appendFileReplacing(p_strFichero, platform::encode(linea) + "\r\n");
    });
}

bool booHayPantalla()
{
    return pmshared::Principal::booHayPantalla();
}

} // namespace form115
