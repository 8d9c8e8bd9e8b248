#pragma once

#include "posix/Folder.h"

// Whether folder lies on a file system of a local disk or of memory, whose
// calls the kernel answers itself: a scan there reads on its own thread, as
// it always has, and pays nothing for watching its calls. Any other (FUSE,
// network and host-sharing file systems, or one not told) is read on a
// watched thread of its own (see ScanThread.h). Asking asks the folder's
// file system nothing: its device is taken from what the kernel holds
// already, and the type from the system's table of mounts.
bool ReadsDirectly(const Folder& folder);
