/*
 * Lists mounted storage volumes, from /proc/self/mounts or a test list, sorted by root with
 * duplicate roots merged and "/" always first. VolumeOfPath maps a path to the longest listed root
 * above it.
 */
#include "win32/Volumes.h"

#include <mntent.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "win32/TestReplacement.h"

namespace {

using VolumesReplacement = std::optional<std::vector<Volume>>;

// A device path or a network share ("server:/export", "//server/share").
bool IsStorage(const std::string& device) {
    // Kernel and memory file systems such as "proc" or "tmpfs" name a device with no leading '/'
    // and no ":/", so they are skipped.
    return device.starts_with('/') || device.find(":/") != std::string::npos;
}

std::string LabelOf(const std::string& device) {
    const std::size_t slash = device.find_last_of('/');
    // "/dev/sda1" gives "sda1", "server:/export" gives "export" and "//server/share" gives
    // "share". A device ending in '/' keeps its whole name.
    return slash == std::string::npos || slash + 1 == device.size() ? device
                                                                    : device.substr(slash + 1);
}

std::vector<Volume> ReadMountTable() {
    std::vector<Volume> volumes;
    if (FILE* table = setmntent("/proc/self/mounts", "r")) {
        while (const mntent* entry = getmntent(table)) {
            if (IsStorage(entry->mnt_fsname)) {
                volumes.push_back({entry->mnt_dir, LabelOf(entry->mnt_fsname)});
            }
        }
        endmntent(table);
    }
    return volumes;
}

bool IsAtOrBelow(const std::string& path, const std::string& root) {
    if (!path.starts_with(root)) {
        return false;
    }
    // Root "/media/disc" holds "/media/disc/x" but not "/media/discs". Root "/" ends in '/', so it
    // holds every absolute path.
    return path.size() == root.size() || root.ends_with('/') || path[root.size()] == '/';
}

}  // namespace

std::vector<Volume> GetVolumes() {
    std::vector<Volume> volumes = TestReplacement<VolumesReplacement>()
                                      ? *TestReplacement<VolumesReplacement>()
                                      : ReadMountTable();
    // The sort is stable, so equal roots stay in mount order and the later mount overwrites the
    // earlier one below.
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const Volume& a, const Volume& b) { return a.root < b.root; });
    // A root mounted twice counts once, with the label of its last mount.
    std::vector<Volume> unique;
    for (Volume& volume : volumes) {
        if (!unique.empty() && unique.back().root == volume.root) {
            unique.back() = std::move(volume);
        } else {
            unique.push_back(std::move(volume));
        }
    }
    // "/" sorts before every longer path beginning with '/', so when it is present it is already
    // first.
    if (unique.empty() || unique.front().root != "/") {
        unique.insert(unique.begin(), Volume{"/", "/"});
    }
    return unique;
}

std::string VolumeOfPath(const std::string& path) {
    std::string best = "/";
    // Each call rereads the mount table or the test list. Because the comparison is strict, the
    // first of equal-length roots wins.
    for (const Volume& volume : GetVolumes()) {
        if (IsAtOrBelow(path, volume.root) && volume.root.size() > best.size()) {
            best = volume.root;
        }
    }
    return best;
}

void SetVolumesForTesting(std::optional<std::vector<Volume>> volumes) {
    TestReplacement<VolumesReplacement>() = std::move(volumes);
}
