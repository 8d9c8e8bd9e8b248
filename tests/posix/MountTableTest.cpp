// Which mount a path lies on, by its text alone, and which types count as
// a local disk's or memory's.
#include "posix/MountTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<Mount> kMounts = {
    {"8:1", "/", "ext4"},
    {"0:50", "/mnt/share", "fuse.sshfs"},
    {"0:51", "/mnt/share/local", "tmpfs"},
    {"0:52", "/srv", "ext4"},
    {"0:53", "/srv", "nfs4"},
};

struct PathCase {
    const char* path;
    const char* device;  // of the mount it lies on
};

class MountOfPath : public testing::TestWithParam<PathCase> {};

TEST_P(MountOfPath, IsTheLongestPointAtOrAboveIt) {
    const Mount* mount = MountOf(kMounts, GetParam().path);
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->device, GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(Paths, MountOfPath,
                         testing::Values(PathCase{"/", "8:1"}, PathCase{"/mnt", "8:1"},
                                         PathCase{"/mnt/share", "0:50"},
                                         PathCase{"/mnt/share/a/b", "0:50"},
                                         // A name that only begins like a mount point.
                                         PathCase{"/mnt/shared", "8:1"},
                                         PathCase{"/mnt/share/local/x", "0:51"},
                                         // Mounted over: the last one mounted there.
                                         PathCase{"/srv/x", "0:53"}));

TEST(MountOfPath, NoneForAPathUnderNoMount) {
    const std::vector<Mount> mounts = {{"0:50", "/mnt/share", "fuse"}};
    EXPECT_EQ(MountOf(mounts, "/home"), nullptr);
}

TEST(LocalTypes, AreDisksAndMemoryOnly) {
    for (const char* type : {"ext4", "xfs", "btrfs", "tmpfs", "vfat"}) {
        EXPECT_TRUE(IsLocalType(type)) << type;
    }
    for (const char* type : {"fuse", "fuse.sshfs", "nfs4", "cifs", "9p", "overlay", ""}) {
        EXPECT_FALSE(IsLocalType(type)) << type;
    }
}

TEST(MountTable, HoldsTheRootWithItsType) {
    const std::vector<Mount> mounts = MountTable();
    const Mount* root = MountOf(mounts, "/");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->point, "/");
    EXPECT_FALSE(root->type.empty());
}

}  // namespace
