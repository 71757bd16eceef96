/*
 * Wraps the platform's INI and code page calls and the general host folding so that a failure
 * gives a plain result instead of an exception. The record reader uses these helpers in a set
 * order: look for undefined characters, convert from OEM, then fold. Texts keep their length
 * through the code page step, so field positions still hold.
 */
#include "shared/FuncionesBasicas.h"
#include "platform/TextLanguage.h"

#include "common/FuncionesBasicas.h"
#include "common/RunTimeError.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "printservices/clsGestorParametros.h"

namespace pmshared::FuncionesBasicas {

QString strObtenerValorINI(const QString& strFichero, const QString& strSeccion, const QString& strClave,
                           const QString& strDefecto)
{
    QString valor;
    // If the read throws, the result stays empty and is not the default; the default only serves
    // an absent key.
    common::StepTrap::silent().step(
        [&] { valor = platform::profile::readString(strFichero, strSeccion, strClave, strDefecto); });
    return valor;
}

QString strOEMaANSI(const QString& strTexto)
{
    QString r = strTexto;
    common::StepTrap::silent().step([&] {
        const QString c = platform::oemToAnsi(strTexto);
        // A conversion that changed the length would shift every later field of a fixed-position
        // record, so it is dropped and the input kept.
        if (c.size() == strTexto.size()) r = c;
    });
    return r;
}

QString strANSIaOEM(const QString& strTexto)
{
    QString r = strTexto;
    common::StepTrap::silent().step([&] {
        const QString c = platform::ansiToOem(strTexto);
        if (c.size() == strTexto.size()) r = c;
    });
    return r;
}

qsizetype lngPosicionCaracterIndefinido(const QString& strLinea, bool booOEM)
{
    for (qsizetype i = 0; i < strLinea.size(); ++i) {
        const char16_t c = strLinea.at(i).unicode();
        if (c == 0) return i;
        // Skipped for OEM lines, where these four bytes are ordinary characters.
        if (!booOEM && (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90)) return i;
    }
    return -1;
}

QString strTextoCaracterIndefinido(const formats::clsProcesadorFicheros& objFormatos, const QString& strLinea,
                                   qsizetype lngPosicion, QChar chrLeido)
{
    const uint byte = chrLeido.unicode();
    // The byte is padded to two hexadecimal digits and only those are put in capitals: 0x8d shows
    // as "0x8D", a NUL as "0x00".
    return platform::textIn(QStringLiteral("Carácter no válido (byte 0x%1) en "), QStringLiteral("Karaktere baliogabea (0x%1 bytea): "))
               .arg(QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper())
           + objFormatos.strCampoEnPosicion(strLinea, lngPosicion);
}

bool booConvertirCadenaHOSTCompleta(QString& strTexto)
{
    return ::FuncionesBasicas::booConvertir_Cadena_HOST(strTexto, true, true, true, true);
}

bool booConvertirCadenaHOSTMayusculas(QString& strTexto)
{
    // Only the last switch, capitals, is on, so "*", "#", "<" and ">" stay as they are.
    return ::FuncionesBasicas::booConvertir_Cadena_HOST(strTexto, false, false, false, true);
}

QString strPrepararCadenaHOST(QString& strTexto)
{
    if (!booConvertirCadenaHOSTMayusculas(strTexto)) return QString();
    // The caller's strTexto is left folded but not in OEM; only the returned text is.
    return strANSIaOEM(strTexto);
}

QString strEtiquetaVersion(const printservices::clsGestorParametros& objParametros, const QString& strSufijo,
                           const VersionPrograma& version)
{
    QString etiqueta = QStringLiteral("V") + QString::number(version.intMayor) + u'.' + QString::number(version.intMenor);
    // 1, 2, 0 gives "V1.2" and 1, 2, 3 gives "V1.2.3".
    if (version.intRevision > 0) etiqueta += u'.' + QString::number(version.intRevision);
    // If the parameter cannot be read, the label goes on without the blank and digit.
    common::StepTrap::silent().step(
        [&] { etiqueta += objParametros.BooZkq() ? QStringLiteral(" 1") : QStringLiteral(" 2"); });
    // Trimming serves the test only: a suffix of blanks adds nothing, while " B" keeps its blank
    // after the dash.
    if (!strSufijo.trimmed().isEmpty()) etiqueta += u'-' + strSufijo;
    return etiqueta;
}

} // namespace pmshared::FuncionesBasicas
