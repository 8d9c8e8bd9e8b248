#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The first bytes of the file being surveyed, as one read delivered them.
// Only bytes[0 .. count-1] belong to the current file; every accessor here
// refuses to look at or past count, so the buffer is never cleared between
// files.
struct HeaderBuffer {
    static constexpr int kCapacity = 1024;

    std::array<unsigned char, kCapacity> bytes{};
    int count = 0;

    // True when the size bytes from offset lie wholly before count.
    bool Holds(int offset, int size) const { return offset >= 0 && size <= count - offset; }

    // True when the bytes from offset are exactly text. Inline, so that the
    // probes' searches over every offset compare a few bytes in place.
    bool Matches(int offset, std::string_view text) const {
        return Holds(offset, static_cast<int>(text.size())) &&
               std::memcmp(bytes.data() + offset, text.data(), text.size()) == 0;
    }

    // The first offset before end whose byte is first and at which
    // found(offset) holds; -1 when there is none. memchr passes over the
    // offsets between candidates, faster than a test at each; end never
    // lies past count.
    template <typename Found>
    int FindCandidate(unsigned char first, int end, Found found) const {
        for (int at = 0; at < end; ++at) {
            const void* hit =
                std::memchr(bytes.data() + at, first, static_cast<std::size_t>(end - at));
            if (hit == nullptr) {
                return -1;
            }
            at = static_cast<int>(static_cast<const unsigned char*>(hit) - bytes.data());
            if (found(at)) {
                return at;
            }
        }
        return -1;
    }

    // Little-endian fields; 0 for a field that does not lie wholly before count.
    std::uint16_t U16At(int offset) const;
    std::uint32_t U32At(int offset) const;

  private:
    // The byte at an offset that Holds has admitted, so never negative.
    unsigned char At(int offset) const { return bytes[static_cast<std::size_t>(offset)]; }
};
