#pragma once

namespace FreedMemory {
// Hands memory freed inside the heap back to the system: after megabytes of channel-list
// copies are dropped, the allocator would otherwise keep the pages resident.
void release();

// The same, on a worker, once nothing has called this for a while (UI thread only). For
// memory that is reused while things change quickly and idle once they settle: buffers of
// media opened one after another while the viewer zaps.
void releaseWhenSettled();
} // namespace FreedMemory
