#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "probe/ImageFacts.h"

// The four texts that follow a row's caption, in column order: the size and
// the width right-aligned in six places ("%6d"), the height with no padding
// ("%d"), then the detail as it is. Numbers reach the list only as these
// texts; a sort reads the numbers back from them (RowOrder.h).
std::array<std::string, 4> SubItemTexts(std::int64_t size, const ImageFacts& facts);
