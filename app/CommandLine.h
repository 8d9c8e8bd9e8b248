#pragma once

#include <cstdio>
#include <optional>
#include <string>

// What the window program's command line asked for: a folder to open, the
// usage text, or the version line. The program reads its arguments itself,
// before the window system starts, and hands the toolkit none of them.
struct WindowOptions {
    std::optional<std::string> folder;
    bool help = false;
    bool version = false;
};

// Parses argv: FOLDER, --help or --version; "--" ends the options, so that a
// folder may begin with a dash. --help and --version stand on their own, and
// at most one folder is given. Throws CommandLineError with the message.
WindowOptions ParseWindowOptions(int argc, char** argv);

struct CommandLineError {
    std::string message;
};

extern const char kWindowUsage[];

// Reads the command line and answers what needs no window: the usage text
// or the version on out (status 0), a usage error on err (status 2), and
// the lack of a display on err (status 1), all before the window system is
// touched. Returns the status to end with, or nothing when the window is to
// open; then options holds what was asked.
std::optional<int> AnswerWithoutWindow(int argc, char** argv, std::FILE* out, std::FILE* err,
                                       WindowOptions& options);
