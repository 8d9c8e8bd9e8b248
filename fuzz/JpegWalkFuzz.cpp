// The JPEG stream walk over bytes held in memory (nothing touches a file),
// and the in-memory start test over the same bytes as a header. The walk
// must end (the fuzzer's timeout catches a hang), keep every read inside
// the input, and produce a detail of the form "JPEG(" ... ")"; over the same
// bytes with their zero runs made holes it must give the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzCheck.h"
#include "probe/ByteSource.h"
#include "probe/JpegWalk.h"
#include "probe/ProbeJpeg.h"
#include "tests/support/MemoryFile.h"

namespace {

void CheckDetail(const std::string& detail) {
    Require(detail.size() <= kDetailLimit, "detail fits 255 bytes");
    Require(detail.size() >= 6 && detail.compare(0, 5, "JPEG(") == 0 && detail.back() == ')',
            "detail is JPEG( ... )");
    // Identifier text (up to five bytes, no 00) and version text (up to four
    // lowercase hex digits).
    Require(detail.size() <= 5 + 5 + 4 + 1, "detail holds at most identifier and version");
    Require(std::memchr(detail.data(), 0, detail.size()) == nullptr, "detail holds no 00 byte");
}

// The input with its runs of zero bytes left unstored, as holes.
MemoryFile ZerosAsHoles(const std::uint8_t* data, std::size_t size) {
    MemoryFile file;
    for (std::size_t from = 0; from < size;) {
        const std::size_t start = static_cast<std::size_t>(
            std::find_if(data + from, data + size, [](std::uint8_t byte) { return byte != 0; }) -
            data);
        const std::size_t end =
            static_cast<std::size_t>(std::find(data + start, data + size, 0) - data);
        file.Store(static_cast<std::int64_t>(start), data + start, end - start);
        from = end;
    }
    return file.Extend(static_cast<std::int64_t>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MemoryFile file(data, size);
    MemoryFile::Counts counts;
    ByteSource in(file.Reader(&counts));
    const JpegWalkResult result = WalkJpeg(in);
    CheckDetail(result.detail);
    Require(counts.lowestOffset >= 0, "the walk never reads before the first byte");

    // Again, with every run of zero bytes a hole the finder jumps: the walk
    // over holes gives what reading byte by byte gives, in bounded work.
    const MemoryFile holed = ZerosAsHoles(data, size);
    MemoryFile::Counts holedCounts;
    holedCounts.budget = 4 * static_cast<std::int64_t>(size) + 64 * 1024;
    ByteSource again(holed.Reader(&holedCounts), holed.Finder());
    const JpegWalkResult repeated = WalkJpeg(again);
    Require(!holedCounts.overrun, "the walk reads at most 4 times the input plus 64 KiB");
    Require(repeated.width == result.width && repeated.height == result.height &&
                repeated.detail == result.detail,
            "the walk over holes depends on the bytes alone");

    const bool holds = HoldsJfifStart(HeaderFrom(data, size, Filler::Zeros));
    for (const Filler filler : kFillers) {
        Require(holds == HoldsJfifStart(HeaderFrom(data, size, filler)),
                "the start test uses no byte at or past count");
    }
    return 0;
}
