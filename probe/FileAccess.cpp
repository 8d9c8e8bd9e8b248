#include "probe/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "posix/Descriptor.h"
#include "posix/RegularFileOpen.h"

namespace FileAccess {
namespace {

OpenFunction openFunction = RegularFileOpen::SystemOpenAt;

// Resolves name against folder without opening the file it leads to (found
// refers to the file, and no device driver or FIFO sees it), and tells
// whether that is a regular file: 0, or the reason it is not.
int FindRegular(int folder, const char* name, Descriptor& found, struct stat& status) {
    if (const int error = RegularFileOpen::Look(openFunction, folder, name, 0, found, status)) {
        return error;
    }
    return S_ISREG(status.st_mode) ? 0 : ENOENT;
}

// Opens for reading the file found refers to, non-blocking, so that no read
// of it waits for a driver, whatever the file turns out to be.
RegularFile ReopenRegular(const Descriptor& found, const struct stat& status) {
    Descriptor file = RegularFileOpen::ReopenForReading(found.Get(), O_NONBLOCK);
    return file.IsOpen() ? RegularFile(std::move(file), status) : RegularFile::NotOpened(errno);
}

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

std::atomic<bool> cacheStatWorks{kCacheStatCall >= 0};

// Whether the first byte of the file open as fd is in memory. The kernel is
// asked where it can tell without reading; where it cannot (an older
// kernel, or a call refused), from then on a read of one byte that may not
// wait tells, which starts reading the file itself when the byte is not in
// memory, and its byte is dropped.
bool FirstByteInMemory(int fd) {
    if (cacheStatWorks.load(std::memory_order_relaxed)) {
        struct {
            std::uint64_t offset, length;
        } range{0, 1};
        struct {
            std::uint64_t cached, dirty, writeback, evicted, recentlyEvicted;
        } found{};
        if (::syscall(kCacheStatCall, fd, &range, &found, 0) == 0) {
            return found.cached > 0;
        }
        cacheStatWorks.store(false, std::memory_order_relaxed);
    }
    unsigned char first;
    iovec probe{&first, 1};
    return ::preadv2(fd, &probe, 1, 0, RWF_NOWAIT) >= 0;
}

}  // namespace

const char* Reason(int error) {
    if (error == kNotStoredData) {
        return "not a file of stored data";
    }
    return error == kDidNotAnswer ? "did not answer" : std::strerror(error);
}

RegularFile OpenRegular(int folder, const char* name, const StoredData::Folder& stored) {
    Descriptor found;
    struct stat status;
    if (const int error = FindRegular(folder, name, found, status)) {
        return RegularFile::NotOpened(error);
    }
    if (!stored.Admits(found.Get(), status)) {
        return RegularFile::NotOpened(kNotStoredData);
    }
    return ReopenRegular(found, status);
}

RegularFile OpenAndHint(int folder, const char* name, std::int64_t span,
                        const StoredData::Folder& stored, bool& asked) {
    asked = false;
    RegularFile file = OpenRegular(folder, name, stored);
    if (!file.IsOpen()) {
        return RegularFile();
    }
    if (!FirstByteInMemory(file.Fd())) {
        ::posix_fadvise(file.Fd(), 0, span, POSIX_FADV_WILLNEED);
        asked = true;
    }
    return file;
}

bool HintRegular(int folder, const char* name, std::int64_t span) {
    bool asked = false;
    OpenAndHint(folder, name, span, StoredData::Folder(), asked);
    return asked;
}

std::int64_t RegularFileSize(int folder, const char* name) {
    struct stat status;
    if (::fstatat(folder, name, &status, 0) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    return status.st_size;
}

void SetOpenFunctionForTesting(OpenFunction open) {
    openFunction = open ? open : RegularFileOpen::SystemOpenAt;
}

}  // namespace FileAccess
