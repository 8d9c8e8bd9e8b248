#pragma once

#include <dirent.h>

#include <cstdint>
#include <string_view>

// One pass over the entries of the working directory, in the order the file
// system delivers them, admitting only what a scan may look at: entries that
// are regular files after following a symbolic link and whose names do not
// begin with "." (this system's hidden files). Folders, FIFOs, sockets,
// devices, dangling links and link loops are passed over without a trace.
class DirectorySearch {
  public:
    struct Entry {
        std::string_view name;  // valid until the next call of Next
        std::int64_t size;      // -1 when the directory entry's type told enough without it
    };

    DirectorySearch();
    ~DirectorySearch();
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;

    // 0 while the folder has been read without trouble, else the system's
    // error number from opening it or from reading its entries.
    int Error() const { return error_; }

    // The folder's own descriptor; -1 when it could not be opened.
    int Descriptor() const { return directory_ != nullptr ? ::dirfd(directory_) : -1; }

    // The next admitted entry; false when there is none left.
    bool Next(Entry& entry);

    // Replaces the call that reads the next raw entry, for tests (nullptr
    // restores it): the only way to make a folder's entries stop short with
    // an error partway through.
    using ReadFunction = dirent* (*)(DIR* directory);
    static void SetReadFunctionForTesting(ReadFunction read);

  private:
    const dirent* NextEntry();

    DIR* directory_;
    int error_ = 0;
};
