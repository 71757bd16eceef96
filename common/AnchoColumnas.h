#pragma once
// Lists and grids take their column widths from definitions or from what
// the user saved; a column narrower than its caption or than one of its
// rows (an amount) would cut it.

class QAbstractItemView;

namespace common {

// Widens each shown column of a list or grid to what its caption and its
// rows need; never narrows one and leaves a hidden (zero-width) column
// hidden. The list scrolls sideways rather than cut a text.
void EnsancharColumnas(QAbstractItemView* p_lista);

} // namespace common
