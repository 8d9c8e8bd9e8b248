// The window program's command line, read in this process: what each
// command line asks for, and when the environment offers a display.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Display.h"

namespace {

// Builds argv the way main receives it: the program name first, then the arguments, then a null
// pointer that argc does not count. For {"pictures"}, argc is 2 and argv is {"morelle",
// "pictures", nullptr}.
WindowOptions Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "morelle");
    std::vector<char*> argv;
    // By reference, so that each pointer points into a string of arguments, which lives until
    // ParseWindowOptions returns; a loop copy would leave the pointers dangling.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return ParseWindowOptions(static_cast<int>(arguments.size()), argv.data());
}

// An accepted command line reads as "(accepted)", so a case that should fail but does not shows
// that text in the failed comparison; exceptions other than UsageError go through to the test.
std::string ErrorOf(const std::vector<std::string>& arguments) {
    try {
        Parse(arguments);
    } catch (const UsageError& error) {
        return error.message;
    }
    return "(accepted)";
}

// One command line and the options it must give; folder is nullopt when the line names none.
struct Accepted {
    std::vector<std::string> arguments;
    std::optional<std::string> folder;
    bool help;
    bool version;
};

TEST(WindowCommandLine, FoldersAndOptionsItAccepts) {
    // After "--" every argument is a folder, even "-reverse", "--help" or "--" itself, while a
    // lone "--" names none; "-" and the empty text are folders too.
    const Accepted cases[] = {
        {{}, std::nullopt, false, false},
        {{"pictures"}, "pictures", false, false},
        {{"--", "-reverse"}, "-reverse", false, false},
        {{"--", "--help"}, "--help", false, false},
        {{"--", "--"}, "--", false, false},
        {{"--"}, std::nullopt, false, false},
        {{"-"}, "-", false, false},
        {{""}, "", false, false},
        {{"--help"}, std::nullopt, true, false},
        {{"--version"}, std::nullopt, false, true},
    };
    for (const Accepted& c : cases) {
        const WindowOptions options = Parse(c.arguments);
        const std::string call = testing::PrintToString(c.arguments);
        EXPECT_EQ(options.folder, c.folder) << call;
        EXPECT_EQ(options.help, c.help) << call;
        EXPECT_EQ(options.version, c.version) << call;
    }
}

TEST(WindowCommandLine, UsageErrorsSayWhatIsWrong) {
    // The messages carry neither the program name nor the " (see --help)" that ProgramsTest finds
    // on the programs' error lines. After "--", "--version" is a second folder, not an option.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-reverse"}, "unknown option '-reverse'"},
        {{"--bogus", "pictures"}, "unknown option '--bogus'"},
        {{"pictures", "-style=fusion"}, "unknown option '-style=fusion'"},
        {{"one", "two"}, "more than one folder given"},
        {{"one", "--", "two"}, "more than one folder given"},
        {{"--help", "--help"}, "--help given twice"},
        {{"--version", "--version"}, "--version given twice"},
        {{"--help", "pictures"}, "--help takes no other argument"},
        {{"--", "pictures", "--version"}, "more than one folder given"},
        {{"pictures", "--version"}, "--version takes no other argument"},
        {{"--help", "--version"}, "--help takes no other argument"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(ErrorOf(arguments), message) << testing::PrintToString(arguments);
    }
}

struct DisplayCase {
    std::map<std::string, std::string> environment;
    bool reachable;
};

// The environment is read through the lookup given, so no variable of this process is touched; a
// name missing from the map reads as null.
TEST(WindowCommandLine, ADisplayIsNamedOrAPlatformDrawsWithoutOne) {
    // An empty DISPLAY or WAYLAND_DISPLAY counts as unset. QT_QPA_PLATFORM is a ';' list, options
    // after ':' set aside, that is reachable when some entry draws without a server, as
    // "wayland;offscreen" does; ";;xcb;" holds only xcb. A named DISPLAY wins even with xcb
    // chosen.
    const DisplayCase cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-1"}}, true},
        {{{"QT_QPA_PLATFORM", ""}}, false},
        {{{"QT_QPA_PLATFORM", "xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "wayland"}}, false},
        {{{"QT_QPA_PLATFORM", "wayland-egl;xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "xcb:nograb"}}, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", "minimal"}}, true},
        {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, true},
        {{{"QT_QPA_PLATFORM", "wayland;offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", ";;xcb;"}}, false},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, true},
    };
    for (const DisplayCase& c : cases) {
        const bool reachable = DisplayReachable([&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(reachable, c.reachable) << testing::PrintToString(c.environment);
    }
}

}  // namespace
