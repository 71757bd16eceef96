#include "platform/testsupport/Cerrojos.h"

#include <QFile>
#include <unistd.h>

namespace testsupport {

QStringList misCerrojos()
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return {QStringLiteral("sin /proc/locks")};
    const QByteArray pid = QByteArray::number(::getpid());
    QStringList mios;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        QList<QByteArray> f = line.simplified().split(' ');
        // Waiters ("->") hold nothing yet.
        if (f.size() < 8 || f[1] == "->" || f[4] != pid) continue;
        f.removeFirst();
        mios << QString::fromLatin1(f.join(' '));
    }
    mios.sort();
    return mios;
}

} // namespace testsupport
