#pragma once

#include <string>
#include <string_view>
#include <vector>

// The system's table of mounts as this process sees it, read from what the
// kernel holds: reading it asks no mounted file system anything.
struct Mount {
    std::string device;  // major:minor
    std::string point;   // absolute, escapes undone
    std::string type;
};

std::vector<Mount> MountTable();

// Whether type is the file system of a local disk or of memory, whose
// calls the kernel answers itself. Any other (FUSE, network and
// host-sharing file systems, or one not told) may leave a call unanswered.
bool IsLocalType(std::string_view type);

// The mount that path (absolute, as written, symbolic links not followed)
// lies on: the one with the longest point it lies at or under, the last
// mounted of those; null when none is.
const Mount* MountOf(const std::vector<Mount>& mounts, std::string_view path);
