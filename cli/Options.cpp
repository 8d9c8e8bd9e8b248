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
    "              3 height, 4 detail), comparing the texts with a to z\n"
    "              taken as capitals\n"
    "  --reverse   with --sort: descending order\n"
    "  --help      print this text\n"
    "  --version   print the program's name and version\n";

const char kVersionLine[] = "morelle-scan " MORELLE_VERSION "\n";

namespace {

int ParseColumn(const char* text) {
    const std::string_view value = text == nullptr ? "" : text;
    if (value.size() != 1 || value[0] < '0' || value[0] > '4') {
        throw UsageError{"--sort takes a column number from 0 to 4, not '" + std::string(value) +
                         "'"};
    }
    return value[0] - '0';
}

void RefuseRepeat(bool given, std::string_view option) {
    if (given) {
        throw UsageError{std::string(option) + " given twice"};
    }
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    bool folderGiven = false;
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
        } else if (!optionsEnded && argument == "--sort") {
            RefuseRepeat(options.sortColumn.has_value(), argument);
            options.sortColumn = ParseColumn(i + 1 < argc ? argv[++i] : nullptr);
        } else if (!optionsEnded && argument == "--reverse") {
            RefuseRepeat(options.reverse, argument);
            options.reverse = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            throw UsageError{"unknown option '" + std::string(argument) + "'"};
        } else if (folderGiven) {
            throw UsageError{"more than one folder given"};
        } else {
            options.folder = argument;
            folderGiven = true;
        }
    }
    if (options.help && argc > 2) {
        throw UsageError{"--help takes no other argument"};
    }
    if (options.version && argc > 2) {
        throw UsageError{"--version takes no other argument"};
    }
    if (options.reverse && !options.sortColumn) {
        throw UsageError{"--reverse needs --sort"};
    }
    return options;
}
