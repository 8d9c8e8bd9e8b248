/*
 * Table and sweep tests for the JPEG marker walk, run through WalkBytes over files held in memory.
 * The walk needs a start-of-image marker followed directly by APP0, and it puts the APP0
 * identifier into the detail. After "JFIF" it adds two version bytes in lowercase hex; after
 * "JFXX" it adds one code byte. Height and width come from the big-endian pairs at bytes 3-4 and
 * 5-6 after each frame code, and the last frame read wins. Further tests fix how each code moves
 * the walk, how 0xFF bytes pair up, and that odd or huge lengths still end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ImageBytes.h"
#include "tests/support/MemoryWalk.h"

namespace {

using namespace Jpeg;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        joined.Add(part);
    }
    return joined;
}

// Start of image plus a JFIF APP0 of version 1.2, giving the detail JPEG(JFIF0102).
Bytes Jfif102() {
    return Join({Soi(), Jfif(1, 2)});
}

// A baseline frame of 48 by 32 written out, so that tests can hide it.
const Bytes kFrame48x32{0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x20,
                        0x00, 0x30, 0x01, 0x01, 0x11, 0x00};

// A segment of each kind the walk moves over by its length: an application
// segment, a frame, a quantization table and a comment.
constexpr unsigned char kSegmentCodes[] = {0xE0, 0xC0, 0xDB, 0xFE};

// One file together with the width, height and detail the walk must report for it.
struct WalkCase {
    const char* name;
    Bytes file;
    int width;
    int height;
    std::string detail;
};

std::vector<WalkCase> Cases() {
    const std::string jfif = "JPEG(JFIF0102)";
    const Bytes typical = Typical();
    Bytes app0Zero = Jfif102();
    // Zeroing bytes 4 and 5 gives the APP0 a length of 0 but keeps its identifier and version.
    app0Zero.Put(4, {0x00, 0x00});
    Bytes jfxxZero = Join({Soi(), Jfxx(0x10)});
    jfxxZero.Put(4, {0x00, 0x00});
    // Bytes past the end read as ff in the identifier and version. A frame size lying wholly past
    // the end reads 65279, and one whose only byte is 01 reads 255. If the first four identifier
    // bytes are not JFIF or JFXX, width and height stay 0 even with a frame behind. The identifier
    // is kept up to five bytes or its first zero. A length of 0 makes the walk read the following
    // bytes again: App0LengthZeroRereadsItsVersion takes the frame marker FF C0 as its version,
    // ffc0.
    return {
        {"JfifWithDqtBeforeSof", typical, 640, 480, jfif},
        {"ShortestFile",
         Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01}, 0, 0,
         "JPEG(JFIF01ff)"},
        {"FrameLengthAtTheEnd", Join({Jfif102(), Bytes{0xFF, 0xC0, 0x00, 0x00}}), 65279, 65279,
         jfif},
        {"DataBeforeTheImage", Join({Bytes{}.Text("no prefix byte here"), typical}), 640, 480,
         jfif},
        {"EarlierSoiWithoutApp0", Join({Bytes{0x00, 0xFF, 0xD8, 0x00}, typical}), 0, 0, "JPEG()"},
        {"FillByteHidesTheSoi", Join({Bytes{0xFF}, typical}), 0, 0, "JPEG()"},
        {"TwoFillBytesBeforeTheSoi", Join({Bytes{0xFF, 0xFF}, typical}), 640, 480, jfif},
        {"EmptyFile", Bytes{}, 0, 0, "JPEG()"},
        {"JustTheSoi", Soi(), 0, 0, "JPEG()"},
        {"NoApp0AfterTheSoi", Join({Soi(), Segment(0xDB, Bytes{0x00}), Jfif(1, 2), kFrame48x32}), 0,
         0, "JPEG()"},
        {"Jfif101", Join({Soi(), Jfif(1, 1), Frame(0xC0, 2, 3), Sos()}), 3, 2, "JPEG(JFIF0101)"},
        {"VersionDigitsAreLowercase", Join({Soi(), Jfif(1, 0x9A), Sos()}), 0, 0, "JPEG(JFIF019a)"},
        {"Jfxx13", Join({Soi(), Jfxx(0x13), Frame(0xC0, 5, 6), Sos()}), 6, 5, "JPEG(JFXX13)"},
        {"Progressive", Join({Jfif102(), Frame(0xC2, 600, 800), Sos()}), 800, 600, jfif},
        {"SecondFrameWins", Join({Jfif102(), Frame(0xC0, 1, 2), Frame(0xC1, 3, 4), Sos()}), 4, 3,
         jfif},
        {"ScanBeforeAnyFrame", Join({Jfif102(), Sos(), Frame(0xC0, 1, 2)}), 0, 0, jfif},
        {"EndOfImageDoesNotEndTheWalk", Join({Jfif102(), Eoi(), Frame(0xC0, 7, 9), Sos()}), 9, 7,
         jfif},
        {"ZeroLinesAndDnl",
         Join({Jfif102(), Frame(0xC0, 0, 16), Sos(), Segment(0xDC, Bytes{0x00, 0x10})}), 16, 0,
         jfif},
        {"DnlIsSkipped", Join({Jfif102(), Frame(0xC0, 0, 16), Segment(0xDC, kFrame48x32), Sos()}),
         16, 0, jfif},
        {"Width40000", Join({Jfif102(), Frame(0xC0, 1, 40000), Sos()}), 40000, 1, jfif},
        {"OneFillByteHidesTheFrame", Join({Jfif102(), Bytes{0xFF}, kFrame48x32, Sos()}), 0, 0,
         jfif},
        {"TwoFillBytesBeforeTheFrame", Join({Jfif102(), Bytes{0xFF, 0xFF}, kFrame48x32, Sos()}), 48,
         32, jfif},
        {"SegmentLengthZero", Join({Jfif102(), Bytes{0xFF, 0xDB, 0x00, 0x00}, kFrame48x32, Sos()}),
         48, 32, jfif},
        {"SegmentLengthOne", Join({Jfif102(), Bytes{0xFF, 0xFE, 0x00, 0x01}, kFrame48x32, Sos()}),
         48, 32, jfif},
        {"FrameLengthZero",
         Join({Jfif102(), Bytes{0xFF, 0xC0, 0x00, 0x00, 0x08, 0x00, 0x20, 0x00, 0x30}, Sos()}), 48,
         32, jfif},
        {"App0LengthZero", Join({app0Zero, kFrame48x32, Sos()}), 48, 32, jfif},
        {"FrameLengthZeroRereadsItsOwnBytes",
         Join({Jfif102(), Bytes{0xFF, 0xC0, 0x00, 0x00}, kFrame48x32, Sos()}), 48, 32, jfif},
        {"App0LengthZeroRereadsItsVersion",
         Join({Soi(), Bytes{0xFF, 0xE0, 0x00, 0x00}.Text(std::string_view("JFIF\0", 5)),
               kFrame48x32, Sos()}),
         48, 32, "JPEG(JFIFffc0)"},
        {"JfxxLengthZeroRereadsItsCode",
         Join({Soi(), Bytes{0xFF, 0xE0, 0x00, 0x00}.Text(std::string_view("JFXX\0", 5)),
               kFrame48x32, Sos()}),
         48, 32, "JPEG(JFXXff)"},
        {"JfxxLengthZero", Join({jfxxZero, kFrame48x32, Sos()}), 48, 32, "JPEG(JFXX10)"},
        {"LengthPastTheEnd",
         Join({Jfif102(), Frame(0xC0, 10, 20), Bytes{0xFF, 0xDB, 0xFF, 0xFF, 0x01}}), 20, 10, jfif},
        {"EndsInsideTheFrameHeader", Join({Jfif102(), Bytes{0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01}}),
         65279, 255, jfif},
        {"EndsRightAfterApp0", Jfif102(), 0, 0, jfif},
        {"UnknownIdentifier",
         Join({Soi(), Segment(0xE0, Bytes{}.Text(std::string("AVI1\0\0\0\0", 8))),
               Frame(0xC0, 1, 2), Sos()}),
         0, 0, "JPEG(AVI1)"},
        {"IdentifierWithoutZero",
         Join({Soi(), Segment(0xE0, Bytes{}.Text("ABCDEFG")), Frame(0xC0, 1, 2)}), 0, 0,
         "JPEG(ABCDE)"},
        {"OnlyTheFirstFourBytesNameJfif",
         Join({Soi(), Segment(0xE0, Bytes{}.Text("JFIFX").Add({0x01, 0x02})), Frame(0xC0, 1, 2),
               Sos()}),
         2, 1, "JPEG(JFIFX0102)"},
        {"ZeroInsideTheIdentifier",
         Join(
             {Soi(), Segment(0xE0, Bytes{}.Text(std::string("JF\0XX\x13", 6))), Frame(0xC0, 1, 2)}),
         0, 0, "JPEG(JF)"},
        {"IdentifierCutByTheEnd", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46}, 0, 0,
         "JPEG(JF\xFF\xFF\xFF)"},
        {"VersionCutByTheEnd", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46}, 0,
         0,
         "JPEG(JFIF\xFF"
         "ffff)"},
    };
}

TEST(WalkJpeg, ReadsTheDimensionsAndIdentifierOfEachFile) {
    for (const WalkCase& c : Cases()) {
        const JpegWalkResult result = WalkBytes(c.file);
        EXPECT_EQ(result.width, c.width) << c.name;
        EXPECT_EQ(result.height, c.height) << c.name;
        EXPECT_EQ(result.detail, c.detail) << c.name;
    }
}

enum class Road { Frame, Skip, Nothing };

// What the walk does after each code: read a frame header, pass a segment
// over by its length, or nothing.
Road RoadOf(int code) {
    switch (code) {
        case 0xC0:
        case 0xC1:
        case 0xC2:
        case 0xC3:
        case 0xC5:
        case 0xC6:
        case 0xC7:
        case 0xC9:
        case 0xCA:
        case 0xCB:
        case 0xCD:
        case 0xCE:
        case 0xCF:
            return Road::Frame;
        case 0xC4:
        case 0xCC:
        case 0xDA:
        case 0xDB:
        case 0xDC:
        case 0xDD:
        case 0xDE:
        case 0xFE:
            return Road::Skip;
        default:
            return code >= 0xE0 && code <= 0xEF ? Road::Skip : Road::Nothing;
    }
}

// Behind each code stands a segment of length 15 whose payload is a frame
// of 102 by 85. A frame code reads the payload's first bytes as its own
// header, a skip code passes the payload over, and any other code leaves the
// payload to be read byte by byte, which finds the frame inside.
TEST(WalkJpeg, ReadsFramesPassesSegmentsAndStepsOverOtherCodes) {
    // The length 00 0F covers these 15 bytes. Read as a frame header right after the code, C2 00
    // gives height 0xC200 and 0B 08 gives width 0x0B08. Walked byte by byte instead, the inner FF
    // C2 frame gives height 0x55 = 85 and width 0x66 = 102.
    const Bytes hidden{0x00, 0x0F, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x00,
                       0x55, 0x00, 0x66, 0x01, 0x01, 0x11, 0x00};
    for (int code = 0; code <= 0xFF; ++code) {
        // In no branch does the kFrame48x32 after the scan marker count.
        const Bytes file = Join(
            {Jfif102(), Bytes{0xFF, static_cast<unsigned char>(code)}, hidden, Sos(), kFrame48x32});
        const JpegWalkResult result = WalkBytes(file);
        int width = 102;
        int height = 85;
        if (RoadOf(code) == Road::Frame) {
            width = 0x0B08;
            height = 0xC200;
        } else if (RoadOf(code) == Road::Skip) {
            width = 0;
            height = 0;
        }
        EXPECT_EQ(result.width, width) << std::hex << code;
        EXPECT_EQ(result.height, height) << std::hex << code;
        EXPECT_EQ(result.detail, "JPEG(JFIF0102)") << std::hex << code;
    }
}

TEST(WalkJpeg, FillBytesCountInPairs) {
    for (int fills = 0; fills <= 6; ++fills) {
        Bytes file = Jfif102();
        file.Fill(static_cast<std::size_t>(fills), 0xFF).Add(kFrame48x32).Add(Sos());
        // An odd count leaves one 0xFF to pair with the frame's own 0xFF, so C0 is read as a plain
        // byte and the frame is missed.
        const bool seen = fills % 2 == 0;
        EXPECT_EQ(WalkBytes(file).width, seen ? 48 : 0) << fills;
    }
}

// Lengths of 0 to 8 on every kind of move run backwards or stand still;
// the walk still ends, and a frame behind them is still found.
TEST(WalkJpeg, ShortLengthsStillEnd) {
    for (const unsigned char code : kSegmentCodes) {
        for (unsigned char length = 0; length <= 8; ++length) {
            Bytes file = Jfif102();
            // For a frame code, the 08 and zeros after the length read as a 0 by 0 header, which
            // the later 48 by 32 frame replaces.
            file.Add({0xFF, code, 0x00, length, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00});
            file.Add(kFrame48x32).Add(Sos());
            EXPECT_EQ(WalkBytes(file).width, 48) << std::hex << int{code} << " " << int{length};
        }
    }
}

TEST(WalkJpeg, HugeLengthsMoveForwardAndEnd) {
    for (const unsigned char code : kSegmentCodes) {
        Bytes file = Jfif102();
        // A length of 65535 carries the walk past the 100 zeros, the frame and the scan, so width
        // stays 0. For C0 the header read here is all zeros.
        file.Add({0xFF, code, 0xFF, 0xFF}).Fill(100, 0x00).Add(kFrame48x32).Add(Sos());
        EXPECT_EQ(WalkBytes(file).width, 0) << std::hex << int{code};
    }
}

TEST(WalkJpeg, ReadsAcrossManyBlocks) {
    Bytes comment;
    // Five 60000-byte comments and 5000 zeros put the frame past byte 305000. Frame takes height
    // before width.
    comment.Fill(60000, 0x00);
    Bytes file = Jfif102();
    for (int i = 0; i < 5; ++i) {
        file.Add(Segment(0xFE, comment));
    }
    file.Fill(5000, 0x00).Add(Frame(0xC0, 4321, 1234)).Add(Sos());
    const JpegWalkResult result = WalkBytes(file);
    EXPECT_EQ(result.width, 1234);
    EXPECT_EQ(result.height, 4321);
}

}  // namespace
