/*
 * Builds image fixtures byte by byte with Bytes: the header buffer a scan would read, a bitmap, a
 * GIF, and JPEG pieces that combine into whole files. Each JPEG piece with a length goes through
 * Segment, which puts the marker and a big-endian length in front of the payload. Small and
 * Typical join the pieces in stream order.
 */
#include "tests/support/ImageBytes.h"

#include <algorithm>
#include <cstring>

HeaderBuffer HeaderOf(const Bytes& file) {
    HeaderBuffer header;
    // At most kCapacity bytes are kept; a shorter file gives a smaller count, and an empty one
    // gives 0 with no copy.
    header.count = static_cast<int>(std::min<std::size_t>(file.size(), HeaderBuffer::kCapacity));
    if (header.count > 0) {
        std::memcpy(header.bytes.data(), file.data(), static_cast<std::size_t>(header.count));
    }
    return header;
}

Bytes Bitmap(std::uint32_t headerSize, std::int32_t width, std::int32_t height) {
    constexpr std::uint32_t kFileHeaderSize = 14;
    constexpr std::uint32_t kPixelBytes = 4;
    // For headerSize 40 the pixels start at 54, and the file size field holds 58.
    const std::uint32_t pixelOffset = kFileHeaderSize + headerSize;
    Bytes file;
    file.Text("BM").U32le(pixelOffset + kPixelBytes).U32le(0).U32le(pixelOffset);
    file.U32le(headerSize);
    if (headerSize == 12) {
        // The 12-byte header takes 16-bit values; the casts keep the low 16 bits, so -1 is stored
        // as FF FF.
        file.U16le(static_cast<std::uint16_t>(width)).U16le(static_cast<std::uint16_t>(height));
        file.U16le(1).U16le(24);
    } else {
        file.U32le(static_cast<std::uint32_t>(width)).U32le(static_cast<std::uint32_t>(height));
        // Size, width, height, planes and bit count make 16 bytes of the information header; for
        // headerSize 40 the remaining 24 come from the zero fill below.
        file.U16le(1).U16le(24);
        // The rest of the header, but no more than a probe could look at.
        if (headerSize > 16) {
            file.Fill(std::min<std::uint32_t>(headerSize - 16, HeaderBuffer::kCapacity), 0);
        }
    }
    return file.Fill(kPixelBytes, 0x7F);
}

Bytes Gif(std::string_view signature, std::uint16_t width, std::uint16_t height) {
    Bytes file;
    file.Text(signature).U16le(width).U16le(height);
    file.Add({0x80, 0x00, 0x00});  // global table of 2 colours
    file.Add({0x20, 0x40, 0x60, 0xFF, 0xFF, 0xFF});
    file.Add({0x2C}).U16le(0).U16le(0).U16le(width).U16le(height).Add({0x00});
    file.Add({0x02, 0x02, 0x44, 0x01, 0x00});  // LZW: clear, 0, end
    return file.Add({0x3B});
}

namespace Jpeg {

Bytes Soi() {
    return Bytes{0xFF, 0xD8};
}

Bytes Eoi() {
    return Bytes{0xFF, 0xD9};
}

Bytes Jfif(unsigned char major, unsigned char minor) {
    Bytes payload;
    // Identifier with its zero byte, version, units 0, densities 1 and 1, a 0 by 0 thumbnail: 14
    // bytes, so the length is 16.
    payload.Text(std::string_view("JFIF\0", 5)).Add({major, minor, 0x00}).U16be(1).U16be(1);
    return Segment(0xE0, payload.Add({0x00, 0x00}));
}

Bytes Jfxx(unsigned char extension) {
    Bytes payload;
    payload.Text(std::string_view("JFXX\0", 5)).Add({extension});
    return Segment(0xE0, payload);
}

Bytes Segment(unsigned char code, const Bytes& payload) {
    Bytes segment{0xFF, code};
    // The length counts its own two bytes: a 14-byte payload gives 16.
    segment.U16be(static_cast<std::uint16_t>(payload.size() + 2));
    return segment.Add(payload);
}

Bytes Frame(unsigned char code, std::uint16_t height, std::uint16_t width) {
    Bytes payload{0x08};
    // Precision 8, height, width, then one component (id 1, sampling 0x11, table 0): 9 bytes, so
    // the length is 11.
    payload.U16be(height).U16be(width).Add({0x01, 0x01, 0x11, 0x00});
    return Segment(code, payload);
}

Bytes Sos() {
    Bytes scan = Segment(0xDA, Bytes{0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
    // In the entropy-coded bytes, FF 00 is a stuffed byte and not a marker.
    return scan.Add({0x12, 0x34, 0xFF, 0x00, 0x56});
}

Bytes Small(std::uint16_t height, std::uint16_t width, const Bytes& app0) {
    return Bytes{}.Add(Soi()).Add(app0).Add(Frame(0xC0, height, width)).Add(Sos()).Add(Eoi());
}

Bytes Typical() {
    Bytes dqt;
    dqt.Add({0x00}).Fill(64, 0x10);
    // Precision 8, height 0x01E0 = 480, width 0x0280 = 640, three components: a 15-byte payload,
    // so the length is 17.
    Bytes frame{0x08, 0x01, 0xE0, 0x02, 0x80, 0x03};
    frame.Add({0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01});
    Bytes dht;
    dht.Add({0x00}).Fill(16, 0x01).Fill(12, 0x05);
    return Bytes{}
        .Add(Soi())
        .Add(Jfif(1, 2))
        .Add(Segment(0xDB, dqt))
        .Add(Segment(0xC0, frame))
        .Add(Segment(0xC4, dht))
        .Add(Sos())
        .Add(Eoi());
}

}  // namespace Jpeg
