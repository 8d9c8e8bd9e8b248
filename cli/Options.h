#pragma once

#include <optional>
#include <string>

#include "cli/Arguments.h"

// What the command line asked for.
struct Options {
    std::string folder = ".";
    std::optional<int> sortColumn;  // 0 to 4
    bool reverse = false;
    bool help = false;
    bool version = false;
};

// Parses argv by the rules both programs keep, with --sort N and --reverse
// (which needs --sort) as options of its own. Throws UsageError with the
// message to print.
Options ParseOptions(int argc, char** argv);

extern const char kUsage[];

// The name and version line that --version prints.
extern const char kVersionLine[];
