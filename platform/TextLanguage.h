#pragma once
// The language of the texts this layer words itself (the causes it gives
// for a failure, "no existe"), which callers put into their own messages:
// the program's or the run's, "E" Basque, anything else Spanish. Set with
// Qt's own texts (installQtTranslation) whenever the program or a print
// module's run takes its language.

#include <QString>

namespace platform {

void setTextLanguage(const QString& idioma);
bool basqueTexts();

// The Spanish text or the Basque one, in the language set.
inline QString textIn(const QString& castellano, const QString& euskera)
{
    return basqueTexts() ? euskera : castellano;
}

} // namespace platform
