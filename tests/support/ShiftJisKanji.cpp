/*
 * Builds a two-byte code from index: one lead byte per 188 codes, and a trail byte that skips
 * 0x7F.
 */
#include "tests/support/ShiftJisKanji.h"

std::string ShiftJisKanji(std::uint32_t index) {
    index %= 15 * 188;
    const std::uint32_t trail = index % 188;
    return {static_cast<char>(0x89 + index / 188),
            static_cast<char>(trail < 63 ? 0x40 + trail : 0x80 + trail - 63)};
}
