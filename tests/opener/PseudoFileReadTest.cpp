// A file the opener or the help viewer is handed that is a link to a file
// of the kernel's pseudo file systems is never read: not a file that waits
// for the kernel without end (/proc/kmsg, tracefs's trace_pipe), nor one
// that hands out what the kernel holds (securityfs). The reads run in a
// child of their own, in a mount namespace of its own where tracefs and
// securityfs are mounted for it, and a read that blocks is ended by a
// watchdog and fails the test.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "helpviewer/WholeFile.h"
#include "opener/FileHead.h"
#include "tests/support/TempFolder.h"
#include "win32/ErrorCodes.h"

namespace {

struct PseudoFile {
    const char* label;
    const char* fileSystem;  // mounted for the test, or nullptr: always there
    const char* file;
};

const PseudoFile kPseudoFiles[] = {
    {"KernelLog", nullptr, "/proc/kmsg"},
    {"TracePipe", "tracefs", "trace_pipe"},
    {"SecurityModules", "securityfs", "lsm"},
};

void PrintTo(const PseudoFile& file, std::ostream* out) {
    *out << file.label;
}

// The path a link in folder to file leads to, mounting its file system in a
// folder of its own first; empty when it cannot be mounted.
std::string Target(const TempFolder& folder, const PseudoFile& file) {
    if (file.fileSystem == nullptr) {
        return file.file;
    }
    const auto mountPoint = folder.Folder(file.fileSystem);
    if (::mount("nodev", mountPoint.c_str(), file.fileSystem, 0, nullptr) != 0) {
        return "";
    }
    return mountPoint + "/" + file.file;
}

// In the child: 0 when neither reader read the file through a link called
// a.jpg, 1 when one did, 2 when it could not be set up.
int ReadThroughALink(const TempFolder& folder, const PseudoFile& file) {
    const auto target = Target(folder, file);
    if (target.empty() || ::access(target.c_str(), F_OK) != 0) {
        return 2;
    }
    const auto link = folder.Link(target, file.label + std::string(".jpg"));
    const FileHead::Head head = FileHead::Read(link);
    const bool headRead = head.error == 0 || !head.bytes.empty();
    const bool pageRead = WholeFile::Read(link, 1 << 20, WholeFile::Links::Follow).has_value();
    return headRead || pageRead ? 1 : 0;
}

// The child's exit status, or none when it was still blocked after the
// watchdog's time and had to be killed.
std::optional<int> Finished(pid_t child) {
    int status = 0;
    const bool ended =
        QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20'000);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PseudoFileRead : public testing::TestWithParam<PseudoFile> {};

TEST_P(PseudoFileRead, NeitherTheOpenerNorTheHelpViewerReadsIt) {
    const auto& file = GetParam();
    if (file.fileSystem != nullptr && ::geteuid() != 0) {
        GTEST_SKIP() << "mounting " << file.fileSystem << " needs root";
    }
    const TempFolder folder;
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The mounts stay in the child's own namespace and go with it.
        if (file.fileSystem != nullptr &&
            (::unshare(CLONE_NEWNS) != 0 ||
             ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)) {
            ::_exit(2);
        }
        ::_exit(ReadThroughALink(folder, file));
    }
    const auto status = Finished(child);
    ASSERT_TRUE(status) << "reading " << file.file << " blocked";
    if (*status == 2) {
        GTEST_SKIP() << file.file << " is not there and cannot be mounted here";
    }
    EXPECT_EQ(*status, 0) << file.file << " was read";
}

INSTANTIATE_TEST_SUITE_P(Files, PseudoFileRead, testing::ValuesIn(kPseudoFiles),
                         [](const testing::TestParamInfo<PseudoFile>& test) {
                             return test.param.label;
                         });

}  // namespace
