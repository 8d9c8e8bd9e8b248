#include "probe/ByteSource.h"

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

int ByteSource::Refill() {
    bufferStart_ = position_;
    bufferLength_ = static_cast<std::int64_t>(reader_(buffer_, kBlockSize, position_));
    if (bufferLength_ <= 0) {
        bufferLength_ = 0;
        atEnd_ = true;
        return -1;
    }
    return buffer_[position_++ - bufferStart_];
}
