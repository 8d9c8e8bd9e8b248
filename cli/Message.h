#pragma once

#include <cstdio>
#include <string_view>

// Writes the program's name, ": " and message to err as one line. The
// message is escaped as a whole, by the rule of the rows, so that whatever
// bytes a name or an argument put into it stay on its one line and show.
void WriteMessage(std::FILE* err, std::string_view program, std::string_view message);

// The exit status of a command line that breaks the rules, and of a usage or
// version text that could not be written.
inline constexpr int kUsageStatus = 2;

// Writes message, a command line's fault, pointing to --help; returns
// kUsageStatus.
int ReportUsageError(std::FILE* err, std::string_view program, std::string_view message);

// Writes text, the usage or the version (named what in a message), to out
// and flushes it: 0, or kUsageStatus once err says why it could not.
int PrintText(const char* text, std::string_view what, std::FILE* out, std::FILE* err,
              std::string_view program);
