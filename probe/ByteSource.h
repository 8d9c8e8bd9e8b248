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
class ByteSource {
  public:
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
    static constexpr std::size_t kBlockSize = 4096;

    int Refill();
    void SkipHoles(unsigned char value);

    BlockReader reader_;
    DataFinder findData_;
    unsigned char buffer_[kBlockSize];
    std::int64_t bufferStart_ = 0;
    std::int64_t bufferLength_ = 0;
    std::int64_t position_ = 0;
    bool atEnd_ = false;
};
