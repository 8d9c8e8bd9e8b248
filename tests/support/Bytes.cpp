/*
 * Appends bytes to one growing vector through chained calls, each returning the same object so a
 * fixture reads as one expression. The multi-byte writers all end in Add, and U32le is two U16le
 * calls, so the low half is always written first.
 */
#include "tests/support/Bytes.h"

Bytes& Bytes::Add(std::initializer_list<unsigned char> bytes) {
    data_.insert(data_.end(), bytes);
    return *this;
}

Bytes& Bytes::Add(const Bytes& more) {
    data_.insert(data_.end(), more.data_.begin(), more.data_.end());
    return *this;
}

Bytes& Bytes::Text(std::string_view text) {
    data_.insert(data_.end(), text.begin(), text.end());
    return *this;
}

Bytes& Bytes::Fill(std::size_t count, unsigned char byte) {
    data_.insert(data_.end(), count, byte);
    return *this;
}

Bytes& Bytes::U16le(std::uint16_t value) {
    // Low byte first: 0x1234 gives 34 12.
    return Add({static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)});
}

Bytes& Bytes::U32le(std::uint32_t value) {
    // Low 16 bits first, then the high 16: 0x12345678 gives 78 56 34 12.
    return U16le(static_cast<std::uint16_t>(value)).U16le(static_cast<std::uint16_t>(value >> 16));
}

Bytes& Bytes::U16be(std::uint16_t value) {
    return Add({static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)});
}

Bytes& Bytes::Put(std::size_t offset, std::initializer_list<unsigned char> bytes) {
    // Resizing fills the new bytes with zero, so Put(6, {1}) on four bytes leaves 00 00 at offsets
    // 4 and 5.
    if (data_.size() < offset + bytes.size()) {
        data_.resize(offset + bytes.size());
    }
    std::size_t i = offset;
    for (const unsigned char byte : bytes) {
        data_[i++] = byte;
    }
    return *this;
}

Bytes Bytes::Prefix(std::size_t count) const {
    Bytes prefix;
    // count must be at most size(); nothing here checks it.
    prefix.data_.assign(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(count));
    return prefix;
}
