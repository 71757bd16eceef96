#pragma once
// One text per language code ("C" Spanish, "E" Basque, or any other code).

#include "common/KeyedCollection.h"

#include <QString>

namespace validation {

class clsTextoIdioma {
public:
    // Stores the text trimmed of spaces; a code already present keeps its
    // first text.
    void Add(const QString& p_strIdioma, const QString& p_strTexto);
    qint16 intCount() const { return qint16(m_textos.count()); }
    // The text under exactly that code (without regard to case); "" when
    // none. No other language is tried.
    QString strTexto(const QString& p_strIdioma) const;

private:
    common::KeyedCollection<QString> m_textos;
};

} // namespace validation
