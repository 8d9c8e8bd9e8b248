#include "posix/Folder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <vector>

#include "posix/AnswerWait.h"
#include "posix/MountTable.h"

namespace {

constexpr int kEnterFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The folder named, entered: looking up "." inside it asks for the
// permission to search it. -1 with errno set when it cannot be.
int Searched(const Descriptor& named) {
    return named.IsOpen() ? ::openat(named.Get(), ".", kEnterFlags) : -1;
}

// path made absolute by the working directory's path, which the kernel
// tells without asking its file system; empty when it cannot be told.
std::string AbsolutePath(const char* path) {
    if (path[0] == '/') {
        return path;
    }
    char working[PATH_MAX];
    if (::getcwd(working, sizeof working) == nullptr) {
        return {};
    }
    return std::string(working) + "/" + path;
}

// Enters path where it lies on a mount of a local disk or of memory and
// its walk never leaves that mount: the mount's point is opened, then the
// rest of the path beneath it, every link within it followed but none out
// of it. So no call goes to a file system that might not answer. Returns
// the descriptor; -1 where it could not be entered so, which may be for a
// reason the path as given does not meet (a folder above the working
// directory that may not be searched, a path made too long), so the
// caller enters it the other way.
int EnterOnLocalMount(const char* path) {
    const std::string absolute = AbsolutePath(path);
    const std::vector<Mount> mounts = MountTable();
    const Mount* mount = MountOf(mounts, absolute);
    if (mount == nullptr || !IsLocalType(mount->type)) {
        return -1;
    }
    const Descriptor point(::open(mount->point.c_str(), kEnterFlags));
    if (!point.IsOpen()) {
        return -1;
    }
    std::string rest = absolute.substr(mount->point == "/" ? 1 : mount->point.size());
    rest = rest.empty() ? "." : rest[0] == '/' ? rest.substr(1) : rest;
    open_how how{};
    how.flags = kEnterFlags;
    how.resolve = RESOLVE_NO_XDEV;
    const Descriptor named(
        static_cast<int>(::syscall(SYS_openat2, point.Get(), rest.c_str(), &how, sizeof how)));
    return Searched(named);
}

}  // namespace

Folder Folder::Enter(const char* path) {
    Folder folder;
    if (path[0] == '\0') {
        folder.error_ = ENOENT;
        return folder;
    }
    folder.fd_.Reset(EnterOnLocalMount(path));
    if (folder.IsOpen()) {
        folder.error_ = 0;
        return folder;
    }
    const auto entered = std::make_shared<Folder>();
    const int status = CallWithinAnswerTime([entered, named = std::string(path)] {
        entered->fd_.Reset(Searched(Descriptor(::open(named.c_str(), kEnterFlags))));
        entered->error_ = entered->IsOpen() ? 0 : errno;
    });
    if (status != 0) {
        folder.error_ = status;
        return folder;
    }
    return std::move(*entered);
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
