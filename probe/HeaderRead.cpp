#include "probe/HeaderRead.h"

#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "posix/ReadFull.h"
#include "probe/FileAccess.h"

namespace {

std::atomic<unsigned> readsThatWaited{0};
std::atomic<bool> tellWaits{true};

// What a file system answers to a read that may not wait when it cannot
// tell whether the read would wait (ENOSYS and EINVAL from kernels that
// know no such read).
bool CannotTellWaits(int error) {
    return error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

// One read, first tried without waiting for the disk while reads tell waits;
// when the bytes are not in memory yet, it counts a read that waited and
// then waits for them. A file system that refuses the read that may not
// wait cannot tell: the rest of the scan reads plainly there.
ssize_t ReadNotingWaits(int fd, void* into, std::size_t size) {
    if (tellWaits.load(std::memory_order_relaxed)) {
        iovec part{into, size};
        const ssize_t got = ::preadv2(fd, &part, 1, -1, RWF_NOWAIT);
        if (got >= 0 || (errno != EAGAIN && !CannotTellWaits(errno))) {
            return got;
        }
        if (errno == EAGAIN) {
            readsThatWaited.fetch_add(1, std::memory_order_relaxed);
        } else {
            tellWaits.store(false, std::memory_order_relaxed);
        }
    }
    return ::read(fd, into, size);
}

// Fills header as one whole read would: up to the capacity or the end of
// the file. Any read error makes it a file of which no byte was read, and
// is kept in error. Once the bytes the open file reported are in, it stops
// without asking for the end: a small file costs one read, not two.
int ReadUpToCapacity(int fd, std::int64_t size, HeaderBuffer& header, int& error) {
    constexpr auto kCapacity = static_cast<std::size_t>(HeaderBuffer::kCapacity);
    const std::size_t enough = size > 0 ? static_cast<std::size_t>(size) : kCapacity;
    const ReadFull::Filled filled =
        ReadFull::Read(fd, header.bytes.data(), kCapacity, enough, ReadNotingWaits);
    if (filled.error != 0) {
        error = filled.error;
        return 0;
    }
    return static_cast<int>(filled.count);
}

}  // namespace

std::int64_t ReadHeader(int folder, const char* name, HeaderBuffer& header) {
    return ReadHeader(FileAccess::OpenRegular(folder, name), header);
}

std::int64_t ReadHeader(const RegularFile& file, HeaderBuffer& header, int* error) {
    header.count = 0;
    if (!file.IsOpen()) {
        return -1;
    }
    int readError = 0;
    header.count = ReadUpToCapacity(file.Fd(), file.Size(), header, readError);
    if (error != nullptr && readError != 0) {
        *error = readError;
    }
    return file.Size();
}

unsigned HeaderReadsThatWaited() {
    return readsThatWaited.load(std::memory_order_relaxed);
}

void TellHeaderReadWaits(bool tell) {
    tellWaits.store(tell, std::memory_order_relaxed);
}
