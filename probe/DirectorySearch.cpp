#include "probe/DirectorySearch.h"

#include <sys/stat.h>

#include "probe/CallWatch.h"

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

// An entry whose look did not answer before is admitted unlooked at: its
// row, if it has one, says so.
bool DirectorySearch::Next(Entry& entry) {
    CallWatch::Calling("");
    while (const dirent* found = listing_.Next(readFunction)) {
        if (found->d_name[0] == '.') {
            continue;
        }
        std::int64_t size = -1;
        const bool lookedAt = !CallWatch::Unanswered(found->d_name);
        if (lookedAt && (found->d_type == DT_LNK || found->d_type == DT_UNKNOWN)) {
            CallWatch::Calling(found->d_name);
            size = RegularSizeAt(folder_, found->d_name);
            CallWatch::Calling("");
            if (size < 0) {
                continue;
            }
        } else if (lookedAt && found->d_type != DT_REG) {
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
