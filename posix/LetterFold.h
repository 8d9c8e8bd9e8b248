#pragma once

// Letter case is ignored by folding the bytes a to z onto A to Z and nothing
// else: every other byte, 0x80 and up included, stays as it is, whatever the
// locale, also inside double-byte characters.
constexpr unsigned char FoldByte(unsigned char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 0x20) : byte;
}
