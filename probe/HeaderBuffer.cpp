/*
 * Reads little-endian 16- and 32-bit fields from the header bytes, returning 0 for any field that
 * does not lie wholly within count.
 */
#include "probe/HeaderBuffer.h"

std::uint16_t HeaderBuffer::U16At(int offset) const {
    if (!Holds(offset, 2)) {
        return 0;
    }
    // Bytes 0x34 then 0x12 give 0x1234.
    return static_cast<std::uint16_t>(At(offset) | At(offset + 1) << 8);
}

std::uint32_t HeaderBuffer::U32At(int offset) const {
    if (!Holds(offset, 4)) {
        return 0;
    }
    return static_cast<std::uint32_t>(At(offset)) |
           static_cast<std::uint32_t>(At(offset + 1)) << 8 |
           static_cast<std::uint32_t>(At(offset + 2)) << 16 |
           static_cast<std::uint32_t>(At(offset + 3)) << 24;
}
