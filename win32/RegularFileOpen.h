#pragma once

#include <cstddef>
#include <string>
#include <utility>

// Opening a file for reading only once it is known to be a regular file,
// for the readers of win32/ (the help page and its pictures, the first bytes
// of a file about to be handed to another program).
namespace RegularFileOpen {

// One open descriptor, closed when the object goes.
class OwnedDescriptor {
  public:
    OwnedDescriptor() = default;
    explicit OwnedDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~OwnedDescriptor();
    OwnedDescriptor(OwnedDescriptor&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)) {}
    OwnedDescriptor& operator=(OwnedDescriptor&&) = delete;
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

    int get() const { return descriptor_; }

  private:
    int descriptor_ = -1;
};

enum class Links { Follow, Refuse };

struct Opened {
    OwnedDescriptor file;  // open for reading, or -1
    int error = 0;         // errno when the name or the file could not be
                           // opened; 0 when it leads to no regular file
    std::size_t size = 0;  // the file's size as it was looked at
};

// The regular file at path, open for reading. The name is first looked at
// through a descriptor that opens nothing (O_PATH), and the file is opened
// only once that descriptor shows a regular file, through that same
// descriptor: a FIFO or a device put under the name is never opened. With
// Links::Refuse a symbolic link is not followed and so not opened.
Opened Open(const std::string& path, Links links);

struct Filled {
    std::size_t count = 0;  // bytes read into the buffer
    bool failed = false;    // a read failed before the buffer was full or the file ended
};

// Reads until size bytes are in buffer or the file ends, reading again
// after an interrupted call.
Filled ReadFull(int descriptor, char* buffer, std::size_t size);

}  // namespace RegularFileOpen
