#pragma once
// Lists sort their rows by a column's texts, by UTF-16 code units as the
// report lists always have, rows of equal texts kept as they were; a
// second column may break ties. Large lists (100,000 recipients) sort in
// well under a second only if each text is read once and most comparisons
// end on a few code units held beside the row rather than on the texts.

#include <QString>

#include <functional>
#include <vector>

namespace common {

// The new order of rows 0..n-1: element i is the row that goes to place i.
// Empty when the rows are in that order already. p_texto(i) and
// p_desempate(i) give row i's texts (p_desempate may be empty: no tie
// breaker); each is asked once a row, and what it returns must outlive the
// call.
std::vector<int> ordenPorTextos(int p_n, const std::function<const QString&(int)>& p_texto, bool p_descendente,
                                const std::function<const QString&(int)>& p_desempate = {},
                                bool p_desempateDescendente = false);

} // namespace common
