/*
 * Closes an open file's descriptor when the object goes, and hands the descriptor over on a move,
 * leaving the moved-from file not open with size -1.
 */
#include "probe/RegularFile.h"

#include <unistd.h>

#include <utility>

RegularFile::~RegularFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      size_(std::exchange(other.size_, -1)),
      device_(other.device_),
      inode_(other.inode_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        // The old descriptor moves into a temporary that closes it at the end of this block, so
        // assigning over an open file leaves nothing open.
        RegularFile old(std::move(*this));
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = std::exchange(other.size_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}
