#pragma once

#include <functional>

#include "win32/Win32Types.h"

// The help viewer: shows a help file, named without a folder, in a help
// window of its own.

constexpr UINT HELP_CONTENTS = 3;

// With HELP_CONTENTS, looks for helpFile among the program's own folders
// only, never in the working directory (see HelpFileSearch), and shows the
// page it holds in the help window (see HelpWindow), which takes the owner's
// font families; returns TRUE when it did. The file is only ever shown,
// never run nor handed to another program. When there is none, or it cannot
// be read or is too large to show, the viewer says so in a small note of its own that does not hold
// up the program, and returns FALSE. Other commands are not supported and return FALSE.
BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);

// Replaces the whole of WinHelpA for tests; an empty function restores the
// real one.
void SetWinHelpForTesting(std::function<BOOL(HWND, LPCSTR, UINT, ULONG_PTR)> replacement);
