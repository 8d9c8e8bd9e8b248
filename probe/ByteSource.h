#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// The JPEG walk's only way to the file's bytes: one byte at a time through a
// buffer of its own, with one end-of-input rule. A read that finds no byte
// yields -1 and sets the end mark, which no later move clears. A move is
// relative to the read position and may land past the end (the next read
// then yields -1); a move that would land before the first byte is refused,
// as a stream refuses it, and leaves the position where it was. A move that
// stays inside the buffer costs no system call, and a search for a byte runs
// through the buffer with memchr and over a file's holes without reading them.
//
// The work is bounded whatever the file system reports: the buffer holds
// bytes of one block of kBlockSize at a time, a block is counted each time
// the reads go to it from another, and once kBlockBudget blocks have been
// counted the source ends as a file would (the mark is set). So no more than kBlockBudget blocks
// are ever read, on a file system that reports no holes or one whose data is shared (reflinks) as
// much as on any other. Which blocks a walk goes to depends on the bytes alone, never on how the
// reads were cut, so a walk over a file in memory and over the same file on disk end at the same
// place.
class ByteSource {
  public:
    static constexpr std::int64_t kBlockSize = 4096;
    static constexpr int kBlockBudget = 1024;

    // Reads up to size bytes at the absolute offset into into; returns how
    // many it delivered, 0 at the end and on any error.
    using BlockReader =
        std::function<std::size_t(unsigned char* into, std::size_t size, std::int64_t offset)>;

    // Where stored bytes begin again at or after offset (a file's holes read
    // as zero bytes); offset itself where it cannot tell.
    using DataFinder = std::function<std::int64_t(std::int64_t offset)>;

    explicit ByteSource(BlockReader reader, DataFinder findData = {})
        : reader_(std::move(reader)), findData_(std::move(findData)) {}

    int Read() {
        if (position_ >= bufferStart_ && position_ < bufferStart_ + bufferLength_) {
            return buffer_[position_++ - bufferStart_];
        }
        return Refill();
    }

    // Reads bytes up to and including the next one equal to value, which it
    // returns; -1 (and the end mark) when none is left. Reading them one by
    // one would give the same.
    int ReadUntil(unsigned char value);

    void Move(std::int64_t delta);
    bool AtEnd() const { return atEnd_; }

  private:
    int Refill();
    bool EnterBlock();
    void SkipHoles(unsigned char value);

    BlockReader reader_;
    DataFinder findData_;
    unsigned char buffer_[kBlockSize];
    std::int64_t bufferStart_ = 0;
    std::int64_t bufferLength_ = 0;
    std::int64_t position_ = 0;
    std::int64_t block_ = -1;  // of the last refill
    int blocksEntered_ = 0;
    bool atEnd_ = false;
};
