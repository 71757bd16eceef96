/*
 * Gives programs short calls for INI files, starting processes, the Tab key and the version
 * caption, mostly by passing on to the platform layer or B_API. str_LeerINI and str_EscribirINI
 * both build their path with str_NombreFichero, so the same folder and file reach the same INI
 * file; str_EscribirINI2 takes its path as given.
 */
#include "common/B_Utilidades_Comun.h"

#include "common/B_API.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

namespace B_Utilidades_Comun {

using common::trimBlanks;

QString str_NombreFichero(const QString& strCarpeta, const QString& strFichero)
{
    QString carpeta = strCarpeta;
    if (trimBlanks(carpeta.toUpper()) == QLatin1String("($WINDIR)")) carpeta = str_CarpetaWindows();
    // Tested after the token is replaced, so a system without a Windows folder also falls back to
    // the current folder.
    if (carpeta.isEmpty()) carpeta = QDir::currentPath();
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return trimBlanks(trimBlanks(carpeta) + trimBlanks(strFichero));
}

QString str_CarpetaWindows()
{
    return platform::windowsFolder();
}

QString strObtenerDatosBuffer(const QString& strBuffer, int32_t lngLongitud)
{
    return lngLongitud <= 0 ? QString() : strBuffer.left(lngLongitud);
}

QString str_LeerINI(const QString& strCarpeta, const QString& strFichero, const QString& strSeccion,
                    const QString& strClave, const QString& strDefecto)
{
    const QString valor =
        platform::profile::readString(str_NombreFichero(strCarpeta, strFichero), strSeccion, strClave, strDefecto);
    return strObtenerDatosBuffer(valor, int32_t(valor.size()));
}

void str_EscribirINI(const QString& strCarpeta, const QString& strFichero, const QString& strSeccion,
                     const QString& strClave, const QString& strValor)
{
    platform::profile::writeString(str_NombreFichero(strCarpeta, strFichero), strSeccion, strClave, strValor);
}

void str_EscribirINI2(const QString& strFichero, const QString& strSeccion, const QString& strClave,
                      const QString& strValor)
{
    platform::profile::writeString(strFichero, strSeccion, strClave, strValor);
}

// B_API::booLanzarProceso takes the style before the wait flag, the reverse of the order here, and
// since bool and int32_t convert silently a swap would compile. The error text is dropped.
bool booLanzarProceso(const QStringList& strComando, bool booEsperar, int32_t intEstiloVentana)
{
    QString error;
    return B_API::booLanzarProceso(strComando, intEstiloVentana, booEsperar, error);
}

// The event must be allocated with new, as the queue deletes it after delivery. The typed key is
// dropped even when no widget has the focus.
void EnviarTecla_Tab(int16_t& intKeyAscii)
{
    // Queued like a key typed by the user, so it reaches the control after
    // the current key handler has returned.
    if (QWidget* foco = QApplication::focusWidget())
        QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    intKeyAscii = 0;
}

// Missing or non-numeric parts count as 0: "2.5" and "2.5.0" give "(v2.5)", "2.5.3" gives "(Test
// v2.5.3)". The text is added to the current caption, so a second call adds it again.
void PonerVersion(QWidget* frmFormulario)
{
    if (!frmFormulario) return;
    const QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    auto numero = [&](int i) { return i < partes.size() ? partes.at(i).trimmed().toInt() : 0; };
    const int mayor = numero(0), menor = numero(1), revision = numero(2);
    const QString version = revision == 0
        ? QStringLiteral("(v%1.%2)").arg(mayor).arg(menor)
        : QStringLiteral("(Test v%1.%2.%3)").arg(mayor).arg(menor).arg(revision);
    frmFormulario->setWindowTitle(frmFormulario->windowTitle() + QLatin1Char(' ') + version);
}

} // namespace B_Utilidades_Comun
