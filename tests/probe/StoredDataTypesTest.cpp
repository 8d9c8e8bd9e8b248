// The list of file systems that hold stored data, checked against the
// kernel's own names for them in linux/magic.h: each type the list takes from
// that header has the value the header gives, and every type the header
// names is either on the list or refused below for a reason. A header from a
// newer kernel that names a file system this file does not know fails here
// until it is placed on one side or the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "posix/StoredData.h"
#include "posix/StoredDataTypes.h"

namespace {

// The file systems of linux/magic.h whose files are no stored data, and why.
const std::map<std::string, std::string> kRefused = {
    {"AAFS_MAGIC", "AppArmor's policy files: a read asks the kernel"},
    {"ANON_INODE_FS_MAGIC", "the kernel's own mount for anonymous inodes, reached by no folder"},
    {"AUTOFS_SUPER_MAGIC",
     "mount points only: what lies under them is on the file systems "
     "mounted there"},
    {"BDEVFS_MAGIC", "the kernel's own mount for block devices, reached by no folder"},
    {"BINDERFS_SUPER_MAGIC", "binder devices"},
    {"BINFMTFS_MAGIC", "binfmt_misc's control files"},
    {"BPF_FS_MAGIC", "pinned BPF objects"},
    {"BTRFS_TEST_MAGIC", "btrfs's self-tests inside the kernel, never mounted"},
    {"CGROUP_SUPER_MAGIC", "control files of the kernel's resource groups"},
    {"CGROUP2_SUPER_MAGIC", "control files of the kernel's resource groups"},
    {"DAXFS_MAGIC", "the kernel's own mount for direct-access devices, reached by no folder"},
    {"DEBUGFS_MAGIC", "the kernel's debugging files: a read asks the kernel or a driver"},
    {"DEVMEM_MAGIC", "the kernel's own mount for memory devices, reached by no folder"},
    {"DEVPTS_SUPER_MAGIC", "terminals"},
    {"DMA_BUF_MAGIC", "the kernel's own mount for shared device buffers, reached by no folder"},
    {"EFIVARFS_MAGIC", "firmware variables: a read asks the firmware"},
    {"FUTEXFS_SUPER_MAGIC", "the kernel's own mount for futexes, reached by no folder"},
    {"GUEST_MEMFD_MAGIC", "a virtual machine's guest memory, reached by no folder"},
    {"GUEST_MEMORY_MAGIC", "a virtual machine's guest memory, reached by no folder"},
    {"HUGETLBFS_MAGIC", "huge pages that programs map: nothing writes a user's file there"},
    {"MTD_INODE_FS_MAGIC", "the kernel's own mount for flash devices, reached by no folder"},
    {"NSFS_MAGIC", "namespaces, reached by no folder"},
    {"NULL_FS_MAGIC", "an empty file system the kernel mounts as a base, holding no file"},
    {"OPENPROM_SUPER_MAGIC", "the firmware's device tree"},
    {"PID_FS_MAGIC", "process handles, reached by no folder"},
    {"PIPEFS_MAGIC", "pipes, reached by no folder"},
    {"PROC_SUPER_MAGIC", "procfs: a read asks the kernel, and /proc/kmsg waits without end"},
    {"PSTOREFS_MAGIC", "crash records the kernel keeps in firmware storage"},
    {"RDTGROUP_SUPER_MAGIC", "control files of the processor's resource groups"},
    {"SECRETMEM_MAGIC", "secret memory areas, reached by no folder"},
    {"SECURITYFS_MAGIC", "security modules' files: a read asks the kernel"},
    {"SELINUX_MAGIC", "SELinux's policy files: a read asks the kernel"},
    {"SMACK_MAGIC", "Smack's policy files: a read asks the kernel"},
    {"SOCKFS_MAGIC", "sockets, reached by no folder"},
    {"STACK_END_MAGIC", "no file system: the mark at the end of a kernel stack"},
    {"SYSFS_MAGIC", "sysfs: a read asks a driver"},
    {"TRACEFS_MAGIC", "tracing files: a read asks the kernel, and trace_pipe waits without end"},
    {"USBDEVICE_SUPER_MAGIC", "USB device files"},
    {"XENFS_SUPER_MAGIC", "the hypervisor's interface"},
};

// Whether text is a whole number as the header writes one: decimal, or
// hexadecimal after 0x.
bool IsNumber(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    return !digits.empty() && digits.find_first_not_of(allowed) == std::string::npos;
}

// Every numeric constant the header defines, by name.
std::map<std::string, unsigned long> ConstantsOf(const std::string& header) {
    std::map<std::string, unsigned long> constants;
    std::ifstream in(header);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string directive;
        words >> directive;
        if (directive == "#") {
            words >> directive;
            directive.insert(0, "#");
        }
        std::string name;
        std::string value;
        if (directive == "#define" && words >> name >> value && IsNumber(value)) {
            constants[name] = std::strtoul(value.c_str(), nullptr, 0);
        }
    }
    return constants;
}

class KernelMagic : public ::testing::Test {
  protected:
    void SetUp() override {
        if (constants_.empty()) {
            GTEST_SKIP() << "no constants read from " << MORELLE_LINUX_MAGIC_H
                         << " (linux-libc-dev installs it)";
        }
    }

    const std::map<std::string, unsigned long> constants_ = ConstantsOf(MORELLE_LINUX_MAGIC_H);
};

TEST_F(KernelMagic, EachListedTypeHasTheValueTheKernelGivesIt) {
    for (const StoredData::Type& type : StoredData::kTypes) {
        if (type.kernelName == nullptr) {
            continue;
        }
        const auto named = constants_.find(type.kernelName);
        if (named == constants_.end()) {
            std::cout << type.kernelName << " (" << type.fileSystems
                      << ") is newer than this header\n";
            continue;
        }
        EXPECT_EQ(named->second, type.magic) << type.kernelName;
        EXPECT_EQ(kRefused.count(type.kernelName), 0u) << type.kernelName;
    }
}

TEST_F(KernelMagic, EveryFileSystemIsListedOrRefusedForAReason) {
    std::set<unsigned long> listed;
    for (const StoredData::Type& type : StoredData::kTypes) {
        EXPECT_TRUE(listed.insert(type.magic).second) << type.fileSystems << " listed twice";
    }
    for (const auto& [name, value] : constants_) {
        const bool refused = kRefused.count(name) != 0;
        EXPECT_NE(refused, listed.count(value) != 0)
            << name << " is "
            << (refused ? "both refused and listed" : "neither listed nor refused");
        EXPECT_EQ(StoredData::IsStoredDataType(value), !refused) << name;
    }
}

}  // namespace
