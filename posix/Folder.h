#pragma once

#include <dirent.h>

#include <cerrno>
#include <string>

#include "posix/Descriptor.h"

// A folder held open by a descriptor that reads nothing (O_PATH): the
// folder the *at calls resolve names against, wherever the working
// directory is and whatever becomes of the path it was entered by.
class Folder {
  public:
    // No folder; Error() says EBADF.
    Folder() = default;

    // Enters path as changing into it would: it must lead to a folder the
    // process may search. When it does not, the folder is not open and
    // Error() holds the system's error number, or kCallDidNotAnswer when
    // the path reaches a file system that did not answer in time (see
    // AnswerWait.h). A path that lies on a local disk or in memory is
    // entered on the calling thread.
    static Folder Enter(const char* path);

    // The same folder through a descriptor of its own, which stays open
    // whatever becomes of this one; not open, with Error() set, when no
    // descriptor was to be had.
    Folder Copy() const;

    bool IsOpen() const { return fd_.IsOpen(); }
    int Fd() const { return fd_.Get(); }
    int Error() const { return error_; }

    // The folder's path from the root as it is now, wherever the folder or
    // one above it was moved or renamed since it was entered, as the system
    // tells it for the open descriptor. Empty when the folder is gone, when
    // its path no longer leads to it, or when it cannot be told.
    std::string Path() const;

  private:
    Descriptor fd_;
    int error_ = EBADF;
};

// One pass over the entries of a folder, in the order the file system
// delivers them. It reads through a descriptor of its own, so that every
// pass over the same folder starts at its first entry.
class FolderListing {
  public:
    using ReadFunction = dirent* (*)(DIR* directory);

    explicit FolderListing(const Folder& folder);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    bool IsOpen() const { return directory_ != nullptr; }
    // 0 while the folder has been read without trouble, else the system's
    // error number from opening it or from reading its entries.
    int Error() const { return error_; }

    // The next raw entry, read by read; null at the end or after an error.
    const dirent* Next(ReadFunction read);

  private:
    DIR* directory_ = nullptr;
    int error_ = 0;
};
