#pragma once

#include <cstdint>
#include <string_view>

#include "probe/HeaderBuffer.h"
#include "tests/support/Bytes.h"

// Small but well-formed image files, byte by byte, and the buffer a scan
// would read from them.

// The first bytes of file as one read of up to 1024 bytes delivers them.
HeaderBuffer HeaderOf(const Bytes& file);

// A bitmap: the 14-byte file header, an information header of headerSize
// bytes (12: 16-bit width and height at 18 and 20; any other size: 32-bit
// width and height at 18 and 22), then four pixel bytes. An information
// header larger than the buffer a scan reads is cut to that buffer's size.
Bytes Bitmap(std::uint32_t headerSize, std::int32_t width, std::int32_t height);

// A one-colour GIF of the given signature ("GIF87a" or "GIF89a"): header,
// logical screen descriptor, global colour table, one image and trailer.
Bytes Gif(std::string_view signature, std::uint16_t width, std::uint16_t height);

namespace Jpeg {

Bytes Soi();                                              // FF D8
Bytes Eoi();                                              // FF D9
Bytes Jfif(unsigned char major, unsigned char minor);     // APP0, length 16
Bytes Jfxx(unsigned char extension);                      // APP0, length 8 + 0 payload
Bytes Segment(unsigned char code, const Bytes& payload);  // FF code, length, payload
// A frame header with one component, length 11.
Bytes Frame(unsigned char code, std::uint16_t height, std::uint16_t width);
// A start of scan for one component, then a few entropy-coded bytes.
Bytes Sos();

// SOI, app0, a baseline frame of height lines of width, SOS, EOI.
Bytes Small(std::uint16_t height, std::uint16_t width, const Bytes& app0 = Jfif(1, 2));
// The typical JFIF 1.02 file: SOI, APP0 (2..19), DQT of length 67
// (20..88), SOF0 of length 17 with 480 lines of 640 (89..107: height at 94,
// width at 96), DHT, SOS, EOI.
Bytes Typical();

}  // namespace Jpeg
