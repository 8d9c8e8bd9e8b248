#pragma once

#include <cstddef>
#include <string_view>

// One character of UTF-8 of one to three bytes at bytes[at], well formed
// (no overlong form, no surrogate): its UTF-16 unit into unit and at moved
// past it; false for anything else (four bytes, a stray or missing
// continuation byte, the end of the bytes), at and unit then unchanged.
inline bool NextShortUtf8(std::string_view bytes, std::size_t& at, char16_t& unit) {
    const auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto continues = [&](std::size_t i) {
        return i < bytes.size() && (byte(i) & 0xC0) == 0x80;
    };
    const unsigned first = byte(at);
    if (first < 0x80) {
        unit = static_cast<char16_t>(first);
        ++at;
        return true;
    }
    if (first >= 0xC2 && first < 0xE0 && continues(at + 1)) {
        unit = static_cast<char16_t>((first & 0x1F) << 6 | (byte(at + 1) & 0x3Fu));
        at += 2;
        return true;
    }
    if (first >= 0xE0 && first < 0xF0 && continues(at + 1) && continues(at + 2)) {
        const unsigned decoded =
            (first & 0x0F) << 12 | (byte(at + 1) & 0x3Fu) << 6 | (byte(at + 2) & 0x3Fu);
        if (decoded < 0x800 || (decoded >= 0xD800 && decoded < 0xE000)) {
            return false;
        }
        unit = static_cast<char16_t>(decoded);
        at += 3;
        return true;
    }
    return false;
}

// Whether the bytes are all such characters.
inline bool IsShortUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        char16_t unit = 0;
        if (!NextShortUtf8(bytes, at, unit)) {
            return false;
        }
    }
    return true;
}
