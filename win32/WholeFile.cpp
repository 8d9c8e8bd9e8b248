#include "win32/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace WholeFile {
namespace {

// One open descriptor, closed when the object goes.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }

  private:
    int descriptor_;
};

// Reads up to limit + 1 bytes, so that a file that grew past limit shows.
std::optional<std::string> ReadAtMost(int descriptor, std::size_t limit) {
    std::string bytes(limit + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const auto got = read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit) {
        return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

std::optional<std::string> Read(const std::string& path, std::size_t limit, Links links) {
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const Descriptor looked(open(path.c_str(), O_PATH | O_CLOEXEC | noFollow));
    struct stat facts {};
    if (looked.get() < 0 || fstat(looked.get(), &facts) != 0 || !S_ISREG(facts.st_mode) ||
        static_cast<std::size_t>(facts.st_size) > limit) {
        return std::nullopt;
    }
    // The descriptor's own entry in /proc reopens exactly the file looked at.
    const auto reopen = "/proc/self/fd/" + std::to_string(looked.get());
    const Descriptor file(open(reopen.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return std::nullopt;
    }
    return ReadAtMost(file.get(), limit);
}

}  // namespace WholeFile
