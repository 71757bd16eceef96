#pragma once
// An SQL statement and the values that go with it. The text holds one "?"
// for each value, in order; values are always bound, never written into the
// text, so no value can change what the statement does. A statement without
// values converts from a plain text.

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace data {

struct SentenciaSQL {
    SentenciaSQL() = default;
    SentenciaSQL(const QString& p_strSQL, QVariantList p_colValores = {})
        : strSQL(p_strSQL), colValores(std::move(p_colValores))
    {
    }
    SentenciaSQL(const char* p_strSQL) : strSQL(QString::fromUtf8(p_strSQL)) {}

    QString strSQL;
    QVariantList colValores;  // an invalid QVariant is NULL

    bool isEmpty() const { return strSQL.trimmed().isEmpty(); }
    // The statement as a person reads it in a message box, each "?" outside
    // quotes and brackets shown as the literal of its value. Never run.
    QString strTextoVisible() const;

    bool operator==(const SentenciaSQL& other) const = default;
};

// A list of statements, run in list order.
using ListaSentencias = common::KeyedCollection<SentenciaSQL>;

} // namespace data
