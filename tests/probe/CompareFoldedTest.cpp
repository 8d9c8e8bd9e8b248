/*
 * Checks case-insensitive byte comparison. Only ASCII a to z fold to uppercase, bytes compare as
 * unsigned, and the result is the difference of the first unequal folded bytes. A missing byte
 * counts as zero, so "\xFF" against "" gives 255.
 */
#include <gtest/gtest.h>

#include <string>

#include "probe/TextFold.h"

namespace {

struct Comparison {
    std::string s;
    std::string t;
    int result;
};

TEST(CompareFolded, GivesTheDifferenceOfTheFirstUnequalFoldedBytes) {
    const Comparison cases[] = {
        {"", "", 0},
        {"photo.jpg", "PHOTO.JPG", 0},
        {"Abc", "aBC", 0},
        {"\x83\x41.jpg", "\x83\x61.jpg", 0},  // ア and ヂ: second bytes fold too
        {"ABC.GIF", "ABC.GIF.JPG", -'.'},
        {"ABC.GIF.JPG", "abc.gif", '.'},
        {"a", "B", 'A' - 'B'},
        {"_x", "Zx", '_' - 'Z'},
        {"`", "a", '`' - 'A'},
        {"[", "z", '[' - 'Z'},
        {"\x83", "z", 0x83 - 'Z'},
        {"\x80", "\x7F", 1},
        {"\xFF", "", 255},
        {"", "\xFF", -255},
        {"\xE1", "\xC1", 0x20},  // no folding above 0x7F
        {"1000000", "999999", '1' - '9'},
        {"100", "20", '1' - '2'},
        {"   640", "  1234", ' ' - '1'},
        {"GIF87a", "GIF89A", '7' - '9'},
    };
    for (const Comparison& c : cases) {
        EXPECT_EQ(CompareFolded(c.s, c.t), c.result) << '"' << c.s << "\" vs \"" << c.t << '"';
    }
}

TEST(FoldByte, FoldsExactlyTheLowercaseLetters) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        // 0x61 to 0x7A are a to z; subtracting 0x20 gives A to Z.
        const int expected = byte >= 0x61 && byte <= 0x7A ? byte - 0x20 : byte;
        EXPECT_EQ(FoldByte(static_cast<unsigned char>(byte)), expected) << byte;
    }
}

}  // namespace
