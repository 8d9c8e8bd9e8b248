/*
 * Records each entry under a root as text built from its lstat fields, keyed by its path relative
 * to the root, so two snapshots compare equal only when nothing recorded has changed. Add
 * describes one entry and recurses into folders, and throws if an entry cannot be stat'ed.
 */
#include "tests/hostile/TreeSnapshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/NamesIn.h"

namespace {

std::string Describe(const std::string& path, const struct stat& status) {
    std::string text =
        "mode " + std::to_string(status.st_mode) + " size " + std::to_string(status.st_size) +
        " mtime " + std::to_string(status.st_mtim.tv_sec) + "." +
        std::to_string(status.st_mtim.tv_nsec) + " ctime " + std::to_string(status.st_ctim.tv_sec) +
        "." + std::to_string(status.st_ctim.tv_nsec);
    if (S_ISLNK(status.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        // readlink does not terminate the target, and a failed call returns -1, so the target is
        // then shown as empty.
        text += " -> " + std::string(target, length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    return text;
}

void Add(const std::string& root, const std::string& relative,
         std::map<std::string, std::string>& entries) {
    const std::string path = root + relative;
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) {
        throw std::runtime_error("lstat " + path);
    }
    // The root's empty relative path is stored as "."; children become "/sub/a.gif", so root +
    // relative is always the full path.
    entries[relative.empty() ? "." : relative] = Describe(path, status);
    // lstat reports a link to a folder as a link, so the walk never follows it out of the tree.
    if (!S_ISDIR(status.st_mode)) {
        return;
    }
    for (const std::string& name : EntryNames(path)) {
        Add(root, relative + "/" + name, entries);
    }
}

}  // namespace

std::map<std::string, std::string> SnapshotTree(const std::string& root) {
    std::map<std::string, std::string> entries;
    Add(root, "", entries);
    return entries;
}
