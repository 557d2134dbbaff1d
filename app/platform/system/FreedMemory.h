#pragma once

namespace FreedMemory {
// Hands memory freed inside the heap back to the system: after megabytes of channel-list
// copies are dropped, the allocator would otherwise keep the pages resident.
void release();
} // namespace FreedMemory
