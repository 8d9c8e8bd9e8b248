#include "probe/ProbeJpeg.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "probe/ByteSource.h"
#include "probe/JpegWalk.h"

namespace {

// FF D8 FF E0, two length bytes, then the identifier with its 00 byte: the
// last offset tried leaves one byte of the buffer after that 00.
constexpr int kStartBytes = 11;
constexpr int kIdentifierOffset = 6;

// One read at offset; a read that fails keeps its reason in error and
// delivers nothing, so the walk ends there as at the end of the file.
std::size_t ReadBlock(int fd, unsigned char* into, std::size_t size, std::int64_t offset,
                      int& error) {
    ssize_t got;
    do {
        got = ::pread(fd, into, size, offset);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        error = errno;
        return 0;
    }
    return static_cast<std::size_t>(got);
}

// A read of the file whose first bytes known holds, as one read of the file
// just before would have delivered them: a read that starts among them is
// served from memory (and stops where they end), any other from the file.
// The walk mostly ends within the header, so it mostly reads nothing.
std::size_t ReadBlockAfter(const HeaderBuffer& known, int fd, unsigned char* into, std::size_t size,
                           std::int64_t offset, int& error) {
    if (offset >= known.count) {
        return ReadBlock(fd, into, size, offset, error);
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

// Walks the file open as fd, whose first bytes known holds. error is set
// when a read failed.
JpegWalkResult WalkFile(int fd, const HeaderBuffer& known, int& error) {
    ByteSource in(
        [fd, &known, &error](unsigned char* into, std::size_t size, std::int64_t offset) {
            return ReadBlockAfter(known, fd, into, size, offset, error);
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

int ProbeJpeg(const HeaderBuffer& header, ImageFacts& facts, const RegularFile& file) {
    if (!HoldsJfifStart(header)) {
        return 0;
    }
    int error = file.IsOpen() ? 0 : EBADF;
    const JpegWalkResult walked =
        error == 0 ? WalkFile(file.Fd(), header, error) : JpegWalkResult();
    const bool readThrough = error == 0;
    facts.width = readThrough ? walked.width : 0;
    facts.height = readThrough ? walked.height : 0;
    facts.detail = readThrough ? walked.detail : "JPEG()";
    return error;
}
