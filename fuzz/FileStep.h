#pragma once

#include "tests/support/MemoryFile.h"

// The whole per-file step of a scan over a real file, shared by the fuzz
// targets that write their input as a file.

// Makes a private folder under TMPDIR (else /dev/shm, else /tmp), removed
// at exit, and keeps it open, so that the file opened by name in it is the
// one the target wrote. Returns its path.
const char* MakePrivateFolder();

// Writes file into the private folder (its stored runs, its holes left
// unwritten), then checks the header read, the probes in order (the JPEG
// probe reads on through the file the header was read from) and the scan of
// the folder against the probes over the same bytes in memory. The marker
// walk in memory must read, through the byte source, at most a small
// multiple of the file's stored blocks plus a constant, and no descriptor
// may be left open.
void CheckFileStep(const MemoryFile& file);
