#pragma once
// The list control's own texts: Spanish 101-122, Basque the same number
// plus 100.

#include <QString>

namespace lists {

// The text of p_intNumero (101-122 or 201-222); empty for any other.
QString strTextoLista(int p_intNumero);

} // namespace lists
