#include "probe/CallPool.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace CallPool {
namespace {

// Enough for the calls a scan keeps in flight at once, with room for those
// left hanging on a share that stopped answering. Once this many threads
// exist, a task waits for one of them to come free; the scan meanwhile
// stops waiting for it after its fixed time, as for a call that hangs.
constexpr int kMostThreads = 128;

struct Pool {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> tasks;
    int threads = 0;
    int idle = 0;
};

// Made once and never destroyed: a thread may still wait on its lock when
// the process exits, and no destructor may pull it away from under it.
Pool* pool = new Pool;

// A child made by fork has none of its parent's threads (and the lock may
// have been held by one of them): it starts with a pool of its own.
[[maybe_unused]] const int kForkRule = ::pthread_atfork(nullptr, nullptr, [] { pool = new Pool; });

void Work(Pool* own) {
    std::unique_lock<std::mutex> lock(own->mutex);
    for (;;) {
        ++own->idle;
        own->ready.wait(lock, [own] { return !own->tasks.empty(); });
        --own->idle;
        std::function<void()> task = std::move(own->tasks.front());
        own->tasks.pop_front();
        lock.unlock();
        task();
        task = nullptr;  // what the task held goes before the lock is taken
        lock.lock();
    }
}

}  // namespace

void Run(std::function<void()> task) {
    Pool* own = pool;
    std::lock_guard<std::mutex> lock(own->mutex);
    own->tasks.push_back(std::move(task));
    if (own->idle >= static_cast<int>(own->tasks.size()) || own->threads >= kMostThreads) {
        own->ready.notify_one();
        return;
    }
    try {
        std::thread(Work, own).detach();
        ++own->threads;
    } catch (const std::system_error&) {
        // No thread to be had now: the task waits for one that comes free.
    }
    own->ready.notify_one();
}

}  // namespace CallPool
