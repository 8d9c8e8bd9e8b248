#include "probe/HeaderRead.h"

#include <unistd.h>

#include <cerrno>

#include "probe/FileAccess.h"

namespace {

// Fills header as one whole read would: up to the capacity or the end of
// the file. Any read error makes it a file of which no byte was read. Once
// the bytes the open file reported are in, it stops without asking for the
// end: a small file costs one read, not two.
int ReadUpToCapacity(int fd, std::int64_t size, HeaderBuffer& header) {
    int total = 0;
    while (total < HeaderBuffer::kCapacity && (size <= 0 || total < size)) {
        const ssize_t got =
            ::read(fd, header.bytes.data() + total, HeaderBuffer::kCapacity - total);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 0;
        }
        total += static_cast<int>(got);
    }
    return total;
}

}  // namespace

std::int64_t ReadHeader(const char* name, HeaderBuffer& header) {
    header.count = 0;
    const RegularFile file = FileAccess::OpenRegular(name);
    if (!file.IsOpen()) {
        return -1;
    }
    header.count = ReadUpToCapacity(file.Descriptor(), file.Size(), header);
    return file.Size();
}
