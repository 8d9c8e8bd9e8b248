#include "tests/support/MemoryWalk.h"

#include <algorithm>
#include <cstring>

JpegWalkResult WalkBytes(const Bytes& file) {
    ByteSource in([&file](unsigned char* into, std::size_t size, std::int64_t offset) {
        const auto start = static_cast<std::size_t>(offset);
        if (offset < 0 || start >= file.size()) {
            return std::size_t{0};
        }
        const std::size_t count = std::min(size, file.size() - start);
        std::memcpy(into, file.data() + start, count);
        return count;
    });
    return WalkJpeg(in);
}
