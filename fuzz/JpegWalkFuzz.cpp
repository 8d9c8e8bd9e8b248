// The JPEG stream walk over bytes held in memory (nothing touches a file),
// and the in-memory start test over the same bytes as a header. The walk
// must end (the fuzzer's timeout catches a hang), keep every read inside
// the input, and produce a detail of the form "JPEG(" ... ")".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzCheck.h"
#include "probe/ByteSource.h"
#include "probe/JpegWalk.h"
#include "probe/ProbeJpeg.h"

namespace {

// A pread over the input: what lies at offset, up to size bytes.
ByteSource::BlockReader ReaderOver(const std::uint8_t* data, std::size_t length) {
    return [data, length](unsigned char* into, std::size_t size, std::int64_t offset) {
        Require(offset >= 0, "the walk never reads before the first byte");
        if (static_cast<std::uint64_t>(offset) >= length) {
            return std::size_t{0};
        }
        const std::size_t got = std::min(size, length - static_cast<std::size_t>(offset));
        std::memcpy(into, data + offset, got);
        return got;
    };
}

void CheckDetail(const std::string& detail) {
    Require(detail.size() <= kDetailLimit, "detail fits 255 bytes");
    Require(detail.size() >= 6 && detail.compare(0, 5, "JPEG(") == 0 && detail.back() == ')',
            "detail is JPEG( ... )");
    // Identifier text (up to five bytes, no 00) and version text (up to four
    // lowercase hex digits).
    Require(detail.size() <= 5 + 5 + 4 + 1, "detail holds at most identifier and version");
    Require(std::memchr(detail.data(), 0, detail.size()) == nullptr, "detail holds no 00 byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteSource in(ReaderOver(data, size));
    const JpegWalkResult result = WalkJpeg(in);
    CheckDetail(result.detail);

    ByteSource again(ReaderOver(data, size));
    const JpegWalkResult repeated = WalkJpeg(again);
    Require(repeated.width == result.width && repeated.height == result.height &&
                repeated.detail == result.detail,
            "the walk depends on the bytes alone");

    const bool holds = HoldsJfifStart(HeaderFrom(data, size, Filler::Zeros));
    for (const Filler filler : kFillers) {
        Require(holds == HoldsJfifStart(HeaderFrom(data, size, filler)),
                "the start test uses no byte at or past count");
    }
    return 0;
}
