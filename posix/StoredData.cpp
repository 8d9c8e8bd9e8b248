#include "posix/StoredData.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace StoredData {
namespace {

// The statfs types of the file systems whose files hold stored data: disk
// file systems, memory file systems, network file systems and FUSE (which
// carries NTFS, exFAT and remote volumes).
constexpr unsigned long kTypes[] = {
    0x002f,      // qnx4
    0x137f,      // minix
    0x138f,      // minix, 30-character names
    0x2468,      // minix 2
    0x2478,      // minix 2, 30-character names
    0x3434,      // nilfs
    0x4244,      // hfs
    0x482b,      // hfsplus
    0x4d44,      // msdos, vfat
    0x4d5a,      // minix 3
    0x517b,      // smb
    0x6969,      // nfs
    0x7275,      // romfs
    0x72b6,      // jffs2
    0x9660,      // iso9660
    0xadff,      // affs
    0xef53,      // ext2, ext3, ext4
    0xf15f,      // ecryptfs
    0x11954,     // ufs
    0x414a53,    // efs
    0xc36400,    // ceph
    0x1021994,   // tmpfs
    0x1021997,   // 9p
    0x1161970,   // gfs2
    0x15013346,  // udf
    0x2011bab0,  // exfat
    0x24051905,  // ubifs
    0x28cd3d45,  // cramfs
    0x2fc12fc1,  // zfs
    0x3153464a,  // jfs
    0x42465331,  // befs
    0x453dcd28,  // cramfs, other byte order
    0x52654973,  // reiserfs
    0x5346414f,  // afs
    0x5346544e,  // ntfs
    0x58465342,  // xfs
    0x5a4f4653,  // zonefs
    0x65735546,  // fuse, fuseblk
    0x68191122,  // qnx6
    0x6b414653,  // afs (kafs)
    0x7366746e,  // ntfs3
    0x7461636f,  // ocfs2
    0x794c7630,  // overlay
    0x858458f6,  // ramfs
    0x9123683e,  // btrfs
    0xca451a4e,  // bcachefs
    0xf2f52010,  // f2fs
    0xfe534d42,  // smb2, smb3
    0xff534d42,  // cifs
    0x786f4256,  // vboxsf
    0x20030528,  // orangefs
    0x73757245,  // coda
};

// The same, sorted for a binary search.
constexpr auto kStoredDataTypes = [] {
    std::array<unsigned long, std::size(kTypes)> types{};
    std::copy(std::begin(kTypes), std::end(kTypes), types.begin());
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
        return;
    }
    known_ = true;
    device_ = status.st_dev;
    struct statfs facts;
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
