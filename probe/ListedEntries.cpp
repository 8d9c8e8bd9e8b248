/*
 * Hands out a folder's listed files in the order the listing delivers them. NextAdmitted filters
 * the raw entries down to regular files without a leading dot, and Next then keeps only names that
 * pass IsListedName. AdmitsAny must run first: it holds the first admitted entry in first_, and
 * the first Next hands it out before reading further.
 */
#include "probe/ListedEntries.h"

#include "probe/FileAccess.h"
#include "probe/TextFold.h"

ListedEntries::ListedEntries(const Folder& folder, FolderListing::ReadFunction readEntry,
                             CallWatch* watch)
    : folder_(folder), listing_(folder), readEntry_(readEntry), watch_(watch) {}

bool ListedEntries::AdmitsAny() {
    // An admitted entry that is not listed still returns true here, yet Next later skips it.
    firstPending_ = NextAdmitted(first_);
    return firstPending_;
}

bool ListedEntries::Next(Entry& entry) {
    if (firstPending_) {
        firstPending_ = false;
        if (IsListedName(first_.name)) {
            entry = first_;
            return true;
        }
    }
    while (NextAdmitted(entry)) {
        if (IsListedName(entry.name)) {
            return true;
        }
    }
    return false;
}

void ListedEntries::Calling(std::string_view name) {
    if (watch_ != nullptr) {
        watch_->Calling(name);
    }
}

bool ListedEntries::NextAdmitted(Entry& entry) {
    Calling("");
    while (const dirent* found = listing_.Next(readEntry_)) {
        if (found->d_name[0] == '.') {
            continue;
        }
        std::int64_t size = -1;
        // When the watch says this name's calls went unanswered before, no type test is made, so
        // the entry is admitted with size -1.
        const bool lookedAt = watch_ == nullptr || !watch_->Unanswered(found->d_name);
        // A link or an untyped entry needs a call to learn whether it leads to a regular file, and
        // that call yields its size too.
        if (lookedAt && (found->d_type == DT_LNK || found->d_type == DT_UNKNOWN)) {
            Calling(found->d_name);
            size = FileAccess::RegularFileSize(folder_.Fd(), found->d_name);
            Calling("");
            // A negative size covers dangling links, loops and non-regular targets, which are all
            // dropped.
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
