/*
 * Lists a folder one entry at a time. It skips names that begin with a dot and entries whose type
 * shows they are not regular files. Links and entries of unknown type are looked at through
 * FileAccess, and each step is noted on the CallWatch first.
 */
#include "probe/DirectorySearch.h"

#include "probe/CallWatch.h"
#include "probe/FileAccess.h"

namespace {

// Replaceable for tests; passing null restores readdir.
FolderListing::ReadFunction readFunction = ::readdir;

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
            size = FileAccess::RegularFileSize(folder_.Fd(), found->d_name);
            // The note goes back to the folder before the next read, so a hang there is reported
            // as the folder's, not this file's.
            CallWatch::Calling("");
            // A negative size drops the entry.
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
