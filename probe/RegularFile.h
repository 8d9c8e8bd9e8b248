#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <utility>

#include "posix/Descriptor.h"

// An open regular file: its descriptor and the size it had when it was
// opened. It owns the descriptor and closes it when it goes, so no path
// out of a read, an exception included, leaves a descriptor behind. One
// that is not open may tell why.
class RegularFile {
  public:
    RegularFile() = default;
    // Not open, for the reason error (see FileAccess::Reason).
    static RegularFile NotOpened(int error) {
        RegularFile file;
        file.error_ = error;
        return file;
    }
    // Takes descriptor over; status is what fstat reported for it.
    RegularFile(Descriptor descriptor, const struct stat& status)
        : descriptor_(std::move(descriptor)),
          size_(status.st_size),
          device_(status.st_dev),
          inode_(status.st_ino) {}

    bool IsOpen() const { return descriptor_.Get() >= 0; }
    int Fd() const { return descriptor_.Get(); }
    std::int64_t Size() const { return size_; }
    dev_t Device() const { return device_; }
    // Why the file is not open; 0 when it is, or when no reason was given.
    int Error() const { return error_; }

    // True when status describes this very file.
    bool IsFileOf(const struct stat& status) const {
        return IsOpen() && status.st_dev == device_ && status.st_ino == inode_;
    }

  private:
    Descriptor descriptor_;
    std::int64_t size_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    int error_ = 0;
};
