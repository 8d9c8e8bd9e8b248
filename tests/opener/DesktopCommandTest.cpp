#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "opener/DesktopCommand.h"
#include "tests/opener/HostileNames.h"
#include "tests/support/ChildRun.h"
#include "tests/support/FileContents.h"
#include "tests/support/NamesIn.h"
#include "tests/support/TempFolder.h"

namespace {

struct CommandCase {
    const char* label;
    std::string exec;
    std::optional<std::vector<std::string>> arguments;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.label;
}

class CommandLines : public testing::TestWithParam<CommandCase> {};

// A name that holds quotes, a command, a field code and a byte valid in no
// encoding, and its URI.
const std::string kPath = "/p/it's \"x\" $(y) %f\xff.gif";
const std::string kUri = "file:///p/it's%20%22x%22%20%24(y)%20%25f%FF.gif";

// The file's path and URI reach the program as single arguments, byte for
// byte, however the name is made, and the other codes as the entry says.
TEST_P(CommandLines, SplitAsTheDesktopSplitsAndCodesReplaced) {
    const DesktopCommand::Entry entry{GetParam().exec, "Viewer", "viewer-icon",
                                      "/apps/viewer.desktop"};
    EXPECT_EQ(DesktopCommand::Arguments(entry, kPath, kUri), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CommandLines,
    testing::Values(
        CommandCase{"OneFile", "viewer %f", std::vector<std::string>{"viewer", kPath}},
        CommandCase{"FileList", "viewer --new %F",
                    std::vector<std::string>{"viewer", "--new", kPath}},
        CommandCase{"Uri", "viewer %u", std::vector<std::string>{"viewer", kUri}},
        CommandCase{"UriList", "viewer %U", std::vector<std::string>{"viewer", kUri}},
        CommandCase{"CodeInsideAnArgument", "viewer --file=%f",
                    std::vector<std::string>{"viewer", "--file=" + kPath}},
        CommandCase{"IconNameAndEntry", "viewer %i --title %c %k %f",
                    std::vector<std::string>{"viewer", "--icon", "viewer-icon", "--title", "Viewer",
                                             "/apps/viewer.desktop", kPath}},
        CommandCase{"PercentAndDeprecatedCodes", "viewer 100%% %d %D %n %N %v %m %f",
                    std::vector<std::string>{"viewer", "100%", kPath}},
        CommandCase{"QuotedProgramAndArgument", "\"/opt/my viewer/run\" 'a b' %f",
                    std::vector<std::string>{"/opt/my viewer/run", "a b", kPath}},
        CommandCase{"NoFileCode", "viewer --start", std::vector<std::string>{"viewer", "--start"}},
        CommandCase{"CodeInTheLinesComment", "viewer %f # %f and more",
                    std::vector<std::string>{"viewer", kPath}},
        CommandCase{"UnclosedQuote", "viewer \"%f", std::nullopt},
        CommandCase{"CodeAfterABackslash", "viewer \\%f", std::nullopt},
        CommandCase{"Empty", "", std::nullopt},
        CommandCase{"TheFileAsTheProgram", "%f", std::nullopt},
        CommandCase{"ProgramMadeOfACode", "%d %f", std::nullopt},
        CommandCase{"ProgramNamedWithACode", "view%c %f", std::nullopt}),
    [](const testing::TestParamInfo<CommandCase>& test) { return test.param.label; });

// An Exec line whose program writes what it got to @R@, and what that must
// be for a file at path: the path or its URI, with the line's own text
// around it.
struct ShellLine {
    const char* label;
    std::string exec;
    bool uri;
    std::string before = "";
    std::string after = "";
};

const ShellLine kShellLines[] = {
    {"OwnArgument", "/bin/sh -c \"printf %%s \\\"\\$1\\\" > @R@\" sh %f", false},
    {"InsideDoubleQuotes", "/bin/sh -c \"printf %%s %f > @R@\"", false},
    {"InsideSingleQuotes", "/bin/sh -c 'printf %%s %u > @R@'", true},
    {"EscapedQuotesAroundTheCode", "/bin/sh -c \"printf %%s \\\"%f\\\" > @R@\"", false},
    {"ShellsSingleQuotesAroundTheCode", "/bin/sh -c \"printf %%s '%f' > @R@\"", false},
    {"ShellsDoubleQuotesInTheLinesSingle", "/bin/sh -c 'printf %%s \"%u\" > @R@'", true},
    {"InsideAWord", "/bin/sh -c \"printf %%s x%fy > @R@\"", false, "x", "y"},
    {"InsideAWordOfItsOwn", "/bin/sh -c \"printf %%s \\\"\\${1#--file=}\\\" > @R@\" sh --file=%f",
     false},
    {"CommandSubstitution", "/bin/sh -c \"printf %%s \\\"\\$(printf %%s %f)\\\" > @R@\"", false},
    {"Backticks", "/bin/sh -c \"printf %%s \\\"`printf %%s %u`\\\" > @R@\"", true},
    {"ParameterDefault", "/bin/sh -c \"printf %%s \\\"\\${NONE:-%f}\\\" > @R@\"", false},
    {"ShellComment", "/bin/sh -c \"printf %%s %f > @R@ # %f\"", false},
};

void PrintTo(const ShellLine& line, std::ostream* out) {
    *out << line.label;
}

class ShellCommandLines : public testing::TestWithParam<ShellLine> {};

// Whatever the name, the shell that the line starts takes the path or its
// URI as data: it records exactly those bytes, and no command in the name
// runs.
TEST_P(ShellCommandLines, TheShellGetsTheNameAsData) {
    const auto& line = GetParam();
    for (const auto& name : kHostileNames) {
        SCOPED_TRACE(name.label);
        const TempFolder folder;
        const auto record = folder.PathOf("record");
        std::string exec = line.exec;
        exec.replace(exec.find("@R@"), 3, record);
        const auto path = folder.PathOf(name.name);
        const DesktopCommand::Entry entry{exec, "Viewer", "", "/apps/viewer.desktop"};

        const auto arguments = DesktopCommand::Arguments(entry, path, UriOf(path));
        ASSERT_TRUE(arguments);
        const auto run = RunProgram(*arguments, folder.Path(), InheritedEnvironment());

        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ContentsOf(record), line.before + (line.uri ? UriOf(path) : path) + line.after);
        EXPECT_EQ(NamesIn(folder.Path()), "record\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Quoting, ShellCommandLines, testing::ValuesIn(kShellLines),
                         [](const testing::TestParamInfo<ShellLine>& test) {
                             return test.param.label;
                         });

}  // namespace
