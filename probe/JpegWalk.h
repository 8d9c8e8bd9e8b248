#pragma once

#include <cstdint>
#include <string>

#include "probe/ByteSource.h"

struct JpegWalkResult {
    std::uint16_t width = 0;   // from the last frame header read, 0 if none
    std::uint16_t height = 0;  // likewise
    std::string detail;        // "JPEG(" identifier text, version text ")"
};

// Walks a JPEG stream from its first byte: finds the start of the image, reads
// the APP0 identifier and version that must follow it, then passes from
// marker to marker, reading each frame header, up to the first start of scan.
// Ends on every input: each step either moves forward or meets the end mark,
// which the source also sets once the walk has read its budget of blocks.
JpegWalkResult WalkJpeg(ByteSource& in);
