#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

constexpr int kUsageStatus = 2;
constexpr int kNoDisplayStatus = 1;

const char kVersionLine[] = "morelle " MORELLE_VERSION "\n";

// Written as morelle-scan writes its own messages.
int Fail(std::FILE* err, std::string_view message, int status) {
    WriteMessage(err, "morelle", message);
    return status;
}

int Print(const char* text, std::string_view what, std::FILE* out, std::FILE* err) {
    if (std::fputs(text, out) < 0 || std::fflush(out) != 0) {
        return Fail(err, "cannot write the " + std::string(what) + ": " + std::strerror(errno),
                    kUsageStatus);
    }
    return 0;
}

}  // namespace

WindowOptions ParseWindowOptions(int argc, char** argv) {
    return ParseArguments(argc, argv, nullptr);
}

std::optional<int> AnswerWithoutWindow(int argc, char** argv, std::FILE* out, std::FILE* err,
                                       WindowOptions& options) {
    try {
        options = ParseWindowOptions(argc, argv);
    } catch (const UsageError& error) {
        return Fail(err, error.message + " (see --help)", kUsageStatus);
    }
    if (options.help) {
        return Print(kWindowUsage, "usage text", out, err);
    }
    if (options.version) {
        return Print(kVersionLine, "version", out, err);
    }
    if (!DisplayReachable([](const char* name) { return std::getenv(name); })) {
        return ReportNoDisplay(err, "DISPLAY and WAYLAND_DISPLAY are empty");
    }
    return std::nullopt;
}

int ReportNoDisplay(std::FILE* err, std::string_view why) {
    return Fail(err,
                "no display to open the window on (" + std::string(why) +
                    "); morelle-scan lists a folder without a window",
                kNoDisplayStatus);
}
