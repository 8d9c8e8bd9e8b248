#pragma once

#include <cstdint>

#include "posix/Folder.h"
#include "probe/Scan.h"
#include "probe/ScanContext.h"

// A scan whose file-system calls run on threads of their own while the
// calling thread takes the rows and watches them. One thread lists the
// folder, a few thousand names ahead of the rows; several others read the
// listed files at once (a file's open, reads and probes on one thread; up
// to 32 files, fewer where the process has few descriptors left), and the
// rows come out in directory order all the same. A file whose row has not
// come within kAnswerTime of its first call gets the row of a file of which
// no byte was read, with the reason FileAccess::kDidNotAnswer, and a fresh
// thread takes the place of the one left in its calls; a listing that has
// not answered in that time while the rows wait for it ends the rows, and
// the scan returns that reason, unless it was looking at one name: a fresh
// listing then goes on past the names given, never calling for that name
// again. Two such waits with no row between them end the rows: the file
// system has stopped answering. A thread left behind keeps what it opened
// and is never waited for; whatever it finds later is dropped.
namespace ScanThread {

// Scans folder into list, as ScanFolder (see Scan.h) does. The threads
// make their calls as context says, and count nothing.
int Run(const Folder& folder, ResultList& list, std::int32_t& listedCount,
        const ScanContext& context);

}  // namespace ScanThread
