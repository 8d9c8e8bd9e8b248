#include "probe/ProbeGif.h"

#include <cstring>

namespace {

constexpr int kSignatureSize = 6;
// A signature counts only with the screen descriptor's four bytes and one
// more after it inside the buffer: the last position searched is count - 11.
constexpr int kBytesAfterStart = 10;

}  // namespace

void ProbeGif(const HeaderBuffer& header, ImageFacts& facts) {
    const int end = header.count - kBytesAfterStart;
    for (int p = 0; p < end; ++p) {
        // Jump to the next 'G': most headers hold few, and memchr finds them fast.
        const void* letter = std::memchr(header.bytes.data() + p, 'G', end - p);
        if (letter == nullptr) {
            return;
        }
        p = static_cast<int>(static_cast<const unsigned char*>(letter) - header.bytes.data());
        if (header.Matches(p, "GIF87a") || header.Matches(p, "GIF89a")) {
            facts.detail.assign(reinterpret_cast<const char*>(header.bytes.data() + p),
                                kSignatureSize);
            facts.width = header.U16At(p + kSignatureSize);
            facts.height = header.U16At(p + kSignatureSize + 2);
            facts.kind = ImageKind::Gif;
            return;
        }
    }
}
