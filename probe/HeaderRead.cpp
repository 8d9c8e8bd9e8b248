#include "probe/HeaderRead.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "posix/ReadFull.h"

namespace {

// What a file system answers to a read that may not wait when it cannot
// tell whether the read would wait (ENOSYS and EINVAL from kernels that
// know no such read).
bool CannotTellWaits(int error) {
    return error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

}  // namespace

HeaderReads::HeaderReads(bool tellWaits, ScanCounters* counters)
    : tellWaits_(tellWaits), counters_(counters) {}

// One read, first tried without waiting for the disk while reads tell waits;
// when the bytes are not in memory yet, it counts a read that waited and
// then waits for them. A file system that refuses the read that may not
// wait cannot tell: the rest of the scan reads plainly there.
ssize_t HeaderReads::ReadNotingWaits(int fd, void* into, std::size_t size) {
    if (tellWaits_.load(std::memory_order_relaxed)) {
        iovec part{into, size};
        const ssize_t got = ::preadv2(fd, &part, 1, -1, RWF_NOWAIT);
        if (got >= 0 || (errno != EAGAIN && !CannotTellWaits(errno))) {
            return got;
        }
        if (errno == EAGAIN) {
            waited_.fetch_add(1, std::memory_order_relaxed);
            if (counters_ != nullptr) {
                counters_->headerReadsThatWaited.fetch_add(1, std::memory_order_relaxed);
            }
        } else {
            tellWaits_.store(false, std::memory_order_relaxed);
        }
    }
    return ::read(fd, into, size);
}

// Fills header as one whole read would: up to the capacity or the end of
// the file. Any read error makes it a file of which no byte was read, and
// is kept in error. Once the bytes the open file reported are in, it stops
// without asking for the end: a small file costs one read, not two.
std::int64_t HeaderReads::Read(const RegularFile& file, HeaderBuffer& header, int* error) {
    header.count = 0;
    if (!file.IsOpen()) {
        return -1;
    }
    constexpr auto kCapacity = static_cast<std::size_t>(HeaderBuffer::kCapacity);
    const std::size_t enough = file.Size() > 0 ? static_cast<std::size_t>(file.Size()) : kCapacity;
    const ReadFull::Filled filled = ReadFull::Read(
        file.Fd(), header.bytes.data(), kCapacity, enough,
        [this](int fd, void* into, std::size_t size) { return ReadNotingWaits(fd, into, size); });
    if (filled.error != 0) {
        if (error != nullptr) {
            *error = filled.error;
        }
    } else {
        header.count = static_cast<int>(filled.count);
    }
    return file.Size();
}

std::int64_t ReadHeader(const RegularFile& file, HeaderBuffer& header, int* error) {
    return HeaderReads(false, nullptr).Read(file, header, error);
}
