#include "cli/Message.h"

#include <string>

#include "cli/Escape.h"

void WriteMessage(std::FILE* err, std::string_view program, std::string_view message) {
    std::string line(program);
    line += ": ";
    AppendEscaped(line, message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), err);
}
