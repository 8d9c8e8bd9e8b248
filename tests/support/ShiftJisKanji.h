#pragma once

#include <cstdint>
#include <string>

// The Shift-JIS kanji numbered index % 2820, from a block in which every
// code is a kanji (rows 17 to 46), each two bytes; for names of kanji that
// all draw at one width.
std::string ShiftJisKanji(std::uint32_t index);
