#pragma once
// The header text of an entry of the multi-file container: items in
// braces, separated by commas ("{37},{data.txt},{x}").

#include "common/KeyedCollection.h"

#include <QString>

namespace formats::B_FICHEROS_ESPECIALES {

// Each item's text without blanks at its ends, in braces, joined by ",";
// an empty collection gives the empty text. An item that has no text form
// (a nested collection) is told in a box titled "Componer Registro" and the
// result is the empty text.
QString strComponerRegistroLlaves(const common::Coleccion& p_colItems);

// Empties p_colItems and adds, in order, the text of every item opened by
// "{" (where an item is due: at the start or after ",") and closed by the
// first "}" that follows, without blanks at its ends; "{" and "," inside an
// item are kept, characters between items are skipped, an item that is not
// preceded by a comma is lost and one still open at the end is dropped.
bool booDescomponerRegistroLlaves(const QString& p_strTexto, common::Coleccion& p_colItems);

} // namespace formats::B_FICHEROS_ESPECIALES
