#pragma once

#include <string>
#include <vector>

#include "win32/Win32Types.h"

// The help viewer's work once a contents request has come in.
namespace HelpViewer {

// Finds helpFile in folders, else in the working directory (see
// HelpFileSearch), and shows it in the help window with owner (a widget, or
// null) as its owner; when there is none or it cannot be read as a regular
// file, shows the missing-file note. Returns 1 when the page was shown, 0
// otherwise. Shows nothing when the program has no widget application.
BOOL ShowContents(HWND owner, LPCSTR helpFile, const std::vector<std::string>& folders);

}  // namespace HelpViewer
