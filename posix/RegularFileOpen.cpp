/*
 * Opens a file in two steps. Look resolves the name to an O_PATH descriptor and stats it.
 * ReopenForReading then opens that same file through its number in /proc/self/fd, using a folder
 * descriptor that is opened as the program starts and opened anew in a forked child. Open chains
 * the two steps and stops, with no error, at anything that is not a regular file on a file system
 * of stored data.
 */
#include "posix/RegularFileOpen.h"

#include <fcntl.h>
#include <pthread.h>

#include <cerrno>
#include <charconv>
#include <utility>

#include "posix/StoredData.h"

namespace RegularFileOpen {
namespace {

// This process's /proc/self/fd, opened once as the program starts, so that
// a reopen looks up one name instead of a path of four. A child made by
// fork opens its own: the parent's would lead to the parent's descriptors.
class DescriptorFolder {
  public:
    DescriptorFolder() {
        Open();
        ::pthread_atfork(nullptr, nullptr, [] { Instance().Reopen(); });
    }
    DescriptorFolder(const DescriptorFolder&) = delete;
    DescriptorFolder& operator=(const DescriptorFolder&) = delete;

    static DescriptorFolder& Instance();
    int Get() const { return folder_.Get(); }

  private:
    void Open() { folder_.Reset(::open("/proc/self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC)); }
    void Reopen() {
        folder_.Reset(-1);
        Open();
    }

    Descriptor folder_;
};

DescriptorFolder descriptorFolder;

DescriptorFolder& DescriptorFolder::Instance() {
    return descriptorFolder;
}

}  // namespace

int SystemOpenAt(int folder, const char* name, int flags) {
    return ::openat(folder, name, flags);
}

int Look(OpenAtFunction openAt, int folder, const char* name, int flags, Descriptor& reference,
         struct stat& status) {
    reference.Reset(openAt(folder, name, O_PATH | O_CLOEXEC | flags));
    if (!reference.IsOpen() || ::fstat(reference.Get(), &status) != 0) {
        return errno;
    }
    return 0;
}

Descriptor ReopenForReading(int reference, int flags) {
    char number[16];
    *std::to_chars(number, number + sizeof number - 1, reference).ptr = '\0';
    return Descriptor(
        ::openat(descriptorFolder.Get(), number, O_RDONLY | O_CLOEXEC | O_NOCTTY | flags));
}

Opened Open(const std::string& path, Links links) {
    Descriptor looked;
    struct stat facts {};
    // Under Refuse a symbolic link is looked at itself, so its status shows a link. It then fails
    // the regular-file test below and yields no file and no error.
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    if (const int error = Look(SystemOpenAt, AT_FDCWD, path.c_str(), noFollow, looked, facts)) {
        return {Descriptor{}, error, 0};
    }
    if (!S_ISREG(facts.st_mode) || !StoredData::HoldsStoredData(looked.Get())) {
        // Neither a file nor an error: the caller learns that the name leads to nothing that is
        // read.
        return {};
    }
    Descriptor file = ReopenForReading(looked.Get(), O_NONBLOCK);
    const int error = file.IsOpen() ? 0 : errno;
    return {std::move(file), error, static_cast<std::size_t>(facts.st_size)};
}

}  // namespace RegularFileOpen
