#include "probe/ProbeJpeg.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "probe/ByteSource.h"
#include "probe/FileAccess.h"
#include "probe/JpegWalk.h"

namespace {

// FF D8 FF E0, two length bytes, then the identifier with its 00 byte: the
// last offset tried leaves one byte of the buffer after that 00.
constexpr int kStartBytes = 11;
constexpr int kIdentifierOffset = 6;

std::size_t ReadBlock(int fd, unsigned char* into, std::size_t size, std::int64_t offset) {
    const ssize_t got = ::pread(fd, into, size, offset);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

// A read of the file whose first bytes known holds, as one read of the file
// just before would have delivered them: a read that starts among them is
// served from memory (and stops where they end), any other from the file.
// The walk mostly ends within the header, so it mostly reads nothing.
std::size_t ReadBlockAfter(const HeaderBuffer& known, int fd, unsigned char* into, std::size_t size,
                           std::int64_t offset) {
    if (offset >= known.count) {
        return ReadBlock(fd, into, size, offset);
    }
    const auto held = std::min(size, static_cast<std::size_t>(known.count - offset));
    std::memcpy(into, known.bytes.data() + offset, held);
    return held;
}

// The next stored bytes of a sparse file, so that the walk never reads a
// large hole byte by byte; past the last stored byte, the end of the file.
std::int64_t FindData(int fd, std::int64_t offset) {
    const off_t data = ::lseek(fd, offset, SEEK_DATA);
    if (data >= 0) {
        return data;
    }
    const off_t end = errno == ENXIO ? ::lseek(fd, 0, SEEK_END) : -1;
    return end >= 0 ? end : offset;
}

// Walks the file open as fd, whose first bytes known holds.
JpegWalkResult WalkFile(int fd, const HeaderBuffer& known) {
    ByteSource in(
        [fd, &known](unsigned char* into, std::size_t size, std::int64_t offset) {
            return ReadBlockAfter(known, fd, into, size, offset);
        },
        [fd](std::int64_t offset) { return FindData(fd, offset); });
    return WalkJpeg(in);
}

}  // namespace

bool HoldsJfifStart(const HeaderBuffer& header) {
    using namespace std::string_view_literals;
    return header.FindCandidate(0xFF, header.count - kStartBytes, [&header](int at) {
        return header.Matches(at, "\xFF\xD8\xFF\xE0"sv) &&
               (header.Matches(at + kIdentifierOffset, "JFIF\0"sv) ||
                header.Matches(at + kIdentifierOffset, "JFXX\0"sv));
    }) >= 0;
}

void ProbeJpeg(int folder, const char* name, const HeaderBuffer& header, ImageFacts& facts,
               const RegularFile& opened) {
    if (!HoldsJfifStart(header)) {
        return;
    }
    RegularFile fresh;
    const RegularFile& file = FileAccess::OpenAgain(folder, name, opened, fresh);
    JpegWalkResult result;
    if (file.IsOpen()) {
        static const HeaderBuffer kNothingKnown;
        result = WalkFile(file.Fd(), &file == &opened ? header : kNothingKnown);
    } else {
        result.detail = "JPEG()";
    }
    facts.width = result.width;
    facts.height = result.height;
    facts.detail = result.detail;
}
