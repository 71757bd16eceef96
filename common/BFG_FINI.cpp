/*
 * Reads and writes single INI values through the platform's profile calls and builds two lookups
 * on top of them. Each lookup composes a path, lets ficheroExistente settle its letter case, and
 * then reads it with StrLeerINI. No state is kept here between calls.
 */
#include "common/BFG_FINI.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "platform/Profile.h"

#include <QFileInfo>

namespace BFG_FINI {

namespace {

// A file named in a shared INI file: its exact name, else the one that
// differs only in case.
QString ficheroExistente(const QString& ruta)
{
    // A path with no match of either kind goes back unchanged, so the caller still has a name to
    // read from.
    if (ruta.isEmpty() || QFileInfo::exists(ruta)) return ruta;
    const QString encontrado = platform::findExisting(ruta);
    return encontrado.isEmpty() ? ruta : encontrado;
}

} // namespace

QString StrLeerINI(const QVariant& varFichero, const QString& strSeccion, const QString& strClave,
                   const QString& strDefecto)
{
    const QString valor = platform::profile::readString(varFichero.toString(), strSeccion, strClave, strDefecto);
    return valor.isEmpty() ? QString() : common::trimBlanks(valor);
}

void voidEscribirIni(const QString& strFichero, const QString& strSeccion, const QString& strClave,
                     const QString& strValor)
{
    platform::profile::writeString(strFichero, strSeccion, strClave, strValor);
}

QString strCarpetaBaseDatos(const QString& strCodigoPrograma, const QString& strFicheroINI)
{
    const QString zkq = BFG_FIC::strComponerRuta(BFG_FIC::strDirectorioWindows(), QStringLiteral("ZKQ.INI"));
    // Paths registered by the installer may be in Windows form.
    const QString registrado = platform::fromNativeSeparators(
        StrLeerINI(zkq, QStringLiteral("PROGRAMAS DE AYUDA"), strCodigoPrograma, QString()));
    // A code that is not registered ends here, before a path is built from strFicheroINI alone.
    if (common::trimBlanks(registrado).isEmpty()) return QString();

    const QString carpeta = BFG_FIC::strExtraerRuta(registrado, false);
    const QString ini = ficheroExistente(BFG_FIC::strComponerRuta(carpeta, strFicheroINI));
    // The type is compared in upper case, so "Red" also selects the network folder. Other values,
    // and the empty default of a missing key, mean a local installation.
    const QString tipo = StrLeerINI(ini, QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"), QString());
    if (common::trimBlanks(tipo.toUpper()) == QLatin1String("RED"))
        return platform::fromNativeSeparators(
            StrLeerINI(ini, QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"), QString()));
    return carpeta;
}

void GrabarMarcaOrigenPrograma(const QString& strFichero)
{
    const QString instal =
        ficheroExistente(BFG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("Instal.ini")));
    // The mark is written whether it was found or is the default "I".
    const QString marca = StrLeerINI(instal, QStringLiteral("Opciones"), QStringLiteral("TIPO_ORIGEN"), QStringLiteral("I"));
    voidEscribirIni(strFichero, QStringLiteral("Parametros"), QStringLiteral("TIPO_ORIGEN"), marca);
}

} // namespace BFG_FINI
