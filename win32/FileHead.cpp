/*
 * Reads the first kHeadSize bytes of a regular file. The path is opened with O_PATH and checked
 * with fstat, then reopened for reading through /proc/self/fd, so the bytes come from the file
 * that was checked even if the name changes in between.
 */
#include "win32/FileHead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "win32/ErrorCodes.h"

namespace FileHead {
namespace {

// A descriptor closed when it goes out of scope.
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

// EACCES and EPERM give access denied; any other errno gives file not found.
DWORD ReasonFromErrno(int errnum) {
    return errnum == EACCES || errnum == EPERM ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
}

}  // namespace

Head Read(const std::string& path) {
    const Descriptor reference(open(path.c_str(), O_PATH | O_CLOEXEC));
    if (reference.get() < 0) {
        return {ReasonFromErrno(errno), {}};
    }
    struct stat facts {};
    if (fstat(reference.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
        // A folder or device counts as not found.
        return {ERROR_FILE_NOT_FOUND, {}};
    }
    const std::string self = "/proc/self/fd/" + std::to_string(reference.get());
    const Descriptor file(open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return {ReasonFromErrno(errno), {}};
    }
    std::string bytes(kHeadSize, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // End of file or a read error ends the loop with the bytes read so far, and the result
        // still reports success.
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return {0, std::move(bytes)};
}

}  // namespace FileHead
