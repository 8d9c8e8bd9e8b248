#pragma once

#include <cstdint>
#include <string_view>

// The order of two texts of one column of the rows (0 the name, 1 the size,
// 2 the width, 3 the height, 4 the detail): negative when a stands before b,
// positive when after, 0 when they are equivalent. The size, width and
// height texts are in the order of the numbers they show, whatever their
// padding and however many digits they have; a text there that shows no
// number (a row left short) stands before every number. Every other text is
// compared byte by byte with the letters a to z taken as capitals
// (CompareFolded).
int CompareColumnTexts(int column, std::string_view a, std::string_view b);

// Where a text stands in CompareColumnTexts' order of its column, as far as
// 64 bits tell it, so that a sort can take it once per row: of two texts
// whose values differ, the one with the smaller value stands first; two texts
// whose values are equal and both whole are equivalent; any other two are
// left to CompareColumnTexts.
struct ColumnTextKey {
    std::uint64_t value;
    bool whole;
};
ColumnTextKey KeyOfColumnText(int column, std::string_view text);
