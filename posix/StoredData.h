#pragma once

#include <sys/stat.h>

// Whether a file holds stored data: bytes kept on a disk, in memory or on a
// server, which read the same however often they are read. The files of
// procfs, sysfs, debugfs, tracefs, securityfs, configfs, cgroup, bpf and
// the like are no such files: each read asks a driver or the kernel for
// something, may wait for it without end (/proc/kmsg) or take it away from
// whoever else reads it, so no such file is ever read.
//
// The rule lists the file systems that hold stored data and refuses every
// other one: a file system missing from a list of kernel pseudo file systems
// would be read, one missing from this list only shows as unreadable.
namespace StoredData {

// True when the file system with this type (statfs f_type) keeps stored data.
bool IsStoredDataType(unsigned long type);

// True when the file that fd refers to lies on such a file system; false
// when the system cannot tell.
bool HoldsStoredData(int fd);

// The folder a scan reads, looked at once: its device and what its file
// system keeps. A file on the folder's own device, the common
// case, is then admitted or refused without another system call; one on
// another device (a link that leads out of the folder) is looked at itself.
class Folder {
  public:
    // No folder: every file is looked at itself.
    Folder() = default;
    explicit Folder(int folderFd);

    // True when the file open as fd, whose status is status, holds stored data.
    bool Admits(int fd, const struct stat& status) const;

    // True when the folder's file system keeps every file in memory (tmpfs,
    // ramfs): no read there ever waits for a disk.
    bool KeptInMemory() const { return inMemory_; }

  private:
    bool known_ = false;
    dev_t device_ = 0;
    bool stored_ = false;
    bool inMemory_ = false;
};

}  // namespace StoredData
