#include "probe/DirectorySearch.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

DirectorySearch::ReadFunction readFunction = ::readdir;

// The size of a regular file behind an entry whose type the directory does
// not tell by itself (a link, or a file system that reports no types); -1
// when it is anything else.
std::int64_t RegularSizeAt(DIR* directory, const char* name) {
    struct stat status;
    if (::fstatat(::dirfd(directory), name, &status, 0) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    return status.st_size;
}

}  // namespace

DirectorySearch::DirectorySearch() : directory_(::opendir(".")) {
    if (directory_ == nullptr) {
        error_ = errno;
    }
}

DirectorySearch::~DirectorySearch() {
    if (directory_ != nullptr) {
        ::closedir(directory_);
    }
}

// The next raw entry, or null at the end; a read error ends the pass too,
// and is kept so that the caller learns the folder was not read whole.
const dirent* DirectorySearch::NextEntry() {
    errno = 0;
    const dirent* found = readFunction(directory_);
    if (found == nullptr && errno != 0) {
        error_ = errno;
    }
    return found;
}

bool DirectorySearch::Next(Entry& entry) {
    if (directory_ == nullptr) {
        return false;
    }
    while (const dirent* found = NextEntry()) {
        if (found->d_name[0] == '.') {
            continue;
        }
        std::int64_t size = -1;
        if (found->d_type == DT_LNK || found->d_type == DT_UNKNOWN) {
            size = RegularSizeAt(directory_, found->d_name);
            if (size < 0) {
                continue;
            }
        } else if (found->d_type != DT_REG) {
            continue;
        }
        entry = Entry{found->d_name, size};
        return true;
    }
    return false;
}

void DirectorySearch::SetReadFunctionForTesting(ReadFunction read) {
    readFunction = read ? read : ::readdir;
}
