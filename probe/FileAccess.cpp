#include "probe/FileAccess.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "probe/Descriptor.h"

namespace FileAccess {
namespace {

int SystemOpen(const char* name, int flags) {
    return ::open(name, flags);
}

OpenFunction openFunction = SystemOpen;

// This process's /proc/self/fd, opened once as the program starts, so that
// a reopen looks up one name instead of a path of four. A child made by
// fork opens its own: the parent's would lead to the parent's descriptors.
class DescriptorFolder {
  public:
    DescriptorFolder() {
        Open();
        ::pthread_atfork(nullptr, nullptr, [] { Instance().Reopen(); });
    }
    DescriptorFolder(const DescriptorFolder&) = delete;
    DescriptorFolder& operator=(const DescriptorFolder&) = delete;

    static DescriptorFolder& Instance();
    int Get() const { return folder_.Get(); }

  private:
    void Open() { folder_.Reset(::open("/proc/self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC)); }
    void Reopen() {
        folder_.Reset(-1);
        Open();
    }

    Descriptor folder_;
};

DescriptorFolder descriptorFolder;

DescriptorFolder& DescriptorFolder::Instance() {
    return descriptorFolder;
}

// Opens for reading the very file that pathFd refers to, whatever its name
// leads to by now: /proc/self/fd/N is that file, not a name to look up
// again. Without /proc mounted nothing can be opened this way, and the file
// counts as unreadable. Non-blocking, so that no read of it waits for a
// driver, whatever the file turns out to be.
int ReopenForReading(int pathFd) {
    char number[16];
    *std::to_chars(number, number + sizeof number - 1, pathFd).ptr = '\0';
    return ::openat(descriptorFolder.Get(), number, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// Resolves name without opening the file it leads to (found refers to the
// file, and no device driver or FIFO sees it), and tells whether that is a
// regular file: 0, or the reason it is not.
int FindRegular(OpenFunction open, const char* name, Descriptor& found, struct stat& status) {
    found.Reset(open(name, O_PATH | O_CLOEXEC));
    if (found.Get() < 0 || ::fstat(found.Get(), &status) != 0) {
        return errno;
    }
    return S_ISREG(status.st_mode) ? 0 : ENOENT;
}

RegularFile OpenRegularThrough(OpenFunction open, const char* name,
                               const StoredData::Folder& folder) {
    Descriptor found;
    struct stat status;
    if (const int error = FindRegular(open, name, found, status)) {
        return RegularFile::NotOpened(error);
    }
    if (!folder.Admits(found.Get(), status)) {
        return RegularFile::NotOpened(kNotStoredData);
    }
    const int fd = ReopenForReading(found.Get());
    return fd < 0 ? RegularFile::NotOpened(errno) : RegularFile(fd, status);
}

// True when name leads to the file that opened holds open, told by one stat
// that neither opens nor keeps anything: most names still do when their
// JPEG walk starts, and the walk then reads through opened. A test's open
// call stands for every resolution of a name, so while one is in place the
// name is resolved through it instead.
bool StillLeadsTo(const char* name, const RegularFile& opened) {
    struct stat status;
    return openFunction == SystemOpen && ::stat(name, &status) == 0 && opened.IsFileOf(status);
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
    return error == kNotStoredData ? "not a file of stored data" : std::strerror(error);
}

RegularFile OpenRegular(const char* name, const StoredData::Folder& folder) {
    return OpenRegularThrough(openFunction, name, folder);
}

int OpenAgain(const char* name, const RegularFile& opened, RegularFile& fresh) {
    if (StillLeadsTo(name, opened)) {
        return opened.Descriptor();
    }
    Descriptor found;
    struct stat status;
    if (FindRegular(openFunction, name, found, status) != 0) {
        return -1;
    }
    if (opened.IsFileOf(status)) {
        return opened.Descriptor();
    }
    const bool besideOpened = opened.IsOpen() && status.st_dev == opened.Device();
    if (!besideOpened && !StoredData::HoldsStoredData(found.Get())) {
        return -1;
    }
    const int fd = ReopenForReading(found.Get());
    if (fd >= 0) {
        fresh = RegularFile(fd, status);
    }
    return fd;
}

RegularFile OpenAndHint(const char* name, std::int64_t span, const StoredData::Folder& folder,
                        bool& asked) {
    asked = false;
    RegularFile file = OpenRegularThrough(openFunction, name, folder);
    if (!file.IsOpen()) {
        return RegularFile();
    }
    if (!FirstByteInMemory(file.Descriptor())) {
        ::posix_fadvise(file.Descriptor(), 0, span, POSIX_FADV_WILLNEED);
        asked = true;
    }
    return file;
}

bool HintRegular(const char* name, std::int64_t span) {
    bool asked = false;
    OpenAndHint(name, span, StoredData::Folder(), asked);
    return asked;
}

std::int64_t RegularFileSize(const char* name) {
    struct stat status;
    if (::stat(name, &status) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    return status.st_size;
}

void SetOpenFunctionForTesting(OpenFunction open) {
    openFunction = open ? open : SystemOpen;
}

}  // namespace FileAccess
