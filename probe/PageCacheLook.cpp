#include "probe/PageCacheLook.h"

#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>

namespace {

// The system call that tells how much of a file's range is in the page
// cache (Linux 6.5 on), by its number on every architecture but alpha,
// where system headers too old to name it leave it out.
#if defined(__NR_cachestat)
constexpr long kCacheStatCall = __NR_cachestat;
#elif defined(__linux__) && !defined(__alpha__)
constexpr long kCacheStatCall = 451;
#else
constexpr long kCacheStatCall = -1;
#endif

}  // namespace

bool PageCacheLook::FirstByteInMemory(int fd) {
    if (kCacheStatCall >= 0 && cacheStatWorks_.load(std::memory_order_relaxed)) {
        struct {
            std::uint64_t offset, length;
        } range{0, 1};
        struct {
            std::uint64_t cached, dirty, writeback, evicted, recentlyEvicted;
        } found{};
        if (::syscall(kCacheStatCall, fd, &range, &found, 0) == 0) {
            return found.cached > 0;
        }
        cacheStatWorks_.store(false, std::memory_order_relaxed);
    }
    unsigned char first;
    iovec probe{&first, 1};
    return ::preadv2(fd, &probe, 1, 0, RWF_NOWAIT) >= 0;
}
