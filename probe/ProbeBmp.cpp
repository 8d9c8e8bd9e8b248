/*
 * Recognises a bitmap by its "BM" start. The size of the information header at offset 14 picks the
 * field widths and the variant name.
 */
#include "probe/ProbeBmp.h"

#include <cstdint>

namespace {

constexpr int kInfoHeaderSizeOffset = 14;
constexpr int kWidthOffset = 18;
// For example, a header size of 12 means the width is read as 16 bits at 18 and the height as 16
// bits at 20. Any other size reads 32 bits at 18 and 22.
constexpr int kCoreHeightOffset = 20;  // 12-byte header: 16-bit fields
constexpr int kInfoHeightOffset = 22;  // every other header: 32-bit fields
constexpr std::uint32_t kCoreHeaderSize = 12;

const char* VariantOf(std::uint32_t headerSize) {
    switch (headerSize) {
        case 40:
        case 52:
        case 56:
            return "Windows3";
        case 108:
            return "Windows4";
        case 124:
            return "Windows5";
        // Every size not listed falls through to here, the 12-byte header among them.
        default:
            return "OS/2";
    }
}

}  // namespace

void ProbeBmp(const HeaderBuffer& header, ImageFacts& facts) {
    if (!header.Matches(0, "BM")) {
        return;
    }
    const std::uint32_t headerSize = header.U32At(kInfoHeaderSizeOffset);
    if (headerSize == kCoreHeaderSize) {
        facts.width = header.U16At(kWidthOffset);
        facts.height = header.U16At(kCoreHeightOffset);
    } else {
        // The unsigned 32-bit value becomes signed, so a stored 0xFFFFFF9C reads as -100.
        facts.width = static_cast<std::int32_t>(header.U32At(kWidthOffset));
        facts.height = static_cast<std::int32_t>(header.U32At(kInfoHeightOffset));
    }
    facts.detail = std::string("BMP(") + VariantOf(headerSize) + ")";
    facts.kind = ImageKind::Bitmap;
}
