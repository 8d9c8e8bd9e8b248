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

void RefuseRepeat(bool given, std::string_view option) {
    if (given) {
        throw CommandLineError{std::string(option) + " given twice"};
    }
}

}  // namespace

WindowOptions ParseWindowOptions(int argc, char** argv) {
    WindowOptions options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--help") {
            RefuseRepeat(options.help, argument);
            options.help = true;
        } else if (!optionsEnded && argument == "--version") {
            RefuseRepeat(options.version, argument);
            options.version = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            throw CommandLineError{"unknown option '" + std::string(argument) + "'"};
        } else if (options.folder) {
            throw CommandLineError{"more than one folder given"};
        } else {
            options.folder = std::string(argument);
        }
    }
    for (const auto& [given, option] :
         {std::pair{options.help, "--help"}, std::pair{options.version, "--version"}}) {
        if (given && argc > 2) {
            throw CommandLineError{std::string(option) + " takes no other argument"};
        }
    }
    return options;
}

std::optional<int> AnswerWithoutWindow(int argc, char** argv, std::FILE* out, std::FILE* err,
                                       WindowOptions& options) {
    try {
        options = ParseWindowOptions(argc, argv);
    } catch (const CommandLineError& error) {
        return Fail(err, error.message + " (see --help)", kUsageStatus);
    }
    if (options.help) {
        return Print(kWindowUsage, "usage text", out, err);
    }
    if (options.version) {
        return Print(kVersionLine, "version", out, err);
    }
    if (!DisplayReachable([](const char* name) { return std::getenv(name); })) {
        return Fail(err,
                    "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are empty);"
                    " morelle-scan lists a folder without a window",
                    kNoDisplayStatus);
    }
    return std::nullopt;
}
