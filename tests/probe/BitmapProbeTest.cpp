/*
 * Checks how the bitmap probe reads width, height and a variant label from a file's header bytes.
 * Header size 12 gives unsigned 16-bit fields at 18 and 20, labelled OS/2. Every other size gives
 * signed 32-bit fields at 18 and 22: sizes 40, 52 and 56 are labelled Windows3, 108 Windows4, 124
 * Windows5, and the rest OS/2. Files that do not start with the bytes B M leave the facts as they
 * were, and in the full probe the bitmap wins over a GIF signature further in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "probe/ProbeBmp.h"
#include "probe/Scan.h"
#include "tests/support/ImageBytes.h"

namespace {

// Runs the bitmap probe alone on a file's header into fresh facts.
ImageFacts Probe(const Bytes& file) {
    ImageFacts facts;
    ProbeBmp(HeaderOf(file), facts);
    return facts;
}

TEST(ProbeBmp, Windows3HeightKeepsItsSignAndOs2FieldsAreUnsigned16Bit) {
    // The header size 40 is at 14, the width 640 (0x280) at 18 and the height 480 (0x1E0) at 22,
    // all little-endian.
    const Bytes upright{0x42, 0x4D, 0x36, 0x10, 0x0E, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
                        0x80, 0x02, 0x00, 0x00, 0xE0, 0x01, 0x00, 0x00};
    ImageFacts facts = Probe(upright);
    EXPECT_EQ(facts.kind, ImageKind::Bitmap);
    EXPECT_EQ(facts.width, 640);
    EXPECT_EQ(facts.height, 480);
    EXPECT_EQ(facts.detail, "BMP(Windows3)");

    Bytes topDown = upright;
    // 0xFFFFFE20 read as a signed 32-bit number is -480.
    topDown.Put(22, {0x20, 0xFE, 0xFF, 0xFF});
    EXPECT_EQ(Probe(topDown).height, -480);

    Bytes core = Bitmap(12, 0, 0);
    // Header size 12, then a 16-bit width of 0x140 = 320 at 18 and a 16-bit height of 0xC8 = 200
    // at 20.
    core.Put(14, {0x0C, 0x00, 0x00, 0x00, 0x40, 0x01, 0xC8, 0x00});
    facts = Probe(core);
    EXPECT_EQ(facts.kind, ImageKind::Bitmap);
    EXPECT_EQ(facts.width, 320);
    EXPECT_EQ(facts.height, 200);
    EXPECT_EQ(facts.detail, "BMP(OS/2)");

    // 0x9000 = 36864 would be negative as a signed 16-bit number, so a positive width shows the
    // field is read unsigned.
    core.Put(18, {0x00, 0x90});
    EXPECT_EQ(Probe(core).width, 36864);
}

struct HeaderCase {
    std::uint32_t headerSize;
    const char* detail;
};

class BitmapHeaderSizes : public testing::TestWithParam<HeaderCase> {};

// Every size but 12 keeps signed 32-bit width and height at 18 and 22.
TEST_P(BitmapHeaderSizes, ReadsSigned32BitFieldsAndLabelsTheVariant) {
    const ImageFacts facts = Probe(Bitmap(GetParam().headerSize, 70000, -300));
    EXPECT_EQ(facts.kind, ImageKind::Bitmap);
    EXPECT_EQ(facts.width, 70000);
    EXPECT_EQ(facts.height, -300);
    EXPECT_EQ(facts.detail, GetParam().detail);
}

INSTANTIATE_TEST_SUITE_P(
    AllButTheCoreHeader, BitmapHeaderSizes,
    testing::Values(HeaderCase{40, "BMP(Windows3)"}, HeaderCase{52, "BMP(Windows3)"},
                    HeaderCase{56, "BMP(Windows3)"}, HeaderCase{108, "BMP(Windows4)"},
                    HeaderCase{124, "BMP(Windows5)"}, HeaderCase{16, "BMP(OS/2)"},
                    HeaderCase{64, "BMP(OS/2)"}, HeaderCase{0, "BMP(OS/2)"},
                    HeaderCase{41, "BMP(OS/2)"}, HeaderCase{0x28000000, "BMP(OS/2)"},
                    HeaderCase{0xFFFFFFFF, "BMP(OS/2)"}),
    [](const testing::TestParamInfo<HeaderCase>& test) {
        return "Size" + std::to_string(test.param.headerSize);
    });

TEST(ProbeBmp, CoreHeaderReadsUnsigned16BitFieldsOnly) {
    // 0xFFFF and 0xFFFE would be -1 and -2 if they were read signed.
    Bytes file = Bitmap(12, 0xFFFF, 0xFFFE);
    file.Put(22, {0x55, 0x66, 0x77, 0x88});  // beyond the 16-bit height
    const ImageFacts facts = Probe(file);
    EXPECT_EQ(facts.width, 65535);
    EXPECT_EQ(facts.height, 65534);
    EXPECT_EQ(facts.detail, "BMP(OS/2)");
}

TEST(ProbeBmp, HeaderOf124BytesKeepsItsHeightAt22) {
    // A common modern bitmap: its 16-bit word at 20 is the width's high half.
    const ImageFacts facts = Probe(Bitmap(124, 800, 600));
    EXPECT_EQ(facts.width, 800);
    EXPECT_EQ(facts.height, 600);
}

TEST(ProbeBmp, WidthZeroIsStillABitmap) {
    const ImageFacts facts = Probe(Bitmap(40, 0, 5));
    EXPECT_EQ(facts.kind, ImageKind::Bitmap);
    EXPECT_EQ(facts.width, 0);
    EXPECT_EQ(facts.detail, "BMP(Windows3)");
}

// Only B then M at offset 0 counts: lowercase, swapped, shorter or shifted openings are all left
// alone.
TEST(ProbeBmp, LeavesEverythingElseUntouched) {
    const Bytes others[] = {Bytes{},           Bytes{0x42},       Bytes{0x62, 0x6D},
                            Bytes{0x42, 0x6D}, Bytes{0x4D, 0x42}, Bytes{0x20, 0x42, 0x4D}};
    for (const Bytes& file : others) {
        ImageFacts facts;
        facts.width = 7;
        facts.height = 8;
        facts.detail = "earlier";
        ProbeBmp(HeaderOf(file), facts);
        EXPECT_EQ(facts.kind, ImageKind::None);
        EXPECT_EQ(facts.width, 7);
        EXPECT_EQ(facts.height, 8);
        EXPECT_EQ(facts.detail, "earlier");
    }
}

TEST(ProbeBmp, ClaimsTheFileBeforeTheGifProbe) {
    // The file starts BM with a 40-byte header, and a GIF89a signature with sizes 100 and 200 is
    // appended after it. The whole-file probe must still report the bitmap's width of 3.
    Bytes file = Bitmap(40, 3, 4);
    file.Text("GIF89a").U16le(100).U16le(200).Fill(8, 0);
    ImageFacts facts;
    ProbeFile(HeaderOf(file), facts, RegularFile());
    EXPECT_EQ(facts.kind, ImageKind::Bitmap);
    EXPECT_EQ(facts.width, 3);
    EXPECT_EQ(facts.detail, "BMP(Windows3)");
}

}  // namespace
