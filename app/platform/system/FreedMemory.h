#pragma once

namespace FreedMemory {
// Hands memory freed inside the heap back to the system: after megabytes of channel-list
// copies are dropped, the allocator would otherwise keep the pages resident. Runs on a
// worker: a trim walks the whole heap and can wait for the process's memory map lock,
// which page-faulting decoder and renderer threads take too.
void release();

// The same once nothing has called this for a while (UI thread only). For
// memory that is reused while things change quickly and idle once they settle: buffers of
// media opened one after another while the viewer zaps.
void releaseWhenSettled();
} // namespace FreedMemory
