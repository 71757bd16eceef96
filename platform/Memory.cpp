#include "platform/Memory.h"

#include "platform/SqlEngine.h"

#include <malloc.h>

namespace platform {

void returnFreeMemory()
{
    sql::releaseCacheMemory();
    // Every arena, the free pages inside the heap too, not only its top.
    malloc_trim(0);
}

} // namespace platform
