/*
 * Writes one-line diagnostics: the program name, ": " and the escaped message in a single fwrite.
 * ReportUsageError and PrintText build on WriteMessage and return kUsageStatus when they report a
 * fault. PrintText returns 0 once the text is written and flushed.
 */
#include "cli/Message.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/Escape.h"

void WriteMessage(std::FILE* err, std::string_view program, std::string_view message) {
    std::string line(program);
    line += ": ";
    AppendEscaped(line, message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), err);
}

int ReportUsageError(std::FILE* err, std::string_view program, std::string_view message) {
    WriteMessage(err, program, std::string(message) + " (see --help)");
    return kUsageStatus;
}

int PrintText(const char* text, std::string_view what, std::FILE* out, std::FILE* err,
              std::string_view program) {
    if (std::fputs(text, out) < 0 || std::fflush(out) != 0) {
        // errno is read by strerror while the message is built, before WriteMessage does any
        // further I/O.
        WriteMessage(err, program,
                     "cannot write the " + std::string(what) + ": " + std::strerror(errno));
        return kUsageStatus;
    }
    return 0;
}
