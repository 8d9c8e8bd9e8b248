#include "posix/Folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

Folder Folder::Enter(const char* path) {
    Folder folder;
    const Descriptor named(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
    // Looking up "." inside it asks for the permission to search it.
    if (named.IsOpen()) {
        folder.fd_.Reset(::openat(named.Get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    folder.error_ = folder.IsOpen() ? 0 : errno;
    return folder;
}

std::string Folder::Path() const {
    struct stat held {};
    if (!IsOpen() || ::fstat(fd_.Get(), &held) != 0 || held.st_nlink == 0) {
        return {};
    }
    const std::string link = "/proc/self/fd/" + std::to_string(fd_.Get());
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path || path[0] != '/') {
        return {};
    }
    const std::string found(path, static_cast<std::size_t>(length));
    // The path must still lead to this very folder: one removed or moved
    // out of reach is told by a text that leads elsewhere or nowhere.
    struct stat named {};
    if (::stat(found.c_str(), &named) != 0 || named.st_dev != held.st_dev ||
        named.st_ino != held.st_ino) {
        return {};
    }
    return found;
}

Folder Folder::Copy() const {
    Folder copy;
    copy.error_ = error_;
    if (IsOpen()) {
        copy.fd_.Reset(::fcntl(Fd(), F_DUPFD_CLOEXEC, 0));
        copy.error_ = copy.IsOpen() ? 0 : errno;
    }
    return copy;
}

FolderListing::FolderListing(const Folder& folder) {
    if (!folder.IsOpen()) {
        error_ = folder.Error();
        return;
    }
    Descriptor listed(::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listed.IsOpen()) {
        directory_ = ::fdopendir(listed.Get());
    }
    if (directory_ == nullptr) {
        error_ = errno;
        return;
    }
    listed.Release();
}

FolderListing::~FolderListing() {
    if (directory_ != nullptr) {
        ::closedir(directory_);
    }
}

const dirent* FolderListing::Next(ReadFunction read) {
    if (directory_ == nullptr) {
        return nullptr;
    }
    errno = 0;
    const dirent* found = read(directory_);
    if (found == nullptr && errno != 0) {
        error_ = errno;
    }
    return found;
}
