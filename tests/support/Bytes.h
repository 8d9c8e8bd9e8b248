#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A byte string built piece by piece, for fixtures written in code.
class Bytes {
  public:
    Bytes() = default;
    Bytes(std::initializer_list<unsigned char> bytes) : data_(bytes) {}

    Bytes& Add(std::initializer_list<unsigned char> bytes);
    Bytes& Add(const Bytes& more);
    Bytes& Text(std::string_view text);
    Bytes& Fill(std::size_t count, unsigned char byte);
    Bytes& U16le(std::uint16_t value);
    Bytes& U32le(std::uint32_t value);
    Bytes& U16be(std::uint16_t value);

    // Sets bytes from offset, growing the string with zero bytes if needed.
    Bytes& Put(std::size_t offset, std::initializer_list<unsigned char> bytes);

    std::size_t size() const { return data_.size(); }
    const unsigned char* data() const { return data_.data(); }
    unsigned char operator[](std::size_t i) const { return data_[i]; }
    Bytes Prefix(std::size_t count) const;
    std::string Str() const { return std::string(data_.begin(), data_.end()); }

  private:
    std::vector<unsigned char> data_;
};
