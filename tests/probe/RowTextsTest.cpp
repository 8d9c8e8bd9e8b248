/*
 * Checks SubItemTexts, which turns a 64-bit size and an ImageFacts into four column texts. Size
 * and width are right-aligned in at least six places, height is unpadded, and detail is kept as
 * given.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "probe/RowTexts.h"

namespace {

struct RowCase {
    std::int64_t size;
    std::int32_t width;
    std::int32_t height;
    const char* detail;
    std::array<std::string, 4> texts;
};

TEST(SubItemTexts, SizeAndWidthTakeSixPlacesHeightNone) {
    // Wider values are not cut, and a minus sign counts toward the six places: -480 becomes two
    // spaces then -480.
    const RowCase cases[] = {
        {1234, 640, 480, "BMP(Windows3)", {"  1234", "   640", "480", "BMP(Windows3)"}},
        {0, 0, 0, "", {"     0", "     0", "0", ""}},
        {1234567, 65535, 65535, "GIF89a", {"1234567", " 65535", "65535", "GIF89a"}},
        {999999, 123456, 1, "x", {"999999", "123456", "1", "x"}},
        {1000000, 1000000, 100, "", {"1000000", "1000000", "100", ""}},
        {12, -480, -480, "", {"    12", "  -480", "-480", ""}},
        {3221225472LL, INT32_MIN, INT32_MAX, "", {"3221225472", "-2147483648", "2147483647", ""}},
        {5368709120LL, -1, -1, "JPEG(JFIF01ff)", {"5368709120", "    -1", "-1", "JPEG(JFIF01ff)"}},
    };
    for (const RowCase& c : cases) {
        ImageFacts facts;
        facts.width = c.width;
        facts.height = c.height;
        facts.detail = c.detail;
        EXPECT_EQ(SubItemTexts(c.size, facts), c.texts) << c.size;
    }
}

TEST(SubItemTexts, DetailIsKeptByteForByte) {
    ImageFacts facts;
    // Control bytes, a backslash, 0x7F and 0xFF all pass through unescaped.
    facts.detail = std::string("JPEG(\x01\\\x7F\xFF\t)");
    EXPECT_EQ(SubItemTexts(1, facts)[3], facts.detail);
}

}  // namespace
