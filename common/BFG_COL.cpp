#include "common/BFG_COL.h"

namespace BFG_COL::detail {

QString claveSonda(const QString& strClave)
{
    QString clave = strClave.toUpper();
    qsizetype first = 0, last = clave.size();
    while (first < last && clave.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && clave.at(last - 1) == QLatin1Char(' ')) --last;
    return clave.mid(first, last - first);
}

} // namespace BFG_COL::detail
