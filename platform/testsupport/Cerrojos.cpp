#include "platform/testsupport/Cerrojos.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace testsupport {

QStringList misCerrojos()
{
    const QString fds = QStringLiteral("/proc/self/fdinfo");
    const QStringList nombres = QDir(fds).entryList(QDir::Files | QDir::System);
    if (nombres.isEmpty()) return {QStringLiteral("sin /proc/self/fdinfo")};
    QSet<QString> mios;
    for (const QString& n : nombres) {
        QFile info(fds + '/' + n);
        // The listing's own descriptor is gone by now.
        if (!info.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : info.readAll().split('\n')) {
            // "lock:	1: POSIX  ADVISORY  WRITE 4242 fe:00:1234 0 EOF"
            if (!line.startsWith("lock:")) continue;
            QList<QByteArray> f = line.mid(5).simplified().split(' ');
            if (f.size() < 8) continue;
            f.removeFirst();
            // One open file at two descriptors shows its locks twice.
            mios.insert(QString::fromLatin1(f.join(' ')));
        }
    }
    QStringList lista(mios.begin(), mios.end());
    lista.sort();
    return lista;
}

} // namespace testsupport
