/*
 * Checks how DesktopCommand::Arguments splits an entry's Exec line into arguments and replaces its
 * field codes. One path and one URI, full of quotes, shell syntax, a % and a byte valid in no
 * encoding, must each reach the program as a single argument. Each case gives an Exec line and
 * either the exact arguments expected or std::nullopt, meaning the line is rejected.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "win32/DesktopCommand.h"

namespace {

// arguments is std::nullopt when the Exec line must be refused as a whole.
struct CommandCase {
    const char* label;
    std::string exec;
    std::optional<std::vector<std::string>> arguments;
};

// Found by GoogleTest, so a failing case prints its label instead of a dump of its bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.label;
}

class CommandLines : public testing::TestWithParam<CommandCase> {};

// A name that holds quotes, a command, a field code and a byte valid in no
// encoding, and its URI.
const std::string kPath = "/p/it's \"x\" $(y) %f\xff.gif";
// Only the space, the double quote, $, % and the 0xFF byte are percent-encoded; the apostrophe and
// parentheses are kept.
const std::string kUri = "file:///p/it's%20%22x%22%20%24(y)%20%25f%FF.gif";

// The file's path and URI reach the program as single arguments, byte for
// byte, however the name is made, and the other codes as the entry says.
TEST_P(CommandLines, SplitAsTheDesktopSplitsAndCodesReplaced) {
    // Fields in the order the IconNameAndEntry case shows them: Exec, then the name for %c, the
    // icon for %i (given as "--icon" plus the icon), and the entry's path for %k.
    const DesktopCommand::Entry entry{GetParam().exec, "Viewer", "viewer-icon",
                                      "/apps/viewer.desktop"};
    EXPECT_EQ(DesktopCommand::Arguments(entry, kPath, kUri), GetParam().arguments);
}

// %% becomes a literal %, and the deprecated codes %d %D %n %N %v %m are dropped without leaving
// an empty argument. Every case with std::nullopt is refused: an unclosed quote, an empty line, or
// a program name that is, or contains, a field code.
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
        CommandCase{"UnclosedQuote", "viewer \"%f", std::nullopt},
        CommandCase{"Empty", "", std::nullopt},
        CommandCase{"TheFileAsTheProgram", "%f", std::nullopt},
        CommandCase{"ProgramMadeOfACode", "%d %f", std::nullopt},
        CommandCase{"ProgramNamedWithACode", "view%c %f", std::nullopt}),
    [](const testing::TestParamInfo<CommandCase>& test) { return test.param.label; });

}  // namespace
