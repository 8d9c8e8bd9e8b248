/*
 * Opens a file for reading only once an O_PATH descriptor shows it is regular, and reopens it
 * through /proc/self/fd so the file checked is the file read. ReadFull then fills a caller's
 * buffer from such a descriptor.
 */
#include "win32/RegularFileOpen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace RegularFileOpen {

OwnedDescriptor::~OwnedDescriptor() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

Opened Open(const std::string& path, Links links) {
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const OwnedDescriptor looked(open(path.c_str(), O_PATH | O_CLOEXEC | noFollow));
    if (looked.get() < 0) {
        // When the name cannot be looked at, the errno of that open is returned with no
        // descriptor.
        return {OwnedDescriptor{}, errno, 0};
    }
    struct stat facts {};
    if (fstat(looked.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
        // A failed fstat or a non-regular file gives error 0 and no descriptor.
        return {};
    }
    // The descriptor's own entry in /proc reopens exactly the file looked at.
    const std::string reopen = "/proc/self/fd/" + std::to_string(looked.get());
    OwnedDescriptor file(open(reopen.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    const int error = file.get() < 0 ? errno : 0;
    // The size comes from the earlier fstat, so the file may have grown or shrunk since.
    return {std::move(file), error, static_cast<std::size_t>(facts.st_size)};
}

Filled ReadFull(int descriptor, char* buffer, std::size_t size) {
    Filled filled;
    while (filled.count < size) {
        // A short read only advances count; the loop asks again for the rest.
        const ssize_t got = read(descriptor, buffer + filled.count, size - filled.count);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means end of file. Only a negative result other than EINTR sets failed.
        if (got <= 0) {
            filled.failed = got < 0;
            break;
        }
        filled.count += static_cast<std::size_t>(got);
    }
    return filled;
}

}  // namespace RegularFileOpen
