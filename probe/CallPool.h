#pragma once

#include <functional>

// The threads that make the scan's file-system calls. A call on a share
// that never answers then holds one of these threads, never the scan that
// asked for it nor the window the scan runs in: the scan waits for each
// answer for a bounded time and goes on without it.
//
// The threads are the process's own for as long as it runs and are never
// joined: a thread held by a call that never returns is left to the
// process, which exits without waiting for it. Nothing a thread uses is
// ever freed or closed under it.
namespace CallPool {

// Runs task on one of the threads: an idle one, or a new one while fewer
// than a fixed number run. Tasks start in the order they were handed in.
// task must not throw.
void Run(std::function<void()> task);

}  // namespace CallPool
