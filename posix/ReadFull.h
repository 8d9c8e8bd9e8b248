#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

// The read loop every reader of a file shares.
namespace ReadFull {

// The call that reads: ::read, or one that first tries not to wait and
// notes what it found.
using ReadFunction = std::function<ssize_t(int fd, void* into, std::size_t size)>;

struct Filled {
    std::size_t count = 0;  // bytes read into the buffer
    int error = 0;          // errno of a read that failed; 0 when none did
};

// Reads from fd into buffer until capacity bytes are in, the file ends, a
// read fails, or at least enough bytes are in (a file whose size is known
// then costs one read, not two). Each read asks for all the room left, and
// one interrupted is made again.
Filled Read(int fd, void* buffer, std::size_t capacity, std::size_t enough,
            const ReadFunction& read = ::read);

}  // namespace ReadFull
