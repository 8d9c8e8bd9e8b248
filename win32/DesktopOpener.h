#pragma once

#include <string>

#include "win32/Win32Types.h"

// Starting the desktop opener, xdg-open, on one file.
namespace DesktopOpener {

// Starts xdg-open (found on PATH) on target in the working directory named
// by directory (null, "" or ".": the current one) and returns without waiting
// for it. The target reaches xdg-open as one argument, byte for byte, through
// an argument vector; a relative target is handed as "./target", so that no
// name can pass for an option or a URL. The opener runs in a session of its
// own under a short-lived intermediate process that is reaped here, so it
// leaves no child behind. Returns a value above 32 when the opener was
// started, 32 or less when it could not be.
HINSTANCE Open(const std::string& target, LPCSTR directory);

}  // namespace DesktopOpener
