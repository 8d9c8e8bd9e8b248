#include "probe/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileAccess {
namespace {

int SystemOpen(const char* name, int flags) {
    return ::open(name, flags);
}

OpenFunction openFunction = SystemOpen;

}  // namespace

int OpenRegular(const char* name, std::int64_t& size) {
    const int fd = openFunction(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = status.st_size;
    return fd;
}

void Close(int fd) {
    ::close(fd);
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
