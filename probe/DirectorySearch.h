#pragma once

#include <cstdint>
#include <string_view>

#include "posix/Folder.h"

// One pass over the entries of a folder, in the order the file system
// delivers them, admitting only what a scan may look at: entries that are
// regular files after following a symbolic link and whose names do not
// begin with "." (this system's hidden files). Folders, FIFOs, sockets,
// devices, dangling links and link loops are passed over without a trace.
class DirectorySearch {
  public:
    struct Entry {
        std::string_view name;  // valid until the next call of Next
        std::int64_t size;      // -1 when the directory entry's type told enough without it
    };

    // folder stays open for as long as the search lives.
    explicit DirectorySearch(const Folder& folder);

    // 0 while the folder has been read without trouble, else the system's
    // error number from opening it or from reading its entries.
    int Error() const { return listing_.Error(); }

    // The next admitted entry; false when there is none left.
    bool Next(Entry& entry);

    // Replaces the call that reads the next raw entry, for tests (nullptr
    // restores it): the only way to make a folder's entries stop short with
    // an error partway through.
    static void SetReadFunctionForTesting(FolderListing::ReadFunction read);

  private:
    const Folder& folder_;
    FolderListing listing_;
};
