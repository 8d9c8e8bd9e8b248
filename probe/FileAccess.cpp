#include "probe/FileAccess.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "probe/Descriptor.h"

namespace FileAccess {
namespace {

int SystemOpen(const char* name, int flags) {
    return ::open(name, flags);
}

OpenFunction openFunction = SystemOpen;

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

// Opens for reading the very file that pathFd refers to, whatever its name
// leads to by now: /proc/self/fd/N is that file, not a name to look up
// again. Without /proc mounted nothing can be opened this way, and the file
// counts as unreadable. Non-blocking, so that no read of it waits for a
// driver, whatever the file turns out to be.
int ReopenForReading(int pathFd) {
    char number[16];
    *std::to_chars(number, number + sizeof number - 1, pathFd).ptr = '\0';
    return ::openat(descriptorFolder.Get(), number, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// Resolves name without opening the file it leads to (found refers to the
// file, and no device driver or FIFO sees it), and tells whether that is a
// regular file: 0, or the reason it is not.
int FindRegular(OpenFunction open, const char* name, Descriptor& found, struct stat& status) {
    found.Reset(open(name, O_PATH | O_CLOEXEC));
    if (found.Get() < 0 || ::fstat(found.Get(), &status) != 0) {
        return errno;
    }
    return S_ISREG(status.st_mode) ? 0 : ENOENT;
}

RegularFile OpenRegularThrough(OpenFunction open, const char* name,
                               const StoredData::Folder& folder) {
    Descriptor found;
    struct stat status;
    if (const int error = FindRegular(open, name, found, status)) {
        return RegularFile::NotOpened(error);
    }
    if (!folder.Admits(found.Get(), status)) {
        return RegularFile::NotOpened(kNotStoredData);
    }
    const int fd = ReopenForReading(found.Get());
    return fd < 0 ? RegularFile::NotOpened(errno) : RegularFile(fd, status);
}

// True when name leads to the file that opened holds open, told by one stat
// that neither opens nor keeps anything: most names still do when their
// JPEG walk starts, and the walk then reads through opened. A test's open
// call stands for every resolution of a name, so while one is in place the
// name is resolved through it instead.
bool StillLeadsTo(const char* name, const RegularFile& opened) {
    struct stat status;
    return openFunction == SystemOpen && ::stat(name, &status) == 0 && opened.IsFileOf(status);
}

}  // namespace

const char* Reason(int error) {
    return error == kNotStoredData ? "not a file of stored data" : std::strerror(error);
}

RegularFile OpenRegular(const char* name, const StoredData::Folder& folder) {
    return OpenRegularThrough(openFunction, name, folder);
}

int OpenAgain(const char* name, const RegularFile& opened, RegularFile& fresh) {
    if (StillLeadsTo(name, opened)) {
        return opened.Descriptor();
    }
    Descriptor found;
    struct stat status;
    if (FindRegular(openFunction, name, found, status) != 0) {
        return -1;
    }
    if (opened.IsFileOf(status)) {
        return opened.Descriptor();
    }
    const bool besideOpened = opened.IsOpen() && status.st_dev == opened.Device();
    if (!besideOpened && !StoredData::HoldsStoredData(found.Get())) {
        return -1;
    }
    const int fd = ReopenForReading(found.Get());
    if (fd >= 0) {
        fresh = RegularFile(fd, status);
    }
    return fd;
}

RegularFile OpenAndHint(const char* name, std::int64_t span, const StoredData::Folder& folder,
                        bool& asked) {
    asked = false;
    RegularFile file = OpenRegularThrough(openFunction, name, folder);
    if (!file.IsOpen()) {
        return RegularFile();
    }
    unsigned char first;
    iovec probe{&first, 1};
    if (::preadv2(file.Descriptor(), &probe, 1, 0, RWF_NOWAIT) < 0) {
        ::posix_fadvise(file.Descriptor(), 0, span, POSIX_FADV_WILLNEED);
        asked = true;
    }
    return file;
}

bool HintRegular(const char* name, std::int64_t span) {
    bool asked = false;
    OpenAndHint(name, span, StoredData::Folder(), asked);
    return asked;
}

std::int64_t RegularFileSize(const char* name) {
    struct stat status;
    if (::stat(name, &status) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    return status.st_size;
}

void SetOpenFunctionForTesting(OpenFunction open) {
    openFunction = open ? open : SystemOpen;
}

}  // namespace FileAccess
