/*
 * Matches the folder's device, taken from statx, against the mount table's major:minor field. The
 * first mount that matches decides.
 */
#include "probe/DirectReading.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "posix/MountTable.h"

bool ReadsDirectly(const Folder& folder) {
    struct statx status;
    if (!folder.IsOpen() ||
        ::statx(folder.Fd(), "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, 0, &status) != 0) {
        return false;
    }
    const std::string device =
        std::to_string(status.stx_dev_major) + ":" + std::to_string(status.stx_dev_minor);
    for (const Mount& mount : MountTable()) {
        if (mount.device == device) {
            return IsLocalType(mount.type);
        }
    }
    return false;
}
