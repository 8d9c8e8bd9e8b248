// Both programs run as children, without a display: the conventions they
// share for --version, --help and usage errors, and the window program's
// message when there is no display to open its window on, or the one it is
// given cannot be reached.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/ChildRun.h"
#include "tests/support/TempFolder.h"

namespace {

struct Program {
    std::string name;
    std::string path;
};

const Program kPrograms[] = {{"morelle", MORELLE_WINDOW_PROGRAM}, {"morelle-scan", MORELLE_SCAN}};

// This process's environment without a display and without a chosen
// platform, plus extra.
std::vector<std::string> NoDisplay(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> environment;
    for (const std::string& entry : InheritedEnvironment()) {
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM") {
            environment.push_back(entry);
        }
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

ChildResult RunChild(const Program& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = NoDisplay(),
                     const std::string& outputTo = "") {
    std::vector<std::string> command{program.path};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command, "/", environment, 20, outputTo);
}

TEST(Programs, VersionPrintsNameAndVersionWithoutADisplay) {
    for (const Program& program : kPrograms) {
        const ChildResult run = RunChild(program, {"--version"});
        EXPECT_EQ(run.exitStatus, 0) << program.name;
        EXPECT_EQ(run.out, program.name + " 1.00\n");
        EXPECT_EQ(run.err, "") << program.name;
    }
}

TEST(Programs, HelpPrintsTheUsageWithoutADisplay) {
    for (const Program& program : kPrograms) {
        const ChildResult run = RunChild(program, {"--help"});
        EXPECT_EQ(run.exitStatus, 0) << program.name;
        EXPECT_EQ(run.out.rfind("usage: " + program.name + " ", 0), 0u) << run.out;
        for (const char* option : {"--help", "--version"}) {
            EXPECT_NE(run.out.find(option), std::string::npos) << program.name << " " << option;
        }
        EXPECT_EQ(run.err, "") << program.name;
    }
}

TEST(Programs, AnUnwritableOutputForVersionOrHelpEndsWithStatus2) {
    for (const Program& program : kPrograms) {
        for (const char* option : {"--version", "--help"}) {
            const ChildResult run = RunChild(program, {option}, NoDisplay(), "/dev/full");
            EXPECT_EQ(run.exitStatus, 2) << program.name << " " << option;
            EXPECT_EQ(run.err.rfind(program.name + ": cannot write the ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find("No space left on device\n"), std::string::npos) << run.err;
        }
    }
}

// The same command line gets the same one-line message from both programs,
// each under its own name, and status 2; the window program says so before
// it looks for a display.
TEST(Programs, BothRefuseTheSameCommandLinesAlike) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-reverse"}, "unknown option '-reverse' (see --help)"},
        {{"--bogus", "/"}, "unknown option '--bogus' (see --help)"},
        {{"-platform", "offscreen"}, "unknown option '-platform' (see --help)"},
        {{"/", "/tmp"}, "more than one folder given (see --help)"},
        {{"/", "--", "-reverse"}, "more than one folder given (see --help)"},
        {{"--version", "--version"}, "--version given twice (see --help)"},
        {{"--version", "/"}, "--version takes no other argument (see --help)"},
        {{"--help", "/"}, "--help takes no other argument (see --help)"},
        {{"--\x1b[31m"}, "unknown option '--\\x1b[31m' (see --help)"},
    };
    for (const Program& program : kPrograms) {
        for (const auto& [arguments, message] : cases) {
            const ChildResult run = RunChild(program, arguments);
            const std::string call = program.name + " " + testing::PrintToString(arguments);
            EXPECT_EQ(run.exitStatus, 2) << call;
            EXPECT_EQ(run.out, "") << call;
            EXPECT_EQ(run.err, program.name + ": " + message + "\n") << call;
        }
    }
}

// The window program ended with status 1 and one line that says there is no
// display and names the way to list a folder without a window.
void ExpectTheNoDisplayLine(const ChildResult& run) {
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("morelle: no display to open the window on (", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("morelle-scan"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Without a display, and with no platform chosen or one that needs a display
// server, the window program ends at once with one line that names the way
// to list a folder without a window, instead of the toolkit's abort.
TEST(Programs, TheWindowProgramWithoutADisplaySaysSoAndEndsWithStatus1) {
    const Program& window = kPrograms[0];
    const std::vector<std::string> environments[] = {
        NoDisplay(),
        NoDisplay({"DISPLAY=", "WAYLAND_DISPLAY="}),
        NoDisplay({"QT_QPA_PLATFORM=xcb"}),
        NoDisplay({"QT_QPA_PLATFORM=wayland"}),
    };
    for (const std::vector<std::string>& environment : environments) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{}, std::vector<std::string>{"--", "-reverse"}}) {
            ExpectTheNoDisplayLine(RunChild(window, arguments, environment));
        }
    }
}

// A socket left behind by a display server that has gone: it is there, but
// nothing listens on it.
void LeaveStaleSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size());
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// A display that is named but not there (no X server behind DISPLAY, a
// Wayland socket that nothing listens on or that is gone) ends the window
// program with the same one line as no display at all, not the toolkit's
// abort.
TEST(Programs, TheWindowProgramWithADisplayThatIsNotThereSaysSoAndEndsWithStatus1) {
    const TempFolder runtime;
    LeaveStaleSocket(runtime.PathOf("wayland-stale"));
    const std::vector<std::string> displays[] = {
        {"DISPLAY=:9999"},
        {"DISPLAY=:9999", "QT_QPA_PLATFORM=xcb"},
        {"WAYLAND_DISPLAY=wayland-stale", "QT_QPA_PLATFORM=wayland"},
        {"WAYLAND_DISPLAY=wayland-gone", "QT_QPA_PLATFORM=wayland"},
        {"WAYLAND_DISPLAY=wayland-stale"},
        {"WAYLAND_DISPLAY=wayland-stale", "DISPLAY=:9999", "XDG_SESSION_TYPE=wayland"},
    };
    for (const std::vector<std::string>& display : displays) {
        std::vector<std::string> environment;
        for (const std::string& entry : NoDisplay()) {
            if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0) {
                environment.push_back(entry);
            }
        }
        environment.push_back("XDG_RUNTIME_DIR=" + runtime.Path());
        environment.insert(environment.end(), display.begin(), display.end());
        SCOPED_TRACE(testing::PrintToString(display));
        ExpectTheNoDisplayLine(RunChild(kPrograms[0], {}, environment));
    }
}

}  // namespace
