/*
 * Checks ByteSource, a byte reader over a read callback that moves relative to its position. It
 * reads byte by byte, returns -1 and sets the end mark once past the last byte, and refuses moves
 * before the start. ReadUntil searches ahead for a byte, and an optional finder maps an offset
 * inside a hole to where data resumes. MemoryFile supplies the reader; it can deliver a few bytes
 * per call and count its calls, so the tests also show that reads are buffered and holes are not
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "probe/ByteSource.h"
#include "tests/support/MemoryFile.h"

namespace {

// The bytes vary with position, and the i / 256 term makes bytes 256 apart differ, so a read from
// a shifted offset shows.
std::vector<unsigned char> Counting(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    }
    return bytes;
}

TEST(ByteSource, ReadsEveryByteThenMinusOneAndKeepsTheEndMark) {
    const std::vector<unsigned char> bytes = Counting(10000);
    const MemoryFile file(bytes.data(), bytes.size());
    MemoryFile::Counts counts;
    ByteSource in(file.Reader(&counts));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_FALSE(in.AtEnd());
        ASSERT_EQ(in.Read(), bytes[i]) << i;
    }
    // Reading the last byte does not set the end mark yet. Only the failed read after it does, and
    // a later move back keeps the mark.
    EXPECT_FALSE(in.AtEnd());
    EXPECT_EQ(in.Read(), -1);
    EXPECT_TRUE(in.AtEnd());
    in.Move(-5000);
    EXPECT_TRUE(in.AtEnd());
    // Fewer than 10 reader calls for 10000 bytes shows that reads go through a buffer.
    EXPECT_LT(counts.calls, 10);
}

TEST(ByteSource, ShortDeliveriesAreNotTheEnd) {
    const std::vector<unsigned char> bytes = Counting(50);
    const MemoryFile file(bytes.data(), bytes.size());
    // This reader delivers at most 3 bytes per call.
    ByteSource in(file.Reader(nullptr, 3));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_EQ(in.Read(), bytes[i]) << i;
    }
    EXPECT_EQ(in.Read(), -1);
}

TEST(ByteSource, MovesAreRelativeAndMayPassTheEnd) {
    const std::vector<unsigned char> bytes = Counting(10000);
    const MemoryFile file(bytes.data(), bytes.size());
    ByteSource in(file.Reader());
    in.Move(5000);
    EXPECT_EQ(in.Read(), bytes[5000]);
    // After reading byte 5000 the position is 5001, so moving -4001 lands on 1000.
    in.Move(-4001);
    EXPECT_EQ(in.Read(), bytes[1000]);
    // 1001 + 8998 = 9999, which is the last byte.
    in.Move(8998);
    EXPECT_EQ(in.Read(), bytes[9999]);
    EXPECT_FALSE(in.AtEnd());
    in.Move(-2);
    EXPECT_EQ(in.Read(), bytes[9998]);
    in.Move(70000);
    EXPECT_EQ(in.Read(), -1);
    EXPECT_TRUE(in.AtEnd());
}

TEST(ByteSource, AReadAtTheEndDoesNotAdvance) {
    const std::vector<unsigned char> bytes = Counting(4);
    const MemoryFile file(bytes.data(), bytes.size());
    ByteSource in(file.Reader());
    in.Move(4);
    // A failed read leaves the position at 4, so one step back reaches byte 3.
    EXPECT_EQ(in.Read(), -1);
    EXPECT_EQ(in.Read(), -1);
    in.Move(-1);
    EXPECT_EQ(in.Read(), bytes[3]);
}

TEST(ByteSource, AMoveBeforeTheFirstByteIsRefused) {
    const std::vector<unsigned char> bytes = Counting(20);
    const MemoryFile file(bytes.data(), bytes.size());
    ByteSource in(file.Reader());
    in.Read();
    in.Read();
    // From position 2, moving -3 would go before byte 0. The move is ignored and the position
    // stays 2.
    in.Move(-3);
    EXPECT_EQ(in.Read(), bytes[2]);
    EXPECT_FALSE(in.AtEnd());
}

// Searching for a byte gives what reading one byte at a time gives: the
// same stops, the same bytes after each, the same end; also where the
// reader delivers a few bytes at a time and where a finder jumps holes.
TEST(ByteSource, ReadUntilStopsWhereByteByByteReadingWould) {
    std::vector<unsigned char> bytes = Counting(20000);
    std::fill(bytes.begin() + 3000, bytes.begin() + 15000, 0);  // a hole
    // Maps any offset inside the zero-filled hole to 15000, where data resumes; every other offset
    // is returned unchanged.
    const auto findData = [](std::int64_t offset) {
        return offset >= 3000 && offset < 15000 ? std::int64_t{15000} : offset;
    };
    // A chunk of 7 splits reads into small deliveries, while 100000 lets the reader deliver
    // everything at once.
    for (const std::size_t chunk : {std::size_t{7}, std::size_t{100000}}) {
        const MemoryFile file(bytes.data(), bytes.size());
        ByteSource searched(file.Reader(nullptr, chunk), findData);
        ByteSource stepped(file.Reader(nullptr, chunk));
        for (;;) {
            int byte;
            do {
                byte = stepped.Read();
            } while (byte != 0xFF && byte != -1);
            // ReadUntil returns the 0xFF it found, or -1 at the end, and leaves the position just
            // after it; the Read below compares that position.
            ASSERT_EQ(searched.ReadUntil(0xFF), byte);
            ASSERT_EQ(searched.Read(), stepped.Read());
            if (byte == -1) {
                break;
            }
        }
        EXPECT_TRUE(searched.AtEnd());
    }
}

TEST(ByteSource, ReadUntilPassesOverHolesWithoutReadingThem) {
    const std::vector<unsigned char> bytes(1 << 20, 0);
    const MemoryFile file(bytes.data(), bytes.size());
    MemoryFile::Counts counts;
    // The finder says data begins only at 1 << 20, the end of the file. The search must therefore
    // reach the end with at most two reader calls.
    ByteSource in(file.Reader(&counts), [](std::int64_t) { return std::int64_t{1} << 20; });
    EXPECT_EQ(in.ReadUntil(0xFF), -1);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_LE(counts.calls, 2);
}

}  // namespace
