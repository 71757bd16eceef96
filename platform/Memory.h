#pragma once
// What a road of the program took while it ran, given back to the system
// once it has ended.

namespace platform {

// Frees the page caches of the calling thread's database connections and
// returns to the system the heap's pages that nothing uses any more: the
// allocator keeps what a road freed for later unless told, so a run that
// imported or presented a large declarant otherwise stays as large as its
// peak. Call it when a road's objects are gone: it takes some tens of
// milliseconds after a road of 100,000 lines.
void returnFreeMemory();

} // namespace platform
