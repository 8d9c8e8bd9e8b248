// The marker walk's work is bounded by the bytes it meets, never by the
// file's size, on a file system that reports no holes (terabytes of zero
// bytes read as data) or whose data is shared (one piece of stored data
// cloned over and over): it reads at most ByteSource::kBlockBudget blocks,
// while real files, camera files with every large segment the format
// allows included, end their walk far inside that bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "probe/ByteSource.h"
#include "probe/JpegWalk.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/MemoryFile.h"

namespace {

using namespace Jpeg;

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;
constexpr std::int64_t TiB = MiB * MiB;
// The most bytes the walk may read from one file.
constexpr std::int64_t kBound = ByteSource::kBlockBudget * ByteSource::kBlockSize;

// A JFIF start whose FF D8 the walk reads as a fill byte and a stray D8: the
// walk searches on for a start of image to the end of the file.
const Bytes kMissedStart{0xFF, 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46,
                         0x00, 0x01, 0x02, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};

Bytes Jfif102() {
    return Bytes{}.Add(Soi()).Add(Jfif(1, 2));
}

// A file of size bytes whose stored bytes repeat every period bytes, as
// cloned extents share one piece of data: period.size() bytes of the piece,
// zeros after them, all of it data to the file system.
ByteSource::BlockReader Repeating(Bytes piece, std::int64_t period, std::int64_t size,
                                  MemoryFile::Counts& counts) {
    return [piece, period, size, &counts](unsigned char* into, std::size_t wanted,
                                          std::int64_t offset) {
        ++counts.calls;
        const auto count = static_cast<std::size_t>(
            std::clamp<std::int64_t>(size - offset, 0, static_cast<std::int64_t>(wanted)));
        if (static_cast<std::int64_t>(count) > counts.budget - counts.bytes) {
            counts.overrun = true;
            return std::size_t{0};
        }
        counts.bytes += static_cast<std::int64_t>(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto at =
                static_cast<std::size_t>((offset + static_cast<std::int64_t>(i)) % period);
            into[i] = at < piece.size() ? piece[at] : 0;
        }
        return count;
    };
}

// A file that reports no holes, and the bytes its reader may deliver before
// the test calls it an overrun: the bound, and a block of slack. Without the
// bound each of these files would be read to its end.
struct UnboundedCase {
    const char* name;
    std::function<ByteSource::BlockReader(MemoryFile::Counts&)> reader;
    const char* detail;
};

std::vector<UnboundedCase> UnboundedCases() {
    static const MemoryFile missedStart = MemoryFile(kMissedStart.data(), kMissedStart.size());
    static const MemoryFile afterTheStart = MemoryFile(Jfif102().data(), Jfif102().size());
    // Zeros to the end, read as data (no finder): a file truncated to its
    // size on a file system that keeps no holes.
    static const MemoryFile zerosAfterMissedStart = MemoryFile(missedStart).Extend(16 * TiB);
    static const MemoryFile zerosAfterTheStart = MemoryFile(afterTheStart).Extend(4 * TiB);
    // Comment segments of the longest length, one after another.
    const Bytes longComment = Bytes{0xFF, 0xFE, 0xFF, 0xFF};
    return {
        {"ZerosAfterAMissedStart",
         [](MemoryFile::Counts& counts) { return zerosAfterMissedStart.Reader(&counts); },
         "JPEG()"},
        {"ZerosAfterTheStart",
         [](MemoryFile::Counts& counts) { return zerosAfterTheStart.Reader(&counts); },
         "JPEG(JFIF0102)"},
        {"OneMebibyteClonedToATebibyte",
         [](MemoryFile::Counts& counts) { return Repeating(kMissedStart, MiB, TiB, counts); },
         "JPEG()"},
        {"LongestSegmentsClonedToATebibyte",
         [longComment](MemoryFile::Counts& counts) {
             return Repeating(longComment, 2 + 0xFFFF, TiB, counts);
         },
         "JPEG()"},
    };
}

TEST(WalkBound, AFileThatReportsNoHolesIsReadOnlyUpToTheBound) {
    for (const UnboundedCase& c : UnboundedCases()) {
        MemoryFile::Counts counts;
        counts.budget = kBound + ByteSource::kBlockSize;
        ByteSource in(c.reader(counts));
        const JpegWalkResult walked = WalkJpeg(in);
        EXPECT_FALSE(counts.overrun) << c.name;
        EXPECT_LE(counts.bytes, kBound) << c.name;
        EXPECT_LE(counts.calls, ByteSource::kBlockBudget + 1) << c.name;
        EXPECT_TRUE(in.AtEnd()) << c.name;
        EXPECT_EQ(walked.detail, c.detail) << c.name;
        EXPECT_EQ(walked.width, 0) << c.name;
        EXPECT_EQ(walked.height, 0) << c.name;
    }
}

// A camera file with every large segment at its longest: Exif, an ICC
// profile in the most pieces the format allows (255), XMP and extended XMP,
// a thumbnail, before the frame header. Its walk passes each over by its
// length and ends far inside the bound.
TEST(WalkBound, TheLargestSegmentsACameraFileHoldsStayFarInsideTheBound) {
    Bytes file = Jfif102();
    const Bytes longest = Bytes().Fill(0xFFFF - 2, 0x20);
    file.Add(Segment(0xE1, longest));
    for (int piece = 0; piece < 255; ++piece) {
        file.Add(Segment(0xE2, longest));
    }
    for (int piece = 0; piece < 20; ++piece) {
        file.Add(Segment(0xE1, longest));
    }
    file.Add(Segment(0xED, longest)).Add(Frame(0xC0, 3000, 4000)).Add(Sos()).Add(Eoi());
    const MemoryFile memory(file.data(), file.size());
    MemoryFile::Counts counts;
    ByteSource in(memory.Reader(&counts));
    const JpegWalkResult walked = WalkJpeg(in);
    EXPECT_EQ(walked.width, 4000);
    EXPECT_EQ(walked.height, 3000);
    EXPECT_EQ(walked.detail, "JPEG(JFIF0102)");
    EXPECT_LE(counts.bytes, kBound / 2);
}

// Where the bound ends a walk depends on the bytes alone: reads cut at any
// size, or a finder that jumps the holes, meet it at the same place. Here
// the frame header lies just past the bound, behind comment segments of
// 8 KiB, and one segment fewer brings it inside.
TEST(WalkBound, ReadsCutAnyhowMeetTheBoundAtTheSamePlace) {
    const auto file = [](int comments) {
        Bytes bytes = Jfif102();
        const Bytes comment = Bytes().Fill(8 * KiB - 4, 0x20);
        for (int i = 0; i < comments; ++i) {
            bytes.Add(Segment(0xFE, comment));
        }
        return bytes.Add(Frame(0xC0, 7, 9)).Add(Sos());
    };
    // Each comment costs the walk the one block its marker lies in; the
    // block after it is passed over unread. The first block holds the start.
    const int withinTheBound = ByteSource::kBlockBudget - 1;
    const struct {
        int comments;
        std::uint16_t width;
    } cases[] = {{withinTheBound, 9}, {withinTheBound + 1, 0}};
    for (const auto& c : cases) {
        const Bytes bytes = file(c.comments);
        const MemoryFile memory(bytes.data(), bytes.size());
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{1000}, std::size_t{1} << 20}) {
            ByteSource in(memory.Reader(nullptr, chunk), memory.Finder());
            EXPECT_EQ(WalkJpeg(in).width, c.width) << c.comments << " comments, chunk " << chunk;
        }
    }
}

}  // namespace
