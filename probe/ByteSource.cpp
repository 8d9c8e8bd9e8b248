#include "probe/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <limits>

void ByteSource::Move(std::int64_t delta) {
    if (delta < -position_) {
        return;
    }
    if (delta > std::numeric_limits<std::int64_t>::max() - position_) {
        return;
    }
    position_ += delta;
}

// Counts a refill that goes to another block than the last one; false once
// the budget is spent.
bool ByteSource::EnterBlock() {
    const std::int64_t block = position_ / kBlockSize;
    if (block == block_) {
        return true;
    }
    if (blocksEntered_ == kBlockBudget) {
        return false;
    }
    ++blocksEntered_;
    block_ = block;
    return true;
}

// Reads from the position to the end of its block, never further: a short
// read or a move back within the block costs another read of the same block,
// which the budget does not count.
int ByteSource::Refill() {
    bufferStart_ = position_;
    bufferLength_ = 0;
    if (EnterBlock()) {
        const auto wanted = static_cast<std::size_t>(kBlockSize - position_ % kBlockSize);
        bufferLength_ = static_cast<std::int64_t>(reader_(buffer_, wanted, position_));
    }
    if (bufferLength_ <= 0) {
        bufferLength_ = 0;
        atEnd_ = true;
        return -1;
    }
    return buffer_[position_++ - bufferStart_];
}

int ByteSource::ReadUntil(unsigned char value) {
    for (;;) {
        const std::int64_t left = bufferStart_ + bufferLength_ - position_;
        if (position_ >= bufferStart_ && left > 0) {
            const unsigned char* from = buffer_ + (position_ - bufferStart_);
            const void* hit = std::memchr(from, value, static_cast<std::size_t>(left));
            if (hit != nullptr) {
                position_ += static_cast<const unsigned char*>(hit) - from + 1;
                return value;
            }
            position_ += left;
            SkipHoles(value);
        }
        const int byte = Refill();
        if (byte == -1 || byte == value) {
            return byte;
        }
    }
}

// A hole holds only zero bytes, so a search for any other byte may start
// again where the stored bytes do.
void ByteSource::SkipHoles(unsigned char value) {
    if (value != 0 && findData_) {
        position_ = std::max(position_, findData_(position_));
    }
}
