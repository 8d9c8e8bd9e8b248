#pragma once

#include <optional>
#include <string>

// What the command line asked for.
struct Options {
    std::string folder = ".";
    std::optional<int> sortColumn;  // 0 to 4
    bool reverse = false;
    bool help = false;
    bool version = false;
};

// Parses argv: each option at most once, and --help and --version only on
// their own.
// Throws UsageError with the message to print.
Options ParseOptions(int argc, char** argv);

struct UsageError {
    std::string message;
};

extern const char kUsage[];

// The name and version line that --version prints.
extern const char kVersionLine[];
