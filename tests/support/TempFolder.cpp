/*
 * Makes a private folder under TMPDIR, or under /tmp when TMPDIR is unset or empty, and resolves
 * it to its physical path. The folder is removed, with everything in it, when the object is
 * destroyed. The helpers create files, folders, links and FIFOs by name inside it, and any failing
 * call raises std::runtime_error that carries strerror(errno). WorkingDirectory enters a folder
 * and returns to the previous one when it is destroyed.
 */
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "posix/Descriptor.h"

namespace {

// errno is read here, so call this right after the failing call, before anything else can change
// errno.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Returns path when the call that made it returned 0, else raises what failed.
const std::string& Made(const std::string& path, int result, const char* call) {
    if (result != 0) {
        Fail(std::string(call) + " " + path);
    }
    return path;
}

// Has the signature nftw expects; a nonzero result from remove stops the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

}  // namespace

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/morelle-test-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        Fail("mkdtemp");
    }
    // The physical path, as getcwd reports it once the folder is entered.
    char physical[PATH_MAX];
    // If this fails the constructor throws and the destructor never runs, so the folder just made
    // is removed here.
    if (::realpath(buffer.data(), physical) == nullptr) {
        ::rmdir(buffer.data());
        Fail("realpath");
    }
    path_ = physical;
}

// FTW_DEPTH visits a folder's entries before the folder itself, so each folder is already empty
// when removed; FTW_PHYS removes symbolic links rather than following them. The result is ignored,
// because a destructor cannot report it.
TempFolder::~TempFolder() {
    ::nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TempFolder::PathOf(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

std::string TempFolder::Write(std::string_view name, const Bytes& content) const {
    return Write(name,
                 std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
    const std::string path = PathOf(name);
    // O_TRUNC empties an existing file, so writing the same name twice leaves only the second
    // content.
    const Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.IsOpen()) {
        Fail("create " + path);
    }
    // A single write call; a short write counts as a failure, just as an error does.
    if (::write(file.Get(), content.data(), content.size()) !=
        static_cast<ssize_t>(content.size())) {
        Fail("write " + path);
    }
    return path;
}

std::string TempFolder::Folder(std::string_view name) const {
    const std::string path = PathOf(name);
    return Made(path, ::mkdir(path.c_str(), 0755), "mkdir");
}

std::string TempFolder::Link(std::string_view target, std::string_view name) const {
    const std::string path = PathOf(name);
    return Made(path, ::symlink(std::string(target).c_str(), path.c_str()), "symlink");
}

std::string TempFolder::Fifo(std::string_view name) const {
    const std::string path = PathOf(name);
    return Made(path, ::mkfifo(path.c_str(), 0644), "mkfifo");
}

WorkingDirectory::WorkingDirectory(const std::string& folder) {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        Fail("getcwd");
    }
    // The current folder is saved before chdir, so the destructor can return to it.
    previous_ = buffer;
    if (::chdir(folder.c_str()) != 0) {
        Fail("chdir " + folder);
    }
}

WorkingDirectory::~WorkingDirectory() {
    if (::chdir(previous_.c_str()) != 0) {
        // A destructor cannot throw, and going on in the wrong folder would affect every later
        // test, so the process stops.
        std::abort();
    }
}
