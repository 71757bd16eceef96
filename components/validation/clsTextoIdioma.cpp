/*
 * Keeps trimmed texts by language code.
 */
#include "components/validation/clsTextoIdioma.h"

#include "common/RunTimeError.h"

namespace validation {

void clsTextoIdioma::Add(const QString& p_strIdioma, const QString& p_strTexto)
{
    // A text without a code could not be looked up, so it is dropped.
    if (p_strIdioma.isEmpty()) return;
    m_textos.add(common::trimBlanks(p_strTexto), p_strIdioma);
}

QString clsTextoIdioma::strTexto(const QString& p_strIdioma) const
{
    const QString* t = m_textos.find(p_strIdioma);
    return t ? *t : QString();
}

} // namespace validation
