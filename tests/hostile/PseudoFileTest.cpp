// Listed names that lead to files of the kernel's pseudo file systems
// (procfs, sysfs, cgroup and the like) are never read: such a file is
// treated as one that cannot be read, and says so. A file of this process's
// own procfs, whose bytes the test chooses, shows that nothing of it reached
// the row.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "probe/FileAccess.h"
#include "tests/support/ChildRun.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/ScanLines.h"
#include "tests/support/TempFolder.h"

namespace {

// Regular files of pseudo file systems that any user may open, where they
// are mounted: procfs, sysfs, cgroup, cgroup2, debugfs, tracefs.
const char* const kPseudoFiles[] = {
    "/proc/self/status",
    "/proc/version",
    "/sys/kernel/mm/transparent_hugepage/enabled",
    "/sys/devices/system/cpu/online",
    "/sys/fs/cgroup/cgroup.controllers",
    "/sys/fs/cgroup/unified/cgroup.controllers",
    "/sys/fs/cgroup/pids/tasks",
    "/sys/kernel/debug/sleep_time",
    "/sys/kernel/tracing/trace_clock",
};

std::vector<std::string> PresentPseudoFiles() {
    std::vector<std::string> present;
    for (const char* path : kPseudoFiles) {
        if (::access(path, R_OK) == 0) {
            present.emplace_back(path);
        }
    }
    return present;
}

TEST(PseudoFile, IsNotOpenedAndSaysWhyWhileAStoredFileOpensNonBlocking) {
    const std::vector<std::string> pseudo = PresentPseudoFiles();
    ASSERT_FALSE(pseudo.empty()) << "neither /proc nor /sys is mounted";
    for (const std::string& path : pseudo) {
        const RegularFile file = FileAccess::OpenRegular(AT_FDCWD, path.c_str());
        EXPECT_FALSE(file.IsOpen()) << path;
        EXPECT_EQ(file.Error(), FileAccess::kNotStoredData) << path;
    }
    const TempFolder folder;
    const std::string stored = folder.Write("stored.gif", Gif("GIF89a", 1, 1));
    const RegularFile file = FileAccess::OpenRegular(AT_FDCWD, stored.c_str());
    ASSERT_TRUE(file.IsOpen()) << stored;
    EXPECT_EQ(file.Error(), 0);
    EXPECT_NE(::fcntl(file.Fd(), F_GETFL) & O_NONBLOCK, 0);
}

// Names the calling thread for as long as it lives: the thread's comm file
// in procfs then holds the name and a line end.
class ThreadName {
  public:
    explicit ThreadName(const char* name) {
        ::prctl(PR_GET_NAME, saved_.data());
        ::prctl(PR_SET_NAME, name);
    }
    ~ThreadName() { ::prctl(PR_SET_NAME, saved_.data()); }
    ThreadName(const ThreadName&) = delete;
    ThreadName& operator=(const ThreadName&) = delete;

  private:
    std::array<char, 17> saved_{};
};

// The comm file would read as a GIF of 16961 by 17475 ("AB", "CD").
TEST(PseudoFile, ListedLinksToPseudoFilesGiveEmptyRowsAndMessagesWithStatus1) {
    const ThreadName name("GIF89aABCD");
    const std::string comm =
        "/proc/" + std::to_string(::getpid()) + "/task/" + std::to_string(::gettid()) + "/comm";
    TempFolder folder;
    folder.Link(comm, "comm.gif");
    const Bytes stored = Gif("GIF89a", 3, 4);
    folder.Write("stored.gif", stored);
    std::vector<std::string> expectedLines{
        RowLine("comm.gif", 0, 0, 0, ""),
        RowLine("stored.gif", static_cast<std::int64_t>(stored.size()), 3, 4, "GIF89a"),
    };
    std::string expectedErr = "morelle-scan: cannot read comm.gif: not a file of stored data\n";
    const std::vector<std::string> others = PresentPseudoFiles();
    for (std::size_t i = 0; i < others.size(); ++i) {
        const std::string listed = "other-" + std::to_string(i) + ".jpg";
        folder.Link(others[i], listed);
        expectedLines.push_back(
            RowLine(listed, FileAccess::RegularFileSize(AT_FDCWD, others[i].c_str()), 0, 0, ""));
        expectedErr += "morelle-scan: cannot read " + listed + ": not a file of stored data\n";
    }
    std::sort(expectedLines.begin(), expectedLines.end());

    const ChildResult run = RunScan({"--sort", "0", folder.Path()});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(SortedLines(run.out), expectedLines);
    EXPECT_EQ(SortedLines(run.err), SortedLines(expectedErr));
}

}  // namespace
