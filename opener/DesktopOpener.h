#pragma once

#include <functional>
#include <string>

#include "win32/Win32Types.h"

// Starting the desktop opener, xdg-open, on one file.
namespace DesktopOpener {

// Starts xdg-open (found in an absolute folder of PATH) on target in the
// working directory named by directory (null, "" or ".": the current one)
// and returns without waiting for it. The target reaches xdg-open as one
// argument, byte for byte, through an argument vector; a relative target is
// handed as "./target", so that no name can pass for an option or a URL. The
// opener runs in a session of its own, with PATH cut down to its absolute
// entries, and is reaped when it ends. Returns a value above SHELL_MAX_ERROR
// when the opener was started, an error code when it could not be. When the
// opener, started, ends without having opened the file, whenFailed is called
// later from the event loop with the reason as an error code: the file did
// not exist (ERROR_FILE_NOT_FOUND), the opener knew no way to open it
// (SE_ERR_NOASSOC), or it failed otherwise (SE_ERR_ASSOCINCOMPLETE).
using WhenFailed = std::function<void(HINSTANCE reason)>;
HINSTANCE Open(const std::string& target, LPCSTR directory, WhenFailed whenFailed);

}  // namespace DesktopOpener
