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
// 128 bits tell it, so that a sort can take it once per row: of two texts
// whose values differ, the one with the smaller value stands first, and of
// two whose values are equal, the one with the smaller next; two texts whose
// values and nexts are equal and that are both whole are equivalent; any
// other two are left to CompareColumnTexts. Texts of up to 16 bytes (every
// detail text the scan writes) are whole, so a column of them sorts on its
// keys alone.
struct ColumnTextKey {
    std::uint64_t value;
    std::uint64_t next;
    bool whole;
};
ColumnTextKey KeyOfColumnText(int column, std::string_view text);
