#pragma once

#include <cstdio>

#include "probe/ScanContext.h"

// The whole of morelle-scan: reads the arguments, enters the folder, scans
// it and writes its rows to out and any message to err. Returns the exit
// status: 0; 1 when a listed file could not be read (its row is written all
// the same, and a message says why); 2 after any other message. Rows found
// before the folder's entries stopped short are all written, before the
// message that says so. The scan runs in context (see ScanContext).
int RunScanCommand(int argc, char** argv, std::FILE* out, std::FILE* err,
                   const ScanContext& context = ScanContext());
