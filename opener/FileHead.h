#pragma once

#include <string>

#include "win32/Win32Types.h"

// The first bytes of a file that is about to be handed to another program,
// read so that the desktop can tell the file's type by its content.
namespace FileHead {

struct Head {
    DWORD error;        // 0, or why there is no file to open (ErrorCodes.h)
    std::string bytes;  // up to the first kHeadSize bytes of the file
};

// As many bytes as the desktop's own type sniffing looks at.
constexpr std::size_t kHeadSize = 4096;

// Reads the start of the regular file of stored data at path (see
// RegularFileOpen). The name is resolved without opening anything, and only
// such a file is then opened, non-blocking, through that same reference: a
// FIFO, a device or a file of procfs, tracefs or securityfs under the name
// is never opened. A name that leads to nothing, or to no such file, gives
// ERROR_FILE_NOT_FOUND; a file that may not be read, ERROR_ACCESS_DENIED.
// The file is looked at, opened and read on a thread of its own within the
// answer time (see posix/AnswerWait.h), the window drawing itself
// meanwhile: one whose file system did not answer by then gives
// ERROR_SEM_TIMEOUT and is left unread.
Head Read(const std::string& path);

}  // namespace FileHead
