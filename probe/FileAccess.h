#pragma once

#include <cstdint>

#include "posix/AnswerWait.h"
#include "posix/RegularFileOpen.h"
#include "posix/StoredData.h"
#include "probe/PageCacheLook.h"
#include "probe/RegularFile.h"

// Opening a listed file safely. The name is first resolved to a reference
// that opens nothing, and only a regular file is then opened for reading,
// through that very reference: a FIFO or a device that took a listed name
// (even one swapped in after the directory search, or at any instant
// between the check and the open) is never opened, so it can neither stall
// the scan nor see an open. Nor is a file whose file system keeps no stored
// data (see StoredData), and no read of an opened file waits for a driver:
// it is opened non-blocking.
namespace FileAccess {

// Why a file was not opened, besides the system's error numbers: it is not
// a file of stored data. A name that no longer leads to a regular file
// gives ENOENT, as one that leads nowhere does: the file listed is gone.
constexpr int kNotStoredData = -1;

// Why a file was not read: its file system did not answer the scan's calls
// in time (see ScanFolder).
constexpr int kDidNotAnswer = kCallDidNotAnswer;

// The text that says why, for an error number, kNotStoredData or
// kDidNotAnswer.
const char* Reason(int error);

// Every name below is resolved against folder, a descriptor of the folder
// the name was listed in (or AT_FDCWD).

// Opens name for reading. The result is not open, and its Error() says
// why, when the name cannot be opened, is not a regular file or is not
// stored data. stored is the scan's folder as StoredData looked at it,
// whose device needs no further look; openAt is the call that resolves the
// name (see ScanContext).
RegularFile OpenRegular(int folder, const char* name,
                        const StoredData::Folder& stored = StoredData::Folder(),
                        RegularFileOpen::OpenAtFunction openAt = RegularFileOpen::SystemOpenAt);

// What a scan's hints open files with, and how they tell whether a file's
// first bytes are in memory already.
struct HintCalls {
    const StoredData::Folder& stored;
    RegularFileOpen::OpenAtFunction openAt;
    PageCacheLook& cache;
};

// Opens name as OpenRegular does and asks the kernel to start reading the
// first span bytes of the file into the page cache, which returns at once.
// asked tells whether it did: false when the first bytes were in memory
// already (see PageCacheLook) or when the file was not opened. The file stays open, so that
// the row that reads it later needs no open of its own; a hint that fails
// does nothing and returns a file that is not open.
RegularFile OpenAndHint(int folder, const char* name, std::int64_t span, const HintCalls& calls,
                        bool& asked);

// The size of the regular file that name leads to, following links; -1 when
// there is none.
std::int64_t RegularFileSize(int folder, const char* name);

}  // namespace FileAccess
