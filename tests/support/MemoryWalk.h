#pragma once

#include "probe/JpegWalk.h"
#include "tests/support/Bytes.h"

// Runs the JPEG stream walk over file held in memory, as if it were read
// from disk.
JpegWalkResult WalkBytes(const Bytes& file);
