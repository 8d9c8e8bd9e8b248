#include "probe/JpegWalk.h"

#include <cstring>

#include "probe/JpegMarkers.h"

namespace {

constexpr int kIdentifierSize = 5;
// Bytes read after an APP0 segment's length field: the identifier and the
// JFIF version (two bytes) or the JFXX extension code (one byte).
constexpr int kJfifHeaderRead = kIdentifierSize + 2;
constexpr int kJfxxHeaderRead = kIdentifierSize + 1;
// Bytes read after a frame header's length field: precision, height, width.
constexpr int kFrameHeaderRead = 5;
constexpr int kLengthFieldSize = 2;

int Low8(int read) {
    return read & 0xFF;
}

std::uint16_t ReadLength(ByteSource& in) {
    const int high = Low8(in.Read());
    return static_cast<std::uint16_t>(high << 8 | Low8(in.Read()));
}

// A 16-bit frame dimension from the two read values themselves, so that a
// read at the end enters the sum as -1.
std::uint16_t ReadDimension(ByteSource& in) {
    const int high = in.Read();
    const int low = in.Read();
    return static_cast<std::uint16_t>((high * 256 + low) & 0xFFFF);
}

void AppendHex(std::string& text, int read) {
    static const char kDigits[] = "0123456789abcdef";
    text += kDigits[Low8(read) >> 4];
    text += kDigits[Low8(read) & 0xF];
}

// Passes to the next FF and reads the code after it. At the end the -1
// counts as FF, and the code read after it is -1 again, which names no
// marker. Both searches below take this one road, which passes over a
// file's holes without reading them.
int ReadNextCode(ByteSource& in) {
    in.ReadUntil(JpegMarker::Prefix);
    return in.Read();
}

// An FF whose code is not D8 is passed over together with that code, so
// FF FF D8 holds no start of image.
bool FindStartOfImage(ByteSource& in) {
    while (!in.AtEnd()) {
        if (ReadNextCode(in) == JpegMarker::SOI) {
            return true;
        }
    }
    return false;
}

// Reads the APP0 header that must follow the start of image. Returns false
// when the walk should stop here: no APP0, or an identifier it does not know.
bool ReadApp0(ByteSource& in, std::string& identifierText, std::string& version) {
    const int prefix = Low8(in.Read());
    const int code = Low8(in.Read());
    if (prefix != JpegMarker::Prefix || code != JpegMarker::APP0) {
        return false;
    }
    const int length = ReadLength(in);
    char identifier[kIdentifierSize];
    for (char& byte : identifier) {
        byte = static_cast<char>(Low8(in.Read()));
    }
    identifierText.assign(identifier, strnlen(identifier, kIdentifierSize));
    if (std::memcmp(identifier, "JFIF", 4) == 0) {
        AppendHex(version, in.Read());
        AppendHex(version, in.Read());
        in.Move(length - kLengthFieldSize - kJfifHeaderRead);
        return true;
    }
    if (std::memcmp(identifier, "JFXX", 4) == 0) {
        AppendHex(version, in.Read());
        in.Move(length - kLengthFieldSize - kJfxxHeaderRead);
        return true;
    }
    return false;
}

void ReadFrameHeader(ByteSource& in, JpegWalkResult& result) {
    const int length = ReadLength(in);
    in.Read();  // sample precision
    result.height = ReadDimension(in);
    result.width = ReadDimension(in);
    in.Move(length - kLengthFieldSize - kFrameHeaderRead);
}

void WalkMarkers(ByteSource& in, JpegWalkResult& result) {
    while (!in.AtEnd()) {
        const int code = ReadNextCode(in);
        if (JpegMarker::IsFrameHeader(code)) {
            ReadFrameHeader(in, result);
        } else if (JpegMarker::IsSkippedSegment(code)) {
            in.Move(ReadLength(in) - kLengthFieldSize);
            if (code == JpegMarker::SOS) {
                return;
            }
        }
    }
}

}  // namespace

JpegWalkResult WalkJpeg(ByteSource& in) {
    JpegWalkResult result;
    std::string identifierText;
    std::string version;
    if (FindStartOfImage(in) && ReadApp0(in, identifierText, version)) {
        WalkMarkers(in, result);
    }
    result.detail = "JPEG(" + identifierText + version + ")";
    return result;
}
