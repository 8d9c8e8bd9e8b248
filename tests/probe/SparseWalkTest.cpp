// Files with holes: the marker walk, passing over the holes without reading
// them, gives what reading the file byte by byte gives (holes read as
// zeros), in memory and from disk, and the work it does follows the bytes
// the file stores, not its size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "posix/Descriptor.h"
#include "probe/JpegWalk.h"
#include "probe/RowTexts.h"
#include "tests/probe/ScanRecorder.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/MemoryFile.h"

namespace {

using namespace Jpeg;

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;
// The largest file ext4 holds with 4 KiB blocks.
constexpr std::int64_t kLargestFile = 16 * MiB * MiB - 4 * KiB;

// A JFIF start whose FF D8 the walk reads as a fill byte and a stray D8: the
// header holds a start, the walk finds none and searches on to the end.
const Bytes kMissedStart{0xFF, 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46,
                         0x00, 0x01, 0x02, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};

Bytes Jfif102() {
    return Bytes{}.Add(Soi()).Add(Jfif(1, 2));
}

Bytes FrameAndScan(std::uint16_t height, std::uint16_t width) {
    return Bytes{}.Add(Frame(0xC0, height, width)).Add(Sos());
}

struct SparseCase {
    const char* name;
    std::vector<std::pair<std::int64_t, Bytes>> stored;  // offset, bytes
    std::int64_t size;                                   // at least the end of the last
};

MemoryFile FileOf(const SparseCase& c) {
    MemoryFile file;
    for (const auto& [offset, bytes] : c.stored) {
        file.Store(offset, bytes.data(), bytes.size());
    }
    return file.Extend(c.size);
}

std::vector<SparseCase> Cases() {
    std::vector<std::pair<std::int64_t, Bytes>> comments{{0, Jfif102()}};
    for (std::int64_t at = 10000; at < 1000000; at += 10000) {
        comments.emplace_back(at, Segment(0xFE, Bytes{}.Text("note")));
    }
    comments.emplace_back(1000000, FrameAndScan(7, 9));
    return {
        {"FrameBehindAHole", {{0, Jfif102()}, {MiB, FrameAndScan(32, 48)}}, MiB + 4 * KiB},
        {"HoleToTheEndAfterTheStart", {{0, Jfif102()}}, MiB},
        {"StartMissedThenHoleToTheEnd", {{0, kMissedStart}}, MiB},
        {"StartFoundBehindAHole",
         {{0, kMissedStart}, {512 * KiB, Jfif102().Add(FrameAndScan(5, 6))}},
         768 * KiB},
        {"SegmentLengthLandsInAHole",
         {{0, Jfif102().Add({0xFF, 0xFE, 0x40, 0x00})}, {64 * KiB + 100, FrameAndScan(3, 4)}},
         64 * KiB + 200},
        {"FfLastBeforeAHole",
         {{0, Jfif102().Add({0xFF})}, {4 * KiB, Bytes{0xC0, 0x00, 0x0B, 0x08, 0x00, 0x20}}},
         8 * KiB},
        {"FillByteBeforeAHoleHidesNoFrame",
         {{0, Jfif102().Add({0xFF})}, {64 * KiB, FrameAndScan(11, 12)}},
         72 * KiB},
        {"FrameHeaderCutByAHole",
         {{0, Jfif102().Add({0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00})}, {8 * KiB, FrameAndScan(1, 2)}},
         12 * KiB},
        {"DataInsideABlockBetweenHoles",
         {{0, Jfif102()}, {4 * KiB + 3, Bytes{0x01}}, {12 * KiB - 1, FrameAndScan(13, 14)}},
         16 * KiB},
        {"ManyStoredPieces", comments, 1000000 + 4 * KiB},
    };
}

// The walk reading one byte a call and knowing nothing of holes.
JpegWalkResult WalkByteByByte(const MemoryFile& file) {
    ByteSource in(file.Reader(nullptr, 1));
    return WalkJpeg(in);
}

void ExpectSameWalk(const JpegWalkResult& walked, const JpegWalkResult& expected,
                    const char* name) {
    EXPECT_EQ(walked.width, expected.width) << name;
    EXPECT_EQ(walked.height, expected.height) << name;
    EXPECT_EQ(walked.detail, expected.detail) << name;
}

// Bytes this thread has read through read-like calls; -1 where the system
// does not say.
std::int64_t BytesReadByThisThread() {
    std::ifstream io("/proc/thread-self/io");
    std::string field;
    std::int64_t value = -1;
    while (io >> field >> value) {
        if (field == "rchar:") {
            return value;
        }
    }
    return -1;
}

TEST(SparseWalk, PassesHolesAsByteByByteReadingWouldAndReadsOnlyNearStoredBytes) {
    for (const SparseCase& c : Cases()) {
        const MemoryFile file = FileOf(c);
        MemoryFile::Counts counts;
        ByteSource in(file.Reader(&counts), file.Finder());
        ExpectSameWalk(WalkJpeg(in), WalkByteByByte(file), c.name);
        EXPECT_LE(counts.bytes, 4 * file.BlockBytes(4 * KiB) + 64 * KiB) << c.name;
    }
}

TEST(SparseWalk, FilesOnDiskScanToTheRowsOfByteByByteReading) {
    TempFolder folder;
    std::vector<RowRecorder::Row> expected;
    for (const SparseCase& c : Cases()) {
        const MemoryFile file = FileOf(c);
        const std::string name = std::string(c.name) + ".jpg";
        ASSERT_TRUE(file.WriteTo(folder.PathOf(name))) << name;
        const JpegWalkResult walked = WalkByteByByte(file);
        ImageFacts facts;
        facts.width = walked.width;
        facts.height = walked.height;
        facts.detail = walked.detail;
        const std::array<std::string, 4> texts = SubItemTexts(c.size, facts);
        expected.push_back({name, texts[0], texts[1], texts[2], texts[3]});
    }
    RowRecorder list;
    ::alarm(20);  // a walk that reads the holes ends the test program
    EXPECT_EQ(Scan(folder, list), 0);
    ::alarm(0);
    for (const RowRecorder::Row& row : expected) {
        const RowRecorder::Row* found = list.Find(row[0]);
        ASSERT_NE(found, nullptr) << row[0];
        EXPECT_EQ(*found, row);
    }
}

// 21 bytes, then a hole to 16 TiB - 4 KiB: read byte by byte, hours.
MemoryFile WorstFile() {
    MemoryFile file;
    file.Store(0, kMissedStart.data(), kMissedStart.size());
    return file.Extend(kLargestFile);
}

TEST(SparseWalk, WorstStartInMemoryReadsOneBlock) {
    const MemoryFile file = WorstFile();
    MemoryFile::Counts counts;
    counts.budget = 64 * KiB;
    ByteSource in(file.Reader(&counts), file.Finder());
    const JpegWalkResult walked = WalkJpeg(in);
    EXPECT_FALSE(counts.overrun);
    EXPECT_LE(counts.bytes, 4 * KiB);
    EXPECT_EQ(walked.detail, "JPEG()");
    EXPECT_EQ(walked.width, 0);
    EXPECT_EQ(walked.height, 0);
}

TEST(SparseWalk, WorstStartOnDiskScansWithoutReadingItsHole) {
    TempFolder folder;
    const std::string path = folder.PathOf("worst.jpg");
    if (!WorstFile().WriteTo(path)) {
        GTEST_SKIP() << "the file system of " << folder.Path() << " holds no file of 16 TiB";
    }
    if (const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC)); file.IsOpen()) {
        const off_t hole = ::lseek(file.Get(), 0, SEEK_HOLE);
        if (hole < 0 || hole >= kLargestFile) {
            GTEST_SKIP() << "the file system of " << folder.Path()
                         << " reports no holes (SEEK_HOLE): the file would be read in full";
        }
    }
    RowRecorder list;
    const std::int64_t before = BytesReadByThisThread();
    ::alarm(20);  // reading the hole would take hours: end the test program
    EXPECT_EQ(Scan(folder, list), 0);
    ::alarm(0);
    const std::int64_t after = BytesReadByThisThread();
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0],
              (RowRecorder::Row{"worst.jpg", "17592186040320", Six(0), "0", "JPEG()"}));
    if (before >= 0 && after >= 0) {
        EXPECT_LE(after - before, 64 * KiB);
    }
}

}  // namespace
