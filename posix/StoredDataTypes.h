#pragma once

#include <cstddef>

// The file systems whose files hold stored data, by the type statfs reports
// for them (f_type): disk, flash, optical and read-only image file systems,
// memory file systems, network and host-sharing file systems, the stacking
// ones (overlay, ecryptfs) and FUSE, which carries NTFS and exFAT volumes,
// remote folders and a virtual machine's shared folders (virtiofs).
//
// kernelName is the constant the kernel's linux/magic.h gives the type by,
// where that header names it at all, so that the list can be checked against
// it; the others come from the file system's own sources.
namespace StoredData {

struct Type {
    unsigned long magic;
    const char* fileSystems;
    const char* kernelName;  // in linux/magic.h, or nullptr
};

inline constexpr Type kTypes[] = {
    {0x002f, "qnx4", "QNX4_SUPER_MAGIC"},
    {0x137f, "minix", "MINIX_SUPER_MAGIC"},
    {0x138f, "minix, 30-character names", "MINIX_SUPER_MAGIC2"},
    {0x2468, "minix 2", "MINIX2_SUPER_MAGIC"},
    {0x2478, "minix 2, 30-character names", "MINIX2_SUPER_MAGIC2"},
    {0x3434, "nilfs2", "NILFS_SUPER_MAGIC"},
    {0x4244, "hfs", nullptr},
    {0x482b, "hfsplus", nullptr},
    {0x4d44, "msdos, vfat", "MSDOS_SUPER_MAGIC"},
    {0x4d5a, "minix 3", "MINIX3_SUPER_MAGIC"},
    {0x517b, "smbfs", "SMB_SUPER_MAGIC"},
    {0x564c, "ncpfs", "NCP_SUPER_MAGIC"},
    {0x6969, "nfs, nfs4", "NFS_SUPER_MAGIC"},
    {0x7275, "romfs", nullptr},
    {0x72b6, "jffs2", "JFFS2_SUPER_MAGIC"},
    {0x9660, "iso9660", "ISOFS_SUPER_MAGIC"},
    {0xadf5, "adfs", "ADFS_SUPER_MAGIC"},
    {0xadff, "affs", "AFFS_SUPER_MAGIC"},
    {0xef53, "ext2, ext3, ext4", "EXT4_SUPER_MAGIC"},
    {0xf15f, "ecryptfs", "ECRYPTFS_SUPER_MAGIC"},
    {0x11954, "ufs", nullptr},
    {0x414a53, "efs", "EFS_SUPER_MAGIC"},
    {0xc0ffee, "hostfs", "HOSTFS_SUPER_MAGIC"},
    {0xc36400, "ceph", "CEPH_SUPER_MAGIC"},
    {0x1021994, "tmpfs", "TMPFS_MAGIC"},
    {0x1021997, "9p", "V9FS_MAGIC"},
    {0x1161970, "gfs2", nullptr},
    {0x12ff7b4, "sysv: xenix", nullptr},
    {0x12ff7b5, "sysv: System V release 4", nullptr},
    {0x12ff7b6, "sysv: System V release 2", nullptr},
    {0x12ff7b7, "sysv: coherent", nullptr},
    {0x12ff7b8, "sysv: version 7", nullptr},
    {0x12ff7b9, "sysv: afs", nullptr},
    {0x15013346, "udf", "UDF_SUPER_MAGIC"},
    {0x19540119, "ufs2", nullptr},
    {0x1badface, "bfs", nullptr},
    {0x2011bab0, "exfat", "EXFAT_SUPER_MAGIC"},
    {0x20030528, "orangefs", nullptr},
    {0x24051905, "ubifs", nullptr},
    {0x28cd3d45, "cramfs", "CRAMFS_MAGIC"},
    {0x2fc12fc1, "zfs", nullptr},
    {0x3153464a, "jfs", nullptr},
    {0x42465331, "befs", nullptr},
    {0x453dcd28, "cramfs, other byte order", "CRAMFS_MAGIC_WEND"},
    {0x52654973, "reiserfs", "REISERFS_SUPER_MAGIC"},
    {0x5346414f, "afs", "AFS_SUPER_MAGIC"},
    {0x5346544e, "ntfs", nullptr},
    {0x58465342, "xfs", "XFS_SUPER_MAGIC"},
    {0x5a4f4653, "zonefs", "ZONEFS_MAGIC"},
    {0x65735546, "fuse, fuseblk, virtiofs", "FUSE_SUPER_MAGIC"},
    {0x68191122, "qnx6", "QNX6_SUPER_MAGIC"},
    {0x6b414653, "afs (kAFS)", "AFS_FS_MAGIC"},
    {0x73717368, "squashfs", "SQUASHFS_MAGIC"},
    {0x7366746e, "ntfs3", nullptr},
    {0x73757245, "coda", "CODA_SUPER_MAGIC"},
    {0x7461636f, "ocfs2", "OCFS2_SUPER_MAGIC"},
    {0x786f4256, "vboxsf", nullptr},
    {0x794c7630, "overlay", "OVERLAYFS_SUPER_MAGIC"},
    {0x858458f6, "ramfs", "RAMFS_MAGIC"},
    {0x9123683e, "btrfs", "BTRFS_SUPER_MAGIC"},
    {0xa501fcf5, "vxfs", nullptr},
    {0xc2993d87, "omfs", nullptr},
    {0xca451a4e, "bcachefs", "BCACHEFS_SUPER_MAGIC"},
    {0xe0f5e1e2, "erofs", "EROFS_SUPER_MAGIC_V1"},
    {0xf2f52010, "f2fs", "F2FS_SUPER_MAGIC"},
    {0xf995e849, "hpfs", "HPFS_SUPER_MAGIC"},
    {0xfe534d42, "smb2, smb3", "SMB2_SUPER_MAGIC"},
    {0xff534d42, "cifs", "CIFS_SUPER_MAGIC"},
};

inline constexpr std::size_t kTypeCount = sizeof kTypes / sizeof kTypes[0];

}  // namespace StoredData
