#pragma once

#include <cstdint>

#include "posix/Folder.h"
#include "probe/Scan.h"

// A scan whose file-system calls run on a thread of their own, which reads
// the folder as a scan always has (one file after another, the listing and
// the header prefetch as before), while the calling thread takes its rows
// in batches and watches it. Each step of that thread (a look at the
// listing, a hint, one file's open, reads and probes) must answer within
// kAnswerTime. A file whose step has not answered gets the row of a file
// of which no byte was read, with the reason FileAccess::kDidNotAnswer,
// and a fresh thread goes on with the rows after it, listing the folder
// again and never calling for that file; a listing that has not answered
// ends the rows, and the scan returns that reason. The thread left behind
// keeps what it opened and is never waited for; whatever it finds later
// is dropped.
namespace ScanThread {

// Scans folder into list, as ScanFolder (see Scan.h) does.
int Run(const Folder& folder, ResultList& list, std::int32_t& listedCount);

// How many threads the scans of this process have left behind in a call
// that did not answer. A program that ends while some are left ends at
// once, without waiting for them (see ExitLeavingCalls).
unsigned CallsLeftHanging();

}  // namespace ScanThread
