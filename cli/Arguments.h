#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A command line that breaks the rules: the message to print.
struct UsageError {
    std::string message;
};

// What both programs' command lines hold besides a program's own options.
struct CommonArguments {
    std::optional<std::string> folder;
    bool help = false;
    bool version = false;
};

// A program's own options. Offered each argument before "--" that is not
// "--", --help or --version: takes it and returns true, or returns false
// for an argument it does not know. at is the argument's index in argv; an
// option that takes a value moves at on past it.
using OwnOptions = std::function<bool(std::string_view argument, int& at)>;

// Reads argv as both programs do: "--" ends the options, so that a folder
// may begin with a dash; each option is given at most once; an unknown
// option and a second folder are usage errors; --help and --version stand on
// their own. Throws UsageError.
CommonArguments ParseArguments(int argc, char** argv, const OwnOptions& own);

// Throws UsageError when option was given already.
void RefuseRepeat(bool given, std::string_view option);
