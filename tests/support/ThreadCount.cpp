/*
 * Counts the entries of /proc/self/task, one line per thread, then checks again every 20 ms until
 * two readings agree. After 250 checks, about five seconds, the last reading is returned whether
 * or not it has settled.
 */
#include "tests/support/ThreadCount.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/NamesIn.h"

namespace {

int ThreadsListed() {
    const std::string names = NamesIn("/proc/self/task");
    return static_cast<int>(std::count(names.begin(), names.end(), '\n'));
}

}  // namespace

int ProcessThreads() {
    constexpr auto kStill = std::chrono::milliseconds(20);
    int count = ThreadsListed();
    for (int look = 0; look < 250; ++look) {
        std::this_thread::sleep_for(kStill);
        const int now = ThreadsListed();
        if (now == count) {
            break;
        }
        count = now;
    }
    return count;
}
