#pragma once

#include <cstdint>
#include <string>

// What the probes learnt about one file. A probe runs only while kind is
// ImageKind::None; the JPEG probe runs last and leaves kind alone.
enum class ImageKind : std::uint8_t { None, Bitmap, Gif };

struct ImageFacts {
    ImageKind kind = ImageKind::None;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string detail;  // the format detail column, at most 255 bytes

    void Reset() { *this = ImageFacts{}; }
};
