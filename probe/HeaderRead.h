#pragma once

#include <cstdint>

#include "probe/HeaderBuffer.h"
#include "probe/RegularFile.h"

// Reads the first bytes of the listed file name (resolved against folder, a
// descriptor or AT_FDCWD) into header, up to its capacity, and closes the file again.
// A file that cannot be opened or read, or that is no longer a regular file,
// leaves count at 0. Returns the file's size as the open file reports it, or
// -1 when it was not opened.
std::int64_t ReadHeader(int folder, const char* name, HeaderBuffer& header);

// The same from a file already open, which stays open; count stays at 0
// and the result is -1 when file is not open. A read that fails sets error,
// when given, to the system's error number.
std::int64_t ReadHeader(const RegularFile& file, HeaderBuffer& header, int* error = nullptr);

// How many header reads so far, in this process, found bytes that were not
// in memory yet and waited for the disk.
unsigned HeaderReadsThatWaited();

// Whether the header reads from now on tell a read that waits for the disk
// from one that does not: each is then first tried as a read that may not
// wait. A scan sets this as it starts. A file system that cannot tell
// (the read that may not wait is refused outright) turns it off until the
// next scan sets it again, so each further read is a single plain read.
void TellHeaderReadWaits(bool tell);
