#pragma once

#include <functional>

#include "win32/Win32Types.h"

// Opening a file with the program the desktop associates with it.

// With the verb "open" (or none), hands file to the desktop opener in the
// working directory named by directory ("." or none: the current one) and
// returns at once without waiting for the opened program. Returns a value
// above SHELL_MAX_ERROR (ErrorCodes.h) when the opener was started, an error
// code otherwise.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int showCommand);

constexpr int SW_SHOWNORMAL = 1;

// Replaces the whole of ShellExecuteA for tests, so nothing really opens; an
// empty function restores the real one.
void SetShellExecuteForTesting(
    std::function<HINSTANCE(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, int)> replacement);
