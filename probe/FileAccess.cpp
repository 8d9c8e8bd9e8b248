#include "probe/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "posix/Descriptor.h"
#include "posix/RegularFileOpen.h"

namespace FileAccess {
namespace {

// Resolves name against folder without opening the file it leads to (found
// refers to the file, and no device driver or FIFO sees it), and tells
// whether that is a regular file: 0, or the reason it is not.
int FindRegular(RegularFileOpen::OpenAtFunction openAt, int folder, const char* name,
                Descriptor& found, struct stat& status) {
    if (const int error = RegularFileOpen::Look(openAt, folder, name, 0, found, status)) {
        return error;
    }
    return S_ISREG(status.st_mode) ? 0 : ENOENT;
}

// Opens for reading the file found refers to, non-blocking, so that no read
// of it waits for a driver, whatever the file turns out to be.
RegularFile ReopenRegular(const Descriptor& found, const struct stat& status) {
    Descriptor file = RegularFileOpen::ReopenForReading(found.Get(), O_NONBLOCK);
    return file.IsOpen() ? RegularFile(std::move(file), status) : RegularFile::NotOpened(errno);
}

}  // namespace

const char* Reason(int error) {
    if (error == kNotStoredData) {
        return "not a file of stored data";
    }
    return error == kDidNotAnswer ? "did not answer" : std::strerror(error);
}

RegularFile OpenRegular(int folder, const char* name, const StoredData::Folder& stored,
                        RegularFileOpen::OpenAtFunction openAt) {
    Descriptor found;
    struct stat status;
    if (const int error = FindRegular(openAt, folder, name, found, status)) {
        return RegularFile::NotOpened(error);
    }
    if (!stored.Admits(found.Get(), status)) {
        return RegularFile::NotOpened(kNotStoredData);
    }
    return ReopenRegular(found, status);
}

RegularFile OpenAndHint(int folder, const char* name, std::int64_t span, const HintCalls& calls,
                        bool& asked) {
    asked = false;
    RegularFile file = OpenRegular(folder, name, calls.stored, calls.openAt);
    if (!file.IsOpen()) {
        return RegularFile();
    }
    if (!calls.cache.FirstByteInMemory(file.Fd())) {
        ::posix_fadvise(file.Fd(), 0, span, POSIX_FADV_WILLNEED);
        asked = true;
    }
    return file;
}

std::int64_t RegularFileSize(int folder, const char* name) {
    struct stat status;
    if (::fstatat(folder, name, &status, 0) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    return status.st_size;
}

}  // namespace FileAccess
