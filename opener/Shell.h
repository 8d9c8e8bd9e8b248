#pragma once

#include <functional>

#include "win32/Win32Types.h"

// Opening a file with the program the desktop associates with it.

// With the verb "open" (or none), starts the desktop's default application
// for the type of file (relative names are taken in the folder named by
// directory; "." or none: the working directory), or on a desktop that
// registers none at all the desktop opener, and returns at once without
// waiting for the opened program. Returns a value above SHELL_MAX_ERROR
// (ErrorCodes.h) when the program was started; otherwise the reason, which
// the user is also told in a message box naming the file, as the shell
// tells it. A desktop opener that was started but could not open the file
// is told in the same box once it has ended, from the event loop.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int showCommand);

constexpr int SW_SHOWNORMAL = 1;

// Replaces the whole of ShellExecuteA for tests, so nothing really opens; an
// empty function restores the real one.
void SetShellExecuteForTesting(
    std::function<HINSTANCE(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, int)> replacement);
