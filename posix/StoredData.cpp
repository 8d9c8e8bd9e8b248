/*
 * Decides whether a file system keeps stored data by a binary search for its statfs type in a
 * sorted copy of kTypes, built at compile time. Folder makes that check once for a scan's folder
 * and reuses the answer for every file on the same device.
 */
#include "posix/StoredData.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "posix/StoredDataTypes.h"

namespace StoredData {
namespace {

// The types of StoredDataTypes.h, sorted for a binary search.
constexpr auto kStoredDataTypes = [] {
    std::array<unsigned long, kTypeCount> types{};
    std::transform(std::begin(kTypes), std::end(kTypes), types.begin(),
                   [](const Type& type) { return type.magic; });
    std::sort(types.begin(), types.end());
    return types;
}();

}  // namespace

bool IsStoredDataType(unsigned long type) {
    return std::binary_search(kStoredDataTypes.begin(), kStoredDataTypes.end(), type);
}

bool HoldsStoredData(int fd) {
    struct statfs facts;
    return ::fstatfs(fd, &facts) == 0 && IsStoredDataType(static_cast<unsigned long>(facts.f_type));
}

Folder::Folder(int folderFd) {
    struct stat status;
    if (::fstat(folderFd, &status) != 0) {
        // With no status, known_ stays false, and Admits looks at each file itself.
        return;
    }
    known_ = true;
    device_ = status.st_dev;
    struct statfs facts;
    // When statfs fails, stored_ stays false, so files on the folder's own device are refused.
    if (::fstatfs(folderFd, &facts) == 0) {
        const auto type = static_cast<unsigned long>(facts.f_type);
        stored_ = IsStoredDataType(type);
        inMemory_ = type == TMPFS_MAGIC || type == RAMFS_MAGIC;
    }
}

bool Folder::Admits(int fd, const struct stat& status) const {
    if (known_ && status.st_dev == device_) {
        return stored_;
    }
    return HoldsStoredData(fd);
}

}  // namespace StoredData
