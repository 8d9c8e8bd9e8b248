#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Arguments.h"

// What the window program's command line asked for: a folder to open, the
// usage text, or the version line. The program reads its arguments itself,
// before the window system starts, and hands the toolkit none of them.
using WindowOptions = CommonArguments;

// Parses argv: FOLDER, --help or --version, by the rules morelle-scan keeps
// too, with no options of its own. Throws UsageError with the message.
WindowOptions ParseWindowOptions(int argc, char** argv);

extern const char kWindowUsage[];

// Reads the command line and answers what needs no window: the usage text
// or the version on out (status 0), a usage error on err (status 2), and
// the lack of a display on err (status 1), all before the window system is
// touched. Returns the status to end with, or nothing when the window is to
// open; then options holds what was asked.
std::optional<int> AnswerWithoutWindow(int argc, char** argv, std::FILE* out, std::FILE* err,
                                       WindowOptions& options);

// Writes to err the one line that says there is no display to open the
// window on, with why in parentheses, and names the way to list a folder
// without one. Returns the status to end with.
int ReportNoDisplay(std::FILE* err, std::string_view why);
