#include "probe/DirectReading.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The file systems of local disks and of memory.
constexpr std::array<std::string_view, 17> kLocalTypes = {
    "btrfs",  "exfat", "ext2",  "ext3",     "ext4",  "f2fs", "iso9660", "jfs", "msdos",
    "nilfs2", "ntfs3", "ramfs", "reiserfs", "tmpfs", "udf",  "vfat",    "xfs"};

// The type, in the table of mounts, of the file system on the device
// major:minor; empty when the table does not tell.
std::string MountedType(unsigned major, unsigned minor) {
    std::ifstream mounts("/proc/self/mountinfo");
    const std::string device = std::to_string(major) + ":" + std::to_string(minor);
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, found;
        fields >> id >> parent >> found;
        const std::size_t separator = line.find(" - ");
        if (found == device && separator != std::string::npos) {
            std::istringstream rest(line.substr(separator + 3));
            std::string type;
            rest >> type;
            return type;
        }
    }
    return {};
}

}  // namespace

bool ReadsDirectly(const Folder& folder) {
    struct statx status;
    if (!folder.IsOpen() ||
        ::statx(folder.Fd(), "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, 0, &status) != 0) {
        return false;
    }
    const std::string type = MountedType(status.stx_dev_major, status.stx_dev_minor);
    return std::find(kLocalTypes.begin(), kLocalTypes.end(), type) != kLocalTypes.end();
}
