#pragma once

#include <cstdint>

#include "probe/RegularFile.h"

// Opening a listed file safely. The file is opened without blocking and
// checked to be a regular file before any byte is read, so a FIFO or a
// device that took a listed name (even one swapped in after the directory
// search) can never stall the scan.
namespace FileAccess {

// Opens name, relative to the working directory, for reading. The result
// is not open when the name cannot be opened or is not a regular file.
RegularFile OpenRegular(const char* name);

// The size of the regular file that name leads to, following links; -1 when
// there is none.
std::int64_t RegularFileSize(const char* name);

// Replaces the open call for tests (nullptr restores it): the only way to
// make a file unreadable for a test that runs as root, or to swap a file
// between the directory search and the read.
using OpenFunction = int (*)(const char* name, int flags);
void SetOpenFunctionForTesting(OpenFunction open);

}  // namespace FileAccess
