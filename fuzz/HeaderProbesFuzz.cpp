// The bitmap and GIF probes over any header: they never read at or past
// count, never crash, and fill facts only in the ways they may.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "probe/ProbeGif.h"
#include "probe/Scan.h"

namespace {

// Each call starts from a fresh ImageFacts, so the outcomes for the different fillers are compared
// from the same starting state.
ImageFacts ProbeInOrder(const HeaderBuffer& header) {
    ImageFacts facts;
    ProbeHeader(header, facts);
    return facts;
}

void CheckGif(const HeaderBuffer& header) {
    ImageFacts facts;
    ProbeGif(header, facts);
    if (facts.kind == ImageKind::None) {
        // Comparing with a default ImageFacts shows that kind, width, height and detail are all
        // left untouched.
        Require(SameFacts(facts, ImageFacts{}), "an unclaimed header leaves facts as they were");
        return;
    }
    Require(facts.kind == ImageKind::Gif, "ProbeGif claims only as a GIF");
    Require(facts.detail == "GIF87a" || facts.detail == "GIF89a", "GIF detail is a signature");
    Require(
        facts.width >= 0 && facts.width <= 0xFFFF && facts.height >= 0 && facts.height <= 0xFFFF,
        "GIF dimensions are unsigned 16-bit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The zero-filled result is the reference. The loop below runs every filler again, Zeros
    // included, and each run must match it.
    const HeaderBuffer header = HeaderFrom(data, size, Filler::Zeros);
    const ImageFacts facts = ProbeInOrder(header);
    for (const Filler filler : kFillers) {
        Require(SameFacts(facts, ProbeInOrder(HeaderFrom(data, size, filler))),
                "no probe uses a byte at or past count");
    }
    Require(facts.detail.size() <= kDetailLimit, "detail fits 255 bytes");
    // Testing count >= 2 ensures that data holds at least two bytes before they are read, because
    // count is the smaller of size and capacity.
    const bool startsWithBm = header.count >= 2 && data[0] == 'B' && data[1] == 'M';
    Require(startsWithBm == (facts.kind == ImageKind::Bitmap), "bitmap exactly when it starts BM");
    if (!startsWithBm) {
        // ProbeGif runs here on its own, so its claims are checked apart from the facts that
        // ProbeHeader produced.
        CheckGif(header);
    }
    return 0;
}
