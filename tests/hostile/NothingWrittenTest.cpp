// morelle-scan reads and never writes: with HOME and the XDG folders of its
// own, a scan of a hostile folder whose names look like commands, options
// and addresses changes nothing in that folder, in HOME, in the XDG folders
// or in the working directory, and runs nothing a name suggests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/hostile/HostileFolder.h"
#include "tests/hostile/TreeSnapshot.h"
#include "tests/support/ChildRun.h"

namespace {

const char* const kCommandNames[] = {
    "$(touch ran-dollar).jpg",
    "`touch ran-backquote`.gif",
    ";touch ran-semicolon;.bmp",
    "|touch ran-pipe.jpeg",
    "&touch ran-amp&.jpg",
    "--help.jpg",
    "-r.gif",
    "https:x.bmp",
    "mailto:a.gif",
};

class NothingWritten : public ::testing::Test {
  protected:
    void SetUp() override {
        BuildHostileFolder(scanned);
        for (const char* name : kCommandNames) {
            scanned.Write(name, "not an image");
        }
        for (const char* name : {"config", "cache", "data", "state", "runtime"}) {
            xdg.Folder(name);
        }
    }

    std::vector<std::string> Environment() const {
        std::vector<std::string> environment{
            "PATH=/usr/bin:/bin",
            "HOME=" + home.Path(),
            "XDG_CONFIG_HOME=" + xdg.PathOf("config"),
            "XDG_CACHE_HOME=" + xdg.PathOf("cache"),
            "XDG_DATA_HOME=" + xdg.PathOf("data"),
            "XDG_STATE_HOME=" + xdg.PathOf("state"),
            "XDG_RUNTIME_DIR=" + xdg.PathOf("runtime"),
        };
        // A sanitized build reports through these; they change nothing else.
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) {
                environment.push_back(std::string(name) + "=" + value);
            }
        }
        return environment;
    }

    std::vector<std::map<std::string, std::string>> Snapshots() const {
        return {SnapshotTree(scanned.Path()), SnapshotTree(home.Path()), SnapshotTree(xdg.Path()),
                SnapshotTree(work.Path())};
    }

    TempFolder scanned;
    TempFolder home;
    TempFolder xdg;
    TempFolder work;
};

TEST_F(NothingWritten, ScansLeaveEveryFolderAsItWas) {
    const auto before = Snapshots();
    struct Run {
        std::vector<std::string> arguments;
        std::string folder;
        int exitStatus;
    };
    const Run runs[] = {
        {{MORELLE_SCAN, scanned.Path()}, work.Path(), 0},
        {{MORELLE_SCAN, "--sort", "0", "--reverse", scanned.Path()}, work.Path(), 0},
        {{MORELLE_SCAN}, scanned.Path(), 0},
        {{MORELLE_SCAN, "--", "--help.jpg"}, scanned.Path(), 2},
    };
    for (const Run& run : runs) {
        const ChildResult result = RunProgram(run.arguments, run.folder, Environment());
        ASSERT_TRUE(result.finished) << run.arguments.back();
        EXPECT_EQ(result.exitStatus, run.exitStatus) << run.arguments.back() << ": " << result.err;
    }
    EXPECT_EQ(Snapshots(), before);
}

}  // namespace
