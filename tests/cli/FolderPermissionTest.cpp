// morelle-scan enters its FOLDER as changing into it would: a folder it may
// not search cannot be entered; one it may search but not read is entered
// and cannot be read. Run as an unprivileged user, since root passes every
// permission check.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/ScanCommand.h"
#include "posix/Descriptor.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/ScanLines.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr uid_t kNobody = 65534;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const Descriptor& from) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(from.Get(), buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// In the child: gives up root, then runs the command on folder with its
// outputs on the two descriptors.
[[noreturn]] void RunAsChild(std::string folder, int outFd, int errFd) {
    if (::getuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        ::_exit(125);
    }
    std::FILE* out = ::fdopen(outFd, "w");
    std::FILE* err = ::fdopen(errFd, "w");
    std::string program = "morelle-scan";
    char* argv[] = {program.data(), folder.data(), nullptr};
    const int status = RunScanCommand(2, argv, out, err);
    std::fflush(out);
    std::fflush(err);
    ::_exit(status);
}

Outcome RunUnprivileged(const std::string& folder) {
    int outEnds[2];
    int errEnds[2];
    if (::pipe2(outEnds, O_CLOEXEC) != 0 || ::pipe2(errEnds, O_CLOEXEC) != 0) {
        return {};
    }
    const Descriptor outRead(outEnds[0]);
    Descriptor outWrite(outEnds[1]);
    const Descriptor errRead(errEnds[0]);
    Descriptor errWrite(errEnds[1]);
    const pid_t child = ::fork();
    if (child == 0) {
        RunAsChild(folder, outWrite.Get(), errWrite.Get());
    }
    outWrite.Reset(-1);
    errWrite.Reset(-1);
    Outcome outcome;
    outcome.out = ReadAll(outRead);
    outcome.err = ReadAll(errRead);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

struct PermissionCase {
    const char* label;
    mode_t mode;  // the same for owner, group and others: the user is one of them
    int status;
    std::string message;  // what follows the folder's path; empty: no message
    bool rowsShown;
};

void PrintTo(const PermissionCase& permission, std::ostream* out) {
    *out << permission.label;
}

class FolderPermission : public testing::TestWithParam<PermissionCase> {};

TEST_P(FolderPermission, DecidesBetweenEnteringAndReading) {
    const PermissionCase& permission = GetParam();
    const TempFolder base;
    ASSERT_EQ(::chmod(base.Path().c_str(), 0755), 0);
    const std::string folder = base.Folder("scanned");
    const Bytes gif = Gif("GIF89a", 2, 3);
    base.Write("scanned/a.gif", gif);
    ASSERT_EQ(::chmod(folder.c_str(), permission.mode), 0);
    const Outcome run = RunUnprivileged(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_NE(run.status, 125) << "root could not become an unprivileged user";
    EXPECT_EQ(run.status, permission.status);
    EXPECT_EQ(run.err, permission.message.empty() ? ""
                                                  : "morelle-scan: " + permission.message + " " +
                                                        folder + ": Permission denied\n");
    const std::string row =
        RowLine("a.gif", static_cast<std::int64_t>(gif.size()), 2, 3, "GIF89a") + "\n";
    EXPECT_EQ(run.out, permission.rowsShown ? row : "");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FolderPermission,
    testing::Values(PermissionCase{"ReadButNotSearch", 0444, 2, "cannot enter", false},
                    PermissionCase{"NeitherReadNorSearch", 0000, 2, "cannot enter", false},
                    PermissionCase{"SearchButNotRead", 0111, 2, "cannot read", false},
                    PermissionCase{"ReadAndSearch", 0555, 0, "", true}),
    [](const testing::TestParamInfo<PermissionCase>& named) { return named.param.label; });

}  // namespace
