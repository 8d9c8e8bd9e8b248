#pragma once

#include <functional>

#include "win32/Win32Types.h"

// Full paths and opening a file with the program the desktop associates
// with it.

// The full path of fileName: the working directory joined with the name (a
// name that begins with "/" stays as it is), byte for byte. Returns the
// length written without the zero byte; when buffer cannot hold the path and
// its zero byte, the size that it needs including the zero byte, leaving the
// buffer alone; 0 when the path cannot be formed. filePart, when not null,
// receives the position of the last path component within buffer.
DWORD GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);

// With the verb "open" (or none), hands file to the desktop opener in the
// working directory named by directory ("." or none: the current one) and
// returns at once without waiting for the opened program. Returns a value
// above 32 when the opener was started, 32 or less otherwise.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int showCommand);

constexpr int SW_SHOWNORMAL = 1;

// Replaces the whole of ShellExecuteA for tests, so nothing really opens; an
// empty function restores the real one.
void SetShellExecuteForTesting(
    std::function<HINSTANCE(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, int)> replacement);
