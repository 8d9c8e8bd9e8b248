/*
 * Answers the window program's command line before any window system starts. ParseWindowOptions
 * parses through the shared ParseArguments, and AnswerWithoutWindow turns help, version, a usage
 * error or a missing display into an exit status, returning nothing only when the window should
 * open. ReportNoDisplay writes the missing-display line with a caller-given reason and returns
 * status 1.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "app/Display.h"
#include "cli/Message.h"

const char kWindowUsage[] =
    "usage: morelle [FOLDER]\n"
    "\n"
    "Opens a window that surveys the .GIF, .BMP, .JPG and .JPEG files of a\n"
    "folder, starting on FOLDER (default: the working directory). It needs a\n"
    "display; morelle-scan lists a folder without a window.\n"
    "\n"
    "  --help      print this text\n"
    "  --version   print the program's name and version\n"
    "  --          end the options: a following FOLDER may begin with a dash\n";

namespace {

constexpr char kProgram[] = "morelle";
constexpr int kNoDisplayStatus = 1;

const char kVersionLine[] = "morelle " MORELLE_VERSION "\n";

}  // namespace

WindowOptions ParseWindowOptions(int argc, char** argv) {
    return ParseArguments(argc, argv, nullptr);
}

std::optional<int> AnswerWithoutWindow(int argc, char** argv, std::FILE* out, std::FILE* err,
                                       WindowOptions& options) {
    try {
        // On a UsageError, options keeps what it held before; only a successful parse fills it.
        options = ParseWindowOptions(argc, argv);
    } catch (const UsageError& error) {
        return ReportUsageError(err, kProgram, error.message);
    }
    if (options.help) {
        return PrintText(kWindowUsage, "usage text", out, err, kProgram);
    }
    if (options.version) {
        return PrintText(kVersionLine, "version", out, err, kProgram);
    }
    // Help and version are answered before this check, so they still print without a display.
    // getenv returns null for an unset variable, which counts as not set.
    if (!DisplayReachable([](const char* name) { return std::getenv(name); })) {
        return ReportNoDisplay(err, "DISPLAY and WAYLAND_DISPLAY are empty");
    }
    return std::nullopt;
}

int ReportNoDisplay(std::FILE* err, std::string_view why) {
    WriteMessage(err, kProgram,
                 "no display to open the window on (" + std::string(why) +
                     "); morelle-scan lists a folder without a window");
    return kNoDisplayStatus;
}
