#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "probe/HeaderBuffer.h"
#include "probe/ImageFacts.h"

// A broken invariant is a finding: say which one and abort, so the fuzzer
// keeps the input that shows it.
inline void Require(bool holds, const char* invariant) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", invariant);
        std::abort();
    }
}

// What stands in the buffer past count: zeros, FF bytes, or the input over
// again (so a signature may seem to run on across count). Running a probe
// over every filling and comparing the outcomes shows that it used nothing
// at or past count.
enum class Filler { Zeros, Ones, InputAgain };
constexpr Filler kFillers[] = {Filler::Zeros, Filler::Ones, Filler::InputAgain};

// The header as the scan's one read would deliver it from these bytes.
inline HeaderBuffer HeaderFrom(const std::uint8_t* data, std::size_t size, Filler filler) {
    HeaderBuffer header;
    const std::size_t count = size < HeaderBuffer::kCapacity ? size : HeaderBuffer::kCapacity;
    header.count = static_cast<int>(count);
    for (std::size_t i = 0; i < header.bytes.size(); ++i) {
        if (i < count) {
            header.bytes[i] = data[i];
        } else if (filler == Filler::InputAgain && size > 0) {
            header.bytes[i] = data[i % size];
        } else {
            header.bytes[i] = filler == Filler::Ones ? 0xFF : 0x00;
        }
    }
    return header;
}

inline bool SameFacts(const ImageFacts& a, const ImageFacts& b) {
    return a.kind == b.kind && a.width == b.width && a.height == b.height && a.detail == b.detail;
}

constexpr std::size_t kDetailLimit = 255;
