#pragma once

#include <string>

#include "win32/Win32Types.h"

// The desktop's own default application for a file's type, as the desktop
// registers it (mimeapps.list and the applications' .desktop entries).
namespace DesktopApplication {

// True when the desktop registers any application at all.
bool AnyRegistered();

// Starts the desktop's default application for the type of the file at
// path (told by its name and its first bytes), handing it exactly the
// path's bytes, and returns without waiting for it: a value above
// SHELL_MAX_ERROR once it was started, else ERROR_FILE_NOT_FOUND (no
// regular file at path), ERROR_ACCESS_DENIED (the file may not be read),
// SE_ERR_DDETIMEOUT (its first bytes did not come in time, see FileHead.h),
// SE_ERR_NOASSOC (no application for the type) or SE_ERR_ASSOCINCOMPLETE
// (the application cannot be started). The application's program is found
// in the absolute folders of PATH only, and runs with PATH cut down to them,
// in a session of its own, with a clean signal state.
HINSTANCE Open(const std::string& path);

}  // namespace DesktopApplication
