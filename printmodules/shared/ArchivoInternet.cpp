/*
 * Gives the print modules independent helpers that keep no state between calls: two turn a file's
 * date and size into display text, one picks a finding code, one deletes a file. A missing file
 * gives an empty date.
 */
#include "shared/ArchivoInternet.h"

#include "platform/Regional.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace pmshared::ArchivoInternet {

QString strFechaFichero(const QString& p_strFichero)
{
    return QFileInfo(p_strFichero).lastModified().toString(QStringLiteral("dd/MM/yyyy"));
}

QString strTamanoFichero(qint64 p_lngBytes)
{
    // The sign is set aside so grouping counts digits only; it goes back in front at the end.
    const QString digitos = QString::number(p_lngBytes < 0 ? -p_lngBytes : p_lngBytes);
    const QString separador = platform::thousandsSeparator();
    QString salida;
    for (int i = 0; i < digitos.size(); ++i) {
        // For 1234567 (seven digits) the separator goes in before indexes 1 and 4.
        if (i > 0 && (digitos.size() - i) % 3 == 0) salida += separador;
        salida += digitos[i];
    }
    return p_lngBytes < 0 ? QStringLiteral("-") + salida : salida;
}

QString strCodigoRechazo(const QString& p_strCodigoError, const CodigosRechazo& p_codigos)
{
    if (p_strCodigoError == QLatin1String("E1") && !p_codigos.strE1.isEmpty()) return p_codigos.strE1;
    if (p_strCodigoError == QLatin1String("E2") && !p_codigos.strE2.isEmpty()) return p_codigos.strE2;
    if (p_strCodigoError == QLatin1String("E3") && !p_codigos.strE3.isEmpty()) return p_codigos.strE3;
    return p_codigos.strOtro;
}

void DescartarFichero(const QString& p_strFichero)
{
    const QString ruta = p_strFichero.trimmed();
    if (!ruta.isEmpty() && QFileInfo::exists(ruta)) QFile::remove(ruta);
}

} // namespace pmshared::ArchivoInternet
