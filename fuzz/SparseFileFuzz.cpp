// The per-file step of ProbeFileFuzz over a file with holes at places the
// input chooses, up to the largest file a common file system holds. The
// input's bytes are stored in order, except that each "HOLE" followed by one
// more byte c leaves a hole instead: (c % 16 + 1) << (3 * (c / 16)) bytes,
// from one byte to 2^49, the file ending by 16 TiB - 4 KiB at the latest.
// Holes of a block or more are holes on disk too, which the header read,
// the probes and the marker walk must pass over without reading them.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FileStep.h"
#include "posix/Descriptor.h"

namespace {

constexpr std::int64_t kLargestFile = (std::int64_t{1} << 44) - 4096;
constexpr char kHoleMark[] = "HOLE";
constexpr std::size_t kHoleMarkSize = sizeof kHoleMark - 1;

std::int64_t HoleSize(unsigned char code) {
    return std::int64_t{code % 16 + 1} << (3 * (code / 16));
}

MemoryFile Layout(const std::uint8_t* data, std::size_t size) {
    MemoryFile file;
    std::int64_t offset = 0;
    std::size_t from = 0;
    while (from < size && offset < kLargestFile) {
        const void* mark = ::memmem(data + from, size - from, kHoleMark, kHoleMarkSize);
        const std::size_t runEnd =
            mark == nullptr
                ? size
                : static_cast<std::size_t>(static_cast<const std::uint8_t*>(mark) - data);
        const std::size_t stored = static_cast<std::size_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(runEnd - from), kLargestFile - offset));
        file.Store(offset, data + from, stored);
        offset += static_cast<std::int64_t>(stored);
        if (mark == nullptr || runEnd + kHoleMarkSize >= size) {
            break;  // a mark without its size byte is not stored
        }
        offset = std::min(kLargestFile, offset + HoleSize(data[runEnd + kHoleMarkSize]));
        file.Extend(offset);
        from = runEnd + kHoleMarkSize + 1;
    }
    return file;
}

// True when a file of 1 MiB that holds no byte is reported as one hole.
bool KeepsHoles(const std::string& folder) {
    const std::string probe = folder + "/holes";
    const Descriptor file(::open(probe.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    const bool keeps = file.IsOpen() && ::ftruncate(file.Get(), 1 << 20) == 0 &&
                       ::lseek(file.Get(), 0, SEEK_DATA) < 0 && errno == ENXIO;
    ::unlink(probe.c_str());
    return keeps;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = MakePrivateFolder();
    if (!KeepsHoles(folder)) {
        std::fprintf(stderr,
                     "SparseFileFuzz: the file system of %s keeps no holes; skipped "
                     "(point TMPDIR at a tmpfs or ext4 folder)\n",
                     folder);
        std::exit(77);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckFileStep(Layout(data, size));
    return 0;
}
