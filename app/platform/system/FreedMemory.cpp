#include "platform/system/FreedMemory.h"

#include <malloc.h>

namespace FreedMemory {

void release()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace FreedMemory
