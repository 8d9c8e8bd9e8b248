#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "probe/RowOrder.h"

namespace {

using namespace std::string_literals;

// Texts that tie on their first bytes, differ only in letter case or in
// padding, end in zero bytes, or show numbers too long for 64 bits.
const std::vector<std::string> kTexts = {
    ""s,
    "a"s,
    "A\0"s,
    "abcdefgh"s,
    "ABCDEFGH\0"s,
    "abcdefghi"s,
    "ABCDEFGHI.GIF"s,
    "abcdefgh\x83"s,
    "photo_0001.jpg"s,
    "PHOTO_0001.JPG"s,
    "photo_00010.jpg"s,
    "abcdefghijklmnop"s,
    "ABCDEFGHIJKLMNOP\0"s,
    "abcdefghijklmnopq"s,
    "abcdefghijklmnoP.gif"s,
    "JPEG(JFIF0101)"s,
    "jpeg(jfif0102)"s,
    "JPEG(JFIF0101)\x83"s,
    "JPEG(JFXX13)"s,
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff"s,
    "\x83\x5c\x81\x5b.bmp"s,
    "_x"s,
    "Zx"s,
    "GIF89a"s,
    "gif87A"s,
    "     0"s,
    "0"s,
    "-0"s,
    "  -0"s,
    "     5"s,
    "5"s,
    "-5"s,
    "    12"s,
    "999999999999999999"s,
    "-999999999999999999"s,
    "1000000000000000000"s,
    "99999999999999999999"s,
    "-99999999999999999999"s,
    "-100000000000000000000"s,
    "000000000000000000000000001"s,
    "1 2"s,
    "-"s,
    " "s,
    "x5"s,
};

// For every two texts of every column, the keys say nothing that the
// comparison contradicts: a smaller value stands first, then a smaller next,
// and equal whole keys are equivalent texts.
TEST(KeyOfColumnText, AgreesWithCompareColumnTextsOnEveryPair) {
    for (int column = 0; column <= 4; ++column) {
        for (const std::string& a : kTexts) {
            for (const std::string& b : kTexts) {
                const ColumnTextKey x = KeyOfColumnText(column, a);
                const ColumnTextKey y = KeyOfColumnText(column, b);
                const int order = CompareColumnTexts(column, a, b);
                const std::string pair =
                    "column " + std::to_string(column) + ": \"" + a + "\" vs \"" + b + '"';
                const auto keyX = std::pair(x.value, x.next);
                const auto keyY = std::pair(y.value, y.next);
                if (keyX < keyY) {
                    EXPECT_LT(order, 0) << pair;
                } else if (keyX > keyY) {
                    EXPECT_GT(order, 0) << pair;
                } else if (x.whole && y.whole) {
                    EXPECT_EQ(order, 0) << pair;
                }
            }
        }
    }
}

// The keys decide on their own wherever they can: texts of up to 16 bytes
// (every detail text) and numbers of up to 18 digits are whole.
TEST(KeyOfColumnText, ShortTextsAndNumbersOfEighteenDigitsAreWhole) {
    EXPECT_TRUE(KeyOfColumnText(0, "abcdefgh").whole);
    EXPECT_TRUE(KeyOfColumnText(4, "JPEG(JFIF0101)").whole);
    EXPECT_TRUE(KeyOfColumnText(0, "abcdefghijklmnop").whole);
    EXPECT_FALSE(KeyOfColumnText(0, "abcdefghijklmnopq").whole);
    EXPECT_TRUE(KeyOfColumnText(1, "-999999999999999999").whole);
    EXPECT_FALSE(KeyOfColumnText(1, "1000000000000000000").whole);
    EXPECT_FALSE(KeyOfColumnText(3, "x").whole);
    EXPECT_EQ(KeyOfColumnText(2, "  -0").value, KeyOfColumnText(2, "000").value);
}

}  // namespace
