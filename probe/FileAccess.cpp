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

RegularFile OpenRegular(const char* name) {
    const int fd = openFunction(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return {};
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {};
    }
    return RegularFile(fd, status.st_size);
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
