#pragma once

#include <cstdint>
#include <string_view>

#include "posix/Folder.h"
#include "probe/CallWatch.h"

// One pass over the entries of a folder that a scan gives rows to, in the
// order the file system delivers them. An entry is admitted when a scan may
// look at it: a regular file after following a symbolic link, whose name
// does not begin with "." (this system's hidden files); folders, FIFOs,
// sockets, devices, dangling links and link loops are passed over without a
// trace. An admitted entry is listed when its name has one of the four
// extensions (IsListedName).
class ListedEntries {
  public:
    struct Entry {
        std::string_view name;  // valid until the next call of Next
        std::int64_t size;      // -1 when the directory entry's type told enough without it
    };

    // folder stays open for as long as the pass lives. readEntry reads the
    // next raw entry (see ScanContext). watch, when given, is told each
    // name before the calls that concern it, and an entry whose calls did
    // not answer before is admitted without a look: its row says so.
    ListedEntries(const Folder& folder, FolderListing::ReadFunction readEntry,
                  CallWatch* watch = nullptr);

    // Reads up to the first admitted entry, listed or not: false when the
    // folder admits none, or could not be read (Error tells). Called once,
    // before Next.
    bool AdmitsAny();

    // The next listed entry; false when there is none left.
    bool Next(Entry& entry);

    // 0 while the folder has been read without trouble, else the system's
    // error number from opening it or from reading its entries.
    int Error() const { return listing_.Error(); }

  private:
    bool NextAdmitted(Entry& entry);
    void Calling(std::string_view name);

    const Folder& folder_;
    FolderListing listing_;
    const FolderListing::ReadFunction readEntry_;
    CallWatch* const watch_;
    Entry first_{};
    bool firstPending_ = false;
};
