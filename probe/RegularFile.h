#pragma once

#include <cstdint>

// An open regular file: its descriptor and the size it had when it was
// opened. It owns the descriptor and closes it when it goes, so no path
// out of a read, an exception included, leaves a descriptor behind.
class RegularFile {
  public:
    RegularFile() = default;
    RegularFile(int descriptor, std::int64_t size) : descriptor_(descriptor), size_(size) {}
    ~RegularFile();

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    int Descriptor() const { return descriptor_; }
    std::int64_t Size() const { return size_; }

  private:
    int descriptor_ = -1;
    std::int64_t size_ = -1;
};
