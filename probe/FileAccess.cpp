#include "probe/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

namespace FileAccess {
namespace {

int SystemOpen(const char* name, int flags) {
    return ::open(name, flags);
}

OpenFunction openFunction = SystemOpen;

// A descriptor that refers to a file without opening it: no device driver
// or FIFO sees it.
class PathDescriptor {
  public:
    explicit PathDescriptor(int fd) : fd_(fd) {}
    ~PathDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    PathDescriptor(const PathDescriptor&) = delete;
    PathDescriptor& operator=(const PathDescriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// Opens for reading the very file that pathFd refers to, whatever its name
// leads to by now: /proc/self/fd/N is that file, not a name to look up
// again. Without /proc mounted nothing can be opened this way, and the file
// counts as unreadable.
int ReopenForReading(int pathFd) {
    char path[32] = "/proc/self/fd/";
    constexpr int kPrefix = sizeof "/proc/self/fd/" - 1;
    const auto end = std::to_chars(path + kPrefix, path + sizeof path - 1, pathFd).ptr;
    *end = '\0';
    return ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
}

RegularFile OpenRegularThrough(OpenFunction open, const char* name) {
    const PathDescriptor found(open(name, O_PATH | O_CLOEXEC));
    struct stat status;
    if (found.Get() < 0 || ::fstat(found.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    const int fd = ReopenForReading(found.Get());
    return fd < 0 ? RegularFile() : RegularFile(fd, status.st_size);
}

}  // namespace

RegularFile OpenRegular(const char* name) {
    return OpenRegularThrough(openFunction, name);
}

void HintRegular(const char* name, std::int64_t span) {
    const RegularFile file = OpenRegularThrough(SystemOpen, name);
    if (file.IsOpen()) {
        ::posix_fadvise(file.Descriptor(), 0, span, POSIX_FADV_WILLNEED);
    }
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
