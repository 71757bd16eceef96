/*
 * Feeds a file block by block into one running MD5 and gives the result as text, and checks and
 * compares such texts. The comparison goes through the format check, so two empty results from
 * failed readings do not count as equal.
 */
#include "updates/DigestoMD5.h"

#include "platform/Regional.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace updates {

QString strMD5Fichero(const QString& p_strRuta, const std::function<bool(const QString&)>& fnAviso)
{
    QFile fichero(p_strRuta);
    if (!fichero.open(QIODevice::ReadOnly)) return QString();
    const int64_t total = fichero.size();
    QCryptographicHash md5(QCryptographicHash::Md5);
    int64_t leidos = 0;
    for (;;) {
        const QByteArray bloque = fichero.read(kBytesPorAviso);
        // An empty block means the end of the file or a read error, and only error() tells them
        // apart; without it a partial digest would be returned.
        if (bloque.isEmpty()) {
            if (fichero.error() != QFileDevice::NoError) return QString();
            break;
        }
        md5.addData(bloque);
        leidos += bloque.size();
        if (fnAviso) {
            // The size was taken at opening: of 153,600 bytes the first block gives 50.00. A size
            // of 0 reports 100 and avoids the division.
            QString avance = QString::number(total > 0 ? 100.0 * double(leidos) / double(total) : 100.0, 'f', 2);
            avance.replace(QLatin1Char('.'), platform::decimalSeparator());
            if (!fnAviso(avance + QLatin1Char('%'))) return QString();
        }
    }
    return QString::fromLatin1(md5.result().toHex().toUpper());
}

bool booEsDigesto(const QString& p_strTexto)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(p_strTexto).hasMatch();
}

bool booMismoDigesto(const QString& p_strUno, const QString& p_strOtro)
{
    return booEsDigesto(p_strUno) && booEsDigesto(p_strOtro)
           && p_strUno.compare(p_strOtro, Qt::CaseInsensitive) == 0;
}

} // namespace updates
