#pragma once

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
