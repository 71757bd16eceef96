#pragma once
// A data-file record taken apart by the authored layout of its type in the
// form-180 definition database: field name -> the field's text.

#include "platform/SqlEngine.h"

#include <QMap>
#include <QString>

inline QMap<QString, QString> camposRegistro(platform::sql::Database& def, const QString& tipo, const QString& registro,
                                             int* longitud = nullptr)
{
    QMap<QString, QString> campos;
    auto st = def.prepare(QStringLiteral("SELECT NOMBRE, LONGITUD FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = ? ORDER BY ORDEN"));
    st.bind(1, tipo);
    int pos = 0;
    while (st.next()) {
        const int lon = st.value(1).toInt();
        campos.insert(st.value(0).toString(), registro.mid(pos, lon));
        pos += lon;
    }
    if (longitud) *longitud = pos;
    return campos;
}
