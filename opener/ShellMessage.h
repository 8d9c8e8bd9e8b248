#pragma once

#include <string>

#include "win32/Win32Types.h"

// What the shell tells the user when a file it was asked to open cannot be
// opened.
namespace ShellMessage {

// Shows, in a box with the stop icon (modal like every box), the path as
// the window shows names and why it could not be opened, for the reason code
// ShellExecuteA returned (ErrorCodes.h); the box's caption is the file's name
// without its folder, shown the same way.
void Show(const std::string& path, HINSTANCE reason);

}  // namespace ShellMessage
