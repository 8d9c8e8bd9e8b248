#include "probe/ProbeGif.h"

namespace {

constexpr int kSignatureSize = 6;
// A signature counts only with the screen descriptor's four bytes and one
// more after it inside the buffer: the last position searched is count - 11.
constexpr int kBytesAfterStart = 10;

}  // namespace

void ProbeGif(const HeaderBuffer& header, ImageFacts& facts) {
    const int p = header.FindCandidate('G', header.count - kBytesAfterStart, [&header](int at) {
        return header.Matches(at, "GIF87a") || header.Matches(at, "GIF89a");
    });
    if (p < 0) {
        return;
    }
    facts.detail.assign(reinterpret_cast<const char*>(header.bytes.data() + p), kSignatureSize);
    facts.width = header.U16At(p + kSignatureSize);
    facts.height = header.U16At(p + kSignatureSize + 2);
    facts.kind = ImageKind::Gif;
}
