#pragma once

#include <string>

#include "win32/Win32Types.h"

// What the shell tells the user when a file it was asked to open cannot be
// opened.
namespace ShellMessage {

// The box's text for the file at path and the reason code ShellExecuteA
// returned (ErrorCodes.h): the path as the window shows names, then why.
std::string Text(const std::string& path, HINSTANCE reason);

// The box's caption: the file's name without its folder, shown as above.
std::string Caption(const std::string& path);

// Shows the message in a box with the stop icon, modal like every box.
void Show(const std::string& path, HINSTANCE reason);

}  // namespace ShellMessage
