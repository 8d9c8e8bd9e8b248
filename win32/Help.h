#pragma once

#include <functional>

#include "win32/Win32Types.h"

// The help viewer: shows a help file, named without a folder, with the
// desktop's program for it.

constexpr UINT HELP_CONTENTS = 3;

// With HELP_CONTENTS, looks for helpFile in the working directory, then in
// the program's own folder, and hands the first one found to the desktop
// opener; returns TRUE when it did. When there is none, the viewer says so
// in a small note of its own that does not hold up the program, and returns
// FALSE. Other commands are not supported and return FALSE.
BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);

// Replaces the whole of WinHelpA for tests; an empty function restores the
// real one.
void SetWinHelpForTesting(std::function<BOOL(HWND, LPCSTR, UINT, ULONG_PTR)> replacement);
