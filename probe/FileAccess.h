#pragma once

#include <cstdint>

#include "probe/RegularFile.h"

// Opening a listed file safely. The name is first resolved to a reference
// that opens nothing, and only a regular file is then opened for reading,
// through that very reference: a FIFO or a device that took a listed name
// (even one swapped in after the directory search, or at any instant
// between the check and the open) is never opened, so it can neither stall
// the scan nor see an open.
namespace FileAccess {

// Opens name, relative to the working directory, for reading. The result
// is not open when the name cannot be opened or is not a regular file.
RegularFile OpenRegular(const char* name);

// Opens name again, as OpenRegular does, for a second pass over the file
// that opened holds open. When name still leads to that very file nothing
// more is opened and opened's descriptor is returned; when it leads to
// another regular file, that one is opened into fresh and its descriptor
// returned; otherwise -1.
int OpenAgain(const char* name, const RegularFile& opened, RegularFile& fresh);

// Asks the kernel to start reading the first span bytes of the regular
// file that name leads to into the page cache, and returns at once; true
// when it did, false when the first bytes were in memory already (a read
// of one byte that may not wait tells, and the byte is dropped) or when
// there is no such file. The file is opened as OpenRegular opens it, but
// never through the test seam, which stands for the reads of a row. A hint
// that fails does nothing.
bool HintRegular(const char* name, std::int64_t span);

// The size of the regular file that name leads to, following links; -1 when
// there is none.
std::int64_t RegularFileSize(const char* name);

// Replaces the open call for tests (nullptr restores it): the only way to
// make a file unreadable for a test that runs as root, or to swap a file
// between the directory search and the read.
using OpenFunction = int (*)(const char* name, int flags);
void SetOpenFunctionForTesting(OpenFunction open);

}  // namespace FileAccess
