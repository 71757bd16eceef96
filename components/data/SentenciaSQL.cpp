#include "data/SentenciaSQL.h"

#include "data/MotorDatos.h"

namespace data {

namespace {

QString strLiteral(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull()) return QStringLiteral("NULL");
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return valor.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(valor.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: {
        QString strTexto = motor::strTextoValor(valor);
        strTexto.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + strTexto + QLatin1Char('\'');
    }
    }
}

} // namespace

QString SentenciaSQL::strTextoVisible() const
{
    QString strTexto;
    strTexto.reserve(strSQL.size() + 16 * colValores.size());
    int siguiente = 0;
    QChar cierre;  // the quote or bracket that ends the stretch being copied
    for (const QChar c : strSQL) {
        if (!cierre.isNull()) {
            if (c == cierre) cierre = QChar();
            strTexto += c;
        } else if (c == u'\'' || c == u'"') {
            cierre = c;
            strTexto += c;
        } else if (c == u'[') {
            cierre = u']';
            strTexto += c;
        } else if (c == u'?' && siguiente < colValores.size()) {
            strTexto += strLiteral(colValores.at(siguiente++));
        } else {
            strTexto += c;
        }
    }
    return strTexto;
}

} // namespace data
