#pragma once

#include <cstdio>
#include <string_view>

// Writes the program's name, ": " and message to err as one line. The
// message is escaped as a whole, by the rule of the rows, so that whatever
// bytes a name or an argument put into it stay on its one line and show.
void WriteMessage(std::FILE* err, std::string_view program, std::string_view message);
