/*
 * Fills a buffer by repeated reads, making interrupted ones again, and stops at the file's end, on
 * a failed read, or once enough bytes are in.
 */
#include "posix/ReadFull.h"

#include <cerrno>

namespace ReadFull {

Filled Read(int fd, void* buffer, std::size_t capacity, std::size_t enough,
            const ReadFunction& read) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    Filled filled;
    // With capacity 4096 and enough 100, a first read that returns 100 ends the loop.
    while (filled.count < capacity && filled.count < enough) {
        const ssize_t got = read(fd, bytes + filled.count, capacity - filled.count);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            filled.error = errno;
            break;
        }
        filled.count += static_cast<std::size_t>(got);
    }
    return filled;
}

}  // namespace ReadFull
