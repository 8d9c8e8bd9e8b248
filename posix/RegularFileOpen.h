#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "posix/Descriptor.h"

// Opening a file for reading only once it is known to be a regular file. The
// name is first looked at through a descriptor that opens nothing (O_PATH),
// and the file is opened only once that descriptor shows a regular file,
// through that same descriptor: a FIFO or a device put under the name, even
// between the look and the open, is never opened.
namespace RegularFileOpen {

// The call that resolves a name against a folder, as openat does.
using OpenAtFunction = int (*)(int folder, const char* name, int flags);
int SystemOpenAt(int folder, const char* name, int flags);

// Resolves name against folder (a descriptor, or AT_FDCWD) through openAt
// without opening the file it leads to, adding flags such as O_NOFOLLOW, and
// looks at that file: reference then refers to it and status describes it.
// 0, or the system's error number when either step failed. Whether it is a
// regular file is for the caller to see in status.
int Look(OpenAtFunction openAt, int folder, const char* name, int flags, Descriptor& reference,
         struct stat& status);

// Opens for reading the very file that reference refers to, whatever its
// name leads to by now, adding flags such as O_NONBLOCK: this process's
// /proc/self/fd/N is that file, not a name to look up again. Without /proc
// mounted nothing opens this way. Not open, with errno set, on failure.
Descriptor ReopenForReading(int reference, int flags);

enum class Links { Follow, Refuse };

struct Opened {
    Descriptor file;       // open for reading, or not open
    int error = 0;         // errno when the name or the file could not be
                           // opened; 0 when it leads to no regular file
                           // of stored data
    std::size_t size = 0;  // the file's size as it was looked at
};

// The regular file at path, open for reading, non-blocking, when its file
// system keeps stored data (see StoredData): a file of procfs, sysfs,
// tracefs or securityfs, whose read may wait without end or hand out what
// the kernel holds, is never opened. With Links::Refuse a symbolic link is
// not followed and so not opened.
Opened Open(const std::string& path, Links links);

}  // namespace RegularFileOpen
