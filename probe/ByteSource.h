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
// stays inside the buffer costs no system call.
class ByteSource {
public:
    // Reads up to size bytes at the absolute offset into into; returns how
    // many it delivered, 0 at the end and on any error.
    using BlockReader = std::function<std::size_t(unsigned char* into, std::size_t size,
                                                  std::int64_t offset)>;

    explicit ByteSource(BlockReader reader) : reader_(std::move(reader)) {}

    int Read() {
        if (position_ >= bufferStart_ && position_ < bufferStart_ + bufferLength_) {
            return buffer_[position_++ - bufferStart_];
        }
        return Refill();
    }

    void Move(std::int64_t delta);
    bool AtEnd() const { return atEnd_; }

private:
    static constexpr std::size_t kBlockSize = 4096;

    int Refill();

    BlockReader reader_;
    unsigned char buffer_[kBlockSize];
    std::int64_t bufferStart_ = 0;
    std::int64_t bufferLength_ = 0;
    std::int64_t position_ = 0;
    bool atEnd_ = false;
};
