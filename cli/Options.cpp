/*
 * Turns the command line into Options. ParseArguments walks argv and hands each argument to a
 * callback, which claims --sort with its value and --reverse. The folder, help and version flags
 * are then copied from what ParseArguments returns. The pairing of --reverse with --sort is
 * checked only after every argument has been seen.
 */
#include "cli/Options.h"

#include <string_view>

const char kUsage[] =
    "usage: morelle-scan [--sort N] [--reverse] [FOLDER]\n"
    "\n"
    "Surveys the .GIF, .BMP, .JPG and .JPEG files of FOLDER (default: the\n"
    "working directory) and prints one line per file: name, size, width,\n"
    "height and format detail, separated by TAB. Control bytes, DEL and the\n"
    "backslash are written as \\xHH and \\\\.\n"
    "\n"
    "  --sort N    order the rows by column N (0 name, 1 size, 2 width,\n"
    "              3 height, 4 detail): sizes, widths and heights by\n"
    "              their values, names and details as texts with a to z\n"
    "              taken as capitals\n"
    "  --reverse   with --sort: descending order\n"
    "  --help      print this text\n"
    "  --version   print the program's name and version\n";

const char kVersionLine[] = "morelle-scan " MORELLE_VERSION "\n";

namespace {

int ParseColumn(const char* text) {
    const std::string_view value = text == nullptr ? "" : text;
    // Exactly one character from 0 to 4 is accepted, so "10", "-1" and an empty or missing value
    // are refused.
    if (value.size() != 1 || value[0] < '0' || value[0] > '4') {
        throw UsageError{"--sort takes a column number from 0 to 4, not '" + std::string(value) +
                         "'"};
    }
    // For example, "3" gives '3' - '0' = 3.
    return value[0] - '0';
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    // The callback returns true when it claimed the argument. For --sort it also advances at past
    // the value, so the value is not read again as an argument or a folder.
    const auto own = [&options, argc, argv](std::string_view argument, int& at) {
        if (argument == "--sort") {
            RefuseRepeat(options.sortColumn.has_value(), argument);
            // When --sort is the last argument, nullptr is passed and ParseColumn treats it as
            // empty text, which it refuses.
            options.sortColumn = ParseColumn(at + 1 < argc ? argv[++at] : nullptr);
        } else if (argument == "--reverse") {
            RefuseRepeat(options.reverse, argument);
            options.reverse = true;
        } else {
            return false;
        }
        return true;
    };
    const CommonArguments common = ParseArguments(argc, argv, own);
    options.folder = common.folder.value_or(".");
    options.help = common.help;
    options.version = common.version;
    // Because this runs after parsing, "--reverse --sort 1" is accepted in either order.
    if (options.reverse && !options.sortColumn) {
        throw UsageError{"--reverse needs --sort"};
    }
    return options;
}
