#include "posix/Folder.h"

#include <fcntl.h>

#include <cerrno>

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
