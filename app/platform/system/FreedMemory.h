#pragma once
#include <QCoreApplication>
#include <QThreadPool>

#include <utility>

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
// True once the application is about to quit. Watches from its first call on.
bool programEnding();

// Frees a large value (a list of 100,000 channels: about 0.1 s of freeing one string at a
// time) on a worker instead of the calling thread; when the program is ending, not at all:
// the system takes the whole memory back at once.
template <typename T>
void dispose(T &&value)
{
    auto *held = new std::decay_t<T>(std::forward<T>(value));
    if (programEnding())
        return; // left to the end of the process on purpose
    QThreadPool::globalInstance()->start([held] { delete held; });
}
} // namespace FreedMemory
