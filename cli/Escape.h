#pragma once

#include <string>
#include <string_view>

// Appends text to out so that it stays on one line and every byte shows:
// the backslash as \\, control bytes and DEL as \xHH with lowercase digits,
// every other byte as it is. The rows and the messages are written by it.
void AppendEscaped(std::string& out, std::string_view text);
