#pragma once

#include <string_view>

#include "posix/LetterFold.h"

// True when name ends in upperSuffix (capitals), letter case folded.
bool EndsWithFolded(std::string_view name, std::string_view upperSuffix);

// True when name ends in .GIF, .BMP, .JPG or .JPEG, letter case folded.
bool IsListedName(std::string_view name);

// Compares two texts byte by byte after folding, each ended as if by a zero
// byte: the difference of the first folded bytes that differ, as unsigned
// values (-255 to 255), or 0 when they are equal after folding. A text that
// begins another is the smaller.
int CompareFolded(std::string_view s, std::string_view t);
