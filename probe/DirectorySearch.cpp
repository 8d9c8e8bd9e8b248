#include "probe/DirectorySearch.h"

#include <sys/stat.h>

namespace {

FolderListing::ReadFunction readFunction = ::readdir;

// The size of a regular file behind an entry whose type the directory does
// not tell by itself (a link, or a file system that reports no types); -1
// when it is anything else.
std::int64_t RegularSizeAt(const Folder& folder, const char* name) {
    struct stat status;
    if (::fstatat(folder.Fd(), name, &status, 0) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    return status.st_size;
}

}  // namespace

DirectorySearch::DirectorySearch(const Folder& folder) : folder_(folder), listing_(folder) {}

bool DirectorySearch::Next(Entry& entry) {
    while (const dirent* found = listing_.Next(readFunction)) {
        if (found->d_name[0] == '.') {
            continue;
        }
        std::int64_t size = -1;
        if (found->d_type == DT_LNK || found->d_type == DT_UNKNOWN) {
            size = RegularSizeAt(folder_, found->d_name);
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

void DirectorySearch::SetReadFunctionForTesting(FolderListing::ReadFunction read) {
    readFunction = read ? read : ::readdir;
}
